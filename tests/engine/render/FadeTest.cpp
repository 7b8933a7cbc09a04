/*
 * Follows a half-second hold, a one-second fade and threefold growth on one square through
 * simulated time. Opacity is read from the renderer's own look and size from its object, so the
 * shared material can be shown to stay opaque throughout.
 */
#include "engine/render/Fade.h"

#include "tests/support/DrawingTest.h"

namespace Drovik::Engine {
namespace {

using Fades = DrawingTest;

TEST_F(Fades, AnEffectHoldsFadesItsOwnTintGrowsAndIsThenHidden) {
    const auto shared = Paint(White);
    shared->SetSurface(SurfaceKind::Transparent);
    constexpr float Side = 2;
    MeshRenderer& renderer = AddSquare({}, Side, shared);
    const auto& fade = renderer.Object().Add<Fade>(0.5f, 1.f, 3.f);

    const std::tuple<float, float, float> course[] = {
        // seconds in, opacity, growth so far (three times over the whole life of 1.5 s)
        {0.25f, 1, 1.333f},
        {1.f, 0.5f, 2.333f},
        {1.4f, 0.1f, 2.867f},
    };
    float now = 0;
    for (const auto& [at, opacity, scale] : course) {
        // The times are counted from the start, so each step runs the difference: 0.25 s, 0.75 s,
        // then 0.4 s.
        RunFor(at - now);
        now = at;
        EXPECT_NEAR(renderer.Look().Tint.a, opacity, 0.02f) << at;
        EXPECT_NEAR(renderer.Object().LocalScale().x, Side * scale, 0.03f) << at; // within a frame
        EXPECT_TRUE(renderer.IsEnabled());
    }
    EXPECT_EQ(renderer.MaterialAt(0), shared);
    EXPECT_EQ(shared->MainColor().a, 1);

    // 1.4 + 0.2 = 1.6 s is past the 1.5 s life.
    RunFor(0.2f);
    EXPECT_TRUE(fade.IsDone());
    EXPECT_FALSE(renderer.IsEnabled());
    EXPECT_NEAR(renderer.Object().LocalScale().x, Side * 3, 0.001f);
}

} // namespace
} // namespace Drovik::Engine
