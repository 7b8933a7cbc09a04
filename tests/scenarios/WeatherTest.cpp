#include "SwimAndClimbPlay.h"
#include "engine/render/Environment.h"
#include "game/core/Settings.h"
#include "game/presentation/ambience/Clouds.h"
#include "game/world/water/TidewellDataProvider.h"
#include "tests/support/UserInput.h"

namespace Drovik::Sandbox {
namespace {

using namespace Testing::Waterfront;
using Testing::IsNear;

/// Out over the sea, west of the pier's steps.
const Vector3 OutAtSea{StepsX - 12, 0, StepsZ};
const Vector3 Underwater{0.55f, 0.72f, 0.79f};
const Vector3 AboveWater{0.76f, 0.87f, 0.88f};

class Weather : public Testing::SwimAndClimbPlayOn<Testing::GameTest> {
protected:
    /// In daylight, under which the fog shows its own colours.
    Weather() {
        LaunchAndSpawn(OnLanding);
        Send(Message(Rpc::SetPlayerTime).U8(13).U8(0));
    }

    /// Where the server puts the camera, looking west.
    void PlaceCamera(const Vector3& at) {
        Send(Message(Rpc::SetCameraPos).Vec(Swapped(at)));
        Send(Message(Rpc::SetCameraLookAt).Vec(Swapped(at + Vector3(-10, 0, 0))));
        RunFor(0.2f);
    }

    /// A metre under the surface out at sea, as it was last measured.
    void DipCamera() {
        if (const auto surface = Tidewell::TidewellDataProvider::Instance()->GetWaterHeightSingle(OutAtSea))
            m_Surface = *surface;
        ASSERT_TRUE(m_Surface) << "measured while swimming";
        PlaceCamera(OutAtSea + Vector3(0, *m_Surface - 1, 0));
        ASSERT_NEAR(Engine::Camera::Main()->Object().Position().y, *m_Surface - 1, 0.3f) << "the waves are low";
    }

    std::optional<float> m_Surface;
};

/// The camera looks at the water only while the player is in it: the same camera a metre under the surface sees the
/// short blue-green fog of the water when the player swims, and the fog of the draw distance when it stands on dry
/// land.
TEST_F(Weather, TheCameraUnderTheSurfaceSeesTheWatersFogOnlyWhileThePlayerSwims) {
    const Engine::LinearFog& fog = Engine::Environment::Current().Fog;
    const float drawDistance = Settings::Current().DrawDistance;
    const struct {
        const char* Where;
        Vector3 Feet;
        bool Swims;
        Vector3 Tint;
        float Start, End;
    } cases[] = {
        {"swimming", {StepsX - 12, -1.7f, StepsZ}, true, Underwater, 0, 250},
        {"on the square", Testing::TestClient::MiddleOfSquare, false, AboveWater, drawDistance / 3, drawDistance},
        {"swimming again", {StepsX - 12, -1.7f, StepsZ}, true, Underwater, 0, 250}};
    for (const auto& [where, feet, swims, tint, start, end] : cases) {
        SCOPED_TRACE(where);
        Teleport(feet, 270);
        ASSERT_EQ(Within(4, [] { return Is<Players::Swim>(); }), swims);
        ASSERT_EQ(Me().ActiveWaterObjects.empty(), !swims);
        DipCamera();
        EXPECT_TRUE(fog.Enabled);
        EXPECT_THAT(Vector3(fog.Tint), IsNear(tint, 0.001f));
        EXPECT_NEAR(fog.Start, start, 0.01f);
        EXPECT_NEAR(fog.End, end, 0.01f);
    }
}

using CloudsInTheMenu = Testing::DrawnGameTest;

/// Through the menu's own settings page: the lowest graphics quality hides the clouds, and a higher one brings them
/// back.
TEST_F(CloudsInTheMenu, TheLowestQualityHidesTheCloudsAndAHigherOneShowsThem) {
    LaunchToMenu();
    RunUntil([] { return Clouds::Instance() && Clouds::Instance()->IsLoaded(); });
    Client().Evaluate("document.querySelector('#page-welcome [data-page=settings]').click()");
    Client().RunUntilPage("menu.page === 'settings'");
    for (const auto& [button, quality, shown] : {std::tuple(1, 0, false), {4, 3, true}, {1, 0, false}, {2, 1, true}}) {
        SCOPED_TRACE(quality);
        Client().Evaluate(
            fmt::format("document.querySelector('#setting-graphicsQuality button:nth-child({})').click()", button));
        Client().RunUntilPage(fmt::format("settings.draft.graphicsQuality === {}", quality));
        Testing::User::TapKey("Return");
        RunUntil([&] { return Settings::Current().QualityLevel == quality; });
        EXPECT_EQ(Clouds::Instance()->Object().IsActiveSelf(), shown);
    }
}

} // namespace
} // namespace Drovik::Sandbox
