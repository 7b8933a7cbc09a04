/*
 * Checks that ReliableRigidbodyCollision shortens the global fixed time step when a fast body is
 * about to hit something, and that this stops the body at a thin wall. The fixture sets a step of
 * 0.03 s and puts the wall's near face at z = 0.5. Cases share one car and one wall, so each sets
 * the state it depends on.
 */
#include "game/physics/ReliableRigidbodyCollision.h"

#include "tests/support/Obstacles.h"
#include "tests/support/SceneTest.h"

namespace Drovik::Testing {
namespace {

using namespace Engine;

class StepShortening : public SceneTest {
protected:
    static constexpr float Step = 0.03f;

    StepShortening() {
        Time::SetFixedDeltaTime(Step);
        Car.SetUseGravity(false);
    }

    Rigidbody& Car = AddCrate({});
    Component& Watcher = Car.Object().Add<ReliableRigidbodyCollision>();
    Collider& Wall = AddMeshBox({0, 0, 0.55f}, {10, 10, 0.1f});
};

TEST_F(StepShortening, TheStepEndsAtTheObstacleAndIsRestoredWithTheComponent) {
    struct Case {
        float Speed, Gap, Expected;
        bool IsTrigger = false;
    };
    // The step becomes gap / speed, but not less than 0.01: 0.6 / 30 is 0.02, while 0.2 / 30 would
    // be 0.0067. Slow bodies, distant walls and triggers leave it alone.
    for (const Case& each :
         {Case{14.9f, 0.2f, Step}, {30, 5, Step}, {30, 0.2f, Step, true}, {30, 0.6f, 0.02f}, {30, 0.2f, 0.01f}}) {
        Wall.SetTrigger(each.IsTrigger);
        // One step short of the gap, by the step now in force: after the 0.02 case the car starts
        // at -0.2 - 0.6 = -0.8.
        Car.SetPosition(Math::Forward * (-each.Gap - each.Speed * Time::FixedDeltaTime()));
        Car.SetVelocity(Math::Forward * each.Speed);
        const Vector3 start = Car.Position();
        // Frames of 0.005 s are shorter than the shortest step, so the loop ends after a single
        // one.
        RunUntil([&] { return Car.Position() != start; }, 0.005f);
        EXPECT_NEAR(Time::FixedDeltaTime(), each.Expected, 1e-5f) << each.Speed << " " << each.Gap;
    }
    Watcher.Destroy();
    RunFrame(0);
    EXPECT_EQ(Time::FixedDeltaTime(), Step);
}

TEST_F(StepShortening, AFastBodyStopsAtAThinWall) {
    // At 40 m/s a full step covers 1.2 m, so these starts try the wall at every tenth of a metre
    // within a step.
    for (float start = -10; start > -11.2f; start -= 0.1f) {
        Car.SetPosition({0, 0, start});
        Car.SetRotation({});
        Car.SetAngularVelocity({});
        Car.SetVelocity(Math::Forward * 40.f);
        RunFor(1); // it sinks in by one short step, and is eased out again
        EXPECT_LT(Car.Position().z, 0.05f) << start;
        EXPECT_LT(Math::Length(Car.Velocity()), 2) << start;
    }
}

} // namespace
} // namespace Drovik::Testing
