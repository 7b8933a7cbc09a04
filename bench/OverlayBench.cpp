#include "bench/Bench.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "game/players/ActorTags.h"
#include "game/players/PlayersPool.h"
#include "sandbox/server/SyncRecords.h"
#include "sandbox/server/rules/Placing.h"
#include "sandbox/server/rules/Rules.h"
#include "tests/harness/TestClient.h"
#include "tests/harness/TestSandbox.h"

namespace Drovik::Bench {
namespace {

using namespace Sandbox;

constexpr float FrameTime = 1.f / 30;
constexpr int Runners = 100, Labels = 200;
constexpr float RunSpeed = 4.5f, Circle = 1.2f; ///< m/s, and metres

/// The runners go round small circles on a grid in front of the player, who stands south of the square's middle.
OnFootRecord RunnerAt(int index, float time) {
    const Vector2 centre(-9.f + 2.f * static_cast<float>(index % 10), 1.5f * static_cast<float>(index / 10));
    const float angle = time * RunSpeed / Circle + static_cast<float>(index);
    const Vector2 outwards(std::sin(angle), std::cos(angle));
    return {.Input = {.UpDown = 128},
            .Position = {centre + outwards * Circle, 11},
            .Rotation = glm::angleAxis(angle + glm::half_pi<float>(), Vector3(0, 0, 1)),
            .Speed = Vector3(outwards.y, -outwards.x, 0) * RunSpeed / 50.f};
}

/// Milliseconds of the main thread that a frame spends on tags and labels: frames with them drawn against frames
/// without, taken in turns, with a window but no world to draw.
double OverlayFrame() {
    Testing::TestSandbox sandbox({.MaxPlayers = Runners + 1, .SpawnOnEntry = false});
    std::optional<Engine::Window> window; // made once the client has a fake page, and kept until the scene has gone
    GameServer& server = sandbox.Game();
    Testing::ManualScene scene;
    Testing::TestClient client(scene, sandbox.InstalledDataFolder());
    client.RunUntilLoaded();
    bool isMeasuring = false;
    Engine::Scene::Current().On(Engine::Phase::Input).Subscribe([&] {
        if (!isMeasuring)
            server.Pump(FrameTime);
    });
    const PlayerId me = client.Join(server);
    client.Spawn(server, {0, 10, -8});

    std::vector<Player*> runners;
    while (runners.size() < Runners) {
        const int index = static_cast<int>(runners.size());
        Player& runner = *runners.emplace_back(&server.AddBot(fmt::format("Runner_{}", index)));
        Rules::Spawn(server, runner, RunnerAt(index, 0).Position - Vector3(0, 0, Player::HeightOffset));
    }
    for (uint16_t label = 0; label < Labels; ++label) {
        const Vector3 place(-20 + 2.f * (label % 20), 10 + 2.f * (label / 20), 12 + 0.4f * (label % 7));
        server.Send(me, Placing::Label(label, fmt::format("{{FFCC00}}Метка {}", label), place, 60, label % 2 == 0));
    }
    const auto& inStream = Players::PlayersPool::PlayersInStream();
    scene.RunUntil(
        [&] { return std::cmp_equal(std::ranges::count_if(inStream, &Players::Player::IsStarted), Runners); });

    window.emplace(Engine::Window::Options{.Size = {1280, 720}, .Headless = true});
    window->Connect(Engine::Scene::Current());
    Engine::Camera::Main()->CullingMask = 0;

    isMeasuring = true;
    constexpr int Turns = 16, FramesATurn = 24, Settling = 4;
    std::vector<double> seconds[2];
    int frame = 0, shownTags = 0;
    for (int turn = 0; turn < 2 * Turns; ++turn) {
        const bool drawn = turn % 2 == 0;
        client.Page().Post(fmt::format(R"({{"type": "setDrawLabelStatus", "status": {}}})", drawn));
        for (int inTurn = 0; inTurn < FramesATurn; ++inTurn, ++frame) {
            for (int index = 0; index < Runners; ++index)
                server.Receive(*runners[index], RunnerAt(index, static_cast<float>(frame) * FrameTime).Sent());
            server.Pump(FrameTime);
            if (const double taken = Seconds([&] { scene.RunFrame(FrameTime); }); inTurn >= Settling)
                seconds[drawn].push_back(taken);
        }
        if (drawn && turn == 0)
            shownTags = static_cast<int>(std::ranges::count_if(inStream, [](const auto& player) {
                const auto* tag = player->Tags() ? player->Tags()->VisualElement() : nullptr;
                return tag && tag->Visible;
            }));
    }
    if (shownTags < Runners * 9 / 10)
        throw Error("Only {} tags are shown", shownTags);
    for (auto& taken : seconds)
        std::ranges::sort(taken);
    return (seconds[1][seconds[1].size() / 2] - seconds[0][seconds[0].size() / 2]) * 1000;
}

void Overlay() {
    ReportAtMost("overlay.frame_ms", OverlayFrame(), 1.5);
}

const Benchmark s_Overlay("overlay", Overlay);

} // namespace
} // namespace Drovik::Bench
