/*
 * Decodes the sync records that the server relays from other players. Each reader fills the
 * caller's record in wire order, with shared helpers for optional fields, packed bytes and
 * rotations, and ends by testing positions, speeds and the like for NaN and infinity. ReceiveSync
 * in SyncDispatch.h takes the sender's ID off first and drops the record on false, so a reader
 * needn't undo what it has already written.
 */
#include "game/net/sync/SyncData.h"

namespace Drovik::Network::SyncData {
namespace {

constexpr uint8_t LowThreeBits = 0x07;
constexpr uint8_t LowSixBits = 0x3F;

void ReadField(PacketData& data, WireValue auto& value) {
    data.Read(value);
}

void ReadField(PacketData& data, Vector3& vector) {
    vector = data.ReadVector3();
}

/// Each field takes the width of its type.
void ReadFields(PacketData& data, auto&... fields) {
    (ReadField(data, fields), ...);
}

/// A bit, and the fields if it is set.
bool ReadOptional(PacketData& data, auto&... fields) {
    // The bit is on the wire either way. When it is clear the fields keep what they held, and the
    // result lets the caller set a fallback.
    const bool present = data.ReadBool();
    if (present)
        ReadFields(data, fields...);
    return present;
}

/// One byte: four bits each, in steps of 7, with 15 for 100.
void ReadVitals(PacketData& data, uint8_t& health, uint8_t& armour) {
    // 15 * 7 would be 105, hence the special case. The byte 0xF7 gives health 100 and armour 49.
    const auto expand = [](int nibble) { return static_cast<uint8_t>(nibble == 15 ? 100 : nibble * 7); };
    const uint8_t both = data.ReadByte();
    health = expand(both >> 4);
    armour = expand(both & 15);
}

/// The swap would make a valid rotation of one that isn't finite, and so hide it from the check.
Quaternion FromWire(const Quaternion& rotation) {
    return Math::IsFinite(rotation) ? SwapRotation(rotation) : rotation;
}

// Joins the overloads that the using-declaration below brings in, so AreFinite can take plain
// numbers, vectors and rotations in one call.
bool IsFinite(float value) {
    return std::isfinite(value);
}
using Math::IsFinite;

bool AreFinite(const auto&... values) {
    return (IsFinite(values) && ...);
}

} // namespace

bool ReadOnFootPacket(PacketData& data, OnFootSyncData& record) {
    ReadOptional(data, record.LeftRightAnalog);
    ReadOptional(data, record.UpDownAnalog);
    ReadFields(data, record.Keys, record.Position);
    // Moves the position down to the feet: y 13.5 becomes 12.5.
    record.Position.y -= PlayerHeightOffset;
    record.Rotation = FromWire(data.ReadNormQuat());
    ReadVitals(data, record.Health, record.Armour);
    record.CurrentWeapon = data.ReadByte();
    record.SpecialAction = SpecialAction{data.ReadByte()};
    record.MoveSpeed = data.ReadVector();
    // SurfingOffsets stays as it was when omitted, yet still goes through the final check, so its
    // initial value must be finite. The same holds for TrainSpeed in ReadDrivePacket.
    if (!ReadOptional(data, record.SurfingInfo, record.SurfingOffsets))
        record.SurfingInfo = OnFootSyncData::NotSurfing;
    if (data.ReadBool())
        record.Animation = data.ReadUInt16();
    return AreFinite(record.Position, record.Rotation, record.MoveSpeed, record.SurfingOffsets);
}

bool ReadDrivePacket(PacketData& data, DriveSyncData& record) {
    ReadFields(data, record.VehicleID, record.LeftRightAnalog, record.UpDownAnalog, record.Keys);
    record.Rotation = FromWire(data.ReadNormQuat());
    record.Position = data.ReadVector3();
    record.MoveSpeed = data.ReadVector() * VehicleSpeedScale;
    record.VehicleHealth = data.ReadUInt16();
    ReadVitals(data, record.Health, record.Armour);
    // The top two bits aren't part of the weapon: 0x58 gives 24.
    record.CurrentWeapon = data.ReadByte() & LowSixBits;
    record.SirenOn = data.ReadBool();
    record.LandingGearState = data.ReadBool();
    ReadOptional(data, record.TrainSpeed);
    ReadOptional(data, record.TrailerID);
    return AreFinite(record.Rotation, record.Position, record.MoveSpeed, record.TrainSpeed);
}

bool ReadPassengerPacket(PacketData& data, PassengerSyncData& record) {
    record.VehicleID = data.ReadUInt16();
    // One byte holds two fields, in bits 0 to 2 and bits 6 to 7; those between are dropped. 0x42
    // gives SeatFlags 2 and DriveBy 1.
    const uint8_t seat = data.ReadByte();
    record.SeatFlags = seat & LowThreeBits;
    record.DriveBy = seat >> 6;
    ReadFields(data, record.CurrentWeapon, record.Health, record.Armour);
    ReadFields(data, record.LeftRightAnalog, record.UpDownAnalog, record.Keys, record.Position);
    return AreFinite(record.Position);
}

bool ReadUnoccupiedPacket(PacketData& data, UnoccupiedSyncData& record) {
    ReadFields(data, record.VehicleID, record.Seat, record.Roll, record.Direction, record.Position);
    record.Velocity = data.ReadVector3() * VehicleSpeedScale;
    record.AngularVelocity = data.ReadVector3() * VehicleSpeedScale;
    record.Health = data.ReadFloat();
    // Tests the speeds after scaling, so a finite one that overflows when multiplied by 51, such
    // as 1e37, is rejected too.
    return AreFinite(record.Roll, record.Direction, record.Position, record.Velocity, record.AngularVelocity,
                     record.Health);
}

bool ReadAimPacket(PacketData& data, AimSyncData& record) {
    ReadFields(data, record.CameraMode, record.F1, record.Position, record.Z);
    // The top two bits are the weapon state and the other six the zoom: 0xC5 gives state 3 and
    // zoom 5.
    const uint8_t state = data.ReadByte();
    record.WeaponState = static_cast<WeaponState>(state >> 6);
    record.CameraZoom = state & LowSixBits;
    return AreFinite(record.F1, record.Position, record.Z);
}

bool ReadBulletPacket(PacketData& data, BulletSyncData& record) {
    // Nothing is packed or scaled here, so one call reads it all; the arguments must stay in wire
    // order.
    ReadFields(data, record.HitType, record.HitID, record.Origin, record.HitPosition, record.Offsets, record.WeaponID);
    return AreFinite(record.Origin, record.HitPosition, record.Offsets);
}

bool ReadTrailerPacket(PacketData& data, TrailerSyncData& record) {
    ReadFields(data, record.TrailerID, record.Position);
    // The rotation comes as four full floats, not through ReadNormQuat as in the other readers.
    // The braces keep the four reads in order, which parentheses would not.
    record.Rotation = FromWire({data.ReadFloat(), data.ReadFloat(), data.ReadFloat(), data.ReadFloat()});
    record.Velocity = data.ReadVector3() * VehicleSpeedScale;
    record.AngularVelocity = data.ReadVector3() * VehicleSpeedScale;
    return AreFinite(record.Position, record.Rotation, record.Velocity, record.AngularVelocity);
}

} // namespace Drovik::Network::SyncData
