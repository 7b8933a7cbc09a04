/*
 * Fights with fists, a bat and a bot, checking that each blow counts once in the animation, in the
 * victim's reaction and in the damage reports. BlowCount compares the bodies with what it saw a
 * frame earlier, so the tests must call Watch after each frame they want counted. Blows come from
 * three sides: the local player's mouse button, records relayed for another player, and the
 * server's own bot. The counts are then matched with the reports that the client sends and with
 * the health on both ends.
 */
#include "game/players/abilities/Melee.h"

#include "game/data/items/ItemsData.h"
#include "game/net/Protocol.h"
#include "game/players/abilities/TakeDamage.h"
#include "game/players/characters/Character.h"
#include "tests/harness/Shots.h"

namespace Drovik::Sandbox {
namespace {

using namespace Players;
using namespace testing;

constexpr std::string_view TriggerButton = "<Mouse>/leftButton";
constexpr uint16_t FireKey = 1 << 2;
constexpr int Fist = 0, Colt45 = 22;

/// Blows that a body began and landed, and the reactions of whoever they struck, frame by frame.
class BlowCount {
public:
    BlowCount(Character& striker, Character& struck) : m_Striker(striker), m_Struck(struck) {}

    // Call once after each frame. A frame skipped can hide a blow or a restart of the reaction.
    void Watch() {
        const Blow* blow = m_Striker.CurrentBlow();
        // A blow is told from the last by its animation state, so the many frames of one blow add
        // one to the count.
        if (blow && blow->State != m_Blow) {
            ++Begun;
            m_Blow = blow->State;
            m_Landed = false;
        }
        // The hit flag stays up for the rest of the blow. The exchange is reached only when the
        // flag is set, and lets only the first such frame count.
        if (blow && blow->HasBeenHit && !std::exchange(m_Landed, true))
            ++Landed;
        // A reaction begins whenever the struck body's clip starts again, whether or not the last had ended.
        const Engine::SharedAnimationState& state = m_Struck.MainLayer().CurrentState();
        const bool reacting = m_Struck.IsAbilityTypeActive<TakeDamage>();
        const float time = state ? state->NormalizedTime() : 0;
        // Time running backwards within the same state means a restart: 0.6 followed by 0.1 is a
        // second flinch, even though the body never stopped reacting.
        if (reacting && (!m_WasReacting || state != m_Reaction || time < m_ReactionTime))
            ++Reactions;
        m_WasReacting = reacting;
        m_Reaction = state;
        m_ReactionTime = time;
    }

    int Begun = 0, Landed = 0, Reactions = 0;

private:
    Character &m_Striker, &m_Struck;
    Engine::SharedAnimationState m_Blow, m_Reaction;
    bool m_Landed = false, m_WasReacting = false;
    float m_ReactionTime = 0;
};

class Fists : public Testing::ShotsTest {
protected:
    void SetUp() override { LaunchAndSpawn(); }

    static Character& Body() { return *Me().Controller(); }
    static void Press(bool pressed) { Engine::Input::Write(TriggerButton, pressed ? 1.f : 0.f); }

    /// Runs frames until the condition holds, counting all the while.
    void RunWatching(BlowCount& count, const std::function<bool()>& until) {
        // The condition is tested before each frame, so one that already holds runs none. The
        // limit of 1000 frames ends a wait that would never finish, but the assertion leaves only
        // this function and the caller goes on.
        for (int frame = 0; !until(); ++frame) {
            ASSERT_LT(frame, 1000);
            RunFrame();
            count.Watch();
        }
    }

    /// A standing combo of three blows, each pressed soon after the last has struck.
    void Combo(BlowCount& count) {
        const Melee& melee = *Body().GetAbility<Melee>();
        for (int blow = 0; blow < 3; ++blow) {
            Press(true);
            // The button is held until the attack has begun, then let go, so that the next press
            // is a new one.
            RunWatching(count, [&] { return melee.IsActive() && melee.MeleeState == MeleeState::Attack; });
            Press(false);
            RunWatching(count, [&] { return melee.MeleeState == MeleeState::Moving; });
            // The deadline is worked out once, when the lambda is made, and not each time it is
            // called.
            RunWatching(count, [&, until = Engine::Time::Now() + 0.1] { return Engine::Time::Now() >= until; });
        }
        // Waits out the whole combo, so that late hits are counted too.
        RunWatching(count, [&] { return !melee.IsActive(); });
    }
};

TEST_F(Fists, EachBlowOfACloseComboLandsOnceAndTheVictimFlinchesOnceForIt) {
    RemotePlayer& victim = AddOther(MyPosition() + Vector3(0, 0, 0.7f));
    const struct {
        const char* Item;
        bool WithoutHitBox, Lands;
    } cases[]{
        {"Fist", false, true},
        {"Bat", false, true},
        {"Bat", true, false}, // its hands don't strike: only the bat's box does
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(fmt::format("{}{}", test.Item, test.WithoutHitBox ? " without its hit box" : ""));
        // Each case starts with empty hands, which is all that the fist case needs.
        Me().Items.RemoveWeapons();
        if (std::string_view(test.Item) != "Fist")
            Me().Items.Add(*ItemsData::Info(test.Item), 1);
        // The weapon needs a frame to come into the hands before its hit box can be looked up.
        RunFrame();
        if (test.WithoutHitBox)
            Me().Weapon()->Object().FindChild("HitBox")->SetActive(false);

        BlowCount count(Body(), *victim.Controller());
        Combo(count);
        EXPECT_EQ(count.Begun, 3);
        // A blow that lands sends the victim back, and the next may fall short.
        if (test.Lands)
            EXPECT_GE(count.Landed, 1);
        else
            EXPECT_EQ(count.Landed, 0);
        EXPECT_EQ(count.Reactions, count.Landed);
        RunFor(2); // the last reaction ends
    }
}

TEST_F(Fists, AnothersPunchesAreReportedOnceABlowWithTheFistsDamage) {
    RemotePlayer& attacker = AddOther(MyPosition() + Vector3(0, 0, 0.7f));
    // Records hold the body's middle in wire coordinates, hence the swap and the offset upwards.
    const Vector3 middle = Swapped(attacker.Object().Position()) + Vector3(0, 0, Player::HeightOffset);
    // The attacker stands ahead of the player to the north, so half a turn makes it face the
    // player.
    const Quaternion southward = glm::angleAxis(glm::pi<float>(), Vector3(0, 0, 1)); // about the wire's up
    BlowCount count(*attacker.Controller(), Body());
    const auto hold = [&](uint16_t keys, float seconds) {
        // One record is sent for every two frames, and both frames are watched so that no change
        // is missed.
        for (float time = 0; time < seconds; time += 2 * FrameTime) {
            Server.Send(Me().ID(), OnFootRecord{.Input = {.Keys = keys},
                                                .Position = middle,
                                                .Rotation = southward,
                                                .Weapon = static_cast<uint8_t>(Fist)}
                                       .Relayed(attacker.ID()));
            RunFrame();
            count.Watch();
            RunFrame();
            count.Watch();
        }
    };
    // The attacker settles at its place first, and reports from before the punches are dropped.
    hold(0, 0.5f);
    TakeDamageReports();
    const float health = Me().Health();

    constexpr int Punches = 3;
    for (int punch = 0; punch < Punches; ++punch) {
        // A short press and a second without keys make each punch a blow of its own rather than
        // one long attack.
        hold(FireKey, 0.1f);
        hold(0, 1);
    }
    hold(0, 1);
    const std::vector<Reader> reports = TakeDamageReports();
    EXPECT_EQ(count.Begun, Punches);
    EXPECT_GE(count.Landed, 2);
    // The reports must match the blows seen to land, whether that was two or three. It is an
    // assertion because the loop relies on these reports.
    ASSERT_EQ(reports.size(), static_cast<size_t>(count.Landed));
    // Each report is copied, because reading moves through it and the list is constant.
    for (Reader report : reports) {
        EXPECT_TRUE(report.Bit()) << "taken";
        EXPECT_EQ(report.U16(), attacker.ID());
        EXPECT_EQ(report.F32(), Network::Protocol::WeaponDamage[Fist]);
        EXPECT_EQ(report.I32(), Fist);
    }
    // The health may drop later than the reports go out, so it is waited for: two landed blows
    // must take off at least twice the fist's damage.
    RunUntil([&] { return Me().Health() <= health - Network::Protocol::WeaponDamage[Fist] * count.Landed; });
}

/// The server's bots walk about the square from the start.
using LivelySandboxTest = Testing::ShotsOn<
    Testing::PlayTestOn<Testing::GameTestOn<Testing::SceneTest, Testing::PageKind::Fake, Testing::WithLivelySandbox>>>;

class BotFight : public LivelySandboxTest {
protected:
    void SetUp() override { LaunchAndSpawn(); }
};

TEST_F(BotFight, ABotThatIsShotOnTheSquarePunchesBack) {
    // Only those that keep to the square fight back, and those are the even ones.
    Server.AddBot("Passer_By");
    // The passer-by takes up an ID before the brawler, and the assertion stops the test if the
    // brawler's isn't even.
    const PlayerId id = Server.AddBot("Brawler").Id;
    ASSERT_EQ(id % 2, 0u);
    const RemotePlayer* bot = nullptr;
    // The server knows the bot at once, but the client has a body to shoot at only after it has
    // streamed in and started.
    RunUntil([&] { return (bot = PlayersPool::GetRemote(id)) && bot->IsStarted(); });
    RunFor(0.5f);

    Weapon& gun = Arm(Colt45, 10);
    const float health = Me().Health();
    // Clears earlier shots, so that exactly one is expected after firing.
    TakeShots();
    // From about the shooter's eye height to the bot's chest, both measured from the feet.
    gun.Shot(MyPosition() + Vector3(0, 1.6f, 0), bot->Object().Position() + Vector3(0, 1.2f, 0));
    const std::vector<BulletRecord> shots = TakeShots();
    ASSERT_THAT(shots, SizeIs(1));
    ASSERT_EQ(shots[0].HitType, BulletRecord::Target::Player);
    ASSERT_EQ(shots[0].HitId, id);
    EXPECT_LT(Server.Find(id)->Health, 100);

    RunUntil([&] { return Me().Health() < health; });
    const std::vector<Reader> reports = TakeDamageReports();
    ASSERT_THAT(reports, Not(IsEmpty()));
    for (Reader report : reports) {
        EXPECT_TRUE(report.Bit());
        EXPECT_EQ(report.U16(), id);
        // The fist's damage shows that the health was lost to punches and not to something else on
        // the square.
        EXPECT_EQ(report.F32(), Network::Protocol::WeaponDamage[Fist]);
    }
    EXPECT_EQ(Server.Find(Me().ID())->Health, Me().Health());
}

} // namespace
} // namespace Drovik::Sandbox
