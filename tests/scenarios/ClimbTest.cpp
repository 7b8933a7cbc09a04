/*
 * Has the local player jump at the sandbox town's ledges and checks how the climb starts, hangs
 * and ends. The ledges share the front plane FaceZ, so a test stands the body before one by its X
 * alone, presses the jump key for a frame and waits with Within for the ability it expects.
 * Heights are checked against Ground plus the ledge's own height. A high ledge needs a second
 * press to be climbed, which HangFrom leaves to its caller.
 */
#include "SwimAndClimbPlay.h"
#include "engine/physics/Physics.h"
#include "game/core/LayerManager.h"
#include "game/players/abilities/Crouch.h"
#include "game/players/abilities/Fall.h"
#include "game/players/abilities/Jump.h"
#include "game/players/abilities/Moving.h"

namespace Drovik::Players {
namespace {

using Sandbox::Town::Ledge;
using Sandbox::Town::Ledges;
constexpr float Ground = Sandbox::Town::GroundHeight;

/// How a jump at a ledge ends.
enum class Outcome { Refused, OnTop, Over };

struct LedgeCase {
    const char* Name;
    std::optional<Climbing::Type> Type; ///< none if it isn't caught
    Outcome End;
};

// The name must be one of those in Ledges, as the result is dereferenced at once.
const Ledge& Find(std::string_view name) {
    return *std::ranges::find_if(Ledges, [&](const Ledge& ledge) { return ledge.Name == name; });
}

class Climbs : public Testing::SwimAndClimbPlayOn<Testing::GameTest> {
protected:
    void SetUp() override { LaunchAndSpawn({Ledges[0].X, Ground, Ledge::FaceZ - 3}); }

    /// Stands in front of its face, looking at it, and jumps.
    void JumpAt(const Ledge& ledge) {
        Teleport({ledge.X, Ground, Ledge::FaceZ - 0.6f}, 0);
        // The jump is to start from ordinary standing, not from what the previous case left
        // behind.
        ASSERT_TRUE(Is<Moving>());
        // Held for a single frame, so that one press makes one jump.
        HoldKey("leftShift", FrameTime);
    }

    // An ASSERT that fails in here ends only this helper, not the test that called it.
    void HangFrom(const Ledge& ledge) {
        JumpAt(ledge);
        ASSERT_TRUE(Within(2, [] { return Is<Climbing>() && !Climber().IsMovingToStartPosition(); }));
        ASSERT_EQ(Climber().LedgeType(), Climbing::Type::High);
        RunFor(1.5f);
        ASSERT_TRUE(Is<Climbing>() && Climber().IsHanging()) << "it hangs until it jumps";
        // The body's origin hangs 2.1 m below the ledge, so for a ledge 3 m high it is 0.9 m above
        // the ground.
        EXPECT_NEAR(MyPosition().y, Ground + ledge.Height - 2.1f, 0.03f);
        EXPECT_NEAR(MyPosition().z, Ledge::FaceZ - 0.2f, 0.03f);
        // DeltaAngle wraps around, so a heading of 359.8 degrees counts as 0.2 off and not as
        // almost a full turn.
        EXPECT_NEAR(Math::DeltaAngle(0, Math::EulerAngles(Me().Object().Rotation()).y), 0, 0.5f) << "facing the wall";
    }
};

TEST_F(Climbs, AJumpAtEachLedgeClimbsItAsItsHeightAllows) {
    using enum Climbing::Type;
    const LedgeCase cases[] = {
        {"fence", Low, Outcome::Over},      {"crate_big", Low, Outcome::OnTop}, {"wall_low", Low, Outcome::Over},
        {"wall_high", High, Outcome::Over}, {"shed", High, Outcome::OnTop},     {"wall_too_high", {}, Outcome::Refused},
    };
    for (const LedgeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const Ledge& ledge = Find(c.Name);
        JumpAt(ledge);
        const bool caught = Within(2, [] { return Is<Climbing>(); });
        // The ledge that is too high has no type, so for it the wait must run out without a climb.
        ASSERT_EQ(caught, c.Type.has_value());
        if (caught) {
            EXPECT_EQ(Climber().LedgeType(), *c.Type);
            EXPECT_NEAR(Climber().TopHit().Point.y, Ground + ledge.Height, 0.01f);
        }
        // An empty type compares unequal to High, so the refused case skips this too. Low ledges
        // are climbed without a second press.
        if (c.Type == High) {
            ASSERT_TRUE(Within(2, [] { return !Climber().IsMovingToStartPosition(); }));
            RunFor(1);
            EXPECT_TRUE(Climber().IsHanging());
            HoldKey("leftShift", FrameTime);
        }
        // Covers all the endings: a refused jump lands, and a climb finishes on top or beyond.
        ASSERT_TRUE(Within(8, [] { return Is<Moving>(); }));
        RunFor(0.5f);
        EXPECT_FALSE(Body().IsClimbAvailable);
        switch (c.End) {
        case Outcome::Refused:
            EXPECT_NEAR(MyPosition().y, Ground, 0.05f);
            EXPECT_LT(MyPosition().z, Ledge::FaceZ);
            break;
        case Outcome::OnTop:
            EXPECT_NEAR(MyPosition().y, Ground + ledge.Height, 0.05f);
            EXPECT_GT(MyPosition().z, Ledge::FaceZ + 0.3f);
            break;
        case Outcome::Over:
            EXPECT_NEAR(MyPosition().y, Ground, 0.05f) << "down on the far side";
            // Past the ledge's whole depth, which together with the height tells going over from
            // dropping back in front.
            EXPECT_GT(MyPosition().z, Ledge::FaceZ + ledge.Depth);
            break;
        }
    }
}

TEST_F(Climbs, AHighLedgeIsHungFromUntilTheJumpAndLettingGoDrops) {
    const Ledge& shed = Find("shed");
    HangFrom(shed);
    HoldKey("leftShift", FrameTime);
    EXPECT_FALSE(Climber().IsHanging()) << "pulling up";
    ASSERT_TRUE(Within(8, [] { return Is<Moving>(); }));
    RunFor(0.5f);
    EXPECT_NEAR(MyPosition().y, Ground + shed.Height, 0.05f);

    const Ledge& wall = Find("wall_high");
    HangFrom(wall);
    // The other way out of hanging: this key lets go, where the jump key pulls up.
    HoldKey("enter", FrameTime);
    EXPECT_FALSE(Is<Climbing>());
    EXPECT_FALSE(Body().IsClimbAvailable);
    // The body has to collide again as it drops, in order to land on the ground.
    EXPECT_TRUE(Body().Movement->CollisionsResponse());
    ASSERT_TRUE(Within(4, [] { return Is<Moving>(); }));
    EXPECT_NEAR(MyPosition().y, Ground, 0.05f) << "it dropped";
    EXPECT_LT(MyPosition().z, Ledge::FaceZ);
    EXPECT_FALSE(Within(1, [] { return Is<Climbing>(); })) << "a new catch needs a new jump";
}

/// A crouch kept on from the ground ends as the climb begins: its gravity would otherwise sink the body, moved blind,
/// into the side of the stairs' platform.
TEST_F(Climbs, ACrouchedJumpAtTheSideOfAPlatformClimbsItClearOfItsFace) {
    using Sandbox::Town::Climb;
    // Qualified in full, because Climbs alone names the fixture here.
    const Climb& stairs = Sandbox::Town::Climbs[1];
    const float face = stairs.X - Climb::Width / 2, top = Ground + Climb::Height;
    // Where the steps reach the platform: the number of steps times the depth of each. A height of
    // 3 with steps of 0.25 and treads of 0.3 would put it 3.6 beyond the foot.
    const float alongPlatform = Climb::FootZ + Climb::Height / stairs.StepHeight * Climb::Tread;
    // Heading 90 looks along +x, straight at the side of the platform.
    Teleport({face - 0.6f, Ground, alongPlatform}, 90);
    HoldKey("c", FrameTime);
    ASSERT_TRUE(Is<Crouch>());
    HoldKey("leftShift", FrameTime);
    ASSERT_TRUE(Within(2, [] { return Is<Climbing>(); }));
    EXPECT_FALSE(Is<Crouch>());
    const Engine::QueryFilter solid{.Layers = Engine::MaskOf(LayerManager::Default),
                                    .Triggers = Engine::Triggers::Ignore};
    float lowest = Math::Infinity;
    // Ends with the climb or after 8 s; the assertion after the loop tells which.
    for (float time = 0; time < 8 && Is<Climbing>(); time += FrameTime) {
        RunFrame();
        if (!Climber().IsMovingToStartPosition()) // of the simulated pose, which the drawn one follows
            lowest = std::min(lowest, Body().Rigidbody().Position().y);
        // A small ball at chest height, tested in every frame, so that even a brief dip into the
        // platform is caught.
        const Engine::Sphere chest{MyPosition() + Math::Up * 0.9f, 0.1f};
        ASSERT_FALSE(Engine::Physics::OverlapsAny(chest, solid)) << testing::PrintToString(MyPosition());
    }
    ASSERT_FALSE(Is<Climbing>());
    // Allows 5 cm below the hold at 0.9 m.
    EXPECT_GT(lowest, top - 0.95f) << "once it holds the ledge, 0.9 m below the top, it only rises";
    EXPECT_NEAR(MyPosition().y, top, 0.05f);
    EXPECT_GT(MyPosition().x, face + 0.3f) << "on the platform";
}

} // namespace
} // namespace Drovik::Players
