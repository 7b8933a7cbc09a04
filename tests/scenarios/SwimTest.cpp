/*
 * Steers a player about the water beside a landing and checks swimming from the outside: its
 * state, its depth figures, the pose of the body and the axis of its collider. The tests bring the
 * player to the water either down the steps or by teleport, then work the stick, keys and mouse
 * while frames run. Most checks read the situation that the step before them waited for, so the
 * order of steps within a test matters.
 */
#include "SwimAndClimbPlay.h"
#include "game/core/Game.h"
#include "game/players/abilities/Climbing.h"
#include "game/players/abilities/Jump.h"
#include "game/players/abilities/Moving.h"
#include "game/presentation/camera/MainCamera.h"
#include "game/world/water/Waves.h"
#include "tests/support/Obstacles.h"

namespace Drovik::Players {
namespace {

using namespace Testing::Waterfront;
using State = Swim::SwimState;

class Swimming : public Testing::SwimAndClimbPlayOn<Testing::GameTest> {
protected:
    void SetUp() override { LaunchAndSpawn(OnLanding); }

    /// The water's own height where the body is.
    static float WaterHeightAtBody() {
        // Takes the first active water, so the body must be in some water when this is called.
        const Tidewell::WaterObject& water = *Me().ActiveWaterObjects.front();
        return Tidewell::Buoyancy::SampleWaves(MyPosition(), water, 0).Height;
    }

    static Quaternion MyRotation() { return Me().Object().Rotation(); }

    /// The fire button, for a frame.
    void Click() {
        // The release is written after the frame has run, so the game sees it only in the next
        // one. Run a frame between two clicks, or the second is no fresh press.
        Engine::Input::Write("<Mouse>/leftButton", 1);
        RunFrame();
        Engine::Input::Write("<Mouse>/leftButton", 0);
    }

    void WalkDownTheStepsIntoTheWater() {
        const Vector3 out{StepsX - 30, 0, StepsZ};
        float neckDepthAtStart = 0;
        // Notes the neck's depth in the very frame in which swimming begins. The && keeps
        // Swimmer() from being asked earlier, and the comma drops the assigned value, so that even
        // a depth of 0 would end the wait.
        ASSERT_TRUE(Within(20, [&] { return Is<Swim>() && (neckDepthAtStart = Swimmer().NeckDepth(), true); }, out));
        EXPECT_GT(neckDepthAtStart, 0.075f) << "once the neck is under";
        EXPECT_LT(neckDepthAtStart, 0.3f) << "and no later";
        EXPECT_LT(MyPosition().x, StepsX) << "beyond the landing";
    }
};

TEST_F(Swimming, WalksIntoTheWaterSwimsAtTheSurfaceDivesAndComesBackUp) {
    WalkDownTheStepsIntoTheWater();

    // Out into deep water, at the surface: the head above it, the body lying along its way.
    ASSERT_FALSE(Within(8, [] { return !Is<Swim>(); }, Vector3(StepsX - 30, 0, StepsZ)));
    EXPECT_EQ(Swimmer().State(), State::SurfaceSwim);
    EXPECT_NEAR(Swimmer().NeckDepth(), 0.075f, 0.15f) << "afloat, riding the waves";
    const Vector3 head = Body().BoneTransform(Bone::Head)->Position(),
                  hips = Body().BoneTransform(Bone::Pelvis)->Position();
    // The angle between the spine and its own projection on the level plane is the body's slope.
    // It has no sign, so the next check tells head up from head down.
    EXPECT_LT(Math::Angle(head - hips, Math::ProjectOnPlane(head - hips, Math::Up)), 30) << "lying in the water";
    EXPECT_GT(head.y, hips.y);
    EXPECT_EQ(Body().Movement->Collider().Axis(), 2) << "lying";
    EXPECT_LT(MyPosition().x, StepsX - 6);

    ReleaseStick();
    RunFor(2);
    EXPECT_EQ(Body().Movement->Collider().Axis(), 1) << "treading water upright";

    // With ground within 2 m below there is no room to dive.
    Engine::Collider& shoal = Testing::AddBox(MyPosition() - Vector3(0, 1.8f, 0), {6, 1, 6});
    RunFrame();
    Click();
    EXPECT_EQ(Swimmer().State(), State::SurfaceSwim);
    // The box must be gone before the second click, or that dive would be refused too. The frame
    // after it also delivers the button's release.
    shoal.Object().Destroy();
    RunFrame();

    Click();
    EXPECT_EQ(Swimmer().State(), State::Dive);
    ASSERT_TRUE(Within(3, [] { return Swimmer().State() == State::UnderwaterSwim; }));
    float deepest = 0;
    ASSERT_TRUE(Within(3, [&] { return (deepest = std::max(deepest, Swimmer().Depth())) > 2.2f; }));
    // The surface is checked against the waves sampled at the body, then against sea level within
    // 1 m, and depth must be the difference: water at 0.1 and a body at -2.2 give 2.3.
    EXPECT_NEAR(Swimmer().WaterSurfaceHeight(), WaterHeightAtBody(), 0.01f);
    EXPECT_NEAR(Swimmer().WaterSurfaceHeight(), 0, 1) << "the sea, not the bed";
    EXPECT_NEAR(Swimmer().Depth(), WaterHeightAtBody() - MyPosition().y, 0.05f);

    // Idle under water, it rises slowly back to the surface.
    ASSERT_TRUE(Within(40, [] { return Swimmer().State() == State::SurfaceSwim; }));
    EXPECT_LT(Swimmer().Depth(), 1.35f);
    EXPECT_TRUE(Is<Swim>());
    EXPECT_FALSE(Is<Moving>());
}

TEST_F(Swimming, UnderWaterItPitchesWithTheCameraAndSprintingSpeedsTheStrokes) {
    WalkDownTheStepsIntoTheWater();
    // Here Within is meant to run out: it pushes outwards for 6 seconds and would return true in
    // the first frame without swimming.
    ASSERT_FALSE(Within(6, [] { return !Is<Swim>(); }, Vector3(StepsX - 30, 0, StepsZ)));
    ReleaseStick();
    Click();
    ASSERT_TRUE(Within(3, [] { return Swimmer().State() == State::UnderwaterSwim; }));

    for (int frame = 0; frame < 20; ++frame) { // the camera looks down
        Engine::Input::Accumulate("<Pointer>/delta", {0, -20});
        RunFrame();
    }
    const float lookDown = Game::MainCamera().VerticalAngle();
    // The camera must be clearly tilted, since near 0 the pitches expected for forwards and
    // backwards would be the same within their tolerance of 2 degrees.
    ASSERT_GT(std::abs(lookDown), 10);
    // DeltaAngle folds the angle into a signed half turn, so 340 reads as -20 and can be compared
    // with the camera's.
    const auto pitch = [] { return Math::DeltaAngle(0, Math::EulerAngles(MyRotation()).x); };
    SetKey("space", true);
    Engine::Input::Write("<Gamepad>/leftStick", Vector2(0, 1));
    RunFor(2);
    EXPECT_NEAR(pitch(), lookDown, 2) << "forwards follows the camera";
    EXPECT_NEAR(Body().MainLayer().CurrentState()->Speed(), 1.5f, 0.05f) << "sprinting";
    Engine::Input::Write("<Gamepad>/leftStick", Vector2(0, -1));
    RunFor(2);
    EXPECT_NEAR(pitch(), -lookDown, 2) << "backwards turns it the other way";
    SetKey("space", false);
    ReleaseStick();
}

TEST_F(Swimming, AJumpOutOfTheWaterAtTheLandingsEdgeClimbsOut) {
    // A jump on the square long before must not count: the ledge is measured from the jump out of the water.
    Teleport(Testing::TestClient::MiddleOfSquare, 0);
    ASSERT_TRUE(Body().StartAbility<Jump>());
    ASSERT_TRUE(Within(3, [] { return Is<Moving>(); }));

    Teleport({0, -1.7f, LandingEdgeZ - 1.5f}, 0);
    ASSERT_TRUE(Within(5, [] { return Is<Swim>() && Swimmer().State() == State::SurfaceSwim; }));
    ASSERT_TRUE(Within(5, [] { return MyPosition().z > LandingEdgeZ - 0.8f; }, Vector3(0, 0, LandingEdgeZ + 5)));
    ReleaseStick();
    RunFor(0.5f);

    HoldKey("leftShift", FrameTime);
    EXPECT_EQ(Swimmer().State(), State::Jump);
    EXPECT_TRUE(Body().IsClimbAvailable);
    ASSERT_TRUE(Within(3, [] { return Is<Climbing>(); }));
    EXPECT_EQ(Climber().LedgeType(), Climbing::Type::Low);
    // Accepts -1.8 to -0.6, heights of a body in the water, so the start must have been taken anew
    // at this jump.
    EXPECT_NEAR(Swimmer().JumpStartHeight(), -1.2f, 0.6f);
    ASSERT_TRUE(Within(6, [] { return Is<Moving>(); }));
    RunFor(0.5f);
    EXPECT_NEAR(MyPosition().y, Pier::LandingHeight, 0.05f) << "on the landing";
    EXPECT_GT(MyPosition().z, LandingEdgeZ + 0.2f);
    EXPECT_FALSE(Is<Swim>());
    EXPECT_EQ(Body().Movement->Collider().Axis(), 1);
}

} // namespace
} // namespace Drovik::Players
