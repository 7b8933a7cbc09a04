/*
 * Checks that buoyancy computed in batches gives the same results as computing it point by point,
 * and that the thread count does not change them. Heights from a captured WaveField are compared
 * exactly with single samples. Other tests look at which of two overlapping waters answers and at
 * a tilted raft levelling out. The last one runs a whole scene of floats twice, on one and on
 * eight threads, and compares the final states.
 */
#include "WaterFixture.h"
#include "engine/async/Jobs.h"

namespace Drovik {
namespace {

using namespace Testing;

/// A kinematic crate that samples the water at its centre, having entered the waters in the order given.
Buoyancy& AddProbe(const Vector3& place, std::initializer_list<Tidewell::WaterObject*> waters) {
    Engine::Rigidbody& crate = AddCrate(place);
    // Kinematic, so the probe stays at its place and HasBreachedSurface tells whether that point
    // is under the water that answered.
    crate.SetKinematic(true);
    auto& buoyancy = crate.Object().Add<Buoyancy>();
    for (Tidewell::WaterObject* water : waters)
        buoyancy.OnWaterEnter(*water->Object().Get<Engine::Collider>());
    return buoyancy;
}

using FloatingBatchTest = WaterScene;

TEST_F(FloatingBatchTest, BatchedHeightsAreTheSamplesHeightsBitForBit) {
    Tidewell::WaterObject& water = AddWater({30, 1, -20}, 200, 1.5f);
    // Holds the waves' clock still, so that both ways of computing see the same moment.
    Tidewell::Buoyancy::SetCustomTime(37.25f);
    std::vector<Vector3> points;
    // A grid of 15 by 10: x runs from -60 to 123.4 and z from -95 to 60.7, within the sea's
    // -70..130 and -120..80.
    for (int i = 0; i < 150; ++i) // more than one run of the batch
        points.emplace_back(static_cast<float>(i % 15) * 13.1f - 60, 0, static_cast<float>(i / 15) * 17.3f - 95);

    for (const float count : {2.f, 7.f}) {
        // Set before the capture, so that the field and the single samples use the same count.
        water.Object().Get<Engine::MeshRenderer>()->MaterialAt(0)->SetFloat("_WaveCount", count);
        const Tidewell::Buoyancy::WaveField field = Tidewell::Buoyancy::CaptureWaves(water, true);
        std::vector<float> heights(points.size());
        field.HeightsAt(points, heights);
        for (size_t i = 0; i < points.size(); ++i) {
            const float sampled = Tidewell::Buoyancy::SampleWaves(points[i], water, 0.1f).Height;
            ASSERT_EQ(heights[i], sampled) << i << " with " << count << " rounds";
            ASSERT_EQ(field.HeightAt(points[i]), sampled);
        }
        // On a flat sea the comparisons above would hold whatever the waves did.
        EXPECT_NE(heights[0], heights[1]) << "the sea is rough";
    }
}

TEST_F(FloatingBatchTest, OfOverlappingWatersTheLastEnteredAnswers) {
    Tidewell::WaterObject& low = AddWater({}, 60);
    Tidewell::WaterObject& high = AddWater({0, 2, 0}, 20);
    // Each samples at 1 m: under the high water, above the low one.
    const Buoyancy& lowThenHigh = AddProbe({-5, 1, 0}, {&low, &high});
    const Buoyancy& highThenLow = AddProbe({5, 1, 0}, {&high, &low});
    // The high water spans -10..10, so at x = 20 the low one answers even though the high one was
    // entered last.
    const Buoyancy& beyondHigh = AddProbe({20, 1, 0}, {&low, &high});
    RunFor(0.1f);
    EXPECT_TRUE(lowThenHigh.HasBreachedSurface());
    EXPECT_FALSE(highThenLow.HasBreachedSurface());
    EXPECT_FALSE(beyondHigh.HasBreachedSurface()) << "only the low water holds it";
}

TEST_F(FloatingBatchTest, AFloatLaidOnItsSideRightsItselfAndLevelsOut) {
    Tidewell::WaterObject& water = AddWater({}, 60);
    Engine::Rigidbody& raft = AddCrate({0, 0, 0}, {2, 0.5f, 3});
    raft.Object().SetRotation(Math::Euler(10, 0, 35));
    raft.SetAngularDrag(1);
    auto& buoyancy = raft.Object().Add<Buoyancy>();
    // The four corners of the raft seen from above, at half its height.
    buoyancy.SamplePoints = {{-1, 0, 1.5f}, {1, 0, 1.5f}, {-1, 0, -1.5f}, {1, 0, -1.5f}};
    buoyancy.Divisions = 3;
    buoyancy.OnWaterEnter(*water.Object().Get<Engine::Collider>());
    RunFor(15);
    // The corners are pushed where they are deep, so the turn rights it rather than rolling it over.
    EXPECT_GT(raft.Object().Up().y, 0.999f);
    // The same 0.39 m as for a single sample point: adding points and divisions shares the push
    // out and does not increase it.
    EXPECT_NEAR(raft.Position().y, -9.81f / 25, 0.01f);
}

/// Crates of every kind of floating on a rough sea, and where they all are after a while.
std::vector<Vector3> FloatOn(unsigned threads) {
    Engine::Jobs::SetParallelism(threads);
    ManualScene scene;
    // Both runs need the same fixed step, or they would not be comparable.
    Engine::Time::SetFixedDeltaTime(0.02f);
    AddWaterSettings();
    Tidewell::WaterObject& sea = AddWater({}, 300, 2);
    std::vector<Engine::Rigidbody*> crates;
    // Ten columns 6 m apart and nine rows; a crate's diagonal is about 3.6 m, so none touch at the
    // start. Tilt, speed, divisions and sinking vary with i alone, which makes the two runs start
    // alike.
    for (int i = 0; i < 90; ++i) { // enough for several batches
        Engine::Rigidbody& crate =
            AddCrate(Vector3(i % 10 * 6 - 27, 0.5f + 0.1f * static_cast<float>(i % 7), i / 10 * 6 - 27), {2, 1, 3});
        crate.Object().SetRotation(Math::Euler(static_cast<float>(i % 5) * 9, static_cast<float>(i) * 17, 0));
        crate.SetVelocity({0, -static_cast<float>(i % 3), static_cast<float>(i % 4)});
        auto& buoyancy = crate.Object().Add<Buoyancy>();
        buoyancy.SamplePoints = {
            {-0.8f, -0.4f, 1.2f}, {0.8f, -0.4f, 1.2f}, {-0.8f, -0.4f, -1.2f}, {0.8f, -0.4f, -1.2f}};
        buoyancy.Divisions = 1 + i % 4;
        buoyancy.IsSinking = i % 2 == 0;
        buoyancy.Displacement = 15;
        buoyancy.OnWaterEnter(*sea.Object().Get<Engine::Collider>());
        crates.push_back(&crate);
    }
    scene.RunFor(3);

    std::vector<Vector3> ends;
    // Three vectors a crate, so crate k's position is at index 3 * k.
    for (const Engine::Rigidbody* crate : crates)
        ends.insert(ends.end(), {crate->Position(), crate->Velocity(), crate->AngularVelocity()});
    // Set again so that later tests do not keep this run's thread count.
    Engine::Jobs::SetParallelism(0);
    return ends;
}

TEST(FloatingThreads, ManyFloatsEndBitIdenticalOnOneAndEightThreads) {
    const std::vector<Vector3> alone = FloatOn(1);
    // Compared exactly, with no tolerance: a sum taken in another order would already differ in
    // its last bits.
    EXPECT_EQ(alone, FloatOn(8));
    // Crate 1 has an odd index and so is not sinking. This rules out two runs that agree only
    // because everything fell.
    EXPECT_GT(alone[1 * 3].y, -5) << "they float";
}

} // namespace
} // namespace Drovik
