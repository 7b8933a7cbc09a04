#include "KeptPicture.h"
#include "SwimAndClimbPlay.h"
#include "engine/physics/Physics.h"
#include "engine/render/Environment.h"
#include "game/presentation/ambience/Clouds.h"
#include "sandbox/content/town/Ground.h"
#include "tests/support/Picture.h"

namespace Drovik::Sandbox {
namespace {

using namespace Testing::Waterfront;
using Testing::Picture;
using Testing::ScreenBox;

/// On the middle pier's deck, at the mooring's side.
const Vector3 OnTheDeck = Town::BoatMooring + Vector3(-7, 1.6f, 0);
const Color AboveWater{0.76f, 0.87f, 0.88f, 1}, Underwater{0.55f, 0.72f, 0.79f, 1};

float Brightness(const Color& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

/// How much redder than blue.
float Warmth(const Color& c) {
    return c.r / std::max(c.b, 0.01f);
}

float Difference(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

/// What the clouds change in a picture: the pixels that differ from the same picture without them.
struct CloudPixels {
    std::vector<glm::ivec2> Pixels;
    float Largest = 0;         ///< of the differences
    int Faint = 0;             ///< of the pixels, those whose difference is under half the largest: the soft edges
    Color With{0}, Without{0}; ///< mean colours over the pixels
};

CloudPixels CompareClouds(const Picture& with, const Picture& without) {
    constexpr float Seen = 0.03f; ///< of a difference, summed over the channels
    CloudPixels clouds;
    std::vector<float> differences;
    for (int y = 0; y < with.Size().y; ++y) {
        for (int x = 0; x < with.Size().x; ++x) {
            const float difference = Difference(with.At({x, y}), without.At({x, y}));
            if (difference < Seen)
                continue;
            clouds.Pixels.emplace_back(x, y);
            differences.push_back(difference);
            clouds.With += with.At({x, y});
            clouds.Without += without.At({x, y});
        }
    }
    if (clouds.Pixels.empty())
        return clouds;
    clouds.Largest = std::ranges::max(differences);
    clouds.Faint =
        static_cast<int>(std::ranges::count_if(differences, [&](float d) { return d < clouds.Largest / 2; }));
    clouds.With = clouds.With / static_cast<float>(clouds.Pixels.size());
    clouds.Without = clouds.Without / static_cast<float>(clouds.Pixels.size());
    return clouds;
}

class WeatherPictures : public Testing::SwimAndClimbPlayOn<Testing::PictureGameTest> {
protected:
    WeatherPictures() : SwimAndClimbPlayOn({480, 270}) {}

    static Vector3 OnScreen(const Vector3& world) { return Engine::Camera::Main()->WorldToScreenPoint(world); }
    static Vector3 Eye() { return Engine::Camera::Main()->Object().Position(); }

    Picture Look(std::string_view name) { return Testing::KeptPicture(Capture(), name); }

    void Command(std::string_view line) {
        Server.Receive(*Server.Find(Me().ID()), Message(Rpc::ServerCommand).Str32(line));
        Client().CatchUp(Server);
    }

    void PlaceCamera(const Vector3& at, const Vector3& towards) {
        Send(Message(Rpc::SetCameraPos).Vec(Swapped(at)));
        Send(Message(Rpc::SetCameraLookAt).Vec(Swapped(towards)));
        RunFor(0.5f);
    }

    /// The screen's row of the horizon ahead.
    static int Horizon() {
        const Vector3 ahead = Engine::Camera::Main()->Object().Forward();
        return FloorTo(OnScreen(Eye() + Math::Normalize(Vector3(ahead.x, 0, ahead.z)) * 1500.f).y);
    }

    /// The fog's colour as the scene's light shows it.
    static Color FogColor() { return Engine::Environment::Current().Fog.Tint; }

    /// How much of the pixel's colour is the fog's: 0 where it is that of `clear`, the picture without fog, and 1
    /// where it is the fog's.
    static float FogShare(const Picture& fogged, const Picture& clear, glm::ivec2 pixel) {
        return 1 - Difference(fogged.At(pixel), FogColor()) / Difference(clear.At(pixel), FogColor());
    }

    /// The picture without fog, to tell the fog apart from what it hides.
    Picture WithoutFog() {
        Engine::Environment::Current().Fog.Enabled = false;
        RunFrame();
        Picture clear(Capture());
        Engine::Environment::Current().Fog.Enabled = true;
        RunFrame();
        return clear;
    }

    /// The picture, and what its clouds change in it.
    std::pair<Picture, CloudPixels> LookAtClouds(std::string_view name) {
        Picture with = Look(name);
        Clouds::SetActive(false);
        RunFrame();
        const Picture without(Capture());
        Clouds::SetActive(true);
        RunFrame();
        CloudPixels clouds = CompareClouds(with, without);
        return {std::move(with), std::move(clouds)};
    }

    /// The graphics settings of the menu, with this share of the longest draw distance.
    void SetDrawDistance(int percent) {
        const Json settings = {{"updateChannel", "main"},   {"customEnabled", true},
                               {"graphicsQuality", 2},      {"maxFPS", 30},
                               {"drawDistance", percent},   {"resolution", 100},
                               {"texturesQuality", 1},      {"shadowsQuality", 1},
                               {"antiAliasing", 0},         {"postProcessing", true},
                               {"soundsVolume", 50},        {"vSync", false},
                               {"useJoystick", false},      {"useNativeKeyboard", false},
                               {"customInterfaces", false}, {"customInterfacesAddress", ""}};
        Page().Post(ToText({{"type", "saveSettings"}, {"settings", settings}}));
        RunFor(0.5f);
    }
};

/// Over the sea from the pier, looking a little up: soft, lighter patches of cloud stand in the sky; at dusk they take
/// the warm colour of the hour.
TEST_F(WeatherPictures, CloudsAreSoftLighterPatchesAboveTheHorizonInTheColourOfTheHour) {
    LaunchAndSpawn(OnTheDeck);
    Testing::SettleStream(*this);
    const Vector3 eye = OnTheDeck + Vector3(0, 2, 0);
    PlaceCamera(eye, eye + Vector3(0, 0.35f, -1) * 100.f);

    Command("/time 13");
    const auto [noon, byDay] = LookAtClouds("clouds at noon");
    const int horizon = Horizon();
    ASSERT_GT(horizon, 0);
    ASSERT_LT(horizon, noon.Size().y / 2) << "the camera looks up";
    const int sky = noon.Size().x * (noon.Size().y - horizon);
    EXPECT_GT(static_cast<int>(byDay.Pixels.size()), sky / 20) << "patches of cloud";
    EXPECT_LT(static_cast<int>(byDay.Pixels.size()), sky * 3 / 4) << "and the sky between them";
    EXPECT_GT(Brightness(byDay.With), Brightness(byDay.Without) + 0.03f) << "lighter than the sky behind them";
    EXPECT_GT(byDay.Faint, static_cast<int>(byDay.Pixels.size()) / 4) << "soft edges, not hard ones";

    Command("/time 20.5");
    const auto [dusk, atDusk] = LookAtClouds("clouds at dusk");
    ASSERT_GT(atDusk.Pixels.size(), byDay.Pixels.size() / 2);
    EXPECT_GT(Warmth(atDusk.With), Warmth(byDay.With) * 1.15f) << "in the warm light of the setting sun";
}

/// Down the quay at a short draw distance, the far end fades into the fog's colour; at the longest it doesn't.
TEST_F(WeatherPictures, AtAShortDrawDistanceFarThingsFadeToTheFogsColour) {
    LaunchAndSpawn(OnTheDeck);
    Testing::SettleStream(*this);
    const Vector3 eye = OnTheDeck + Vector3(0, 3, 0);
    PlaceCamera(eye, eye + Vector3(1, -0.05f, 0) * 100.f);

    // Over the quay, which runs off on the left: the sea's own shading isn't fogged.
    const auto farBand = [&](const Picture& picture) {
        const int horizon = Horizon();
        return picture.Mean({{0, horizon - 6}, {picture.Size().x / 5, horizon - 2}});
    };
    const auto nearBand = [](const Picture& picture) { return picture.Mean({{0, 0}, {picture.Size().x - 1, 10}}); };
    SetDrawDistance(20); // 100 m, the fog from 33 m
    const Picture foggy = Look("fog at a short draw distance");
    SetDrawDistance(100);
    const Picture clear = Look("fog at the longest draw distance");

    EXPECT_LT(Difference(farBand(foggy), AboveWater), 0.12f) << "the far end is all fog";
    EXPECT_GT(Difference(farBand(clear), AboveWater), Difference(farBand(foggy), AboveWater) + 0.1f);
    EXPECT_GT(Difference(nearBand(foggy), AboveWater), 0.2f) << "what is near keeps its colours";
}

/// Out to sea at a short draw distance, the sea runs into the fog at the horizon as the town does: no bright line of
/// open water or sky lies under it, while the water near the pier keeps its own colours.
TEST_F(WeatherPictures, InFogTheSeaRunsIntoTheFogsColourAtTheHorizon) {
    LaunchAndSpawn(OnTheDeck);
    Testing::SettleStream(*this);
    const Vector3 eye = OnTheDeck + Vector3(0, 3, 0);
    PlaceCamera(eye, eye + Vector3(0, -0.08f, -1) * 100.f);
    SetDrawDistance(20); // 100 m, the fog from 33 m
    const Picture picture = Look("the sea in fog");

    const int horizon = Horizon();
    ASSERT_GT(horizon, 20);
    for (int y = horizon - 12; y < horizon; ++y) {
        SCOPED_TRACE(horizon - y);
        EXPECT_LT(Difference(picture.Mean({{0, y}, {picture.Size().x - 1, y}}), FogColor()), 0.08f);
    }
    EXPECT_GT(Difference(picture.Mean({{0, 0}, {picture.Size().x - 1, 10}}), FogColor()), 0.2f)
        << "the near water is the sea's";
}

/// A metre under the surface while swimming, the view is blue-green, and the far sea bed fades into the water's
/// colour while the near one keeps its own.
TEST_F(WeatherPictures, UnderWaterTheViewIsBlueGreenAndShort) {
    LaunchAndSpawn(OnLanding);
    Teleport({StepsX - 12, -1.7f, StepsZ}, 270);
    ASSERT_TRUE(Within(4, [] { return Is<Players::Swim>(); }));
    const Vector3 eye{StepsX - 16, Swimmer().WaterSurfaceHeight() - 1, StepsZ};
    PlaceCamera(eye, eye + Vector3(-10, -1, 0)); // out to sea, away from the pier and the swimmer
    const Picture picture = Look("under water");

    const Color whole = picture.Mean(picture.Whole());
    EXPECT_TRUE(whole.b > whole.r + 0.1f && whole.g > whole.r + 0.05f) << "blue-green";
    const int horizon = Horizon();
    const Color far = picture.Mean({{0, horizon - 4}, {picture.Size().x - 1, horizon - 1}});
    const Color near = picture.Mean({{0, 0}, {picture.Size().x - 1, 8}});
    EXPECT_LT(Difference(far, Underwater) + 0.1f, Difference(near, Underwater)) << "the far bed fades";
}

/// Under water the fog is dense: the sea bed 30 m away is mostly lost in it, while less than half of that under the
/// swimmer is.
TEST_F(WeatherPictures, UnderWaterThingsThirtyMetresAwayAreMostlyFog) {
    LaunchAndSpawn(OnLanding);
    Teleport({StepsX - 12, -1.7f, StepsZ}, 270);
    ASSERT_TRUE(Within(4, [] { return Is<Players::Swim>(); }));
    const Vector3 eye{StepsX - 16, Swimmer().WaterSurfaceHeight() - 1, StepsZ};
    PlaceCamera(eye, eye + Vector3(-10, -4, 0));
    const Picture fogged = Look("under water, the bed running off");
    const Picture clear = WithoutFog();

    // Up the middle of the picture, the bed runs off from the camera; of its pixels, the first seen at each distance.
    const int middle = fogged.Size().x / 2;
    std::map<int, glm::ivec2> byDistance; ///< metres
    for (int y = 0; y < fogged.Size().y; ++y) {
        const Ray ray = Engine::Camera::Main()->ScreenPointToRay({middle + 0.5f, y + 0.5f});
        const std::optional<Engine::RaycastHit> hit =
            Engine::Physics::Raycast(ray.Origin, ray.Direction, 60, {.Triggers = Engine::Triggers::Ignore});
        if (hit)
            byDistance.try_emplace(RoundTo(hit->Distance), glm::ivec2(middle, y));
    }
    ASSERT_TRUE(!byDistance.empty() && byDistance.contains(30) && byDistance.begin()->first <= 10)
        << "the bed, from near to 30 m: " << byDistance.size() << " distances, the nearest "
        << (byDistance.empty() ? -1 : byDistance.begin()->first) << " m";
    const glm::ivec2 near = byDistance.begin()->second, far = byDistance.at(30);
    ASSERT_GT(Difference(clear.At(far), FogColor()), 0.1f) << "the bed has colours of its own to lose";
    EXPECT_GT(FogShare(fogged, clear, far), 0.65f) << "mostly fog at 30 m";
    EXPECT_LT(FogShare(fogged, clear, near), 0.5f) << byDistance.begin()->first << " m away";
}

} // namespace
} // namespace Drovik::Sandbox
