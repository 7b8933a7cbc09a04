/*
 * Checks the sun's path against a table of hours, then runs the whole game to see that light,
 * ambient colour and sky follow the clock. The game tests wait with RunUntil for what loads or
 * arrives over time before they read it. One of them replaces a sky texture with an unreadable
 * file and expects the rest of the sky to come up.
 */
#include "engine/render/Environment.h"
#include "game/presentation/ambience/Lighting.h"
#include "game/presentation/ambience/Sky.h"
#include "game/presentation/ambience/WorldTime.h"
#include "tests/harness/GameTest.h"

namespace Drovik {
namespace {

using Testing::IsNear;
using WorldTimeTest = Testing::SceneTest;
using AmbienceTest = Testing::GameTest;

TEST_F(WorldTimeTest, TheSunCrossesTheSkyFromEastToWest) {
    Engine::SceneObject::Create("World Time").Add<WorldTime>();
    const struct {
        int Hour;
        float SolarTime, East;
        bool IsNight;
    } cases[] = {{6, 0.24f, 0.66f, true}, {9, 0.48f, 0.92f, false},   {12, 0.72f, 0.65f, false},
                 {15, 0.87f, 0, false},   {21, 0.47f, -0.92f, false}, {22, 0.39f, -0.89f, true}};
    for (const auto& [hour, solarTime, east, isNight] : cases) {
        SCOPED_TRACE(hour);
        WorldTime::Set(hour, 0);
        EXPECT_NEAR(WorldTime::SolarTime(), solarTime, 0.01f);
        EXPECT_NEAR(WorldTime::LunarTime(), 0.953f - solarTime, 0.01f);
        EXPECT_EQ(WorldTime::IsNight(), isNight);
        EXPECT_NEAR(WorldTime::Sun().Position().x, east, 0.02f);
        EXPECT_GT(WorldTime::Sun().Position().z, 0);
        // The moon shines towards where the sun is, so it stands opposite to it.
        EXPECT_THAT(WorldTime::Moon().Forward(), IsNear(WorldTime::Sun().Position(), 0.001f));
    }
}

TEST_F(AmbienceTest, TheLightFollowsTheServersClockExceptIndoors) {
    const Sandbox::PlayerId id = LaunchAndJoin();
    RunUntil([] { return Lighting::MainLight() && Engine::Environment::Current().Skybox; });
    const Engine::Light& light = *Lighting::MainLight();
    const Engine::Environment& environment = Engine::Environment::Current();
    const auto setTime = [&](uint8_t hour) {
        Servers.Game().Send(id, Sandbox::Message(Sandbox::Rpc::SetPlayerTime).U8(hour).U8(30));
        // The message sets half past the hour, hence the 0.5. Waiting for the clock itself makes
        // sure that the message has arrived before anything is checked.
        RunUntil([&] { return std::abs(WorldTime::TimeOfDay() - (hour + 0.5f)) < 0.001f; });
    };

    setTime(14);
    const Color day = environment.Ambient;
    EXPECT_THAT(light.Object().Forward(), IsNear(WorldTime::Sun().Forward(), 0.001f));
    // The shaders get the direction towards the light, the reverse of the way it shines.
    EXPECT_THAT(Vector3(environment.Globals.GetVector("_SunDirection")), IsNear(-light.Object().Forward(), 0.001f));

    Lighting::SetInterior(3);
    // The clock goes on indoors, but the light must keep the interior's fixed values.
    setTime(1);
    EXPECT_EQ(environment.Ambient, Color(0.95f));
    EXPECT_EQ(light.Intensity, 0.01f);
    EXPECT_EQ(light.ShadowStrength, 0);

    Lighting::SetInterior(0);
    // No frame is run after leaving, so SetInterior has to apply the outdoor light itself. At half
    // past one that is the moon's.
    EXPECT_THAT(light.Object().Forward(), IsNear(WorldTime::Moon().Forward(), 0.001f));
    EXPECT_EQ(light.ShadowStrength, 0.75f);
    EXPECT_LT(environment.Ambient.g, day.g / 2);
}

/// A texture of the sky that can't be read is logged and left out; the sky comes up with the rest.
TEST_F(AmbienceTest, TheSkyComesUpWithoutATextureThatDidNotLoad) {
    namespace fs = std::filesystem;
    const Path folder = Servers.InstalledDataFolder();
    // The resources are shared with every test: this one gets folders of its own down to the sky's, with broken stars.
    const auto unshare = [](const Path& link) {
        // The target has to be read before the link is removed. Removing takes away the link
        // alone; a real folder then takes its place, with a link to each entry of the shared one.
        const Path shared = fs::read_symlink(link);
        fs::remove(link);
        fs::create_directories(link);
        for (const auto& entry : fs::directory_iterator(shared))
            fs::create_symlink(entry.path(), link / entry.path().filename());
    };
    const Path assets = folder / "Assets/Assets";
    // From the outside in: Textures can be replaced only once the folder that holds it is the
    // test's own.
    for (const Path& link : {assets, assets / "Textures", assets / "Textures/Sky"})
        unshare(link);
    // Stars.png is still a link here, and writing through it would spoil the shared picture.
    fs::remove(assets / "Textures/Sky/Stars.png");
    Files::Write(assets / "Textures/Sky/Stars.png", "not a picture");

    Launch(folder).RunUntilLoaded();
    RunUntil([] { return Engine::Environment::Current().Skybox != nullptr; });
    const Engine::Material& sky = *Engine::Environment::Current().Skybox;
    EXPECT_FALSE(sky.GetTexture("_StarsTexture"));
    EXPECT_TRUE(sky.GetTexture("_MoonTexture"));
    EXPECT_TRUE(Engine::Environment::Current().Globals.GetTexture("_SkyboxCubemap")) << "the cube map is made";
    EXPECT_THAT(TakeProblems(),
                testing::Contains(testing::HasSubstr("The sky goes without Assets/Textures/Sky/Stars.png")));
}

} // namespace
} // namespace Drovik
