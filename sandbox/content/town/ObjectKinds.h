#pragma once

#include <span>
#include <string>

namespace Drovik::Sandbox::Town {

/// The model ids of map objects.
enum class ObjectId {
    Crate = 1000, ///< a cube of 1 m, standing on its origin
    Lamp,
    Bench,
    Oak,
    Blossom,
    Pine,
    Fountain,
    Bollard,
    Container,
    Platform, ///< 4 m square and 0.3 m thick, its top at its origin
    Heart,    ///< around its origin, for a pickup
    Hat,      ///< its brim at its origin
    Target,   ///< a board on a post, facing +z
    Backstop, ///< a wall behind the targets, 24 m long
    Helipad,  ///< a slab 20 m square, its top `Airfield::HelipadHeight` above its origin

    LowStairs = 1020,
    HighStairs,
    TooHighStairs,
    GentleSlope,
    SteepSlope,
    TooSteepSlope,
    Fence, ///< this and the others up to `TooHighWall` are in `Ledges`
    BigCrate,
    LowWall,
    HighWall,
    LowRoof,
    TooHighWall,

    SquareTile = 1100,
    PavedTile,
    LawnTile,
    ParkTile,
    ShoreTile,
    ShoreCorner,
    Quay,
    Runway,    ///< a tile of the airfield
    RunwayEnd, ///< the same at the runway's south end, turned for its north end

    FirstBuilding = 1200, ///< and on, in the order of `Buildings()`
};

class MapObject;

struct ObjectKind {
    ObjectId Id;
    std::string Name;
    std::string Category;
    int DrawDistance; ///< a placed object shows from three times as far
    int CollisionDistance;
    void (*Build)(MapObject& object, ObjectId id);

    std::string ModelAddress() const;
    std::string CollisionAddress() const;
};

std::span<const ObjectKind> ObjectKinds();
const ObjectKind& KindOf(ObjectId id);

} // namespace Drovik::Sandbox::Town
