#pragma once

#include "sandbox/server/Player.h"

// The sync records that the server reads, and the two whose server form differs from the client's. Values are as on the
// wire: z is up, a player's height is a metre above its feet, and speeds are per tick.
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
    bool IsFinite() const;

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
    bool IsFinite() const;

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

/// A shot's ray, as its client saw it; passed on unchanged.
struct BulletRecord {
    enum class Target : uint8_t { Nothing = 0, Player = 1, Object = 3 };
    static constexpr size_t Size = 40; ///< bytes

    static BulletRecord Read(Reader& in);
    Message Relayed(PlayerId sender) const;
    bool IsFinite() const;

    Target HitType = Target::Nothing;
    uint16_t HitId = 0;
    Vector3 Origin, HitPosition, Offsets;
    uint8_t Weapon = 0;
};

/// The contents of the slots that have changed, as the client reports them in a weapons update.
std::map<uint8_t, SlotContents> ReadWeaponSlots(Reader& in);

} // namespace Drovik::Sandbox
