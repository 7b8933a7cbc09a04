/*
 * Checks the components that sit beside an airplane controller: fuel tank, lights, camera switch,
 * follow camera and instruments. Most tests put the component on the object of a parked
 * controller, write the controller's input by hand, run the scene for some frames or seconds and
 * read the component's state back. The parked controller leaves that input as the test wrote it,
 * so a press lasts until the test clears it. The follow camera needs only a target and a ground,
 * while the instruments are read on a complete airplane that has an engine, wings and wheels.
 */
#include "Aircraft.h"
#include "engine/audio/Audio.h"
#include "game/physics/AirplaneCameras.h"
#include "game/physics/AirplaneFuelTank.h"
#include "game/physics/AirplaneInformation.h"
#include "game/physics/AirplaneLights.h"
#include "tests/support/SceneTest.h"

namespace Drovik {
namespace {

using namespace Testing;
using namespace Kestova;
using LightState = AirplaneLightManager::LightState;

/// An airframe that doesn't fly, whose input the test sets by hand.
struct Parked final : AirplaneController {
    void SendUnoccupiedSyncData() override {}
    // Empty, so that the base class's own update doesn't run and the inputs that a test writes are
    // still there on the next frame.
    void Update() override {}
};

class AirplaneCompanionsTest : public SceneTest {
protected:
    /// What the companions find on their object.
    AirplaneController& Controller() {
        Engine::SceneObject& object = ObjectAt({0, 50, 0});
        // Without gravity the body doesn't fall away during the long runs, of which the longest
        // lasts 40 seconds.
        object.Add<Engine::Rigidbody>().SetUseGravity(false);
        return object.Add<Parked>();
    }
};

TEST_F(AirplaneCompanionsTest, TheTankBurnsByThePowerLeverAndHoldsBetweenEmptyAndFull) {
    // Left is what remains of a tank that starts with 26. At half lever, 3600 an hour burns 0.5 a
    // second, so 2 seconds leave 25. At full lever, 40 seconds would burn 40, more than there is,
    // and the level has to stop at 0.
    struct Case {
        float BurnRate, Lever, Seconds, Left;
    };
    // A burn rate of 3600 an hour is one a second at full throttle.
    for (const Case& c : {Case{3600, 0.5f, 2, 25}, {3600, 0, 2, 26}, {0, 1, 2, 26}, {3600, 1, 40, 0}}) {
        AirplaneController& controller = Controller();
        controller.input.stickyThrottle = c.Lever;
        auto& tank = controller.Object().Add<AirplaneFuelTank>();
        tank.fuelBurnRate = c.BurnRate;
        RunFor(c.Seconds);
        EXPECT_NEAR(tank.CurrentFuel(), c.Left, 0.05f) << c.BurnRate << " an hour at " << c.Lever;
        EXPECT_NEAR(tank.NormalizedFuel(), c.Left / 26, 0.01f);
        // Each case builds its own controller at the same spot, so the old one goes first.
        controller.Object().Destroy();
    }

    // This tank has no controller beside it, and no frame runs from here on, so AddFuel alone
    // moves the level. Both ends are overshot on purpose: -100 stops at 0 and +100 stops at the
    // capacity of 26.
    AirplaneFuelTank& tank = ObjectAt({}).Add<AirplaneFuelTank>();
    tank.AddFuel(-100);
    EXPECT_EQ(tank.CurrentFuel(), 0);
    tank.AddFuel(100);
    EXPECT_EQ(tank.CurrentFuel(), 26);
    // With no capacity, the fuel is held at 0 as well, and the fraction would come to 0 / 0.
    tank.fuelCapacity = 0;
    tank.AddFuel(5);
    EXPECT_EQ(tank.NormalizedFuel(), 0) << "a tank of no size is empty, not a division by zero";
}

TEST_F(AirplaneCompanionsTest, ALightPulsesAlongItsCurveAndTheSwitchTurnsThemAllOnAndOff) {
    AirplaneController& controller = Controller();
    // Each light hangs on a child of the controller's object, with the engine's light added before
    // the component that drives it.
    const auto light = [&](float min, float max, float pulseTime) -> AirplaneLightController& {
        Engine::SceneObject& object = Engine::SceneObject::Create("light", &controller.Object());
        object.Add<Engine::Light>(Engine::LightKind::Point);
        auto& added = object.Add<AirplaneLightController>();
        added.minIntensity = min;
        added.maxIntensity = max;
        added.pulseTime = pulseTime;
        return added;
    };
    AirplaneLightController& beacon = light(0.5f, 2, 1);
    beacon.enablePulse = true;
    beacon.pulseCurve = Curve::Linear({{0, 0}, {1, 1}});
    // Its limits are the wrong way round and its pulse has no length; the first frame has to
    // correct both. It doesn't pulse, so it then shines at its maximum of 2.
    AirplaneLightController& odd = light(3, 2, 0);
    RunFrame();
    EXPECT_EQ(odd.minIntensity, 2) << "lowered to its brightest";
    EXPECT_EQ(odd.pulseTime, 0.1f) << "a pulse of no length would have no shape";
    EXPECT_EQ(odd.attachedLight->Intensity, 2);

    // The curve is linear, so halfway through the pulse gives 0.5 + (2 - 0.5) * 0.5 = 1.25. A time
    // past the end, such as 3 seconds into a pulse of 1, holds the last value.
    for (const auto& [elapsed, intensity] : {std::pair{0.f, 0.5f}, {0.5f, 1.25f}, {1.f, 2.f}, {3.f, 2.f}})
        EXPECT_FLOAT_EQ(beacon.PulseIntensity(elapsed), intensity) << elapsed;
    RunFor(0.5f);
    EXPECT_NEAR(beacon.attachedLight->Intensity, 1.25f, 0.1f);
    // About 1.1 seconds have now passed, which is a tenth of the way into the second pulse:
    // roughly 0.5 + 1.5 * 0.1 = 0.65. Had the pulse not begun again, the light would still stand
    // near 2.
    RunFor(0.6f);
    EXPECT_LT(beacon.attachedLight->Intensity, 0.8f) << "the next pulse began";

    auto& manager = controller.Object().Add<AirplaneLightManager>();
    manager.lights = {beacon.attachedLight, odd.attachedLight};
    RunFrame();
    EXPECT_FALSE(beacon.attachedLight->IsEnabled()) << "off to begin with";
    // Nothing but the test clears this flag. It is up for one frame, and the frame after it shows
    // that the state holds once the flag is down.
    controller.input.lightToggle = true;
    RunFrame();
    EXPECT_EQ(manager.State(), LightState::ON);
    EXPECT_TRUE(beacon.attachedLight->IsEnabled() && odd.attachedLight->IsEnabled());
    controller.input.lightToggle = false; // as the next frame's input has it
    RunFrame();
    EXPECT_EQ(manager.State(), LightState::ON) << "once a press";
}

TEST_F(AirplaneCompanionsTest, TheCameraSwitchGoesRoundTheCamerasWithTheirEars) {
    // Each camera shares its object with an audio listener, because the manager has to switch the
    // two together.
    const auto cameras = [](int count) {
        std::vector<Engine::Ref<Engine::Camera>> made;
        for (int i = 0; i < count; ++i) {
            Engine::SceneObject& eye = ObjectAt({});
            eye.Add<Engine::AudioListener>();
            made.emplace_back(eye.Add<Engine::Camera>());
        }
        return made;
    };
    // Gives the indices of the cameras that are on, and checks along the way that each listener is
    // on exactly when its camera is.
    const auto enabled = [](const AirplaneCameraManager& manager) {
        std::vector<int> on;
        for (size_t i = 0; i < manager.cameras.size(); ++i) {
            const Engine::Camera& camera = *manager.cameras[i];
            EXPECT_EQ(camera.IsEnabled(), camera.Object().Get<Engine::AudioListener>()->IsEnabled());
            if (camera.IsEnabled())
                on.push_back(static_cast<int>(i));
        }
        return on;
    };
    AirplaneController& controller = Controller();
    auto& manager = controller.Object().Add<AirplaneCameraManager>();
    manager.cameras = cameras(3);
    RunFrame();
    EXPECT_THAT(enabled(manager), testing::ElementsAre(0));
    // The flag stays up through the loop, so each frame counts as another switch: 0 to 1, 1 to 2,
    // and from the last back to 0.
    controller.input.cameraSwitch = true;
    for (const int next : {1, 2, 0}) {
        RunFrame();
        EXPECT_THAT(enabled(manager), testing::ElementsAre(next));
    }

    manager.cameras = cameras(1);
    // With a single camera the next one is the same one. It is turned off by hand first, so that
    // the switch has something to show.
    manager.cameras[0]->SetEnabled(false);
    manager.SwitchCamera();
    EXPECT_THAT(enabled(manager), testing::ElementsAre(0)) << "the one camera, enabled again";
    // An empty list has no next camera and no camera 5; both calls have to return with the index
    // still at 0.
    manager.cameras.clear();
    manager.SwitchCamera();
    manager.EnableCamera(5);
    EXPECT_EQ(manager.CameraIndex(), 0);
}

/// It comes down towards 3 m above the ground, finds it nearer than 4, and is lifted by as much: it settles where the
/// lift and the shortfall match, 3.5 m up, and stays.
TEST_F(AirplaneCompanionsTest, TheFollowCameraStaysBehindAndAboveAndRisesOffTheGround) {
    // The box is 2 m thick and centred at -1, so its top, the ground, lies at height 0.
    AddBox({0, -1, 0}, {200, 2, 200});
    Engine::SceneObject& target = ObjectAt({0, 1, 0});
    Engine::SceneObject& eye = ObjectAt({0, 1, -20});
    auto& camera = eye.Add<AirplaneCameraController>();
    camera.target = target;
    camera.minHeightFromGround = 4;
    RunFor(5);
    EXPECT_NEAR(camera.height, 2.5f, 0.05f);
    EXPECT_THAT(eye.Position(), IsNear(Vector3(0, 3.5f, -5), 0.05f));
    // A dot product above 0.999 means that the camera looks within about 2.6 degrees of the
    // target.
    EXPECT_GT(Math::Dot(eye.Forward(), Math::Normalize(target.Position() - eye.Position())), 0.999f);
}

TEST_F(AirplaneCompanionsTest, TheInstrumentsReadTheHeightsOverTheGroundNotTheWingAndTheEnginesMean) {
    AddBox({0, -1, 0}, {60, 2, 60});
    Vehicles::Airplane& airplane = AddAirplane({});
    auto& information = airplane.Object().Add<AirplaneInformation>();
    RunUntil([&] { return airplane.IsFlying(); });
    // Takes away what the start has logged, such as the sounds that this scene lacks.
    TakeProblems();
    airplane.Rigidbody().SetPosition({0, 30, 0});
    airplane.Rigidbody().SetUseGravity(false);
    airplane.SetEngineState(true);
    airplane.input.stickyThrottle = 0.5f;
    RunFor(1);
    // Read after the run, since the engine may have moved the airplane. The ground's top is at 0,
    // so both heights must give this same figure; a ray stopped by the airplane's own wing would
    // make the second far too small.
    const float height = airplane.Object().Position().y;
    EXPECT_NEAR(information.MSL(), height * AirplaneInformation::metersToFeet, 0.5f);
    EXPECT_NEAR(information.AGL(), height * AirplaneInformation::metersToFeet, 0.5f);
    // With one engine, the mean is that engine's own speed.
    EXPECT_EQ(information.RPM(), airplane.engines[0]->RPM());
    EXPECT_GT(information.RPM(), 0);
    EXPECT_FLOAT_EQ(information.Knots(), airplane.Aero()->Knots());
}

} // namespace
} // namespace Drovik
