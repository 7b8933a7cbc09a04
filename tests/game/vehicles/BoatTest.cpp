/*
 * Runs a two-engined boat on a still sea, checking that it floats, steers, thrusts and backs, who
 * may write its steering, what its engines do once the water is gone, and which handlings it turns
 * down. The fixture lays the water, and each test then builds the boat from a hull box and named
 * child parts and lets it start for one frame. The local helm is a provider object that takes
 * effect by existing; the boat is never given it directly.
 */
#include "game/vehicles/controllers/Boat.h"

#include "../physics/WaterFixture.h"
#include "game/players/Player.h"

namespace Drovik {
namespace {

using namespace Testing;
using namespace Velmont::Keelwater;
using Engine::SceneObject;

/// One that no server hears of.
struct QuietBoat final : Vehicles::Boat {
    // Keeps the test boat from sending its position while nobody drives it.
    void SendUnoccupiedSyncData() override {}
};

class BoatTest : public WaterScene {
protected:
    BoatTest() { m_Water = &AddWater({}, 1000); }

    /// A hull with the parts of the small two-engined model, afloat on a still sea.
    Vehicles::Boat& AddDinghy() {
        // It starts slightly above the surface and settles by itself, so tests that need it at
        // rest run for a while first.
        SceneObject& object = ObjectAt({0, 0.2f, 0});
        object.SetName("dinghy");
        object.SetLayer(LayerManager::Vehicle);
        object.Add<Engine::Rigidbody>();
        object.Add<Engine::BoxCollider>(Vector3(2, 1, 4.5f));
        // The boat looks its parts up by name in this tree. The propellers hang under the flaps
        // and so swing with them, and the right side is made first, which the first test relies on
        // when it expects engine 0 to be the right one.
        SceneObject& hull = SceneObject::Create("boat_hi", &SceneObject::Create("Frames", &object));
        for (const char* side : {"right", "left"}) {
            SceneObject& flap = SceneObject::Create(fmt::format("boat_rearflap_{}", side), &hull);
            SceneObject::Create(side == std::string_view("right") ? "moving_prop" : "moving_prop2", &flap);
            SceneObject::Create(side == std::string_view("right") ? "static_prop" : "static_prop2", &flap);
        }
        auto& boat = object.Add<QuietBoat>();
        boat.CollidersBounds = boat.Bounds = Bounds::FromCenter({}, {2, 1, 4.5f});
        boat.RouteWaterContacts();
        RunFrame();
        // Its start warns of the anchor that it adds and of the engine sound that this scene doesn't have.
        EXPECT_THAT(TakeProblems(), testing::Contains(testing::HasSubstr("missing 'Anchor'")));
        return boat;
    }

    // Belongs to the scene. Once a test destroys the water's object, this must not be used again.
    Tidewell::WaterObject* m_Water = nullptr;
};

TEST_F(BoatTest, ItFloatsAndSteersAndThrustsFromItsHelm) {
    Vehicles::Boat& boat = AddDinghy();
    ASSERT_EQ(boat.Engines.size(), 2u);
    EXPECT_EQ(boat.Engines[0].RudderTransform->Name(), "boat_rearflap_right");
    EXPECT_FALSE(boat.Object()
                     .FindChild("Frames")
                     ->FindChild("boat_hi")
                     ->FindChild("boat_rearflap_right")
                     ->FindChild("static_prop")
                     ->IsActiveSelf());
    // Ten seconds let the bobbing die down, so that a vertical speed near 0 means rest and not the
    // top of a swing.
    RunFor(10);
    const float resting = boat.Object().Position().y;
    EXPECT_LT(std::abs(resting), 1.5f) << "afloat";
    EXPECT_NEAR(boat.Rigidbody().Velocity().y, 0, 0.05f);
    EXPECT_EQ(boat.Engines[0].Water.Get(), m_Water);

    // Feeds the boat for as long as it lives, here to the end of the test.
    HelmInputProvider helm;
    helm.States.Throttle = 1;
    RunFor(8);
    EXPECT_GT(boat.LocalForwardVelocity(), 4);
    EXPECT_GT(boat.Engines[0].Thrust(), 0);
    EXPECT_NEAR(boat.Object().Forward().x, 0, 0.05f);

    helm.States.Steering = 1;
    RunFor(4);
    // The rudder's sign is opposite to the steering's: full right, 1, gives -10.
    EXPECT_FLOAT_EQ(boat.Rudders[0].Angle, -10) << "the flap swings to its limit";
    EXPECT_GT(boat.Object().Forward().x, 0.2f) << "and the boat turns right";

    helm.States.Throttle = -1;
    helm.States.Steering = 0;
    // Longer than the run ahead, because the boat must first lose its forward speed before it can
    // gather any backwards.
    RunFor(15);
    EXPECT_LT(boat.LocalForwardVelocity(), -0.5f) << "it backs, at 30 % of the push";
}

TEST_F(BoatTest, ARemoteDriversSteeringIsKeptAndTheLocalHelmIsOverwritten) {
    Vehicles::Boat& boat = AddDinghy();
    boat.Input.SetSteering(3);
    // Checked before a frame runs, as the next one replaces the value with what the local helm
    // asks for, which is nothing.
    EXPECT_EQ(boat.Input.States().Steering, 1) << "clamped";
    RunFrame();
    EXPECT_EQ(boat.Input.States().Steering, 0) << "nobody's helm asks for it";

    Players::Player& remote = ObjectAt({}).Add<Players::Player>();
    TakeProblems(); // it has no weapons here
    // With another player at the wheel, the local helm must leave the steering alone, so the value
    // outlasts the frame.
    boat.SetDriver(remote);
    boat.Input.SetSteering(-0.5f);
    RunFrame();
    EXPECT_EQ(boat.Input.States().Steering, -0.5f);
}

TEST_F(BoatTest, AnEngineForgetsWaterThatGoesAndThenRacesInTheAir) {
    Vehicles::Boat& boat = AddDinghy();
    RunFor(2);
    ASSERT_TRUE(boat.Engines[0].Water);
    // The engine still refers to this water and has to notice that it is gone.
    m_Water->Object().Destroy();
    RunFor(10);
    EXPECT_FALSE(boat.Engines[0].Water);
    EXPECT_FALSE(boat.Engines[0].Submerged());
    // Out of the water the propeller spins up to about 3000 but pushes nothing, so high
    // revolutions and no thrust belong together.
    EXPECT_NEAR(boat.Engines[0].RPM(), 3000, 100);
    EXPECT_EQ(boat.Engines[0].Thrust(), 0);
}

TEST_F(BoatTest, AHandlingOutOfBoundsIsRefused) {
    Vehicles::Boat& boat = AddDinghy();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Not a number, negative and far too heavy for the mass; not a number and far off the hull for
    // the centre.
    for (const CommonVehicleHandling& bad : {CommonVehicleHandling{.Mass = nan},
                                             {.Mass = -5},
                                             {.Mass = 1e9f},
                                             {.Mass = 1000, .CenterOfMass = {0, nan, 0}},
                                             {.Mass = 1000, .CenterOfMass = {0, 0, 1e6f}}}) {
        EXPECT_FALSE(boat.SetHandling(bad));
        EXPECT_THAT(TakeProblems(), testing::ElementsAre(testing::HasSubstr("is refused")));
    }
    // A sound handling is still accepted after the refusals, and its mass arrives at the component
    // that holds the hull's weight.
    EXPECT_TRUE(boat.SetHandling({.Mass = 1800, .CenterOfMass = {0.1f, 0, 0.3f}}));
    EXPECT_EQ(boat.Object().Get<HullMass>()->BaseMass, 1800);
}

} // namespace
} // namespace Drovik
