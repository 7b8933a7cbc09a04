#pragma once

#include "engine/math/Rotation.h"
#include "sandbox/content/town/ObjectKinds.h"

#include <vector>

/// The town: an island of 7 by 7 blocks, the middle one being the square. Everything is in the client's axes.
namespace Drovik::Sandbox::Town {

constexpr float TileSize = 150;    ///< from one street to the next; a block's middle is at a multiple of it
constexpr int BlockReach = 3;      ///< blocks on each side of the square
constexpr float GroundHeight = 10; ///< of the square, pavements and lawns; the sea is at 0
constexpr float KerbHeight = 0.1f;
constexpr float RoadHeight = GroundHeight - KerbHeight;
constexpr float ClearRadius = 60; ///< nothing stands within this of the origin, in x and z

// Across a street, from its middle.
constexpr float LaneOffset = 2.5f;
constexpr float KerbOffset = 5;
constexpr float WalkwayOffset = 7.5f; ///< a line along the pavement that nothing stands on
constexpr float LotOffset = 9;

/// Stairs or a slope on the playground, across the street north of the square. Each rises northwards to a platform.
struct Climb {
    ObjectId Model;
    float X;
    float StepHeight; ///< 0 for a slope
    float Angle;      ///< of a slope

    static constexpr float FootZ = 90, Width = 4, Height = 2.4f, Tread = 0.6f, PlatformDepth = 4;
};

constexpr Climb Climbs[] = {
    {ObjectId::LowStairs, -20, 0.15f, 0}, {ObjectId::HighStairs, -12, 0.4f, 0}, {ObjectId::TooHighStairs, -4, 0.8f, 0},
    {ObjectId::GentleSlope, 4, 0, 15},    {ObjectId::SteepSlope, 12, 0, 40},    {ObjectId::TooSteepSlope, 20, 0, 70},
};

/// The shooting range on the playground, east of the climbs: targets in a row, facing south towards the line that
/// shooters stand on, and a wall behind them.
struct ShootingRange {
    static constexpr float LineZ = 86, TargetZ = 100, BackstopZ = 106, MiddleX = 48;
    static constexpr float TargetXs[] = {39, 45, 51, 57};
};

struct Placement {
    ObjectId Model;
    Vector3 Position;
    Quaternion Rotation;
};

/// Every map object of the town.
std::vector<Placement> Placements();

/// A point on the middle of a street. Its index is its id.
struct StreetNode {
    Vector3 Position;
    std::vector<int> Links; ///< every link has one back; a junction has more than two
};

std::vector<StreetNode> StreetGraph();

} // namespace Drovik::Sandbox::Town
