#pragma once

#include "engine/math/Vector.h"

/// The palette that the server's colour numbers index.
namespace Drovik::Vehicles::VehicleColors {

Color Get(uint8_t index);

} // namespace Drovik::Vehicles::VehicleColors
