#pragma once

#include <cstdint>

/// The types of the sandbox's vehicle definitions, which a server names when it places one.
namespace Drovik::Sandbox::VehicleIds {

constexpr int32_t Saloon = 400, Coupe = 401, Truck = 402, Trailer = 403;
constexpr int32_t Dinghy = 404, Jetmax = 405, Reefer = 406;
constexpr int32_t Bmx = 407, Motorbike = 408, Quad = 409;
constexpr int32_t Helicopter = 410, Aeroplane = 411;
constexpr int32_t Tram = 412;

} // namespace Drovik::Sandbox::VehicleIds
