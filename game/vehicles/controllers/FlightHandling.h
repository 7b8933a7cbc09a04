#pragma once

#include "game/vehicles/handling/Handlings.h"

namespace Drovik::Vehicles {

/// Whether an aircraft can fly with the record: a mass, a centre of mass within the airframe and, for an aeroplane
/// (`needsTopSpeed`), a top speed. Warns of one that it can't, which the aircraft then refuses.
bool IsFlyableHandling(const CommonVehicleHandling& handling, uint16_t vehicleId, bool needsTopSpeed = false);

} // namespace Drovik::Vehicles
