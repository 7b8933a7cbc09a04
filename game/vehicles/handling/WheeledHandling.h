#pragma once

#include "game/physics/vehicles/WheeledVehiclePhysics.h"
#include "game/vehicles/handling/Handlings.h"

namespace Drovik {

/// The name of a value with which the wheeled physics can't work, or nothing if the record is sound.
std::optional<std::string_view> FindUnusableValue(const CommonVehicleHandling& handling);

/// Tunes the physics of a body of that size to a sound record.
void ApplyHandling(const CommonVehicleHandling& handling, const Vector3& bodySize, WheeledVehiclePhysics& physics);

} // namespace Drovik
