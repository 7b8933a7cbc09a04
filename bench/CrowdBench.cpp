#include "bench/Bench.h"
#include "game/players/PlayersPool.h"
#include "sandbox/server/SyncRecords.h"
#include "sandbox/server/rules/Rules.h"
#include "tests/harness/TestClient.h"
#include "tests/harness/TestSandbox.h"

namespace Drovik::Bench {
namespace {

using namespace Sandbox;

constexpr float FrameTime = 1.f / 30; ///< so that each frame has a physics step, and a record of every player
constexpr float RunSpeed = 4.5f;

/// The runners go round the middle of the square, on rings.
OnFootRecord RunnerAt(PlayerId id, float time) {
    constexpr int Rings = 25;
    const float radius = 8 + 2.f * (id % Rings), angle = 0.75f * (id / Rings) + time * RunSpeed / radius + id % Rings;
    const Vector2 outwards(std::sin(angle), std::cos(angle));
    return {.Input = {.UpDown = 128},
            .Position = {outwards * radius, 11},
            .Rotation = glm::angleAxis(angle + glm::half_pi<float>(), Vector3(0, 0, 1)),
            .Speed = Vector3(outwards.y, -outwards.x, 0) * RunSpeed / 50.f};
}

/// Milliseconds for a whole frame of the game, without drawing; the server's work isn't counted.
double CrowdFrame(size_t count) {
    Testing::TestSandbox sandbox({.MaxPlayers = count + 1, .SpawnOnEntry = false});
    GameServer& server = sandbox.Game();
    Testing::ManualScene scene;
    Testing::TestClient client(scene, sandbox.InstalledDataFolder());
    client.RunUntilLoaded();
    bool isMeasuring = false;
    Engine::Scene::Current().On(Engine::Phase::Input).Subscribe([&] {
        if (!isMeasuring)
            server.Pump(FrameTime);
    });
    client.Join(server);
    client.Spawn(server);

    std::vector<Player*> runners;
    while (runners.size() < count) {
        Player& runner = *runners.emplace_back(&server.AddBot(fmt::format("Runner_{}", runners.size())));
        Rules::Spawn(server, runner, RunnerAt(runner.Id, 0).Position - Vector3(0, 0, Player::HeightOffset));
    }
    const auto& inStream = Players::PlayersPool::PlayersInStream();
    scene.RunUntil([&] { return std::cmp_equal(std::ranges::count_if(inStream, &Players::Player::IsStarted), count); });

    isMeasuring = true;
    constexpr int WarmUp = 90, Frames = 301;
    std::vector<double> seconds;
    for (int frame = 0; frame < WarmUp + Frames; ++frame) {
        for (Player* runner : runners)
            server.Receive(*runner, RunnerAt(runner->Id, frame * FrameTime).Sent());
        server.Pump(FrameTime);
        if (const double taken = Seconds([&] { scene.RunFrame(FrameTime); }); frame >= WarmUp)
            seconds.push_back(taken);
    }
    for (const auto& player : inStream) {
        if (Math::Length(player->Velocity()) < RunSpeed / 2)
            throw Error("{} isn't running", player->Object().Name());
    }
    std::ranges::sort(seconds);
    return seconds[Frames / 2] * 1000;
}

void Crowd() {
    ReportAtMost("crowd.frame_ms", CrowdFrame(100), 4);
    // The best of several turns each, as the machine's load may change between two of them.
    double few = Math::Infinity, many = Math::Infinity;
    for (int turn = 0; turn < 5; ++turn) {
        few = std::min(few, CrowdFrame(50));
        many = std::min(many, CrowdFrame(200));
    }
    ReportAtMost("crowd.cost_200_vs_50", many / few, 4.4);
}

const Benchmark s_Crowd("crowd", Crowd);

} // namespace
} // namespace Drovik::Bench
