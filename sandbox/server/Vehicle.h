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

/// What a client is told of a vehicle's looks whenever it streams the vehicle in, and again as they change.
struct VehicleLooks {
    struct Plate {
        int32_t Design = 1; ///< as clients number them
        std::string First, Second;
    };

    std::optional<Plate> LicensePlate;
    std::vector<int32_t> Parts;   ///< the tuning parts' model ids
    std::optional<uint32_t> Tint; ///< RGBA, of every window
    bool Lights = false;
};

/// A vehicle as the server knows it, in the wire's axes.
struct Vehicle {
    int32_t Model = 400;
    Vector3 Position; ///< from the last record about it
    float Angle = 0;  ///< degrees anticlockwise from north
    uint8_t FirstColor = 1;
    uint8_t SecondColor = 0;
    VehicleLooks Looks;
    std::set<PlayerId> Viewers; ///< the clients that have it streamed in
};

} // namespace Drovik::Sandbox
