#pragma once

#include "sandbox/server/Player.h"

namespace Drovik::Sandbox {

using VehicleId = uint16_t;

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
