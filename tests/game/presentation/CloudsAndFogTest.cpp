/*
 * Runs the game with its clouds loaded and checks that the dome follows the camera, that fog
 * follows the settings and that both take their colour from the hour. Settings go in as the
 * message that the page posts, so the path from there to the fog and clouds is tested too. Changes
 * show after a frame, which is why the tests run one or two before they read.
 */
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "game/core/Settings.h"
#include "game/presentation/ambience/Clouds.h"
#include "game/presentation/ambience/Sky.h"
#include "game/presentation/ambience/WorldTime.h"
#include "tests/harness/GameTest.h"

namespace Drovik {
namespace {

using Testing::IsNear;

class CloudsAndFog : public Testing::GameTest {
protected:
    void LaunchWithClouds() {
        LaunchAndJoin();
        // The three come up at different times, and the tests dereference the instance and the
        // config without a check of their own.
        RunUntil([] { return Clouds::Instance() && Clouds::Instance()->IsLoaded() && Sky::Config(); });
        RunFrame();
    }

    void SaveSettings(int quality, int drawDistancePercent) {
        const Json settings = {{"updateChannel", "main"},
                               {"customEnabled", true},
                               {"graphicsQuality", quality},
                               {"maxFPS", 30},
                               {"drawDistance", drawDistancePercent},
                               {"resolution", 100},
                               {"texturesQuality", 1},
                               {"shadowsQuality", 1},
                               {"antiAliasing", 0},
                               {"postProcessing", true},
                               {"soundsVolume", 50},
                               {"vSync", false},
                               {"useJoystick", false},
                               {"useNativeKeyboard", false},
                               {"customInterfaces", false},
                               {"customInterfacesAddress", ""}};
        Page().Post(ToText({{"type", "saveSettings"}, {"settings", settings}}));
        RunFrame();
    }
};

TEST_F(CloudsAndFog, TheDomeSitsOnTheCameraInTheColourOfTheHourFromTheStart) {
    LaunchWithClouds();
    const Clouds& clouds = *Clouds::Instance();
    const SkyConfig& sky = *Sky::Config();

    // Not only from the next change of the clock.
    const Color hour = sky.Clouds.Color.Evaluate(WorldTime::SolarTime());
    const Color shown = clouds.Particles()->Settings().Material->MainColor();
    EXPECT_THAT(Vector3(shown), IsNear(Vector3(hour), 0.001f));
    EXPECT_FLOAT_EQ(shown.a, 0.85f) << "the weather's";

    Engine::Camera& camera = *Engine::Camera::Main();
    const struct {
        float FarClip, Scale, Height;
    } cases[] = {{1000, 900, 900 * sky.Clouds.Height}, {2000, 1800, 1800 * sky.Clouds.Height}};
    for (const auto& [farClip, scale, height] : cases) {
        SCOPED_TRACE(farClip);
        camera.FarClip = farClip;
        RunFrame();
        EXPECT_THAT(clouds.Object().Position(), IsNear(camera.Object().Position(), 0.01f));
        EXPECT_THAT(clouds.Object().Scale(), IsNear(Vector3(scale), 0.01f));
        EXPECT_NEAR(clouds.Particles()->Object().Position().y, height, 0.01f);
    }
    // The heights above are computed from this same value, so it is pinned here; at 0 they would
    // prove little.
    EXPECT_NEAR(sky.Clouds.Height, 0.3f, 1e-6f);
}

TEST_F(CloudsAndFog, FogFollowsTheDrawDistanceAndTheLowestQualityHidesTheClouds) {
    LaunchWithClouds();
    const Engine::LinearFog& fog = Engine::Environment::Current().Fog;
    const struct {
        int Quality, DrawDistancePercent;
        float Start, End;
        bool Clouds;
    } cases[] = {{2, 60, 100, 300, true}, {0, 30, 50, 150, false}, {3, 60, 100, 300, true}};
    for (const auto& [quality, percent, start, end, clouds] : cases) {
        SCOPED_TRACE(percent);
        SaveSettings(quality, percent);
        RunFrame();
        EXPECT_TRUE(fog.Enabled);
        EXPECT_NEAR(fog.Start, start, 0.01f);
        EXPECT_NEAR(fog.End, end, 0.01f);
        EXPECT_EQ(Clouds::Instance()->Object().IsActiveSelf(), clouds);
    }
}

TEST_F(CloudsAndFog, TheFogIsAsDarkAsTheHour) {
    LaunchWithClouds();
    const Engine::LinearFog& fog = Engine::Environment::Current().Fog;
    const auto at = [&](int hour) {
        WorldTime::Set(hour, 0);
        RunFrame();
        RunFrame();
        // Returns a copy of the colour. The fog itself is held by reference and changes with the
        // next hour, so day and night could not be compared through it.
        return fog.Tint;
    };
    const Color day = at(13), night = at(1);
    EXPECT_FLOAT_EQ(day.g, 0.87f) << "its own colour by day";
    EXPECT_LT(night.g, day.g / 2);
    // Darkening touches the colour and leaves alpha alone.
    EXPECT_EQ(night.a, 1);
}

} // namespace
} // namespace Drovik
