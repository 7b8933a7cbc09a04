/*
 * Emits particles with known motion, size and life, runs the clock and compares the picture with
 * values worked out by hand. Smoke() supplies settings without drag, rise or fade-in, so that a
 * test brings in just the effect it is about. Pool limits, rejected emissions and a missing
 * material are checked too.
 */
#include "engine/render/Particles.h"

#include "tests/support/DrawingTest.h"

namespace Drovik::Engine {
namespace {

class ParticlesDrawing : public DrawingTest {
protected:
    std::shared_ptr<ParticleSettings> Smoke(int limit = 16) {
        auto settings = std::make_shared<ParticleSettings>();
        settings->Name = "Smoke";
        settings->Material = Paint(White, SurfaceKind::Transparent);
        settings->MaxParticles = limit;
        // Size runs from 1 to 3 times the emitted one over a particle's life.
        settings->Growth = 3;
        settings->Drag = 0;
        settings->Rise = 0;
        settings->FadeIn = 0;
        return settings;
    }

    ParticleSystem& System(std::shared_ptr<ParticleSettings> settings) {
        return SceneObject::Create("Particles").Add<ParticleSystem>(std::move(settings));
    }
};

TEST_F(ParticlesDrawing, BillboardsMoveGrowFadeAndAreOneDraw) {
    ParticleSystem& system = System(Smoke());
    system.Emit({.Position = {-5, 0, 0}, .Velocity = {2, 0, 0}, .Size = 1, .Lifetime = 2});
    system.Emit({.Position = {5, 0, 2}, .Size = 1, .Lifetime = 4, .StartColor = Red});
    system.Emit({.Position = {5, 0, -3}, .Size = 1, .Lifetime = 4, .StartColor = Blue});

    // After 1 s of 2, the white one is 1 + (3 - 1) × 0.5 = 2 m wide, so its edge is 1 m from its
    // centre: 0.8 is inside and 1.2 outside. The others are a quarter through their 4 s and keep
    // 0.75 of their opacity.
    RunFor(1);
    EXPECT_EQ(BatchesAFrame([&] { Draw(); }), 1u);
    // Halfway through its life: 2 m east of its start, twice as big, half as opaque.
    EXPECT_THAT(At({-3, 0, 0.8f}), Shows(Color(0.5f, 0.5f, 0.5f, 1)));
    EXPECT_THAT(At({-3, 0, 1.2f}), Shows(Black));
    EXPECT_THAT(At({-5, 0, 0}), Shows(Black));
    EXPECT_THAT(At({5, 0, 2}), Shows(Color(0.75f, 0, 0, 1)));
    EXPECT_THAT(At({5, 0, -3}), Shows(Color(0, 0, 0.75f, 1)));

    // 2.1 s in all, past the first particle's life but not the other two's.
    RunFor(1.1f);
    EXPECT_EQ(system.AliveCount(), 2);
    Draw();
    EXPECT_THAT(At({-1, 0, 0}), Shows(Black)) << "gone at the end of its life";
}

TEST_F(ParticlesDrawing, AFullPoolReplacesItsOldestAndBadEmissionsAreLeftOut) {
    ParticleSystem& system = System(Smoke(2));
    // The third emission finds both places taken and pushes out the one at -4.
    for (const float x : {-4.f, 0.f, 4.f})
        system.Emit({.Position = {x, 0, 0}, .Lifetime = 10});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A position that isn't finite and a size of 0 each log one problem and take no place in the
    // pool.
    system.Emit({.Position = {nan, 0, 0}});
    system.Emit({.Position = {0, 0, 3}, .Size = 0});
    EXPECT_EQ(system.AliveCount(), 2);
    EXPECT_EQ(TakeProblems().size(), 2u);
    Draw();
    EXPECT_THAT(At({-4, 0, 0}), Shows(Black));
    EXPECT_NE(At({0, 0, 0}), Black);
    EXPECT_NE(At({4, 0, 0}), Black);

    auto none = Smoke();
    none->Material = nullptr;
    EXPECT_THROW(ParticleSystem{none}, Error);
}

TEST_F(ParticlesDrawing, RiseAndDragMoveTheParticles) {
    auto settings = Smoke();
    settings->Rise = 2;
    settings->Drag = 0.5f;
    ParticleSystem& system = System(settings);
    system.Emit({.Position = {}, .Velocity = {4, 0, 0}, .Lifetime = 10});
    RunFor(1);
    const Vector3 position = system.Object().Children()[0]->Position();
    EXPECT_GT(position.y, 0.5f);
    // Without drag it would be 4 m along after this second.
    EXPECT_LT(position.x, 3.5f) << "slowed by drag";
    EXPECT_GT(position.x, 2);
}

} // namespace
} // namespace Drovik::Engine
