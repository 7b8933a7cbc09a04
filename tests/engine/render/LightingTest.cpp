/*
 * Lights a large white floor and reads points of it back to check shadows, light ranges,
 * reflections, fog and tone mapping. Ambient light is black, so whatever a test sees on the floor
 * comes from the lights or fog that it sets up itself. The sun's fixed angle turns the expected
 * shadow places into plain sums. Several tests change a setting between draws, to show that the
 * next picture follows it.
 */
#include "tests/support/DrawingTest.h"

namespace Drovik::Engine {
namespace {

class Lighting : public DrawingTest {
protected:
    Lighting() {
        Environment::Current().Ambient = Black;
        AddSquare({}, 400, Paint(White));
    }

    /// 45° high in the west, so that a shadow lies as far east of a thing as that is high.
    static Light& AddSun() {
        auto& sun = SceneObject::Create("Sun").Add<Light>(LightKind::Directional);
        sun.Object().SetRotation(Math::Euler(45, 90, 0));
        // At 45° the floor receives the intensity times cos 45°, so √2 gives exactly 1 and an
        // unshadowed white floor reads as white.
        sun.Intensity = std::sqrt(2.f);
        sun.ShadowStrength = 1;
        return sun;
    }
};

TEST_F(Lighting, AShadowFallsAwayFromTheSunInEveryCascade) {
    AddSun();
    // 5 m up, so its shadow lands 5 m further east, centred on the origin and reaching 2 m each
    // way: (1, 0, 1) is inside, while 3 m east or north is outside.
    AddSquare({-5, 5, 0}, 4, Paint(White));
    for (const int cascades : {1, 2, 4}) {
        Quality::Current().ShadowCascades = cascades;
        for (const float height : {6.f, 15.f, 35.f, 60.f}) {
            SCOPED_TRACE(fmt::format("{} cascades, from {} m", cascades, height));
            TheCamera.Object().SetPosition({0, height, 0});
            Draw();
            EXPECT_THAT(At({1, 0, 1}), Shows(Black));
            EXPECT_THAT(At({3, 0, 0}), Shows(White));
            EXPECT_THAT(At({0, 0, 3}), Shows(White));
        }
    }
    // The origin lies in the shadow until now, so white here means that no shadow is drawn at
    // distance 0.
    Quality::Current().ShadowDistance = 0;
    Draw();
    EXPECT_THAT(At({}), Shows(White));
}

TEST_F(Lighting, KeptShadowsFollowEveryChange) {
    Light& sun = AddSun();
    const auto shadowsAt = [&] {
        Draw();
        std::vector<int> places;
        // The places are 6 m apart and each shadow is 2 m wide, so a shadow darkens at most one of
        // them.
        for (const int x : {-12, -6, 0, 6, 12}) {
            if (At({x, 0, 0}).g < 0.5f)
                places.push_back(x);
        }
        return places;
    };
    EXPECT_EQ(shadowsAt(), std::vector<int>());
    MeshRenderer& roof = AddSquare({-3, 3, 0}, 2, Paint(White));
    EXPECT_EQ(shadowsAt(), std::vector{0});
    for (const int x : {6, 12}) {
        roof.Object().SetPosition({x - 3, 3, 0});
        EXPECT_EQ(shadowsAt(), std::vector{x});
    }
    // Its shadow falls at -9 + 3 = -6, and the old one at 12 has to vanish along with the roof.
    AddSquare({-9, 3, 0}, 2, Paint(White));
    roof.Object().Destroy();
    RunFrame();
    EXPECT_EQ(shadowsAt(), std::vector{-6});
    // The sun now stands in the east, so the same square throws its shadow to -9 - 3 = -12.
    sun.Object().SetRotation(Math::Euler(45, -90, 0));
    EXPECT_EQ(shadowsAt(), std::vector{-12});
}

TEST_F(Lighting, AnEffectThatComesOrGoesLeavesTheKeptShadowsAlone) {
    AddSun();
    AddSquare({-3, 3, 0}, 2, Paint(White));
    const auto batchesOfAFrame = [&] { return BatchesAFrame([&] { RunFrame(); }); };
    // This count is dropped, as the first frame also has to draw the shadows that later frames
    // keep.
    batchesOfAFrame();
    const uint64_t still = batchesOfAFrame();

    MeshRenderer& effect = AddSquare({3, 3, 0}, 1, Paint({1, 1, 1, 0.5f}, SurfaceKind::Transparent));
    const uint64_t withEffect = batchesOfAFrame();
    effect.Object().Destroy();
    RunFrame();
    EXPECT_EQ(withEffect, still + 1) << "the effect's own draw, and no shadows drawn again";
    EXPECT_EQ(batchesOfAFrame(), still);
}

TEST_F(Lighting, APointLightReachesItsRangeAndASpotOnlyItsCone) {
    auto& lamp = SceneObject::Create("Lamp").Add<Light>();
    lamp.Object().SetPosition({-10, 2, 0});
    lamp.Tint = Red;
    lamp.Range = 6;
    auto& spot = SceneObject::Create("Spot").Add<Light>(LightKind::Spot);
    // Tilted 45° to the east from 5 m up, its axis meets the floor at x = 10. The floor right
    // below it is 45° off the axis and stays dark.
    spot.Object().SetPose({5, 5, 0}, Math::Euler(45, 90, 0));
    spot.Tint = Green;
    spot.Range = 30;
    Draw();
    EXPECT_GT(At({-10, 0, 0}).r, 0.8f);
    // The lamp hangs 2 m up, so this point is √(6² + 2²) ≈ 6.3 m away, just past the range of 6.
    EXPECT_THAT(At({-10, 0, 6}), Shows(Black));
    EXPECT_GT(At({10, 0, 0}).g, 0.7f);
    EXPECT_THAT(At({5, 0, 0}), Shows(Black));

    lamp.SetEnabled(false);
    Draw();
    EXPECT_THAT(At({-10, 0, 0}), Shows(Black));
}

TEST_F(Lighting, AGlossySurfaceShowsTheSunOnlyWhereItMirrorsIt) {
    AddSun();
    const auto gloss = Paint(Black);
    gloss->SetKeyword("_REFLECTIONS", true);
    gloss->SetFloat("_Smoothness", 1);
    AddSquare({0, 5, 0}, 100, gloss);
    Draw();
    // Sunlight falling at 45° on (-15, 5, 0) is mirrored up through (0, 20, 0). At x = 15 it
    // leaves eastwards, away from there.
    EXPECT_THAT(At({-15, 5, 0}), Shows(White));
    EXPECT_LT(At({15, 5, 0}).r, 0.3f);
}

TEST_F(Lighting, FogThickensEvenlyWithDistance) {
    Environment::Current().Fog = {.Enabled = true, .Tint = Blue, .Start = 20, .End = 60};
    // The unlit floor is black, so blue is the fog's share alone: (30 - 20) / (60 - 20) = 0.25
    // from 30 m.
    for (const auto& [height, blue] : {std::pair(15.f, 0.f), {30.f, 0.25f}, {50.f, 0.75f}, {70.f, 1.f}}) {
        TheCamera.Object().SetPosition({0, height, 0});
        Draw();
        EXPECT_NEAR(At({}).b, blue, 0.02f) << height;
    }
}

/// A dense fog hides a share 1 - e^(-density × distance) even before the ramp starts; where the ramp hides more, it
/// shows. The picture shows the root of the fog's share of the light.
TEST_F(Lighting, MurkHidesNearThingsAndTheThickerOfItAndTheRampShows) {
    Environment::Current().Fog = {.Enabled = true, .Tint = Blue, .Start = 20, .End = 60, .Density = 0.01f};
    const auto murk = [](float range) { return std::sqrt(1 - std::exp(-0.01f * range)); };
    // From 15 m the ramp is still 0 and the murk gives about 0.37. From 50 m the murk gives about
    // 0.63, so the ramp's 0.75 shows.
    for (const auto& [height, blue] : {std::pair(5.f, murk(5)), {15.f, murk(15)}, {50.f, 0.75f}, {70.f, 1.f}}) {
        TheCamera.Object().SetPosition({0, height, 0});
        Draw();
        EXPECT_NEAR(At({}).b, blue, 0.02f) << height;
    }
}

TEST_F(Lighting, ToneMappingKeepsApartWhatIsBrighterThanWhite) {
    Light& sun = AddSun();
    const auto brightness = [&](float intensity) {
        sun.Intensity = intensity;
        Draw();
        return At({}).r;
    };
    const float dim = brightness(0.5f);
    Quality::Current().Hdr = true;
    // Both are brighter than white on the floor (1.6 × cos 45° ≈ 1.13), so without post-processing
    // they clip to the same value.
    EXPECT_EQ(brightness(1.6f), brightness(4));
    TheCamera.PostProcessing = true;
    EXPECT_LT(brightness(1.6f), brightness(4));
    // Tone mapping has to leave darker tones as they were without it, which is why dim was
    // measured first.
    EXPECT_EQ(brightness(0.5f), dim);
}

} // namespace
} // namespace Drovik::Engine
