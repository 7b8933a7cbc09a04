/*
 * Runs floating bodies and a drowning vehicle through simulated time and checks where they end up,
 * and queries the water-height provider directly. Water is a trigger box below a surface: bodies
 * that enter it make it active in the provider, and a vehicle's buoyancy is switched on by that
 * contact. Tests either call OnWaterEnter themselves or let the physics report it, and then run
 * frames before they look.
 */
#include "WaterFixture.h"
#include "game/vehicles/controllers/Automobile.h"

namespace Drovik {
namespace {

using namespace Testing;
using Mode = Buoyancy::BuoyancyMode;

/// A land vehicle without a model or a server: a box of a tonne with an engine that runs.
struct Hulk final : Vehicles::BaseVehicle, Vehicles::IEngine {
    bool EngineState() const override { return m_On; }
    void SetEngineState(bool on) override { m_On = on; }
    // Does nothing, so the vehicle can enter the water without a connection.
    void SendUnoccupiedSyncData() override {}
    bool m_On = true;
};

class BuoyancyTest : public WaterScene {
protected:
    Hulk& AddHulk(const Vector3& place) {
        const Vector3 size{2, 1.5f, 4.5f};
        Engine::SceneObject& object = ObjectAt(place);
        object.SetLayer(LayerManager::Vehicle);
        object.Add<Engine::Rigidbody>().SetMass(1000);
        object.Add<Engine::BoxCollider>(size);
        Hulk& hulk = object.Add<Hulk>();
        // The bounds are filled in by hand, as there is no model to measure, and before the
        // buoyancy is set up.
        hulk.Bounds = hulk.CollidersBounds = Bounds::FromCenter({}, size);
        hulk.SetupVehicleBuoyancy();
        hulk.RouteWaterContacts();
        return hulk;
    }
};

TEST_F(BuoyancyTest, AFloatSettlesWhereItsPushMatchesItsWeightAndRidesTheWaves) {
    for (const float waves : {0.f, 2.f}) {
        // The first sea is left in place, so the second goes 200 m along x: they span -30..30 and
        // 170..230 and do not overlap.
        Tidewell::WaterObject& water = AddWater({waves * 100, 0, 0}, 60, waves);
        Engine::Rigidbody& crate = AddCrate(water.Object().Position() + Vector3(0, 2, 0));
        auto& buoyancy = crate.Object().Add<Buoyancy>();
        buoyancy.OnWaterEnter(*water.Object().Get<Engine::Collider>());
        RunFor(20);

        // Displacement × depth = g: 25 m/s² a metre gives 0.39 m under the surface.
        float lowest = Math::Infinity, highest = -Math::Infinity;
        for (int frame = 0; frame < 200; ++frame) {
            RunFrame();
            const float surface = Tidewell::Buoyancy::SampleWaves(crate.Position(), water, 0.1f).Height;
            // On a still sea the depth must match within a centimetre; on waves the crate lags
            // behind the surface, hence the wider margin.
            EXPECT_NEAR(crate.Position().y, surface - 9.81f / 25, waves > 0 ? 0.25f : 0.01f);
            lowest = std::min(lowest, crate.Position().y);
            highest = std::max(highest, crate.Position().y);
        }
        // Keeps the wave case honest: the crate must really travel up and down, and on the still
        // sea it must not.
        EXPECT_EQ(highest - lowest > 0.2f, waves > 0) << "with waves " << waves;
        crate.Object().Destroy();
    }
}

TEST_F(BuoyancyTest, ACarInDeepWaterFloatsAMomentThenSinksWithItsEngineDrownedAndStaysInTheWorld) {
    Tidewell::WaterObject& water = AddWater({0, 0, 0}, 400);
    Hulk& car = AddHulk({0, 1, 0});
    Buoyancy& buoyancy = *car.Buoyancy();
    // The setup leaves buoyancy off; touching the water turns it on.
    EXPECT_FALSE(buoyancy.IsEnabled());
    RunFor(2);
    EXPECT_TRUE(buoyancy.IsEnabled());
    EXPECT_GT(car.Object().Position().y, -1.5f) << "it floats at first";
    EXPECT_FALSE(car.EngineState());
    // In the water the turning speed is capped at 0.5, against 7 on land, which is checked below.
    EXPECT_FLOAT_EQ(car.Rigidbody().MaxAngularVelocity(), 0.5f);

    RunFor(40);
    EXPECT_LT(car.Object().Position().y, -15);
    RunFor(120);
    // The sea's trigger reaches 100 m down.
    EXPECT_NEAR(car.Object().Position().y, -Buoyancy::DeepestDrift, 1) << "held above the deep";

    // Put ashore in mid-drowning, it handles as on land again.
    car.Rigidbody().SetPosition({1000, 1, 0});
    // A moment of simulation lets the physics notice that the car has left the trigger.
    RunFor(0.1f);
    EXPECT_FALSE(buoyancy.IsEnabled());
    EXPECT_FLOAT_EQ(car.Rigidbody().MaxAngularVelocity(), 7);
    // At 12 a single point balances 9.81 / 12, about 0.82 m, under the surface, within the metre
    // over which the push grows.
    EXPECT_FLOAT_EQ(buoyancy.Displacement, 12);
    EXPECT_TRUE(Provider->ActiveWaterObjects.empty());
    (void)water;
}

TEST_F(BuoyancyTest, TheEngineDrownsWhenTheWaterReachesItInTheWorldNotInItsOwnSpace) {
    AddWater({0, 50, 0}, 400);
    Hulk& car = AddHulk({0, 60, 0});
    Buoyancy& buoyancy = *car.Buoyancy();
    // The engine sits half-way up, at 60 m in the world: 10 m above the sea's origin.
    for (const auto& [water, submerged] : {std::pair(59.9f, false), {60.f, true}, {50.f, false}})
        EXPECT_EQ(buoyancy.EngineIsSubmerged(water), submerged) << water;
}

TEST_F(BuoyancyTest, TheWaterHeightProviderAnswersOnlyForWaterThatHoldsThePoint) {
    Tidewell::WaterObject& water = AddWater({0, 3, 0}, 20);
    Engine::Rigidbody& crate = AddCrate({0, 1, 0});
    // The crate has no buoyancy of its own here; a body inside the trigger is enough to make the
    // water active.
    RunFor(0.1f);
    ASSERT_EQ(Provider->ActiveWaterObjects.size(), 1u);

    // Seven stale answers for two points: the call must resize the list and overwrite what it
    // held.
    std::vector<std::optional<float>> heights(7, 99.f);
    const std::vector<Vector3> points{{0, 0, 0}, {500, 0, 0}};
    Provider->GetWaterHeights(points, heights);
    ASSERT_EQ(heights.size(), 2u);
    EXPECT_EQ(heights[0], 3.f);
    EXPECT_EQ(heights[1], std::nullopt);
    EXPECT_EQ(Provider->GetWaterHeightSingle({1, 0, 1}), 3.f);
    EXPECT_EQ(Provider->GetWaterHeightSingle({500, 0, 0}), std::nullopt) << "not the last answer";
    EXPECT_TRUE(Provider->PointInWater({0, 2.9f, 0}));
    EXPECT_FALSE(Provider->PointInWater({0, 3.1f, 0}));

    crate.SetPosition({0, 100, 0});
    RunFor(0.1f);
    EXPECT_TRUE(Provider->ActiveWaterObjects.empty());
    // The crate goes back in first, so that the list is not empty already when the water is
    // disabled. Disabling takes effect at once, with no frame in between.
    crate.SetPosition({0, 1, 0});
    RunFor(0.1f);
    water.SetEnabled(false);
    EXPECT_TRUE(Provider->ActiveWaterObjects.empty());
}

TEST_F(BuoyancyTest, SpreadForcePointsAndAPointAtTheWaterLine) {
    Tidewell::WaterObject& water = AddWater({}, 60);
    Engine::Rigidbody& crate = AddCrate({0, 0.5f, 0});
    // Kinematic, so it stays where the test puts it instead of falling or floating.
    crate.SetKinematic(true);
    auto& buoyancy = crate.Object().Add<Buoyancy>();
    buoyancy.OnWaterEnter(*water.Object().Get<Engine::Collider>());
    // Entered twice on purpose: if the water were kept twice, one would remain after it is
    // destroyed below.
    buoyancy.OnWaterEnter(*water.Object().Get<Engine::Collider>());

    EXPECT_EQ(buoyancy.CalculateDisplacement({0, 0, 0}, 0), 0) << "at the line";
    // The push is 25 times the depth, which counts for at most 1 m: 0.5 m gives 12.5, and 3 m
    // gives 25.
    EXPECT_EQ(buoyancy.CalculateDisplacement({0, -0.5f, 0}, 0), 12.5f);
    EXPECT_EQ(buoyancy.CalculateDisplacement({0, -3, 0}, 0), 25) << "a metre or deeper";
    RunFor(0.1f);
    EXPECT_FALSE(buoyancy.HasBreachedSurface());
    crate.SetPosition({0, -0.5f, 0});
    RunFor(0.1f);
    EXPECT_TRUE(buoyancy.HasBreachedSurface());

    water.Object().Destroy();
    RunFrame();
    EXPECT_FALSE(buoyancy.IsInWater()) << "it forgets water that goes, and entered once";
}

} // namespace
} // namespace Drovik
