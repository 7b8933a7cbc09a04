/*
 * Tests the server's bots as a nearby client sees them: how shots wear them down, how they die and
 * rise again, and when they fight back. The client sends shots and positions, then reads the bots'
 * on-foot records, and each wait for a message moves game time on by steps. Health and places are
 * read from the server's state under its lock. Because time passes only through such waits,
 * durations are counted in records and not by a clock.
 */
#include "ServerTest.h"
#include "sandbox/server/SyncRecords.h"

namespace Drovik::Testing {
namespace {

using namespace Sandbox;
using testing::ElementsAre;

constexpr float Step = 0.03f; ///< seconds of game time in each pump, a bot's sync interval
constexpr uint16_t FireKey = 1 << 2;
constexpr uint8_t AtPlayer = 1, Colt45 = 22, DesertEagle = 24;

/// A bot's on-foot record as a client gets it.
struct Seen {
    uint16_t Keys;
    Vector2 Place; ///< east and north
    uint8_t Vitals, Weapon;
};

// Fields have to be read in wire order, including those that are thrown away, or the later ones
// would be read from the wrong bits.
Seen ReadOnFoot(Reader in) {
    in.U16(); // sender
    // Each of the two analog values is preceded by a bit that tells whether it is there at all.
    for (int analog = 0; analog < 2; ++analog) {
        if (in.Bit())
            in.U16();
    }
    const uint16_t keys = in.U16();
    const Vector3 position = in.Vec();
    in.Raw(8); // rotation
    const uint8_t vitals = in.U8(), weapon = in.U8();
    return {keys, Vector2(position), vitals, weapon};
}

/// A client beside two walkers: the first keeps to the pavements, the second to the square.
class Bots : public ServerTest {
protected:
    Bots() : ServerTest({Rules::SyncRelay, Rules::Spawning, Rules::Streaming, Rules::Bots, Rules::Damage}, true) {
        m_Client.Send(Message(Rpc::Spawn));
        // The client's spawn is handled before the bots are added and before the lock is taken.
        m_Client.Flush();
        const auto lock = m_Server.Lock();
        m_Walker = m_Server.AddBot("Walker").Id;
        m_Brawler = m_Server.AddBot("Brawler").Id;
    }

    Vector2 PlaceOf(PlayerId id) {
        const auto lock = m_Server.Lock();
        return Vector2(m_Server.Find(id)->Position);
    }

    float HealthOf(PlayerId id) {
        const auto lock = m_Server.Lock();
        return m_Server.Find(id)->Health;
    }

    void StandAt(const Vector2& place) {
        m_Client.Send(OnFootRecord{.Position = {place, 11}}.Sent());
        m_Client.Flush();
    }

    void Shoot(PlayerId bot, uint8_t weapon) {
        // The vectors are left at zero; these tests vary only the target and the weapon.
        m_Client.Send(Message(Packet::BulletSync).U8(AtPlayer).U16(bot).Vec({}).Vec({}).Vec({}).U8(weapon));
        m_Client.Flush();
    }

    /// Leaves out the ones that have already come.
    Seen FreshRecordOf(PlayerId bot) {
        // Records from before a shot may still be waiting and would show the old health.
        m_Client.Drain(Packet::OnFootSync);
        return NextRecordOf(bot);
    }

    Reader ExpectAbout(Rpc id, PlayerId bot) {
        for (;;) {
            Reader message = m_Client.Expect(id, Step);
            // Reads the id from a copy, so the message goes back to the caller unread. Messages
            // about the other bot are dropped.
            if (Reader(message).U16() == bot)
                return message;
        }
    }

    /// The next record of that bot, after a step of game time.
    Seen NextRecordOf(PlayerId bot) {
        for (;;) {
            Reader record = m_Client.Expect(Packet::OnFootSync, Step);
            if (Reader(record).U16() == bot)
                return ReadOnFoot(record);
        }
    }

    /// Times of the fresh presses of the fire key, over that much game time.
    std::vector<float> PressesOf(PlayerId bot, float seconds, std::optional<Vector2>* lastPlace = nullptr) {
        std::vector<float> presses;
        bool held = false;
        // One record for each step: 2 seconds take 67 records of 0.03.
        for (float time = 0; time < seconds; time += Step) {
            const Seen seen = NextRecordOf(bot);
            EXPECT_EQ(seen.Weapon, 0);
            // Counts only the change from released to pressed. A key held over several records is
            // one press, but a key already held in the first record counts as a press.
            if (seen.Keys & FireKey && !held)
                presses.push_back(time);
            held = seen.Keys & FireKey;
            if (lastPlace)
                *lastPlace = seen.Place;
        }
        return presses;
    }

    WireClient m_Client{m_Server, "Player"};
    PlayerId m_Walker = 0, m_Brawler = 0;
};

TEST_F(Bots, ShotsWearAWalkerDownUntilItDiesAndThenItRisesWhereItCame) {
    StandAt(PlaceOf(m_Walker) + Vector2(3, 0));
    ExpectAbout(Rpc::WorldPlayerAdd, m_Walker);
    Shoot(m_Walker, DesertEagle);
    // The first shot takes 45 of 100.
    EXPECT_EQ(HealthOf(m_Walker), 55);
    EXPECT_EQ(FreshRecordOf(m_Walker).Vitals >> 4, 8) << "55 rounds up to 8 sevenths";
    Shoot(m_Walker, Colt45);
    Shoot(m_Walker, DesertEagle);
    // The two shots together take the remaining 55, and health stops at 0.
    EXPECT_EQ(HealthOf(m_Walker), 0);
    ExpectAbout(Rpc::WorldPlayerDeath, m_Walker);
    Shoot(m_Walker, DesertEagle); // the corpse takes nothing more

    // The order matters: after the death the client must see the body removed before the walker is
    // added again.
    ExpectAbout(Rpc::WorldPlayerRemove, m_Walker);
    ExpectAbout(Rpc::WorldPlayerAdd, m_Walker);
    EXPECT_EQ(HealthOf(m_Walker), 100);
    // 100 / 7 is about 14.3 and rounds up to 15, the most that four bits can hold.
    EXPECT_EQ(FreshRecordOf(m_Walker).Vitals >> 4, 15);
}

TEST_F(Bots, OnlyAWalkerOnTheSquareFightsBackWithFreshPunchesAndGivesUpOnAFoeFarAway) {
    const Vector2 foe = PlaceOf(m_Brawler) + Vector2(6, 0);
    StandAt(foe);
    Shoot(m_Walker, Colt45);
    Shoot(m_Brawler, Colt45);
    // The first walker was shot just as the second was, yet it must not punch back.
    EXPECT_THAT(PressesOf(m_Walker, 2), ElementsAre());

    std::optional<Vector2> place;
    const std::vector<float> presses = PressesOf(m_Brawler, 4, &place);
    ASSERT_GE(presses.size(), 4u);
    // Each press is known only to within a step, so a gap of 0.6 may be off by two steps, 0.06.
    for (size_t i = 1; i < presses.size(); ++i)
        EXPECT_NEAR(presses[i] - presses[i - 1], 0.6f, 2 * Step);
    // The foe stood 6 away at first, so the bot must have walked up to it.
    EXPECT_LE(Math::Distance(*place, foe), 1.1f);

    StandAt(foe + Vector2(40, 0));
    // Lets one record pass, since a key still held from the last punch would count as a new press.
    PressesOf(m_Brawler, Step);
    EXPECT_THAT(PressesOf(m_Brawler, 2), ElementsAre());
}

TEST_F(Bots, AFightEndsAfterAWhileWithoutAnotherShot) {
    // The client stays 1 away throughout, so distance cannot be what ends this fight.
    StandAt(PlaceOf(m_Brawler) + Vector2(1, 0));
    Shoot(m_Brawler, Colt45);
    EXPECT_FALSE(PressesOf(m_Brawler, 2).empty());
    // With the 2 seconds above, this reaches 20.5 seconds after the shot; from then on no punches
    // may come.
    PressesOf(m_Brawler, 18.5f);
    EXPECT_THAT(PressesOf(m_Brawler, 2), ElementsAre());
}

} // namespace
} // namespace Drovik::Testing
