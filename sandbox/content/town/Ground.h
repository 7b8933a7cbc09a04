#pragma once

#include "sandbox/content/town/Layout.h"

/// Where things may stand on the ground tiles, from a tile's origin: its middle, at the height of the pavement.
namespace Drovik::Sandbox::Town {

constexpr float TileEdge = TileSize / 2;        ///< the middle of the street
constexpr float LotEdge = TileEdge - LotOffset; ///< where the pavement ends
constexpr float ParkPathReach = 2.5f;           ///< half the width of a park's two paths

// A shore tile has its street at z = -TileEdge, and the sea towards +z. A quay has the same origin.
constexpr float BankTop = -50, BankFoot = -22;
constexpr float BeachHeight = 2 - GroundHeight;
constexpr float QuayHeight = BeachHeight + 0.15f;
constexpr float QuayEdge = 20;
constexpr float SeaLevel = -GroundHeight;
constexpr float SeaBed = -8 - GroundHeight; ///< where the shore ends, 75 m out from its middle

/// Out from each quay's middle, above water at least 4 m deep: a deck on posts, a step down at its end to a landing
/// low over the water, which has steps down into the water on its +x side (west, on the south quays) and no ladder
/// elsewhere.
struct Pier {
    static constexpr float Reach = 3;            ///< from its middle to each side
    static constexpr float DeckHeight = 1.5f;    ///< above the sea, as is the landing's
    static constexpr float LandingHeight = 1.0f; ///< low enough to climb onto from the water
    static constexpr float RampEnd = QuayEdge + 4, DeckEnd = 62, LandingStart = DeckEnd + 0.6f, End = LandingStart + 6;
    static constexpr float StepRise = 0.2f, StepTread = 0.35f, StepsFrom = LandingStart + 0.5f, StepsTo = End - 1.5f;
};

/// A strip of sand along the square's east edge, beyond its clear middle, a little above the paving: where wheels
/// throw up dust. From the square's middle, in x and z.
struct SandPatch {
    static constexpr float MinX = ClearRadius + 1, MaxX = LotEdge, ReachZ = 30;
    static constexpr float Height = 0.02f; ///< above the paving
};

/// Where a boat can be put: by the middle quay's pier, east of it, away from the steps, above 6 m of water. In the
/// client's axes.
constexpr Vector3 BoatMooring{9, 0, -(BlockReach + 1) * TileSize - 45};

} // namespace Drovik::Sandbox::Town
