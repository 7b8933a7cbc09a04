#pragma once

namespace Drovik {

/// Lets models carry `VehicleModelData`, `PedModelData` and `LightModelData`. Once a scene, before any is instantiated.
void RegisterModelData();

} // namespace Drovik
