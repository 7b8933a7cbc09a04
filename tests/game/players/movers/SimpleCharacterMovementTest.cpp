/*
 * Runs SimpleCharacterMovement inside the scene's own frames and checks landing, sleeping, slopes,
 * walls and turning. The fixture hooks into two phases: at the start of a step it sets the
 * velocity, adds Pace and calls Move, and at the simulate phase it calls EndStep. Tests therefore
 * just set Pace, let time pass and read Body and Landings.
 */
#include "game/players/movers/SimpleCharacterMovement.h"

#include "tests/support/Obstacles.h"
#include "tests/support/SceneTest.h"

namespace Drovik::Testing {
namespace {

using namespace Engine;
using namespace Players;
using Math::Forward, Math::Right, Math::Up;

class BodyMover : public SceneTest {
protected:
    // A power of two is exact in binary, so 0.5 s is 16 steps with no rounding.
    static constexpr float Step = 1.f / 32;

    BodyMover() {
        Time::SetFixedDeltaTime(Step);
        Mover.SetDimensions(0.35f, 1.8f, 0);
        Mover.SetCollisionLayers(AllLayers);
        Mover.FoundGround.Subscribe([this](const FindGroundResult&) { ++Landings; });
        Scene::Current().On(Phase::BeginStep).Subscribe([this] {
            if (Mover.IsGrounded())
                Mover.SetVelocity({});
            else
                Mover.AddForce(Physics::Gravity, ForceMode::Acceleration);
            Mover.AddOneUpdateForce(Pace);
            Mover.Move();
        });
        Scene::Current().On(Phase::Simulate).Subscribe([this] { Mover.EndStep(); });
    }

    SimpleCharacterMovement& Mover = ObjectAt({}).Add<SimpleCharacterMovement>();
    // Bound from Mover, so it has to stay declared after it.
    Rigidbody& Body = *Mover.Object().Get<Rigidbody>();
    Vector3 Pace;
    int Landings = 0;
};

TEST_F(BodyMover, LandsSleepsAndWakesToWalkStraightOverAMesh) {
    ObjectAt({}).Add<MeshCollider>(GridMesh(40));
    Mover.SetPosition(Up * 2.f);
    RunFor(2);
    EXPECT_EQ(Landings, 1);
    // The body turns kinematic once it rests; this is how the tests see that it sleeps.
    EXPECT_TRUE(Body.IsKinematic());
    EXPECT_THAT(Body.Position(), IsNear(Vector3(), 0.02f));

    Pace = {1.3f, 0, 4.5f};
    RunFor(4);
    EXPECT_THAT(Body.Position(), IsNear(Pace * 4.f, 0.1f));

    Pace = {};
    RunFor(0.25f);
    // Switching the mover off and on must not keep it from going to sleep again.
    Mover.SetEnabled(false);
    Mover.SetEnabled(true);
    RunFor(0.25f);
    EXPECT_TRUE(Body.IsKinematic());
}

TEST_F(BodyMover, FollowsARampUpAndDownAndIsStoppedByAWall) {
    AddFloor();
    AddMeshBox({0, 0, 6}, {4, 0.1f, 20}, Math::Euler(-20, 0, 0));
    AddBox({0, 0, -3.5f}, {4, 10, 1});
    Pace = Forward * 4.5f;
    RunFor(3);
    EXPECT_NEAR(Body.Position().y, 2.6f, 0.2f);
    Pace = -Pace;
    RunFor(5);
    // Still the first landing: the body kept to the ramp both ways, over its top end of the walk
    // and back.
    EXPECT_EQ(Landings, 1);
    // The wall's face is at z = -3 and the radius is 0.35.
    EXPECT_THAT(Body.Position(), IsNear(Vector3(0, 0, -2.65f), 0.03f));
}

TEST_F(BodyMover, APauseHoldsOffTheGroundAndATurnWaitsForTheEndOfTheStep) {
    AddFloor();
    Mover.PauseGroundConstraint(0.5f);
    RunFor(0.5f);
    EXPECT_EQ(Landings, 0);
    RunFor(2 * Step);
    EXPECT_EQ(Landings, 1);
    EXPECT_NEAR(Mover.FindGround(Up * 3.f, 5).GetDistanceToGround(), 3, 0.001f);

    Mover.RotateTowards(Right + Up, 30);
    Mover.RotateTowards(Right + Up, 30);
    // Nothing has turned yet. The two calls add up to 60 degrees at the end of the step, and the
    // upward part of the direction does not tilt the body.
    EXPECT_THAT(Body.Rotation() * Forward, IsNear(Forward, 1e-5f));
    RunFor(Step);
    EXPECT_THAT(Math::EulerAngles(Body.Rotation()), IsNear(Up * 60.f, 0.01f));
}

} // namespace
} // namespace Drovik::Testing
