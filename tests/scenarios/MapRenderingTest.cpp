#include "game/presentation/mapview/MapRendering.h"
#include "tests/harness/PlayTest.h"

#include <cstdlib>

namespace Drovik {
namespace {

using Engine::Image;

bool IsSea(const Image::Pixel& pixel) {
    return pixel.b > pixel.r + 20 && pixel.b > 60;
}

class MapPictures : public Testing::DrawnPlayTest {
protected:
    MapPictures() : Testing::DrawnPlayTest({64, 64}) {}

    std::vector<std::string> Commands() {
        Client().CatchUp(Server);
        std::vector<std::string> commands;
        while (auto message = Server.Take(Sandbox::Rpc::ServerCommand)) {
            Sandbox::Reader in(*message);
            commands.push_back(in.Str32());
        }
        return commands;
    }
};

/// A small square around the town, in 4 × 4 blocks of 50 pixels.
TEST_F(MapPictures, PhotographsTheTownBlockByBlockInASnakeAndKeepsThePictureInTheResources) {
    LaunchAndSpawn();
    Commands();
    MapRendering& rendering = Engine::SceneObject::Create("Map Rendering")
                                  .Add<MapRendering>(MapRendering::Extent{.MapResolution = 200, .MapSize = 1200});
    RunUntil([&] { return rendering.SavedBlocks() == 5; }, 0.25f);
    const std::vector<std::string> commands = Commands();
    ASSERT_GE(commands.size(), 5u);
    // Each block's middle: the first in the north-west corner, the fifth directly south of the fourth.
    EXPECT_EQ(commands[0], "pos  -450 450 0");
    EXPECT_EQ(commands[3], "pos  450 450 0");
    EXPECT_THAT(commands[4], testing::StartsWith("pos  450 150 "));

    RunUntil([&] { return rendering.IsFinished(); }, 0.25f);
    const Image& picture = rendering.Picture();
    // The square at the origin is the middle of the picture, and the open sea is at its corners.
    EXPECT_FALSE(IsSea(picture.At(100, 100)));
    for (const glm::ivec2& corner : {glm::ivec2(3, 3), glm::ivec2(196, 3), glm::ivec2(3, 196), glm::ivec2(196, 196)})
        EXPECT_TRUE(IsSea(picture.At(corner.x, corner.y))) << corner.x << ", " << corner.y;
    const Image written = Image::Decode(Files::Read(DataFolder() / "Assets/Map.png"));
    EXPECT_EQ(written.Pixels, picture.Pixels);
}

/// Makes the picture that the sandbox ships, with the developer's switch, when `DROVIK_MAP_PICTURE` names where to
/// put it. The clock runs in long frames, so the whole city takes minutes rather than most of an hour.
TEST_F(MapPictures, DrawsTheWholeCityWhenSwitchedOn) {
    constexpr int Side = 1000;
    const char* target = std::getenv("DROVIK_MAP_PICTURE");
    if (!target)
        GTEST_SKIP() << "DROVIK_MAP_PICTURE names no file";
    const Path folder = Servers.InstalledDataFolder();
    Json preferences = Json::parse(Files::Read(folder / "Preferences.json"));
    preferences[std::string(MapRendering::Switch)] = Side;
    Files::Write(folder / "Preferences.json", ToText(preferences));
    Launch(folder).RunUntilLoaded();
    Engine::Scene::Current().On(Engine::Phase::Input).Subscribe([this] {
        Server.Pump(Engine::Time::UnscaledDeltaTime());
    });
    Client().Join(Server);
    Client().Spawn(Server);

    MapRendering* rendering = nullptr;
    RunUntil([&] { return (rendering = MapRendering::Running()) != nullptr; });
    while (!rendering->IsFinished()) {
        const int saved = rendering->SavedBlocks();
        RunUntil([&] { return rendering->SavedBlocks() > saved; }, 0.25f);
        Commands();
    }
    Files::Write(target, Files::Read(folder / "Assets/Map.png"));
}

} // namespace
} // namespace Drovik
