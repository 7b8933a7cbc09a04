/*
 * Plays short scenes with the local player's character and checks which abilities are active and
 * where the body ends up. Each test starts from a fresh spawn, adds boxes as obstacles, and acts
 * through keys, the stick or direct calls on the character. Time passes only as frames are run, so
 * a check sees the state after the last frame. The tests of damage add a second player as the
 * attacker.
 */
#include "game/players/abilities/AlignToPoint.h"
#include "game/players/abilities/AnimationPlayback.h"
#include "game/players/abilities/Crouch.h"
#include "game/players/abilities/Death.h"
#include "game/players/abilities/Fall.h"
#include "game/players/abilities/Jump.h"
#include "game/players/abilities/MoveToPoint.h"
#include "game/players/abilities/Moving.h"
#include "game/players/abilities/TakeDamage.h"
#include "game/players/characters/Character.h"
#include "game/players/characters/FootstepSound.h"
#include "tests/harness/PlayTest.h"
#include "tests/support/Obstacles.h"

namespace Drovik::Players {
namespace {

using namespace testing;
using Testing::AddBox;
using Testing::IsNear;

class Abilities : public Testing::PlayTest {
protected:
    static constexpr float Ground = 10;

    void SetUp() override { LaunchAndSpawn(); }

    static Character& Body() { return *Me().Controller(); }

    template <class T>
    static bool Is() {
        return Body().IsAbilityTypeActive<T>();
    }

    /// Whether it was active in any frame of that time.
    template <class T>
    bool Happens(float seconds) {
        // The state before the first frame counts too. The loop runs its full time even after a
        // hit, so callers can go on to check how things ended.
        bool seen = Is<T>();
        for (float time = 0; time < seconds; time += FrameTime) {
            RunFrame();
            seen |= Is<T>();
        }
        return seen;
    }

    // The box is placed by its centre: a height of 2 puts that at 11 and the top at 12, and the
    // body starts 2 cm above it and gets a moment to settle.
    void StandOn(float height, float length = 2) {
        AddBox({0, Ground + height / 2, 0}, {2, height, length});
        Body().Movement->SetPosition({0, Ground + height + 0.02f, 0}, true);
        RunFor(0.1f);
    }

    static Engine::SharedClip Clip(std::string_view name) {
        return Engine::Asset<Engine::AnimationClip>::Load(AnimationGroup::ClipAddress(name)).Complete().Share();
    }
};

TEST_F(Abilities, PlantedFeetDontSlideAndAreHeard) {
    Engine::SceneObject& toe = *Body().BoneTransform(Bone::LeftToe);
    const FootstepSound& sound = *toe.Get<FootstepSound>();
    // A half-pushed stick, a full one, and a full one with the sprint key.
    for (const auto& [stick, sprints] : {std::pair{0.54f, false}, {1.f, false}, {1.f, true}}) {
        Engine::Input::Write("<Gamepad>/leftStick", Vector2(0, stick));
        SetKey("space", sprints);
        RunFor(2);
        int steps = 0;
        std::vector<float> speeds; // of the foot, while it is down
        for (int frame = 0; frame < 2 / FrameTime; ++frame) {
            const Vector3 before = toe.Position();
            const bool wasDown = sound.GroundCollider();
            RunFrame();
            // Counts only the frame in which contact begins, so a foot that stays down is one
            // step.
            steps += !wasDown && sound.GroundCollider();
            // The higher of the two heights must be near the ground, which leaves out frames in
            // which the foot is lifting off or coming down.
            if (std::max(before.y, toe.Position().y) < MyPosition().y + 0.025f)
                speeds.push_back(Math::Distance(before, toe.Position()) / FrameTime);
        }
        EXPECT_THAT(steps, AllOf(Ge(2), Le(4))) << stick;
        ASSERT_THAT(speeds, SizeIs(Gt(5u)));
        std::ranges::sort(speeds);
        // The median is compared, so a few fast frames at either end of a step do not decide the
        // result.
        EXPECT_LT(speeds[speeds.size() / 2], 0.2f) << stick;
    }
}

TEST_F(Abilities, AWallLeavesNoSpeedBehind) {
    // Turned by 40 degrees, so that walking straight into it pushes the body sideways.
    AddBox({0, Ground + 1, 4}, {40, 2, 1}, Math::Euler(0, 40, 0));
    HoldKey("w", 3);
    EXPECT_LT(MyPosition().x, -2); // it slid along
    RunFor(2);
    const Vector3 rest = MyPosition();
    RunFor(1);
    // Even 1 cm/s left over would move it ten times the tolerance in that second.
    EXPECT_THAT(MyPosition(), IsNear(rest, 0.001f));
}

TEST_F(Abilities, AJumpNeedsRoomAndARestAndAlwaysEnds) {
    // The underside is 2.2 m above the ground: the centre at 2.3 less half of the 0.2 thickness.
    Engine::Collider& ceiling = AddBox({0, Ground + 2.3f, 0}, {2, 0.2f, 2});
    EXPECT_FALSE(Body().StartAbility<Jump>());
    ceiling.Destroy();
    RunFrame();

    // The jump must also end when frames are long. At 0.33 s, the eighth frame makes 2.64 s and
    // fails the limit below.
    for (const float frameTime : {FrameTime, 0.1f, 0.33f}) {
        ASSERT_TRUE(Body().StartAbility<Jump>());
        EXPECT_FALSE(Is<Moving>() || Body().StartAbility<Crouch>());
        for (int frame = 0; !Is<Moving>(); ++frame, RunFrame(frameTime))
            ASSERT_LT(frame * frameTime, 2.5f);
        // Refused right after landing; the 0.6 s below is the rest that lets the next round's jump
        // start.
        EXPECT_FALSE(Body().StartAbility<Jump>());
        EXPECT_EQ(Body().Movement->Height(), Character::StandingHeight);
        RunFor(0.6f);
    }
}

TEST_F(Abilities, AKerbIsNoFallButALedgeIs) {
    StandOn(0.1f);
    // Stays down through the second StandOn, so the body walks off both boxes.
    SetKey("w", true);
    EXPECT_FALSE(Happens<Fall>(2));
    StandOn(2);
    EXPECT_TRUE(Happens<Fall>(3));
    EXPECT_TRUE(Is<Moving>());
    EXPECT_NEAR(MyPosition().y, Ground, 0.05f);

    SetKey("w", false);
    RunFor(2);
    // At 0.4 m long, the box has its edges only 0.2 m from the body, and no key is held during the
    // jump.
    StandOn(8, 0.4f);
    ASSERT_TRUE(Body().StartAbility<Jump>());
    EXPECT_TRUE(Happens<Fall>(3));
    EXPECT_TRUE(Is<Moving>());
}

TEST_F(Abilities, ACrouchingBodyFitsUnderABeam) {
    // The underside is 1.3 m above the ground and the near face at z 1.8, so a standing body has
    // to stop short of it.
    AddBox({0, Ground + 1.5f, 2}, {9, 0.4f, 0.4f});
    HoldKey("w", 2);
    EXPECT_LT(MyPosition().z, 1.6f);
    HoldKey("c");
    HoldKey("w", 3);
    // Crouching and moving are separate abilities that can be active together.
    EXPECT_TRUE(Is<Crouch>() && Is<Moving>());
    EXPECT_THAT(MyPosition().z, AllOf(Gt(3.5f), Lt(5.5f)));
}

TEST_F(Abilities, TheDeadStayWhereTheyFell) {
    // Held to the end of the test, so the dead body must ignore steering as well as the animation
    // requested later.
    SetKey("w", true);
    ASSERT_TRUE(Body().StartAbility<Jump>());
    RunFor(0.3f);
    Me().SetHealth(0);
    RunFor(1.5f);
    const Vector3 grave = MyPosition();
    Me().ApplyAnimation({.Name = "ped/walk", .Loop = true});
    RunFor(2);
    EXPECT_TRUE(Is<Death>() && !Is<AnimationPlayback>());
    EXPECT_THAT(MyPosition(), IsNear(grave, 0.01f));
    EXPECT_LT(Body().BoneTransform(Bone::Head)->Position().y, Ground + 0.4f);
}

TEST_F(Abilities, AnAnimationThatAFallCutsShortDoesntHoldTheBody) {
    const auto clip = Clip("ped/weapon_crouch");
    Me().ApplyAnimation({.Name = "ped/weapon_crouch", .Loop = true});
    // Lifted 2 m off the ground, the body falls and breaks off a looping animation that would not
    // end by itself.
    Body().Movement->SetPosition({0, Ground + 2, 0}, true);
    RunFor(2);
    EXPECT_TRUE(Is<Moving>());
}

TEST_F(Abilities, TheLocalPlayerIsLedToAPointUnlessItSteers) {
    std::vector<bool> results;
    const auto note = [&](bool success) { results.push_back(success); };
    const Vector3 target(4, Ground, -3);
    Body().GetAbility<MoveToPoint>()->SetTarget(target, 0, false, 0, note);
    HoldKey("w");
    RunFrame();
    Body().GetAbility<MoveToPoint>()->SetTarget(target, 0, false, 0, note);
    RunFor(4);
    Body().GetAbility<AlignToPoint>()->SetTarget(target, target + Math::Right, note, nullptr, 1);
    RunFor(1);
    // In the order reported: the first walk is broken off by the key, the second arrives, and so
    // does the alignment.
    EXPECT_THAT(results, ElementsAre(false, true, true));
    EXPECT_THAT(MyPosition(), IsNear(target, 0.05f));
    EXPECT_THAT(Me().Object().Forward(), IsNear(Math::Right, 0.01f));
}

TEST_F(Abilities, TheReactionFitsTheAttackersSide) {
    RemotePlayer& attacker = AddOther({0, Ground, 2});
    // Waits first, so that the previous reaction is over. Returns the clip being played, or null
    // if there was no reaction.
    const auto hit = [&](const Vector3& from, Bone bone) {
        RunFor(1);
        attacker.Object().SetPosition(MyPosition() + from);
        Me().Damage(attacker, *Body().BoneTransform(bone)->Get<Engine::Collider>());
        return Is<TakeDamage>() ? Body().MainLayer().CurrentState()->Clip() : nullptr;
    };
    // The larger part of the offset decides: 2 to the right and 1 ahead is a hit from the right, 1
    // to the right and 2 back is one from behind.
    for (const auto& [from, name] : {std::pair{Vector3(-2, 0, 0), "ped/hit_l"},
                                     {Vector3(2, 0, 1), "ped/hit_r"},
                                     {Vector3(1, 0, -2), "ped/hit_behind"}}) {
        const auto expected = Clip(name);
        EXPECT_EQ(hit(from, Bone::LeftUpperLeg), expected.get()) << name;
    }
    RunFor(1);
    EXPECT_TRUE(Is<Moving>());
}

TEST_F(Abilities, APunchLandsOnceAndOnlyInItsWindow) {
    RemotePlayer& attacker = AddOther({0, Ground, 3});
    Character& fighter = *attacker.Controller();
    // Passed to BeginBlow by pointer, so it is kept outside the loop.
    const ItemAnimation timing{.StartHitTime = 0.4f, .EndHitTime = 0.6f};
    for (const auto& [time, lands] : {std::pair{0.2f, false}, {0.5f, true}}) {
        const auto swing = fighter.HandsLayer().Play(Clip("ped/idle_chat"));
        swing->SetNormalizedTime(time);
        // Frozen, so the swing stays inside or outside the window while the frames below run.
        swing->SetSpeed(0);
        fighter.BeginBlow({.State = swing, .AnimationInfo = &timing});
        // Its left hand goes into both of the victim's spine boxes.
        Engine::SceneObject& model = fighter.Model();
        const Vector3 hand = fighter.BoneTransform(Bone::LeftHand)->Position();
        // Moves the whole model by what the hand lacks to the target: a hand at (0, 11, 3) meant
        // for (0, 11.25, 0) shifts it by (0, 0.25, -3).
        model.SetPosition(model.Position() + MyPosition() + Math::Up * 1.25f - hand);
        RunFor(0.25f);
        model.SetLocalPosition({});
        fighter.EndBlow();
        RunFor(0.25f);
        Client().CatchUp(Server);
        EXPECT_EQ(Server.Take(Sandbox::Rpc::PlayerGiveTakeDamage).has_value(), lands);
        // The hand touches two boxes, yet a second report must not follow the first.
        EXPECT_FALSE(Server.Take(Sandbox::Rpc::PlayerGiveTakeDamage));
    }
}

} // namespace
} // namespace Drovik::Players
