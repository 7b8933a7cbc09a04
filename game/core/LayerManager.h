#pragma once

/// The layers of scene objects. Models name them by number, so these never change.
namespace Drovik::LayerManager {

constexpr int Default = 0;
constexpr int TransparentFX = 1;
constexpr int IgnoreRaycast = 2;
constexpr int Water = 4;
constexpr int UI = 5;
constexpr int Ped = 6;
constexpr int Vehicle = 7;
constexpr int Sky = 8;
constexpr int VehicleMesh = 9;
constexpr int HitBox = 10;

} // namespace Drovik::LayerManager
