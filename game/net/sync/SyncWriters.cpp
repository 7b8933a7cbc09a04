/*
 * Turns sync records into the bytes of outgoing packets. The packet writers pass their fields to
 * WriteFields, which picks a WriteField overload by type, so the order of the arguments is the
 * order on the wire. Apart from packing small values into one byte, they send what the record
 * holds; the trailer writer alone converts axes and speeds itself, so other records must be
 * converted beforehand.
 */
#include "game/net/sync/SyncData.h"

namespace Drovik::Network::SyncData {
namespace {

void WriteField(PacketData& data, WireValue auto value) {
    data.Write(value);
}

void WriteField(PacketData& data, const Vector3& vector) {
    data.WriteVector3(vector);
}

// The scalar part goes first, then x, y and z, and a reader has to take them in that order.
void WriteField(PacketData& data, const Quaternion& rotation) {
    for (const float part : {rotation.w, rotation.x, rotation.y, rotation.z})
        data.Write(part);
}

/// Each field takes the width of its type.
void WriteFields(PacketData& data, const auto&... fields) {
    (WriteField(data, fields), ...);
}

// `high` must fit in two bits and `low` in six: 2 and 5 give 128 + 5 = 133. A `low` of 64 would
// spill into the high part, and a `high` of 4 is lost in the cast.
uint8_t TwoBitsAndSix(uint8_t high, uint8_t low) {
    return static_cast<uint8_t>(high << 6 | low);
}

} // namespace

Quaternion SwapRotation(const Quaternion& rotation) {
    // Exchanges the turns about y and z by way of Euler angles: (10, 20, 30) becomes (10, 30, 20).
    const Vector3 angles = Math::EulerAngles(rotation);
    return Math::Euler(angles.x, angles.z, angles.y);
}

void WriteOnFootPacket(PacketData& data, const OnFootSyncData& record) {
    WriteFields(data, record.LeftRightAnalog, record.UpDownAnalog, record.Keys, record.Position, record.Rotation);
    WriteFields(data, record.Health, record.Armour, record.CurrentWeapon, static_cast<uint8_t>(record.SpecialAction));
    WriteFields(data, record.MoveSpeed, record.SurfingOffsets, record.SurfingInfo, record.Animation);
}

void WriteDrivePacket(PacketData& data, const DriveSyncData& record) {
    WriteFields(data, record.VehicleID, record.LeftRightAnalog, record.UpDownAnalog, record.Keys);
    WriteFields(data, record.Rotation, record.Position, record.MoveSpeed, record.VehicleHealth);
    WriteFields(data, record.Health, record.Armour, record.CurrentWeapon, record.SirenOn, record.LandingGearState);
    WriteFields(data, record.TrailerID, record.TrainSpeed);
}

void WritePassengerPacket(PacketData& data, const PassengerSyncData& record) {
    WriteFields(data, record.VehicleID, TwoBitsAndSix(record.DriveBy, record.SeatFlags));
    WriteFields(data, record.CurrentWeapon, record.Health, record.Armour);
    WriteFields(data, record.LeftRightAnalog, record.UpDownAnalog, record.Keys, record.Position);
}

void WriteUnoccupiedPacket(PacketData& data, const UnoccupiedSyncData& record) {
    WriteFields(data, record.VehicleID, record.Seat, record.Roll, record.Direction, record.Position);
    WriteFields(data, record.Velocity, record.AngularVelocity, record.Health);
}

void WriteAimPacket(PacketData& data, const AimSyncData& record) {
    WriteFields(data, record.CameraMode, record.F1, record.Position, record.Z);
    // Reloading (3) with a zoom of 63 packs to 255. The closing zero is typed because a plain 0
    // would go out with the width of an int.
    WriteFields(data, TwoBitsAndSix(static_cast<uint8_t>(record.WeaponState), record.CameraZoom), uint8_t{0});
}

void WriteBulletPacket(PacketData& data, const BulletSyncData& record) {
    WriteFields(data, record.HitType, record.HitID, record.Origin, record.HitPosition, record.Offsets, record.WeaponID);
}

void WriteSpectatePacket(PacketData& data, const SpectateSyncData& record) {
    WriteFields(data, record.LeftRightAnalog, record.UpDownAnalog, record.Keys, record.Position);
}

void WriteTrailerPacket(PacketData& data, const TrailerSyncData& record) {
    // The conversions make temporaries, so the record stays in the client's units and can be
    // written again without being converted twice.
    WriteFields(data, record.TrailerID, record.Position, SwapRotation(record.Rotation));
    WriteFields(data, record.Velocity / VehicleSpeedScale, record.AngularVelocity / VehicleSpeedScale);
}

} // namespace Drovik::Network::SyncData
