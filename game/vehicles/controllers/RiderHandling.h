#pragma once

#include "game/vehicles/BaseVehicle.h"

namespace Drovik::Vehicles {

/// Whether a handling suits a vehicle that is ridden astride: every value that it is tuned by must be a number above
/// 0, as a light body comes apart on what a car would shrug off, but for the damping, which may be 0. Warns if not.
bool AcceptsRiderHandling(const BaseVehicle& vehicle, const CommonVehicleHandling& handling);

} // namespace Drovik::Vehicles
