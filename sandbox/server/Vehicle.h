#pragma once

#include "sandbox/server/Player.h"

namespace Drovik::Sandbox {

using VehicleId = uint16_t;

/// Where a vehicle is brought for a player, from its position on the wire: east of it, and low enough for a client
/// to lift a car onto the ground.
constexpr Vector3 BesidePlayer{4, 0, -0.7f};

/// Where a vehicle is put, in the wire's axes.
struct VehiclePlace {
    Vector3 Position;
    float Angle; ///< degrees anticlockwise from north
};

/// A vehicle as the server knows it, in the wire's axes.
struct Vehicle {
    int32_t Model = 400;
    Vector3 Position; ///< from the last record about it
    float Angle = 0;  ///< degrees anticlockwise from north
    uint8_t FirstColor = 1;
    uint8_t SecondColor = 0;
    std::set<PlayerId> Viewers; ///< the clients that have it streamed in
};

} // namespace Drovik::Sandbox
