#pragma once

#include "engine/base/Files.h"
#include "engine/math/Vector.h"

#include <vector>

/// A big city north of the town, out at sea on ground of its own: for measuring how the world streams. Each district
/// is a placement file with definitions of its own, whose models are copies under addresses that only it uses, so
/// that nothing one district loads is already there for the next. Everything is in the client's axes.
namespace Drovik::Sandbox::City {

constexpr float AreaPerObject = 360; ///< square metres
constexpr int TilesPerDistrict = 4;  ///< along each side; the ground is the town's paved blocks, streets between
constexpr float SouthEdge = 3225;    ///< of the city, in z; the town's sea ends before it

/// Of a city of `objectCount` objects, its ground included.
struct Plan {
    int ObjectCount = 100'000;

    int DistrictsAcross() const;
    float Width() const; ///< and depth, in metres
    float WestEdge() const;
    /// In the northbound lane of the street that runs north from the city's south edge between its middle districts,
    /// `metres` from that edge, on the road.
    Vector3 OnAvenue(float metres) const;
};

/// The sandbox's content with the city added, as `GenerateContent` writes it. Returns the city's own files, relative
/// to the folder.
std::vector<Path> GenerateContentWithCity(const Path& resourcesFolder, const Plan& plan);

} // namespace Drovik::Sandbox::City
