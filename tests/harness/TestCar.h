#pragma once

#include "game/vehicles/handling/WheeledHandling.h"

namespace Drovik::Testing {

/// Makes the road's material known and loaded; for scenes without the game's loader.
void LoadRoadMaterial();

/// Of a lively saloon.
CommonVehicleHandling CarHandling();

/// A box on four wheels, standing at `ground` and facing north: the wheeled physics without a vehicle's model.
WheeledVehiclePhysics& AddTestCar(const Vector3& ground, const CommonVehicleHandling& handling = CarHandling());

} // namespace Drovik::Testing
