/*
 * Runs bicycles, motorbikes and quads through the wheel physics and checks how they lean, steer,
 * climb, skid, hop and refuse a bad handling. The fixture makes the floor and the systems, and
 * Build assembles a model from empty objects and passes it to VehicleManager::SetupObject, which
 * returns the controller under test. The tests then write throttle and steering into Physics(), or
 * set the rigid body's motion directly, let time pass, and read the results from the controller,
 * its wheels and its sounds. Systems and sound addresses are in place before the first vehicle is
 * built.
 */
#include "Riders.h"
#include "engine/assets/Catalog.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/physics/vehicles/WheeledVehiclePhysicsSystem.h"
#include "game/services/Utils.h"
#include "game/vehicles/VehicleManager.h"
#include "game/vehicles/VehicleUpdateSystem.h"
#include "game/vehicles/controllers/Bicycle.h"
#include "game/vehicles/controllers/Motorbike.h"
#include "game/vehicles/controllers/Quad.h"
#include "game/vehicles/sound/WheelSounds.h"
#include "tests/harness/TestCar.h"
#include "tests/harness/TestSandbox.h"
#include "tests/support/Obstacles.h"
#include "tests/support/SceneTest.h"

namespace Drovik::Vehicles {
namespace {

using namespace Testing;
using Engine::SceneObject;
using namespace Testing::Riders;

/// Vehicles built as the registry builds them, from a model made in the test, on a wide floor.
class Ridden : public SceneTest {
protected:
    Ridden() {
        Engine::Time::SetFixedDeltaTime(0.02f);
        LoadRoadMaterial();
        const std::string_view sound = Bicycle::RollingSoundAddress;
        Engine::Catalog::Add(sound, ContentFolder() / "resources/Assets/Sounds/Vehicle/Common/DoorOpen.wav");
        Engine::Catalog::Add(WheelSounds::SkidAddress,
                             ContentFolder() / "resources/Assets/Sounds/Vehicle/Common/Skid.wav");
        SceneObject& systems = SceneObject::Create("Systems");
        systems.Add<WheeledVehiclePhysicsSystem>();
        systems.Add<VehicleUpdateSystem>();
        // The box is 2 high around y = -1, so the floor's top is at y = 0, the level from which
        // the wheel places are measured.
        AddBox({0, -1, 0}, {600, 2, 600});
    }

    /// Its parts are empty objects of those names. Without a game there is no network to keep in step with, so the
    /// controller's own frame is left off; the physics' hooks ride it all the same.
    template <class Kind>
    Kind& Build(VehicleType type, const std::vector<WheelPlace>& wheels, std::initializer_list<std::string_view> parts,
                const CommonVehicleHandling& handling, const Vector3& at = {}) {
        SceneObject& object = ObjectAt({});
        // A two-wheeler's frame reaches down between its wheels, so that it lies on its side once over; the quad's
        // stays clear of a kerb.
        SceneObject& body = SceneObject::Create("Body", &object);
        // With these sizes and centres the two-wheeler's box spans heights 0.2 to 1.0 and the
        // quad's 0.65 to 1.05, well over the kerb of 0.15.
        if (wheels.size() == 2)
            body.Add<Engine::BoxCollider>(Vector3(0.5f, 0.8f, 1.4f), Vector3(0, 0.6f, 0));
        else
            body.Add<Engine::BoxCollider>(Vector3(1.2f, 0.4f, 1.6f), Vector3(0, 0.85f, 0));
        auto& model = object.Add<VehicleModelData>();
        // Wheels and named parts have to exist before SetupObject gets the model, since the
        // controller is set up from them.
        for (const WheelPlace& place : wheels) {
            SceneObject& wheel = SceneObject::Create(std::string(place.Name), &object);
            wheel.SetLocalPosition(place.Position);
            AddWheelModel(wheel);
            model.Transforms.push_back({place.Type, wheel});
        }
        for (const std::string_view name : parts)
            SceneObject::Create(std::string(name), &body).SetLocalPosition({0, 1, 0.5f});

        // The cast gives null if the type was set up as another class, so it also checks which
        // controller the type leads to.
        auto* vehicle = dynamic_cast<Kind*>(VehicleManager::SetupObject(object, type, model));
        EXPECT_NE(vehicle, nullptr);
        vehicle->Bounds = {{-0.4f, 0, -1}, {0.4f, 1.2f, 1}};
        EXPECT_TRUE(vehicle->SetHandling(handling));
        vehicle->SetEnabled(false);
        object.SetPosition(at);
        return *vehicle;
    }

    Bicycle& BuildBicycle(const Vector3& at = {}) {
        return Build<Bicycle>(VehicleType::Bike, TwoWheels,
                              {"handlebars", "forks_front", "chainset", "pedal_l", "pedal_r"}, RiderHandling(100), at);
    }

    Motorbike& BuildMotorbike(const Vector3& at = {}) {
        return Build<Motorbike>(VehicleType::Motorbike, TwoWheels,
                                {"handlebars", "mudguard", "forks_front", "forks_rear"}, RiderHandling(200), at);
    }

    Quad& BuildQuad(const Vector3& at = {}) {
        return Build<Quad>(VehicleType::Quad, FourWheels, {"handlebars", "rear_axle"}, RiderHandling(300), at);
    }
};

TEST_F(Ridden, TwoWheelersGetCentreWheelsAndARakedFrontForkAndTheQuadNeither) {
    const Bike& bike = BuildMotorbike();
    for (const WheelPhysics* wheel : bike.Physics().Wheels())
        EXPECT_EQ(wheel->VehicleSide, Side::Center);
    const WheelPhysics& front = *bike.Physics().Wheels()[0];
    ASSERT_TRUE(front.IsFront() && front.CanSteer);
    // An angle of 330 degrees is -30, the rake of the fork.
    EXPECT_THAT(Math::EulerAngles(front.Object().LocalRotation()), IsNear(Vector3(330, 0, 0), 0.01f));

    // The raked wheel's ray starts above and behind its centre, along its own axes, and reaches that much further.
    bike.Physics().CacheData();
    const Engine::RayCommand ray = front.GroundRay();
    const Vector3 up = front.Object().Up(), forward = front.Object().Forward();
    const float radius = front.Radius;
    EXPECT_THAT(ray.Origin, IsNear(front.Object().Position() + up * radius - forward * (0.5f * radius), 1e-3f));
    EXPECT_THAT(ray.Direction, IsNear(-up, 1e-4f));
    // The numbers fit the rake: 0.5 is sin 30 degrees and 1.866 is 1 + cos 30 degrees. For a
    // radius of 0.3 the ray starts 0.15 back and reaches 0.56 plus the spring's lower limit.
    EXPECT_NEAR(ray.MaxDistance, radius * 1.866f + front.Spring().LowerLimit, 1e-3f);

    const Quad& quad = BuildQuad({10, 0, 0});
    for (const WheelPhysics* wheel : quad.Physics().Wheels()) {
        EXPECT_NE(wheel->VehicleSide, Side::Center);
        EXPECT_EQ(wheel->Object().LocalRotation(), Quaternion());
        EXPECT_EQ(wheel->CanHandBrake, !wheel->IsFront());
    }
}

/// A type that a newer server may send is a vehicle all the same, with nothing of a kind: a warning, no crash.
TEST_F(Ridden, AVehicleOfATypeTheClientDoesntKnowIsAPlainOne) {
    SceneObject& object = ObjectAt({});
    SceneObject::Create("Body", &object).Add<Engine::BoxCollider>(Vector3(1, 1, 2), Vector3());
    auto& model = object.Add<VehicleModelData>();
    const BaseVehicle* vehicle = VehicleManager::SetupObject(object, static_cast<VehicleType>(42), model);
    ASSERT_NE(vehicle, nullptr);
    // Comparing typeid demands exactly BaseVehicle, where a cast would also accept a class derived
    // from it.
    EXPECT_EQ(typeid(*vehicle), typeid(BaseVehicle));
    EXPECT_THAT(TakeProblems(), testing::ElementsAre(testing::HasSubstr("unknown type 42")));
}

TEST_F(Ridden, BothTwoWheelersLeanIntoTheirCirclesAndStandUpAgain) {
    std::vector<Bike*> bikes{&BuildBicycle(), &BuildMotorbike({40, 0, 0})};
    for (Bike* bike : bikes)
        bike->Physics().ThrottleInput = 0.6f;
    RunFor(4);
    // The second round follows straight on the first, so both must swing from one side through
    // upright to the other within the 6 seconds.
    for (const float steering : {0.6f, -0.6f}) {
        for (Bike* bike : bikes)
            bike->Physics().SteerInput = steering;
        RunFor(6);
        for (const Bike* bike : bikes) {
            // The sign makes a lean into the turn positive for either direction: a lean of -12
            // with a steering of -0.6 counts as 12.
            const float lean = bike->LeanAngle() * Math::Sign(steering);
            EXPECT_GT(bike->Physics().Speed(), 10) << bike->Object().Name();
            // No further than the most for its speed, and a good part of that.
            EXPECT_GT(lean, 3) << bike->Object().Name();
            EXPECT_LT(lean, Bike::MaxLeanAngle * 0.6f) << bike->Object().Name();
            EXPECT_GT(bike->Rigidbody().AngularVelocity().y * Math::Sign(steering), 0.1f) << bike->Object().Name();
        }
    }

    for (Bike* bike : bikes)
        bike->Physics().SteerInput = 0;
    RunFor(4);
    for (const Bike* bike : bikes)
        EXPECT_NEAR(bike->LeanAngle(), 0, 1.5f) << bike->Object().Name();
}

TEST_F(Ridden, AtAStandstillFullSteeringLeansItNoMoreThanFiveDegrees) {
    Motorbike& bike = BuildMotorbike();
    bike.Physics().SteerInput = 1;
    RunFor(4);
    EXPECT_NEAR(bike.Speed(), 0, 0.1f);
    EXPECT_NEAR(bike.LeanAngle(), 5, 1);
}

TEST_F(Ridden, AMotorbikeOverBeyondItsLeanFallsAndThenKeepsNoLeanForce) {
    Motorbike& bike = BuildMotorbike();
    bike.Physics().ThrottleInput = 0.6f;
    bike.Physics().SteerInput = 1;
    RunFor(5);
    // Without a lean force at this point, the checks for none after the fall would prove nothing.
    ASSERT_GT(Math::Length(bike.LeanForce()), 100);

    // Knocked over and stopped: it comes down on its side and is left there, not pushed on with what it leant by.
    bike.Physics().ThrottleInput = 0;
    Engine::Rigidbody& body = bike.Rigidbody();
    // The roll is applied on the right and so turns about the bike's own axis. Tipping lowers the
    // side of the frame below its foot: from upright, 80 degrees takes the box's lowest edge about
    // 0.21 down, which is why the body is raised next.
    body.SetRotation(body.Rotation() * Math::Euler(0, 0, -80));
    body.SetPosition(body.Position() + Math::Up * 0.25f);
    // With no speed left, only its weight and whatever the controller adds can move it.
    body.SetVelocity({});
    body.SetAngularVelocity({});
    RunFor(3);
    EXPECT_LT(bike.Object().Up().y, 0.2f);
    EXPECT_EQ(bike.LeanForce(), Vector3());
    const Vector3 lying = bike.Object().Position();
    RunFor(3);
    EXPECT_THAT(bike.Object().Position(), IsNear(lying, 0.05f));
    EXPECT_EQ(bike.LeanForce(), Vector3());
}

TEST_F(Ridden, TheQuadsHandlebarTurnsWithItsSteeringAndItClimbsAKerb) {
    Quad& quad = BuildQuad();
    const SceneObject& handlebars = *quad.Object().FindChild("Body")->FindChild("handlebars");
    AddBox({0, 0.075f, 8}, {20, 0.15f, 6});
    quad.Physics().SteerInput = 0.5f;
    RunFor(0.5f);
    // Measured from the quad's own forward about its own up axis, so the quad's heading does not
    // count as a turn of the bar.
    const float turned =
        Utils::SignedAngleAroundAxis(quad.Object().Forward(), handlebars.Forward(), quad.Object().Up());
    EXPECT_GT(quad.SteerAngle(), 5);
    EXPECT_NEAR(turned, quad.SteerAngle(), 0.5f);

    quad.Physics().SteerInput = 0;
    quad.Physics().ThrottleInput = 0.5f;
    // The limit of 1000 frames ends the drive if the quad gets stuck at the kerb; the height check
    // then fails instead of the test hanging.
    for (int frame = 0; frame < 1000 && quad.Object().Position().z < 8; ++frame)
        RunFrame();
    RunFor(0.5f);
    EXPECT_GT(quad.Object().Position().y, 0.12f);
    for (const WheelPhysics* wheel : quad.Physics().Wheels()) {
        EXPECT_TRUE(wheel->IsGrounded());
        EXPECT_NEAR(wheel->Hit().GroundPoint.y, 0.15f, 0.01f);
    }
    // This is the quaternion's y, the sine of half the turn, so 0.01 allows a little over 1
    // degree.
    EXPECT_NEAR(handlebars.LocalRotation().y, 0, 0.01f);
}

TEST_F(Ridden, ABadHandlingIsRefusedAndTheLastGoodOneKept) {
    using Handling = CommonVehicleHandling;
    for (Bike* vehicle : std::initializer_list<Bike*>{&BuildBicycle(), &BuildMotorbike({10, 0, 0})}) {
        const float spring = vehicle->Physics().Wheels()[0]->Spring().MaxForce;
        for (const auto field : {&Handling::Mass, &Handling::SuspensionForceLevel, &Handling::SuspensionDampingLevel,
                                 &Handling::TractionMultiplier, &Handling::MaxSpeedForward}) {
            for (const float value : {0.f, -1.f, NAN, INFINITY}) {
                if (field == &Handling::SuspensionDampingLevel && value == 0)
                    continue; // undamped springs are sound, and what a motorbike's handling may say
                // Sound but for the one field, so a refusal can only come from that field's value.
                Handling handling = RiderHandling(150);
                handling.*field = value;
                EXPECT_FALSE(vehicle->SetHandling(handling));
                EXPECT_THAT(TakeProblems(), testing::ElementsAre(testing::HasSubstr("Refused a handling")));
            }
        }
        EXPECT_EQ(vehicle->Handling().SuspensionDampingLevel, 0.1f);
        // The spring force is read from the wheel itself, to see that no refused handling got as
        // far as the physics.
        EXPECT_EQ(vehicle->Physics().Wheels()[0]->Spring().MaxForce, spring);
        Handling undamped = RiderHandling(150);
        undamped.SuspensionDampingLevel = 0;
        EXPECT_TRUE(vehicle->SetHandling(undamped));
    }
    Handling handling = RiderHandling(300);
    handling.Mass = NAN;
    EXPECT_FALSE(BuildQuad({20, 0, 0}).SetHandling(handling));
    EXPECT_THAT(TakeProblems(), testing::ElementsAre(testing::HasSubstr("mass")));
}

TEST_F(Ridden, TyresSquealByTheirCombinedSlipOnHardGroundAndNotInTheAir) {
    Quad& quad = BuildQuad();
    RunFor(1);
    const WheelSounds& sounds = *quad.Object().Get<WheelSounds>();
    EXPECT_EQ(sounds.SkidSource(), nullptr) << "standing";

    // Thrown sideways, fast enough that every tyre slides fully.
    for (int frame = 0; frame < 32; ++frame) {
        // Set anew each frame, because the tyres' friction would brake the slide before the slip
        // had built up.
        quad.Rigidbody().SetVelocity(quad.Object().Right() * 15.f);
        RunFrame();
    }
    for (const WheelPhysics* wheel : quad.Physics().Wheels())
        EXPECT_GE(wheel->CombinedTireSlip, 7);
    EXPECT_NEAR(sounds.SkidRatio(), 2, 0.05f) << "a half for each wheel";
    const Engine::AudioSource* squeal = sounds.SkidSource();
    ASSERT_NE(squeal, nullptr);
    // It plays once its clip has loaded, on a worker.
    RunUntil([&] {
        // The slide is kept up while the clip loads, or the squeal would end before it could be
        // heard playing.
        quad.Rigidbody().SetVelocity(quad.Object().Right() * 15.f);
        return squeal->IsPlaying();
    });
    EXPECT_FLOAT_EQ(squeal->Volume, 0.75f);
    EXPECT_FLOAT_EQ(squeal->Pitch, 0.8f);

    // From 30 up, a quarter of a second of falling covers only about 0.3, so the wheels are still
    // in the air when they are checked.
    quad.Rigidbody().SetPosition(quad.Object().Position() + Vector3(0, 30, 0));
    RunFor(0.25f);
    for (const WheelPhysics* wheel : quad.Physics().Wheels())
        ASSERT_FALSE(wheel->IsGrounded());
    EXPECT_LT(sounds.SkidRatio(), 0.01f);
    EXPECT_EQ(sounds.SkidSource(), nullptr);
}

TEST_F(Ridden, ABicyclesPedalsTurnWithItsSpeedAndStayWithinOneTurnRollingBack) {
    Bicycle& bicycle = BuildBicycle();
    RunFor(1);
    // Rolling back comes first: a time that just counted down would fall below 0, so it has to
    // wrap.
    for (const float speed : {-4.f, 4.f}) {
        SCOPED_TRACE(speed);
        bicycle.Rigidbody().SetVelocity(bicycle.Object().Forward() * speed);
        bicycle.Physics().ThrottleInput = 1;
        const float before = bicycle.GetPedalsAnimationTime();
        RunFor(0.25f);
        EXPECT_NE(bicycle.GetPedalsAnimationTime(), before);
        EXPECT_GE(bicycle.GetPedalsAnimationTime(), 0);
        EXPECT_LE(bicycle.GetPedalsAnimationTime(), 1);
    }
}

TEST_F(Ridden, ABicycleHopsOnReleaseWhenItStandsAndLetsGoOfTheButtonWhenItGoes) {
    Bicycle& bicycle = BuildBicycle();
    // No key is pressed here: the test raises the action's events itself, Performed for the button
    // going down and Canceled for its release.
    Engine::InputAction jump("Jump", Engine::InputAction::Type::Button, {"<Keyboard>/leftCtrl"});
    bicycle.ListenToJump(&jump);
    RunFor(2);
    jump.Performed.Raise();
    jump.Canceled.Raise();
    float rise = 0; // it was asleep, and wakes to it
    // Gravity starts to take the hop's speed away at once, so the highest value of ten frames is
    // kept.
    for (int frame = 0; frame < 10; ++frame, RunFrame())
        rise = std::max(rise, bicycle.Rigidbody().Velocity().y);
    EXPECT_NEAR(rise, 3, 0.05f);
    RunFor(0.1f);
    jump.Performed.Raise();
    RunFor(0.2f);
    jump.Canceled.Raise(); // in the air
    EXPECT_LT(bicycle.Rigidbody().Velocity().y, 2);

    // The action outlives the bicycle here, so a subscription left behind would call into a
    // destroyed object. The frame lets the destruction take place.
    bicycle.Object().Destroy();
    RunFrame();
    EXPECT_FALSE(jump.Performed.HasSubscribers() || jump.Canceled.HasSubscribers());
}

} // namespace
} // namespace Drovik::Vehicles
