#include "game/presentation/mapview/MapRendering.h"

#include "game/world/stream/WorldStream.h"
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

/// A small square around the town, in 6 × 6 blocks of 50 pixels.
TEST_F(MapPictures, PhotographsTheTownBlockByBlockInASnakeAndKeepsThePictureInTheResources) {
    LaunchAndSpawn();
    Commands();
    MapRendering& rendering = Engine::SceneObject::Create("Map Rendering")
                                  .Add<MapRendering>(MapRendering::Extent{.MapResolution = 300, .MapSize = 1800});
    // A block at a time, for each may take a while to stream in on a busy machine.
    for (int saved = 1; saved <= 7; ++saved)
        RunUntil([&] { return rendering.SavedBlocks() >= saved; });
    const std::vector<std::string> commands = Commands();
    ASSERT_GE(commands.size(), 7u);
    // Each block's middle: the first in the north-west corner, over the sea; the seventh directly south of the sixth.
    EXPECT_EQ(commands[0], "pos  -750 750 0");
    EXPECT_THAT(commands[5], testing::StartsWith("pos  750 750 "));
    EXPECT_THAT(commands[6], testing::StartsWith("pos  750 450 "));

    while (!rendering.IsFinished()) {
        const int saved = rendering.SavedBlocks();
        RunUntil([&] { return rendering.IsFinished() || rendering.SavedBlocks() > saved; });
    }
    const Image& picture = rendering.Picture();
    // The square at the origin is the middle of the picture, and the open sea is at its corners.
    EXPECT_FALSE(IsSea(picture.At(150, 150)));
    for (const glm::ivec2& corner : {glm::ivec2(3, 3), glm::ivec2(296, 3), glm::ivec2(3, 296), glm::ivec2(296, 296)})
        EXPECT_TRUE(IsSea(picture.At(corner.x, corner.y)))
            << corner.x << ", " << corner.y << ": "
            << testing::PrintToString(glm::ivec4(picture.At(corner.x, corner.y)));
    const std::string file = Files::Read(DataFolder() / "Assets/Map.png");
    if (const char* folder = std::getenv("DROVIK_PICTURES"))
        Files::Write(Path(folder) / "map rendering.png", file);
    const Image written = Image::Decode(file);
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
        // Loads take real time, however long the frames: the clock waits in short ones while the stream is busy, so
        // that no block is photographed before it has come in.
        RunUntil(
            [&] {
                if (rendering->SavedBlocks() > saved)
                    return true;
                RunUntil(WorldStream::IsIdle);
                return false;
            },
            0.25f);
        Commands();
    }
    Files::Write(target, Files::Read(folder / "Assets/Map.png"));
    for (const std::string& problem : TakeProblems())
        EXPECT_THAT(problem, testing::StartsWith("Failed to send connection request"));
}

} // namespace
} // namespace Drovik
