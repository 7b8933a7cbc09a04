/*
 * Checks the sync records' writers and readers against literal wire bytes. Encode runs a writer
 * and gives hex, Decode runs a reader and gives the record, and Accepts gives the reader's
 * verdict. The two directions are tested apart because several layouts differ: on-foot and driver
 * records are written with plain floats and bytes but read in a packed form with flag bits. Some
 * readers also scale speeds by 51, so reading back what was written need not give the same record.
 */
#include "game/net/sync/SyncData.h"

#include "tests/harness/Wire.h"
#include "tests/support/SceneTest.h"

namespace Drovik::Network::SyncData {
namespace {

using namespace Testing;
using testing::_;
using testing::FieldsAre;

// Floats as on the wire. A vector's name lists its parts in the client's order.
const std::string F0 = "00000000", F1 = "0000803f", F2 = "00000040", F3 = "00004040", F4 = "00008040";
// The wire puts the client's z before its y, so (1, 2, 3) travels as 1, 3, 2.
const std::string V123 = F1 + F3 + F2, V234 = F2 + F4 + F3, V341 = F3 + F1 + F4, V412 = F4 + F2 + F1,
                  V100 = F1 + F0 + F0;
// 5a82 is 23170, and 23170 / 32767 is 0.7071, the root of one half; the parts stand in the order
// w, x, y, z.
const std::string PackedTurn = "825a 0000 0000 825a";  // 90 degrees about the wire's z
const std::string PackedSpeed = F2 + "0000 ffff 0000"; // (-2, -2, 2) in the client's axes

/// Joins fields bit by bit: "+" and "-" are single bits, anything else is bytes.
PacketData Fields(std::initializer_list<std::string> fields) {
    // After a single bit the following bytes are no longer byte-aligned, so a field behind a flag
    // must be its own list entry and cannot be read off the packet's hex.
    PacketData data = PacketData::Create();
    for (const std::string& field : fields) {
        if (field == "+" || field == "-")
            data.Write(field == "+");
        else
            data.WriteBytes(Bytes(field));
    }
    return data;
}

// type_identity_t keeps the record out of deduction: Record comes from the writer alone, and
// callers can pass a braced list.
template <class Record>
std::string Encode(void (*write)(PacketData&, const Record&), const std::type_identity_t<Record>& record) {
    PacketData data = PacketData::Create();
    write(data, record);
    return Written(data);
}

template <class Record>
Record Decode(bool (*read)(PacketData&, Record&), PacketData data) {
    // The record is returned even when the reader refuses it, so a failed expectation here may be
    // followed by mismatched fields.
    Record record;
    EXPECT_TRUE(read(data, record));
    return record;
}

MATCHER(IsAQuarterTurnToTheEast, "") {
    // Compares by angle because 16-bit parts hold the root of one half only roughly.
    return Math::Angle(arg, Math::Euler(0, 90, 0)) < 0.01f;
}

TEST(SyncData, OnFoot) {
    // The writer sends the rotation's four parts as they are given, without converting them to the
    // wire's axes.
    EXPECT_EQ(
        Encode(WriteOnFootPacket,
               {1, 2, 3, {1, 2, 3}, {1, 2, 3, 4}, 4, 5, 6, SpecialAction::Duck, {2, 3, 4}, {3, 4, 1}, 7, 0x01020304}),
        Hex("0100 0200 0300" + V123 + F1 + F2 + F3 + F4 + "04 05 06 01" + V234 + V341 + "0700 04030201"));

    // Flags announce the optional fields. Position y arrives 1 lower, 2 becoming 1. The byte f3
    // holds health and armour in its halves, in units of 7: 3 gives 21, while f gives 100 and not
    // 105.
    EXPECT_THAT(Decode(ReadOnFootPacket, Fields({"+", "80ff", "+", "8000", "0800", V123, PackedTurn, "f3 18 01",
                                                 PackedSpeed, "+", "0700", V234, "+", "a5ff"})),
                FieldsAre(0xFF80, 0x80, 8, Vector3(1, 1, 3), IsAQuarterTurnToTheEast(), 100, 21, 24,
                          SpecialAction::Duck, Vector3(-2, -2, 2), Vector3(2, 3, 4), 7, 0xFFA5));
    // Absent fields read as 0, except the id ahead of the last field, which becomes 65535. A zero
    // speed is its magnitude alone, with no parts after it.
    EXPECT_THAT(
        Decode(ReadOnFootPacket, Fields({"-", "-", "0800", V123, PackedTurn, "0f 00 00", F0, "-", "+", "0900"})),
        FieldsAre(0, 0, 8, _, _, 0, 100, 0, _, Vector3(0), Vector3(0), 65535, 9));
}

TEST(SyncData, Driver) {
    // The last vector, {9, 9, 9}, is not sent.
    EXPECT_EQ(
        Encode(WriteDrivePacket, {9, 1, 2, 3, {1, 2, 3, 4}, {1, 2, 3}, {2, 3, 4}, 4, 5, 6, 7, 1, 0, 8, 2, {9, 9, 9}}),
        Hex("0900 0100 0200 0300" + F1 + F2 + F3 + F4 + V123 + V234 + F4 + "05 06 07 01 00 0800" + F2));

    // Speed is scaled on reading: 2 * 51 is 102. The byte 21 gives 14 and 7, and c5 gives 5, its
    // low six bits. The optional float comes before the 0800 here, while the writer puts it after.
    const std::string start = "0900 0100 0200 0300" + PackedTurn + V123 + PackedSpeed + "e803 21 c5";
    EXPECT_THAT(Decode(ReadDrivePacket, Fields({start, "+", "-", "+", F2, "+", "0800"})),
                FieldsAre(9, 1, 2, 3, IsAQuarterTurnToTheEast(), Vector3(1, 2, 3), Vector3(-102, -102, 102), 1000, 14,
                          7, 5, 1, 0, 8, 2, Vector3(0)));
    EXPECT_THAT(Decode(ReadDrivePacket, Fields({start, "-", "+", "-", "+", "0800"})),
                FieldsAre(_, _, _, _, _, _, _, _, _, _, _, 0, 1, 8, 0, _));
}

TEST(SyncData, PassengerAndSpectator) {
    // 42 packs two fields: 2 in the low bits and 1 from bit 6 up, 64 + 2 = 66.
    const std::string bytes = "0900 42 03 64 05 0600 0700 0800" + V123;
    EXPECT_EQ(Encode(WritePassengerPacket, {9, 2, 1, 3, 100, 5, 6, 7, 8, {1, 2, 3}}), Hex(bytes));
    EXPECT_THAT(Decode(ReadPassengerPacket, Incoming(bytes)), FieldsAre(9, 2, 1, 3, 100, 5, 6, 7, 8, Vector3(1, 2, 3)));
    EXPECT_EQ(Encode(WriteSpectatePacket, {1, 2, 3, {1, 2, 3}}), Hex("0100 0200 0300" + V123));
}

TEST(SyncData, Unoccupied) {
    const std::string bytes = "0900 01" + V123 + V234 + V341 + V412 + V100 + F4;
    EXPECT_EQ(Encode(WriteUnoccupiedPacket, {9, 1, {1, 2, 3}, {2, 3, 4}, {3, 4, 1}, {4, 1, 2}, {1, 0, 0}, 4}),
              Hex(bytes));
    // The reader multiplies the last two vectors by 51, so 4, 1, 2 becomes 204, 51, 102; the
    // writer sent them unscaled.
    EXPECT_THAT(Decode(ReadUnoccupiedPacket, Incoming(bytes)),
                FieldsAre(9, 1, Vector3(1, 2, 3), Vector3(2, 3, 4), Vector3(3, 4, 1), Vector3(204, 51, 102),
                          Vector3(51, 0, 0), 4));
}

TEST(SyncData, AimAndBullet) {
    // bf is 2 * 64 + 63: the weapon state sits above the zoom's six bits. The 00 after it has no
    // field in the record.
    const std::string aim = "35" + V123 + V234 + F4 + "bf 00";
    EXPECT_EQ(Encode(WriteAimPacket, {53, {1, 2, 3}, {2, 3, 4}, 4, 63, WeaponState::MoreBullets}), Hex(aim));
    EXPECT_THAT(Decode(ReadAimPacket, Incoming(aim)),
                FieldsAre(53, Vector3(1, 2, 3), Vector3(2, 3, 4), 4, 63, WeaponState::MoreBullets));

    const std::string bullet = "01 0700" + V123 + V234 + V341 + "18";
    EXPECT_EQ(Encode(WriteBulletPacket, {1, 7, {1, 2, 3}, {2, 3, 4}, {3, 4, 1}, 24}), Hex(bullet));
    EXPECT_THAT(Decode(ReadBulletPacket, Incoming(bullet)),
                FieldsAre(1, 7, Vector3(1, 2, 3), Vector3(2, 3, 4), Vector3(3, 4, 1), 24));
}

TEST(SyncData, TrailerIsConvertedBothWays) {
    const std::string root = "f304353f"; // of one half
    const std::string bytes = "0900" + V123 + root + F0 + F0 + root + V234 + V100;
    // Unlike the other writers, this one swaps the rotation's axes and divides the speeds by 51:
    // 102, 153, 204 goes out as 2, 3, 4.
    EXPECT_EQ(Encode(WriteTrailerPacket, {9, {1, 2, 3}, Math::Euler(0, 90, 0), {102, 153, 204}, {51, 0, 0}}),
              Hex(bytes));
    EXPECT_THAT(Decode(ReadTrailerPacket, Incoming(bytes)),
                FieldsAre(9, Vector3(1, 2, 3), IsAQuarterTurnToTheEast(), Vector3(102, 153, 204), Vector3(51, 0, 0)));
}

template <class Record>
bool Accepts(bool (*read)(PacketData&, Record&), PacketData data) {
    Record record;
    return read(data, record);
}

TEST(SyncData, ARecordWithANumberThatIsNotFiniteIsRefused) {
    // In little-endian order these are NaN, plus infinity and minus infinity.
    for (const std::string bad : {"0000c07f", "0000807f", "000080ff"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Accepts(ReadOnFootPacket, Fields({"-", "-", "0000", F1, bad})));
        EXPECT_FALSE(Accepts(ReadOnFootPacket, Fields({"-", "-", "0000", V123, PackedTurn, "ff 00 00", bad})));
        // The first two F0 fill the four 16-bit fields; the third is a zero speed without parts,
        // and the fourth covers health, armour and weapon. The bad number is then the optional
        // float.
        EXPECT_FALSE(Accepts(ReadDrivePacket, Fields({F0, F0, PackedTurn, V123, F0, F0, "-", "-", "+", bad})));
        // V123 serves as the twelve bytes that come before the position.
        EXPECT_FALSE(Accepts(ReadPassengerPacket, Fields({V123, bad})));
        EXPECT_FALSE(Accepts(ReadUnoccupiedPacket, Fields({"0900 01", V123, V123, V123, V123, V123, bad})));
        EXPECT_FALSE(Accepts(ReadAimPacket, Fields({"35", V123, V123, bad})));
        EXPECT_FALSE(Accepts(ReadBulletPacket, Fields({"01 0700", V123, V123, bad})));
        EXPECT_FALSE(Accepts(ReadTrailerPacket, Fields({"0900", V123, bad})));
    }
    // The largest finite float: it passes as read and overflows to infinity when multiplied by 51,
    // so the check must also cover the scaled value.
    const std::string overflowsWhenScaled = "ffff7f7f";
    EXPECT_FALSE(Accepts(ReadTrailerPacket, Fields({"0900", V123, F1, F0, F0, F0, overflowsWhenScaled})));
}

} // namespace
} // namespace Drovik::Network::SyncData
