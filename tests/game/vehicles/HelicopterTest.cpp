/*
 * Flies a single helicopter above a floor in simulated time and checks its lift, its attitude, its
 * rotor and what it does with a new handling. Each test gets a running helicopter from Started(),
 * sets its input fields, lets time pass with RunFor and then reads the rotor speed, the lift and
 * the pose. The stages of a test start from what the earlier ones left, so their order matters.
 */
#include "Aircraft.h"
#include "tests/support/SceneTest.h"

namespace Drovik {
namespace {

using namespace Testing;

class HelicopterTest : public SceneTest {
protected:
    HelicopterTest() { AddFloor(); }

    /// Started, with its engine running.
    Vehicles::Helicopter& Started() {
        Vehicles::Helicopter& helicopter = AddHelicopter({});
        RunFrame();
        // Taken here, so that the handling test, which expects an exact list of problems, finds
        // none left over from the start.
        EXPECT_THAT(TakeProblems(), testing::Contains(testing::HasSubstr("Engine.wav"))); // this scene has no sounds
        helicopter.SetEngineState(true);
        return helicopter;
    }

    float Height(const Vehicles::Helicopter& helicopter) const { return helicopter.Object().Position().y; }
};

TEST_F(HelicopterTest, ItLiftsOffWithCollectiveAndThenHoversWithout) {
    Vehicles::Helicopter& helicopter = Started();
    RunFor(10);
    EXPECT_NEAR(helicopter.RotorSpeed(), 0.6f, 0.02f) << "idling";
    EXPECT_NEAR(Height(helicopter), 0.5f, 0.1f);
    EXPECT_TRUE(helicopter.OnSurface());

    helicopter.liftInput = 1;
    RunFor(8);
    EXPECT_FALSE(helicopter.OnSurface());
    EXPECT_GT(Height(helicopter), 5);
    EXPECT_EQ(helicopter.RotorSpeed(), 1);

    // Let go of, it sinks until it holds its whole weight, and then stays.
    helicopter.liftInput = 0;
    RunFor(40);
    const float hover = Height(helicopter);
    EXPECT_GT(hover, 3);
    RunFor(10);
    EXPECT_NEAR(Height(helicopter), hover, 1);
    // Hovering means that the lift equals the weight: 3000 * 9.81 = 29430, give or take 10.
    EXPECT_NEAR(helicopter.CurrentLift(), 3000 * 9.81f, 10);

    helicopter.liftInput = -1;
    RunFor(15);
    EXPECT_TRUE(helicopter.OnSurface()) << "it came down";
}

TEST_F(HelicopterTest, ItYawsAndTiltsWithTheStickAndLevelsItselfWhenLetGo) {
    Vehicles::Helicopter& helicopter = Started();
    helicopter.liftInput = 1;
    RunFor(10);

    helicopter.liftInput = 0.1f; // holds the lift
    helicopter.yawInput = 1;
    RunFor(1);
    // It starts out facing along z, so a positive x is a turn to the right; 0.2 is about 11.5
    // degrees.
    EXPECT_GT(helicopter.Object().Forward().x, 0.2f) << "the nose turned right";

    helicopter.yawInput = 0;
    helicopter.pitchInput = 1;
    RunFor(1);
    EXPECT_LT(helicopter.Object().Forward().y, -0.1f) << "the nose went down";

    helicopter.pitchInput = 0;
    RunFor(0.1f);
    EXPECT_GT(helicopter.LocalForwardVelocity(), 0) << "and it drives forward";
    RunFor(8);
    // An up axis with y above 0.995 is within about 5.7 degrees of upright.
    EXPECT_GT(helicopter.Object().Up().y, 0.995f) << "level again";
    EXPECT_LT(std::abs(helicopter.Rigidbody().AngularVelocity().y), 0.05f);
}

TEST_F(HelicopterTest, WithItsEngineOffTheRotorStopsAndTheLiftFades) {
    Vehicles::Helicopter& helicopter = Started();
    helicopter.liftInput = 1;
    RunFor(3);
    helicopter.SetEngineState(false);
    RunFor(15);
    EXPECT_NEAR(helicopter.RotorSpeed(), 0, 0.01f);
    EXPECT_NEAR(helicopter.CurrentLift(), 0, 10);
    EXPECT_TRUE(helicopter.OnSurface());

    const auto& rotors = helicopter.Object().Get<PartControllers>()->propellers;
    ASSERT_EQ(rotors.size(), 2u);
    EXPECT_EQ(rotors[0].propellerObject->Name(), "static_rotor");
    EXPECT_FALSE(helicopter.Object().FindChild("moving_rotor")->IsActiveSelf());
    const Quaternion stopped = rotors[0].propellerObject->LocalRotation();
    helicopter.SetEngineState(true);
    RunFor(1);
    EXPECT_GT(Math::Angle(rotors[0].propellerObject->LocalRotation(), stopped), 1) << "it spins again";
}

TEST_F(HelicopterTest, AHandlingItCannotFlyWithIsRefusedAndItKeepsItsOwn) {
    Vehicles::Helicopter& helicopter = Started();
    // Where the centre of mass is the bad value, the mass is a good 1000, so that the centre alone
    // has to cause the refusal.
    for (const CommonVehicleHandling& bad : {CommonVehicleHandling{.Mass = 0},
                                             {.Mass = -5},
                                             {.Mass = NAN},
                                             {.Mass = INFINITY},
                                             {.Mass = 1000, .CenterOfMass = {0, NAN, 0}},
                                             {.Mass = 1000, .CenterOfMass = {0, 0, 1e6f}}}) {
        EXPECT_FALSE(helicopter.SetHandling(bad));
        EXPECT_THAT(TakeProblems(), testing::ElementsAre(testing::HasSubstr("Refused a handling")));
    }
    // Both the stored handling and the body are checked, as a refusal must not leave one of them
    // changed.
    EXPECT_EQ(helicopter.Handling().Mass, 3000);
    EXPECT_EQ(helicopter.Rigidbody().Mass(), 3000);

    // A sound one takes effect, and the climb is worked out for the new mass.
    EXPECT_TRUE(helicopter.SetHandling({.Mass = 1500}));
    helicopter.liftInput = 1;
    RunFor(20);
    EXPECT_FALSE(helicopter.OnSurface());
    // The weight plus the force for 1.6 of upward acceleration: 1500 * 11.41 = 17115. With the old
    // mass of 3000 it would be 34230.
    EXPECT_NEAR(helicopter.CurrentLift(), 1500 * (9.81f + 1.6f), 20);
}

} // namespace
} // namespace Drovik
