/*
 * Lists the vehicle kinds, numbered from 0, Automobile, to 8, Trailer.
 */
#pragma once

namespace Drovik {

enum class VehicleType { Automobile, Motorbike, Quad, Bike, Airplane, Helicopter, Boat, Train, Trailer };

} // namespace Drovik
