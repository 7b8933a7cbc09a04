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

/// Things to climb onto or over on the playground, west of the stairs: solid, with flat tops, and their faces in a row
/// towards the south. From the ground, 2.5 m parts a ledge that is pulled up onto at once from one that is hung from.
struct Ledge {
    ObjectId Model;
    const char* Name;
    float X;
    float Height, Width;
    float Depth; ///< northwards from the face

    static constexpr float FaceZ = 92;
};

constexpr Ledge Ledges[] = {
    {ObjectId::Fence, "fence", -62, 1.1f, 3.5f, 0.1f},
    {ObjectId::BigCrate, "crate_big", -56.5f, 1.5f, 1.5f, 1.5f},
    {ObjectId::LowWall, "wall_low", -51, 2.2f, 3.5f, 0.6f},
    {ObjectId::HighWall, "wall_high", -45, 2.8f, 3.5f, 0.6f},
    {ObjectId::LowRoof, "shed", -38.5f, 3, 4.5f, 4},
    {ObjectId::TooHighWall, "wall_too_high", -31, 4.5f, 3.5f, 0.6f},
};

/// The shooting range on the playground, east of the climbs: targets in a row, facing south towards the line that
/// shooters stand on, and a wall behind them.
struct ShootingRange {
    static constexpr float LineZ = 86, TargetZ = 100, BackstopZ = 106, MiddleX = 48;
    static constexpr float TargetXs[] = {39, 45, 51, 57};
};

/// An airfield on a walled platform in the sea east of the town, as high as the town's ground: a runway along z
/// between tiles of grass, and a helipad west of it.
struct Airfield {
    static constexpr float MiddleX = 860;
    static constexpr int Tiles = 5;                              ///< in a row along z, the middle one on z 0
    static constexpr float TileLength = 150, TileHalfWidth = 60; ///< along z, and from the middle to each side
    static constexpr float RunwayHalfWidth = 15;
    static constexpr float RunwayEnd = Tiles * TileLength / 2 - 20; ///< it runs from -RunwayEnd to RunwayEnd in z
    static constexpr float Overrun = 20;                            ///< of grass beyond each end, to the wall
    static constexpr float Depth = 20;                              ///< of the walls below the ground
    static constexpr float HelipadX = MiddleX - 38, HelipadZ = 60, HelipadHalfSize = 10, HelipadHeight = 0.15f;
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
