/*
 * Tests the server's weapon rules through a client on the wire: the /gun command, the weapons a
 * first spawn brings, and the record of what a client carries. Each test sends a command or packet
 * and reads the answers in the order they come. Where nothing should be given, the client's
 * pending messages are drained and must be empty. The carried weapons are read straight from the
 * server's state, after a flush and under its lock.
 */
#include "ServerTest.h"
#include "sandbox/server/SyncRecords.h"

namespace Drovik::Testing {
namespace {

using namespace Sandbox;
using testing::ElementsAre;
using testing::Pair;
using testing::StartsWith;

class Armoury : public ServerTest {
protected:
    Armoury() : ServerTest({Rules::Chat, Rules::Armoury}) {
        // Taken here so that the first line a test reads answers its own command.
        m_Client.Expect(Rpc::ClientMessage); // the welcome
    }

    std::pair<int32_t, int32_t> ExpectGiven() {
        Reader given = m_Client.Expect(Rpc::GivePlayerWeapon);
        // Braces evaluate from left to right, so the weapon is read before the ammunition, as on
        // the wire.
        return {given.I32(), given.I32()};
    }

    // Two 16-bit header words, then four bytes for each slot: slot, weapon and a 16-bit count.
    static Message WeaponsUpdate(std::initializer_list<std::tuple<uint8_t, uint8_t, uint16_t>> slots) {
        Message update = Message(Packet::WeaponsUpdate).U16(0xFFFF).U16(0xFFFF);
        for (const auto& [slot, weapon, ammo] : slots)
            update.U8(slot).U8(weapon).U16(ammo);
        return update;
    }

    WireClient m_Client{m_Server, "Gunner"};
};

TEST_F(Armoury, GunGivesTheWeaponWithItsAmmunitionOrTheCountAsked) {
    // Without a count the weapon decides: 200 for 24, but 1 for 5 and 36 for 43. Repeated spaces
    // are accepted.
    for (const auto& [line, weapon, ammo] : {std::tuple{"/gun 24", 24, 200},
                                             {"/gun 34 50", 34, 50},
                                             {"/gun 5", 5, 1},
                                             {"/gun 43", 43, 36},
                                             {"/gun  0  1", 0, 1}}) {
        m_Client.Send(Command(line));
        EXPECT_EQ(ExpectGiven(), std::pair(weapon, ammo)) << line;
    }
}

TEST_F(Armoury, GunRefusesWhatIsNoWeaponOrNoCount) {
    // Covers a missing ID, IDs that are refused, counts of zero or less, one beyond 16 bits (70000
    // > 65535), an extra word and a fraction.
    for (const char* line : {"/gun", "/gun 26", "/gun 2", "/gun 44", "/gun -1", "/gun x", "/gun 24 0", "/gun 24 -5",
                             "/gun 24 70000", "/gun 24 5 5", "/gun 24.5"}) {
        m_Client.Send(Command(line));
        Reader usage = m_Client.Expect(Rpc::ClientMessage);
        usage.U32();
        EXPECT_THAT(usage.Str32(), StartsWith("/gun ID")) << line;
    }
    // Anything given would have come before the last usage line.
    EXPECT_THAT(m_Client.Drain(Rpc::GivePlayerWeapon), ElementsAre());
}

TEST_F(Armoury, HelpListsGunAndSaysWhatASpawnBrings) {
    m_Client.Send(Command("/help"));
    Reader list = m_Client.Expect(Rpc::ClientMessage), help = m_Client.Expect(Rpc::ClientMessage);
    list.U32(), help.U32();
    EXPECT_THAT(list.Str32(), testing::HasSubstr(" /gun"));
    EXPECT_THAT(help.Str32(), AllOf(StartsWith("/gun ID [ПАТРОНЫ]"), testing::HasSubstr("пистолет и бита")));
}

TEST_F(Armoury, TheFirstSpawnBringsABatAndThenAPistol) {
    m_Client.Send(Message(Rpc::Spawn));
    EXPECT_EQ(ExpectGiven(), std::pair(5, 1));
    EXPECT_EQ(ExpectGiven(), std::pair(22, 200));
    // Only the first spawn brings weapons; a second one gives nothing.
    m_Client.Send(Message(Rpc::Spawn));
    EXPECT_THAT(m_Client.Drain(Rpc::GivePlayerWeapon), ElementsAre());
}

TEST_F(Armoury, KeepsWhatTheClientReportsCarryingAndRefusesMalformedReports) {
    m_Client.Send(WeaponsUpdate({{0, 0, 1}, {1, 5, 1}, {2, 22, 17}}));
    // A report changes only the slots it names: weapon 0 with no ammunition empties slot 2, slot 4
    // is added, and slots 0 and 1 stay.
    m_Client.Send(WeaponsUpdate({{2, 0, 0}, {4, 30, 90}}));
    m_Client.Flush();
    const auto carried = [&] {
        const auto lock = m_Server.Lock();
        // Returned by value, so the copy is complete before the lock is released.
        return m_Client.OnServer().Weapons;
    };
    const auto expected =
        ElementsAre(Pair(0, SlotContents{0, 1}), Pair(1, SlotContents{5, 1}), Pair(4, SlotContents{30, 90}));
    EXPECT_THAT(carried(), expected);

    Message truncated = WeaponsUpdate({{1, 8, 1}});
    // The byte and the bit count have to shrink together.
    truncated.Payload.pop_back(), truncated.Bits -= 8;
    // In turn: slot 13, a bad weapon after a good entry, a stray byte at the end, a cut entry, and
    // a first header word of 0. The good entry for slot 1 must not be stored either, so a report
    // counts as a whole or not at all.
    for (const Message& malformed :
         {WeaponsUpdate({{13, 22, 5}}), WeaponsUpdate({{1, 8, 1}, {2, 26, 5}}), WeaponsUpdate({{1, 8, 1}}).U8(0),
          truncated, Message(Packet::WeaponsUpdate).U16(0).U16(0xFFFF).U8(1).U8(8).U16(1)})
        m_Client.Send(malformed);
    m_Client.Flush();
    EXPECT_THAT(carried(), expected);
}

} // namespace
} // namespace Drovik::Testing
