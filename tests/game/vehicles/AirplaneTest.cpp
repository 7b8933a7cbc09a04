/*
 * Flies and configures a complete airplane, built from boxes and named parts, over a long flat
 * runway. Most tests first wait until the airplane reports that it is flying, which here means
 * that its parts are built and its physics run, not that it has left the ground. They then write
 * its inputs or handling directly and read the results from the body, engine, control surfaces and
 * wheels. Two tests do without the airplane and set up single control surfaces, to check flap
 * notches and the mirrored aileron hinge.
 */
#include "Aircraft.h"
#include "tests/support/SceneTest.h"

namespace Drovik {
namespace {

using namespace Testing;
using Kestova::ControlSurfaceType;

class AirplaneTest : public SceneTest {
protected:
    // The runway is 60 m wide and reaches from z = -500 to z = 1500, with its top at height 0. The
    // airplane starts at z = 0 facing along it, which leaves room for the whole run-up.
    AirplaneTest() { AddBox({0, -1, 500}, {60, 2, 2000}); }

    /// Once its parts are built and its physics have begun.
    Vehicles::Airplane& Started(const CommonVehicleHandling& handling = AirplaneHandling()) {
        Vehicles::Airplane& airplane = AddAirplane({}, handling);
        RunUntil([&] { return airplane.IsFlying(); });
        // Taking the problems also empties the list, so a test that later expects one exact
        // problem doesn't find these among them.
        EXPECT_THAT(TakeProblems(), testing::Contains(testing::HasSubstr("Idle.wav"))); // this scene has no sounds
        return airplane;
    }
};

TEST_F(AirplaneTest, ItRunsUpTheRunwayLiftsOffClimbsAndBanksIntoATurn) {
    Vehicles::Airplane& airplane = Started();
    airplane.SetEngineState(true);
    RunFor(2);
    // With the engine running but the throttle still at 0, it must not creep along.
    EXPECT_LT(Math::Length(airplane.Rigidbody().Velocity()), 0.2f) << "it stands on its wheels";
    EXPECT_TRUE(
        std::ranges::all_of(airplane.wheels, [](const auto& wheel) { return wheel->Collider()->IsGrounded(); }));

    airplane.input.stickyThrottle = 0.3f;
    std::optional<float> liftOff;
    // Gives up after 1920 frames, so an airplane that never leaves the ground fails the assertion
    // below instead of looping for ever.
    for (int frame = 0; frame < 64 * 30 && !liftOff; ++frame) {
        RunFrame();
        // Lift-off is the first frame in which no wheel touches the ground; one wheel still
        // rolling is enough to wait on.
        if (std::ranges::none_of(airplane.wheels, [](const auto& wheel) { return wheel->Collider()->IsGrounded(); }))
            liftOff = airplane.Object().Position().z;
    }
    ASSERT_TRUE(liftOff);
    EXPECT_GT(*liftOff, 5) << "it had to run up to speed";
    EXPECT_LT(*liftOff, 400);
    EXPECT_GT(airplane.Aero()->MPH(), 40);

    RunFor(5);
    EXPECT_GT(airplane.Object().Position().y, 6) << "it climbs";
    EXPECT_GT(airplane.Rigidbody().Velocity().y, 1);
    EXPECT_LT(std::abs(airplane.Object().Forward().x), 0.05f) << "straight ahead";

    // A short, small push to one side, then the stick is centred. The bank has to remain, and the
    // turn checked below has to come from that bank and not from a held input.
    airplane.input.roll = -0.05f;
    RunFor(0.5f);
    airplane.input.roll = 0;
    EXPECT_THAT(airplane.Aero()->RollAngle(), testing::AllOf(testing::Gt(10), testing::Lt(80)))
        << "the right wing went down";
    RunFor(0.5f);
    EXPECT_GT(airplane.Rigidbody().AngularVelocity().y, 0.1f) << "and it turns right";
    EXPECT_GT(airplane.Object().Forward().x, 0.1f);
}

TEST_F(AirplaneTest, ItsHandlingReachesTheEngineAndAStateThatCameFirstStartsIt) {
    Vehicles::Airplane& airplane = AddAirplane({});
    // The engine list is filled only as the airplane starts, so the state has to be remembered and
    // handed to the engine once it is found.
    airplane.SetEngineState(true); // before the engine is there
    RunUntil([&] { return airplane.IsFlying(); });
    TakeProblems();

    ASSERT_EQ(airplane.engines.size(), 1u);
    const Kestova::AirplaneEngine& engine = *airplane.engines[0];
    EXPECT_FALSE(engine.engineOff);
    // The engine's force follows the handling's mass, 28 for each unit: 84000 here, and 56000
    // after the change to 2000 below. The body's mass stays at 700 through both.
    EXPECT_EQ(engine.maxForce, 3000 * 28);
    EXPECT_EQ(engine.propellers.size(), 2u);
    EXPECT_EQ(airplane.Rigidbody().Mass(), 700) << "the airframe's own weight";
    EXPECT_NEAR(airplane.Aero()->pitchSpeed, 3000 * 30, 1);

    // A handling set in mid-run has to reach the engine that already exists; the reference taken
    // above still reads that same engine.
    EXPECT_TRUE(airplane.SetHandling({.Mass = 2000, .MaxGearVelocity = 200}));
    EXPECT_EQ(engine.maxForce, 2000 * 28);
    EXPECT_EQ(airplane.Rigidbody().Mass(), 700);

    airplane.SetEngineState(false);
    EXPECT_TRUE(engine.engineOff);
}

TEST_F(AirplaneTest, ItsSurfacesFollowTheStickAndItsGearFoldsOnlyInTheAir) {
    Vehicles::Airplane& airplane = Started();
    // Two ailerons, the elevator and the rudder. The parts whose names end in _pos are reference
    // points and don't count as surfaces.
    ASSERT_EQ(airplane.controlSurfaces.size(), 4u);
    EXPECT_EQ(airplane.controlSurfaces[0]->type, ControlSurfaceType::AILERON_RIGHT);
    // The left aileron has no reference point of its own; it gets its axis from the right one,
    // which has.
    EXPECT_TRUE(airplane.controlSurfacesByType.at(ControlSurfaceType::AILERON_LEFT)->IsCustomRotationAxis());

    airplane.input.pitch = 0.5f;
    airplane.input.yaw = -1;
    RunFor(0.1f);
    // Both figures fit a full deflection of 30 degrees: 0.5 * 30 = 15 and -1 * 30 = -30. The goal
    // is compared, not the angle reached, so the surface needn't have finished moving.
    EXPECT_EQ(airplane.controlSurfacesByType.at(ControlSurfaceType::ELEVATOR)->GoalAngle(), 15);
    EXPECT_EQ(airplane.controlSurfacesByType.at(ControlSurfaceType::RUDDER)->GoalAngle(), -30);

    airplane.ToggleWheels();
    EXPECT_TRUE(airplane.isWheelsOpen) << "the ground below blocks it";

    // Well clear of the ground, and without gravity so that it stays there, the same call now has
    // to work.
    airplane.Rigidbody().SetPosition({0, 30, 0});
    airplane.Rigidbody().SetUseGravity(false);
    airplane.ToggleWheels();
    EXPECT_FALSE(airplane.isWheelsOpen);
    RunFor(0.1f);
    for (const auto& wheel : airplane.wheels)
        EXPECT_EQ(wheel->controlSurface->GoalAngle(), wheel->controlSurface->maxAngle) << "the legs fold";
}

/// A flap goes down by its angle for each notch lowered.
TEST_F(AirplaneTest, AFlapGoesDownByItsAngleForEachNotch) {
    auto& flap = ObjectAt({}).Add<Kestova::AirplaneControlSurface>();
    flap.type = ControlSurfaceType::FLAP;
    flap.maxAngle = 10;
    // The angle of 10 counts for each notch and isn't a limit on the whole: three notches give 30.
    for (const auto& [notches, goal] : {std::pair{0, 0.f}, {1, 10.f}, {3, 30.f}}) {
        flap.UpdateInput({.flaps = notches});
        EXPECT_FLOAT_EQ(flap.GoalAngle(), goal) << notches;
    }
}

/// Without the right aileron's reference point, the left one can't mirror its hinge, and keeps its own axis.
TEST_F(AirplaneTest, TheLeftAileronMirrorsTheRightOnesHingeOnlyWhenThereIsOne) {
    for (const bool withReference : {true, false}) {
        Engine::SceneObject& object = ObjectAt({0, 5, 0});
        object.Add<Engine::Rigidbody>();
        auto& controller = object.Add<Quiet<Kestova::AirplaneController>>();
        // Makes an aileron as a child of the controller's object. It serves as its own moving
        // part, and its type decides how it gets its hinge.
        const auto surface = [&](ControlSurfaceType type, const Vector3& at) -> Kestova::AirplaneControlSurface& {
            Engine::SceneObject& part = Engine::SceneObject::Create("aileron", &object);
            part.SetLocalPosition(at);
            auto& added = part.Add<Kestova::AirplaneControlSurface>();
            added.type = type;
            added.surfaceObject = part;
            return added;
        };
        auto& right = surface(ControlSurfaceType::AILERON_RIGHT, {4, 0, 0});
        if (withReference)
            right.relativePosition = Engine::SceneObject::Create("aileron_pos", &object);
        auto& left = surface(ControlSurfaceType::AILERON_LEFT, {-4, 0, 0});
        right.Initialize(controller);
        left.Initialize(controller);
        EXPECT_EQ(left.IsCustomRotationAxis(), withReference);
        // The mirrored axis has a length of 4, the distance from the right aileron to its
        // reference point at the object's origin; it isn't normalised. Without that point the axis
        // stays at (1, 0, 0).
        EXPECT_EQ(left.rotationAxis, withReference ? Vector3(4, 0, 0) : Vector3(1, 0, 0));
    }
}

TEST_F(AirplaneTest, AHandlingItCannotFlyWithIsRefusedAndItKeepsItsOwn) {
    Vehicles::Airplane& airplane = Started();
    for (const CommonVehicleHandling& bad : {CommonVehicleHandling{.Mass = 0, .MaxGearVelocity = 200},
                                             {.Mass = -3, .MaxGearVelocity = 200},
                                             {.Mass = NAN, .MaxGearVelocity = 200},
                                             {.Mass = 2000, .MaxGearVelocity = 0},
                                             {.Mass = 2000, .MaxGearVelocity = INFINITY},
                                             {.Mass = 2000, .CenterOfMass = {NAN, 0, 0}, .MaxGearVelocity = 200}}) {
        EXPECT_FALSE(airplane.SetHandling(bad));
        // Each refusal logs exactly one problem, and taking it here leaves the list empty for the
        // next case.
        EXPECT_THAT(TakeProblems(), testing::ElementsAre(testing::HasSubstr("Refused a handling")));
    }
    // Both the stored handling and the engine are checked, since a refusal halfway through could
    // have changed one of them.
    EXPECT_EQ(airplane.Handling().Mass, 3000);
    EXPECT_EQ(airplane.engines[0]->maxForce, 3000 * 28);
}

} // namespace
} // namespace Drovik
