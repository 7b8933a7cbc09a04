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

} // namespace Drovik::Sandbox::Town
