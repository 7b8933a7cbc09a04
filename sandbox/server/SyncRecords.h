#pragma once

#include "sandbox/server/Player.h"

// The two sync records whose server form differs from the client's. Values are as on the wire: z is up, a player's
// height is a metre above its feet, and speeds are per tick.
namespace Drovik::Sandbox {

struct Controls {
    uint16_t LeftRight = 0, UpDown = 0, Keys = 0;
};

struct OnFootRecord {
    /// From the client form.
    static OnFootRecord Read(Reader& in);
    /// The client form, as a bot sends it.
    Message Sent() const;
    /// The server form.
    Message Relayed(PlayerId sender) const;

    Controls Input;
    Vector3 Position;
    Quaternion Rotation;
    uint8_t Health = 100, Armour = 0, Weapon = 0, SpecialAction = 0;
    Vector3 Speed;
    Vector3 SurfingOffset;
    uint16_t SurfingId = 0;
    int32_t Animation = 0;
};

struct DriverRecord {
    static DriverRecord Read(Reader& in);
    Message Sent() const;
    Message Relayed(PlayerId sender) const;

    uint16_t VehicleId = 0;
    Controls Input;
    Quaternion Rotation;
    Vector3 Position;
    Vector3 Speed;
    float VehicleHealth = 1000;
    uint8_t Health = 100, Armour = 0, Weapon = 0, Siren = 0, LandingGear = 0;
    uint16_t TrailerId = 0;
    float TrainSpeed = 0;
};

} // namespace Drovik::Sandbox
