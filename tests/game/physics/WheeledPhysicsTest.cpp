/*
 * Drives test cars over boxes and a bumpy mesh and checks springs, gears, steering, braking,
 * sleep, wheel poses and reaction forces against worked-out numbers. CreateWorld sets the step
 * length and adds the vehicle system before a car exists; a test then sets the car's inputs, lets
 * simulated time pass and reads the result from the car, its wheels or its rigidbody. The Wheeled
 * tests run at two step lengths, so an expectation has to hold at both. The last test runs one
 * race on one thread and on eight and compares the ends exactly.
 */
#include "engine/async/Jobs.h"
#include "game/physics/vehicles/WheeledVehiclePhysicsSystem.h"
#include "tests/harness/TestCar.h"
#include "tests/support/Obstacles.h"
#include "tests/support/SceneTest.h"

namespace Drovik {
namespace {

using namespace Testing;
using Engine::SceneObject;

void CreateWorld(float step) {
    Engine::Time::SetFixedDeltaTime(step);
    LoadRoadMaterial();
    SceneObject::Create("Systems").Add<WheeledVehiclePhysicsSystem>();
}

// Dereferences what Get returns unchecked, so the car's own object must carry a Rigidbody.
Engine::Rigidbody& BodyOf(const WheeledVehiclePhysics& car) {
    return *car.Object().Get<Engine::Rigidbody>();
}

/// By the length of a step.
class Wheeled : public SceneTest, public testing::WithParamInterface<float> {
protected:
    Wheeled() { CreateWorld(GetParam()); }

    WheeledVehiclePhysics& CarOnAPlain(const CommonVehicleHandling& handling = CarHandling()) {
        // The box is 2 high and centred at -1, which puts the road at y = 0. It reaches 6000 m
        // either way along z, because the top speed test covers about 2.7 km in its last minute
        // alone at 44 m/s.
        AddBox({0, -1, 0}, {2000, 2, 12000});
        return AddTestCar({}, handling);
    }
};

INSTANTIATE_TEST_SUITE_P(, Wheeled, testing::Values(0.03f, 0.01f));

TEST_P(Wheeled, AtRestTheSpringsCarryTheWeightAndThenItSleepsUntilItIsWanted) {
    WheeledVehiclePhysics& car = CarOnAPlain();
    // Sleep is held off while the springs settle, so that the forces and compressions read below
    // come from wheels that are still being simulated.
    car.AllowedSleep = false;
    RunFor(5);
    float load = 0;
    for (const WheelPhysics* wheel : car.Wheels()) {
        load += wheel->Hit().Force;
        // Comes to about 0.063 m: 9.81 × 0.29 / 45.
        EXPECT_NEAR(wheel->Spring().Compression, 9.81f * 0.29f / 45, 0.002f); // g × travel / 45
        // The road is at y = 0, so a wheel that just touches it has its centre one radius up.
        EXPECT_NEAR(wheel->VisualTransform->Position().y, wheel->Radius, 0.001f);
    }
    // The four springs together must hold 1500 kg × 9.81 = 14715 N, here to within about 0.1%.
    EXPECT_NEAR(load, 1500 * 9.81f, 15);

    car.AllowedSleep = true;
    RunFor(10);
    EXPECT_TRUE(car.IsSleeping() && BodyOf(car).IsSleeping());
    // Nothing but the input wakes the car here: no force is added and no wake-up is called.
    car.ThrottleInput = 1;
    RunFor(1);
    EXPECT_GT(car.Speed(), 5);
}

TEST_P(Wheeled, ItShiftsWhereTheRatiosSayAndReachesItsTopSpeed) {
    WheeledVehiclePhysics& car = CarOnAPlain();
    car.ThrottleInput = 1;
    // The top gear turns the engine at 80% at the top speed, and a shift comes at 70%.
    for (const auto& [gear, ratio] : {std::pair(1, 4.f), {2, 2.6875f}, {3, 1.75f}, {4, 1.1875f}}) {
        // The frame limit turns a car that never shifts into a failed speed check instead of an
        // endless loop.
        for (int frame = 0; frame < 5000 && car.Transmission()->Gear() <= gear; ++frame)
            RunFrame();
        EXPECT_NEAR(car.Speed(), 160 * 0.7f / 0.8f / ratio, 1) << "leaving gear " << gear;
        EXPECT_FALSE(car.IsGasPressing());
    }
    RunFor(60);
    EXPECT_NEAR(car.Speed(), 160, 1);
    // Speed() is in km/h and the body's velocity in m/s, hence the 3.6: 44.4 m/s is 160 km/h.
    // Comparing both shows that the reported speed is the one really driven.
    EXPECT_NEAR(Math::Length(BodyOf(car).Velocity()) * 3.6f, 160, 1);

    car.SetupGears(1);
    EXPECT_EQ(car.Transmission()->Gear(), 2);
}

TEST_P(Wheeled, SteeringRightTurnsRightAndTheBrakeStopsItAndThenReverses) {
    WheeledVehiclePhysics& car = CarOnAPlain();
    car.ThrottleInput = 1;
    RunFor(3);
    car.SteerInput = 0.5f;
    RunFor(1);
    // A forward x of 0.3 is a turn of about 17 degrees to the right; an up y of 0.98 below allows
    // a lean of about 11 degrees.
    EXPECT_GT(car.Object().Forward().x, 0.3f);
    EXPECT_GT(car.Object().Up().y, 0.98f);

    car.SteerInput = car.ThrottleInput = 0;
    car.BrakeInput = 1;
    RunFor(3);
    EXPECT_NEAR(car.Speed(), 0, 0.1f);
    // The brake is still held here: it is what takes the standing car into gear -1, within ten
    // frames. The negative throttle that follows then drives it backwards.
    for (int frame = 0; frame < 10 && car.Transmission()->Gear() != -1; ++frame)
        RunFrame();
    car.BrakeInput = 0;
    car.ThrottleInput = -1;
    RunFor(3);
    EXPECT_LT(car.Speed(), -10);
}

/// A wheel's model hangs where its spring has it and turns as it steers, whether it is beside the pivot, on a car
/// that is turned and stretched, or under another part of the car.
TEST_P(Wheeled, TheWheelsModelsFollowTheSpringsAndTheSteering) {
    WheeledVehiclePhysics& car = CarOnAPlain();
    car.Object().SetRotation(Math::Euler(0, 30, 0));
    car.Object().SetLocalScale({1.2f, 0.9f, 1.1f});
    SceneObject& frame = SceneObject::Create("Frame", &car.Object());
    frame.SetLocalPose({0, 0.2f, 0.1f}, Math::Euler(0, 10, 0));
    // This model is no longer a sibling of its pivot, so copying local values from one to the
    // other would put it in the wrong place.
    car.Wheels().front()->VisualTransform->SetParent(&frame);
    car.ThrottleInput = 0.5f;
    car.SteerInput = 1;
    RunFor(1);
    for (const WheelPhysics* wheel : car.Wheels()) {
        const SceneObject &pivot = wheel->Object(), &model = *wheel->VisualTransform;
        const float travel = wheel->Spring().Compression - wheel->Spring().LowerLimit;
        EXPECT_THAT(model.Position(), IsNear(pivot.Position() + pivot.Rotation() * Vector3(0, travel, 0), 0.001f));
        // Spinning leaves the axle where the steering put it.
        const Vector3 axle = Math::Inverse(pivot.Rotation()) * model.Rotation() * Math::Right;
        EXPECT_THAT(axle, IsNear(glm::angleAxis(wheel->SteerAngle * Math::Deg2Rad, Math::Up) * Math::Right, 0.001f));
    }
    // With no steering the axle check above would pass for a model that never turns.
    EXPECT_NE(car.Wheels().front()->SteerAngle, 0);
}

/// The wheels' copies are worked out from the car's; they must be the very numbers of the scene's own sums for pivots
/// that are raked, steered, under a turned, moved and stretched car, or under another part of it.
TEST_P(Wheeled, TheWheelsCopiesOfTheirPosesAreTheScenes) {
    WheeledVehiclePhysics& car = CarOnAPlain();
    car.Object().SetPose({3, 0.5f, -2}, Math::Euler(4, 30, -3));
    car.Object().SetLocalScale({1.2f, 0.9f, 1.1f});
    SceneObject& frame = SceneObject::Create("Frame", &car.Object());
    frame.SetLocalPose({0, 0.2f, 0.1f}, Math::Euler(0, 10, 5));
    const std::vector<WheelPhysics*>& wheels = car.Wheels();
    wheels[0]->Object().SetLocalRotation(Math::Euler(-20, 5, 0));
    wheels[1]->Object().SetParent(&frame);
    wheels[2]->VisualTransform->SetParent(&frame);
    car.ThrottleInput = 0.5f;
    car.SteerInput = 1;
    RunFor(1);
    ASSERT_NE(wheels[0]->SteerAngle, 0);

    // Brings the copies up to date with the poses that the last frame left. The comparison below
    // is exact, with no tolerance, so the copies have to be computed by the same operations in the
    // same order as the scene's.
    car.CacheData();
    for (WheelPhysics* wheel : wheels) {
        const TransformCache scene(wheel->Object()), &copy = wheel->TransformCache();
        EXPECT_EQ(copy.Position, scene.Position);
        for (const auto axis : {&TransformCache::Right, &TransformCache::Up, &TransformCache::Forward})
            EXPECT_EQ(copy.*axis, scene.*axis);

        // The tyre heads along the model's axle, as the scene has it.
        const Engine::RayCommand ray = wheel->GroundRay();
        // Looks one metre further than the wheel's own ray, so that a wheel hanging a little clear
        // of the plain still gets a hit to work with.
        const auto hit = Engine::Physics::Raycast(ray.Origin, ray.Direction, ray.MaxDistance + 1);
        ASSERT_TRUE(hit);
        wheel->CacheHit(*hit);
        wheel->UpdatePhysicsJob(GetParam(), Engine::Physics::Gravity.y);
        // Right × normal points ahead: (1, 0, 0) × (0, 1, 0) = (0, 0, 1).
        const Vector3 heading = Math::Normalize(Math::Cross(wheel->VisualTransform->Right(), hit->Normal));
        EXPECT_EQ(wheel->Hit().ForwardDirection, heading);
    }
}

TEST_P(Wheeled, ItHoldsOnASlopeAndIgnoresTriggers) {
    AddBox({0, -1, 0}, {50, 2, 50}, Math::Euler(8, 0, 8));
    // The trigger lies level across the tilted ground. A wheel that took it for ground would
    // report a normal of y = 1, while the slope gives cos 8° × cos 8° = 0.98, which the last check
    // tells apart.
    AddBox({0, 0.1f, 0}, {10, 0.3f, 10}).SetTrigger(true);
    const WheeledVehiclePhysics& car = AddTestCar({0, 0.4f, 0});
    RunFor(4);
    const Vector3 parked = car.Object().Position();
    RunFor(5);
    EXPECT_THAT(car.Object().Position(), IsNear(parked, 0.02f));
    EXPECT_LT(car.Wheels()[0]->Hit().Normal.y, 0.99f);
}

/// On a loose deck that only slides, a car that drives off pushes the deck back; a kinematic deck holds its place.
TEST_P(Wheeled, ItPushesBackOnTheBodyThatItStandsOnUnlessThatIsKinematic) {
    for (const bool kinematic : {false, true}) {
        Engine::Rigidbody& deck = AddCrate({0, -0.25f, 0}, {6, 0.5f, 40});
        // The deck has twice the car's 1500 kg and nothing else slows it, so it should gain about
        // half the car's speed backwards: near 1.4 m/s when the car does 10 km/h.
        deck.SetMass(3000);
        deck.SetUseGravity(false);
        deck.SetDrag(0);
        deck.SetConstraints(Engine::RigidbodyConstraints::FreezePositionY |
                            Engine::RigidbodyConstraints::FreezeRotation);
        deck.SetKinematic(kinematic);
        WheeledVehiclePhysics& car = AddTestCar({});
        RunFor(1);
        // The push measured below means something only if the wheels stand on the deck, so the
        // test stops here if they don't.
        ASSERT_TRUE(
            std::ranges::all_of(car.Wheels(), [&](const WheelPhysics* wheel) { return wheel->HitBody() == deck; }));
        const float start = deck.Position().z;
        car.ThrottleInput = 1;
        RunFor(2);
        EXPECT_GT(car.Speed(), 10) << "kinematic: " << kinematic;
        if (kinematic)
            EXPECT_EQ(deck.Position().z, start);
        else
            EXPECT_LT(deck.Velocity().z, -1);
        // The next pass builds its deck and car in the same place, so these are destroyed and a
        // frame is run before it starts.
        car.Object().Destroy();
        deck.Object().Destroy();
        RunFrame();
    }
}

TEST(WheeledHandling, ValuesThatThePhysicsWouldDivideByAreRefused) {
    using Handling = CommonVehicleHandling;
    EXPECT_EQ(FindUnusableValue(CarHandling()), std::nullopt);
    for (const auto field :
         {&Handling::Mass, &Handling::EngineAcceleration, &Handling::MaxGearVelocity, &Handling::MaxSpeedForward,
          &Handling::SuspensionUpperLimit, &Handling::SuspensionForceLevel}) {
        // NaN fails every comparison and infinity passes a test for being above zero, so a plain
        // sign check would not catch all three. The handling is built anew for each value, which
        // leaves one bad field at a time.
        for (const float value : {-0.07f, NAN, INFINITY}) {
            Handling handling = CarHandling();
            handling.*field = value;
            EXPECT_NE(FindUnusableValue(handling), std::nullopt);
        }
    }
}

std::vector<Vector3> RaceOn(unsigned threads) {
    // Set before the scene is made, and set to 0 at the end so that the count chosen here does not
    // carry over to later tests.
    Engine::Jobs::SetParallelism(threads);
    ManualScene scene;
    CreateWorld(0.03f);
    ObjectAt({}).Add<Engine::MeshCollider>(
        GridMesh(120, [](float x, float z) { return 0.3f * std::sin(x / 3) * std::cos(z / 4); }));
    std::vector<WheeledVehiclePhysics*> cars;
    for (int i = 0; i < 300; ++i) { // enough for two batches
        // Rows of 20 cars, 4 m apart along x and 6 m along z. Car 25 stands in the second row at x
        // = 5 × 4 - 38 = -18 and z = 6 - 50 = -44.
        cars.push_back(&AddTestCar(Vector3(i % 20 * 4 - 38, 0.5f, i / 20 * 6 - 50)));
        cars.back()->ThrottleInput = 1;
        // Gives the cars different paths that are still the same on both runs.
        cars.back()->SteerInput = std::sin(static_cast<float>(i));
    }
    scene.RunFor(3, 0.03f);

    std::vector<Vector3> ends;
    for (const WheeledVehiclePhysics* car : cars)
        ends.insert(ends.end(), {BodyOf(*car).Position(), BodyOf(*car).Velocity()});
    Engine::Jobs::SetParallelism(0);
    return ends;
}

TEST(WheeledThreads, ARaceEndsBitIdenticalOnOneAndEightThreads) {
    // Equality is exact here. Floating-point sums depend on their order, so forces added up in
    // whatever order the threads finish would show as a difference.
    EXPECT_EQ(RaceOn(1), RaceOn(8));
}

} // namespace
} // namespace Drovik
