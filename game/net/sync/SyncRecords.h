#pragma once

#include "engine/math/Rotation.h"

#include <cstdint>

// What players and vehicles tell each other several times a second. Vectors are in the client's axes.
namespace Drovik::Network {

enum class SpecialAction : uint8_t { None = 0, Duck = 1, EnterVehicle = 3, ExitVehicle = 4 };
enum class WeaponState : uint8_t { NoBullets, LastBullet, MoreBullets, Reloading };

struct OnFootSyncData {
    static constexpr uint16_t NotSurfing = UINT16_MAX;

    uint16_t LeftRightAnalog = 0;
    uint16_t UpDownAnalog = 0;
    uint16_t Keys = 0;
    Vector3 Position;    ///< received: the feet; to send: `SyncData::PlayerHeightOffset` above them
    Quaternion Rotation; ///< to send: after `SyncData::SwapRotation`
    uint8_t Health = 0;
    uint8_t Armour = 0;
    uint8_t CurrentWeapon = 0;
    Network::SpecialAction SpecialAction{};
    Vector3 MoveSpeed; ///< m/s over `SyncData::OnFootSpeedScale`, both ways
    Vector3 SurfingOffsets;
    uint16_t SurfingInfo = 0;
    int32_t Animation = 0;
};

struct DriveSyncData {
    uint16_t VehicleID = 0;
    uint16_t LeftRightAnalog = 0;
    uint16_t UpDownAnalog = 0;
    uint16_t Keys = 0;
    Quaternion Rotation; ///< to send: after `SyncData::SwapRotation`
    Vector3 Position;
    Vector3 MoveSpeed; ///< received: m/s; to send: over `SyncData::VehicleSpeedScale`
    float VehicleHealth = 0;
    uint8_t Health = 0;
    uint8_t Armour = 0;
    uint8_t CurrentWeapon = 0;
    uint8_t SirenOn = 0;
    uint8_t LandingGearState = 0;
    uint16_t TrailerID = 0;
    float TrainSpeed = 0;
    Vector3 AngularVelocity; ///< never on the wire
};

struct PassengerSyncData {
    uint16_t VehicleID = 0;
    uint8_t SeatFlags = 0;
    uint8_t DriveBy = 0;
    uint8_t CurrentWeapon = 0;
    uint8_t Health = 0;
    uint8_t Armour = 0;
    uint16_t LeftRightAnalog = 0;
    uint16_t UpDownAnalog = 0;
    uint16_t Keys = 0;
    Vector3 Position;
};

struct UnoccupiedSyncData {
    uint16_t VehicleID = 0;
    uint8_t Seat = 0;
    Vector3 Roll;
    Vector3 Direction;
    Vector3 Position;
    Vector3 Velocity;        ///< received: m/s; to send: over `SyncData::VehicleSpeedScale`
    Vector3 AngularVelocity; ///< scaled likewise
    float Health = 0;
};

struct AimSyncData {
    uint8_t CameraMode = 0;
    Vector3 F1;       ///< the camera's front direction
    Vector3 Position; ///< of the camera
    float Z = 0;
    uint8_t CameraZoom = 0; ///< 0..63
    Network::WeaponState WeaponState{};
};

struct BulletSyncData {
    uint8_t HitType = 0;
    uint16_t HitID = 0;
    Vector3 Origin;
    Vector3 HitPosition;
    Vector3 Offsets;
    uint8_t WeaponID = 0;
};

struct SpectateSyncData {
    uint16_t LeftRightAnalog = 0;
    uint16_t UpDownAnalog = 0;
    uint16_t Keys = 0;
    Vector3 Position;
};

/// In the client's axes and units both ways.
struct TrailerSyncData {
    uint16_t TrailerID = 0;
    Vector3 Position;
    Quaternion Rotation;
    Vector3 Velocity;
    Vector3 AngularVelocity;
};

} // namespace Drovik::Network
