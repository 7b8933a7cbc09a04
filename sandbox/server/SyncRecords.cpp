/*
 * Turns the fields of sync messages into records and back. Read takes the client form, Sent writes
 * that form again for a bot, and Relayed writes the server form with the sender's id in front.
 * Read accepts any float bits, NaN included, so IsFinite is a separate question to ask before the
 * numbers are used. ReadWeaponSlots instead checks its input as it goes and throws.
 */
#include "sandbox/server/SyncRecords.h"

#include "engine/base/Error.h"
#include "engine/base/Numbers.h"
#include "sandbox/server/Weapons.h"

namespace Drovik::Sandbox {
namespace {

Controls ReadControls(Reader& in) {
    // Braces evaluate from left to right, which fixes the order of the reads; function arguments
    // would not.
    return {in.U16(), in.U16(), in.U16()};
}

/// Rounds up, so that nobody alive is shown as dead.
int Nibble(uint8_t value) {
    // 1 gives 1, 50 gives 8 and 99 gives 14; 15 is kept for 100 and above.
    return value >= 100 ? 15 : std::min((value + 6) / 7, 14);
}

uint8_t Vitals(uint8_t health, uint8_t armour) {
    // Health takes the high half: 50 with an armour of 100 gives 0x8F.
    return static_cast<uint8_t>(Nibble(health) << 4 | Nibble(armour));
}

bool IsId(uint16_t id) {
    return id != 0 && id != UINT16_MAX;
}

void WriteIf(Message& out, bool present, uint16_t value) {
    out.Bit(present);
    if (present)
        out.U16(value);
}

} // namespace

OnFootRecord OnFootRecord::Read(Reader& in) {
    // Each value lands in the field declared at its place, so this order must match both the
    // struct and Sent.
    return {ReadControls(in), in.Vec(), in.Quat(), in.U8(),  in.U8(), in.U8(),
            in.U8(),          in.Vec(), in.Vec(),  in.U16(), in.I32()};
}

Message OnFootRecord::Sent() const {
    Message out = Message(Packet::OnFootSync).U16(Input.LeftRight).U16(Input.UpDown).U16(Input.Keys);
    out.Vec(Position).Quat(Rotation).U8(Health).U8(Armour).U8(Weapon).U8(SpecialAction);
    return out.Vec(Speed).Vec(SurfingOffset).U16(SurfingId).I32(Animation);
}

Message OnFootRecord::Relayed(PlayerId sender) const {
    Message out = Message(Packet::OnFootSync).Via(Delivery::Sequenced).U16(sender);
    WriteIf(out, Input.LeftRight != 0, Input.LeftRight);
    WriteIf(out, Input.UpDown != 0, Input.UpDown);
    out.U16(Input.Keys).Vec(Position).PackedQuat(Rotation);
    out.U8(Vitals(Health, Armour)).U8(Weapon).U8(SpecialAction).PackedVec(Speed);
    WriteIf(out, IsId(SurfingId), SurfingId);
    // The offset depends on the flag that WriteIf has just written, so both tests must agree.
    if (IsId(SurfingId))
        out.Vec(SurfingOffset);
    WriteIf(out, Animation != 0, static_cast<uint16_t>(Animation));
    return out;
}

DriverRecord DriverRecord::Read(Reader& in) {
    // Rotation comes before position here, the other way round from OnFootRecord.
    return {in.U16(), ReadControls(in), in.Quat(), in.Vec(), in.Vec(), in.F32(), in.U8(),
            in.U8(),  in.U8(),          in.U8(),   in.U8(),  in.U16(), in.F32()};
}

Message DriverRecord::Sent() const {
    Message out = Message(Packet::DriverSync).U16(VehicleId).U16(Input.LeftRight).U16(Input.UpDown).U16(Input.Keys);
    out.Quat(Rotation).Vec(Position).Vec(Speed).F32(VehicleHealth).U8(Health).U8(Armour).U8(Weapon);
    return out.U8(Siren).U8(LandingGear).U16(TrailerId).F32(TrainSpeed);
}

Message DriverRecord::Relayed(PlayerId sender) const {
    Message out = Message(Packet::DriverSync).Via(Delivery::Sequenced).U16(sender);
    out.U16(VehicleId).U16(Input.LeftRight).U16(Input.UpDown).U16(Input.Keys);
    out.PackedQuat(Rotation).Vec(Position).PackedVec(Speed).U16(RoundTo<uint16_t>(VehicleHealth));
    out.U8(Vitals(Health, Armour)).U8(Weapon).Bit(Siren).Bit(LandingGear).Bit(TrainSpeed != 0);
    if (TrainSpeed != 0)
        out.F32(TrainSpeed);
    WriteIf(out, IsId(TrailerId), TrailerId);
    return out;
}

BulletRecord BulletRecord::Read(Reader& in) {
    // One byte, two, three vectors of twelve and one more make the 40 of Size. A type outside the
    // enum keeps its byte and is relayed as it came.
    return {static_cast<Target>(in.U8()), in.U16(), in.Vec(), in.Vec(), in.Vec(), in.U8()};
}

Message BulletRecord::Relayed(PlayerId sender) const {
    Message out = Message(Packet::BulletSync).Via(Delivery::Sequenced).U16(sender);
    out.U8(static_cast<uint8_t>(HitType)).U16(HitId).Vec(Origin).Vec(HitPosition).Vec(Offsets);
    return out.U8(Weapon);
}

bool BulletRecord::IsFinite() const {
    return Math::IsFinite(Origin) && Math::IsFinite(HitPosition) && Math::IsFinite(Offsets);
}

bool OnFootRecord::IsFinite() const {
    return Math::IsFinite(Position) && Math::IsFinite(Rotation) && Math::IsFinite(Speed) &&
           Math::IsFinite(SurfingOffset);
}

bool DriverRecord::IsFinite() const {
    return Math::IsFinite(Position) && Math::IsFinite(Rotation) && Math::IsFinite(Speed) &&
           std::isfinite(VehicleHealth) && std::isfinite(TrainSpeed);
}

std::map<uint8_t, SlotContents> ReadWeaponSlots(Reader& in) {
    constexpr uint16_t Marker = 0xFFFF;
    constexpr uint8_t LastSlot = 12;
    constexpr size_t EntryBits = 32;
    if (in.U16() != Marker || in.U16() != Marker)
        throw Error("A weapons update starts with two markers");
    std::map<uint8_t, SlotContents> slots;
    // An entry is 8 + 8 + 16 bits. One to three spare bytes end the loop and then make ExpectEnd
    // throw.
    while (in.BitsLeft() >= EntryBits) {
        const uint8_t slot = in.U8();
        const SlotContents contents{in.U8(), in.U16()};
        // Weapon 0 without ammunition means an emptied slot, while weapon 0 with a count of 1 is a
        // weapon that Find knows.
        const bool empty = contents == SlotContents{};
        if (slot > LastSlot || (!empty && !Weapons::Find(contents.Weapon)))
            throw Error("No weapon {} in slot {}", contents.Weapon, slot);
        // If a slot comes twice, the last entry wins.
        slots[slot] = contents;
    }
    in.ExpectEnd();
    return slots;
}

} // namespace Drovik::Sandbox
