#include "bench/Bench.h"
#include "bench/RunningCrowd.h"
#include "game/players/PlayersPool.h"

namespace Drovik::Bench {
namespace {

using namespace Sandbox;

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
    RunningCrowd crowd(count, Testing::TestClient::MiddleOfSquare, RunnerAt);
    constexpr int WarmUp = 90, Frames = 301;
    std::vector<double> seconds;
    for (int frame = 0; frame < WarmUp + Frames; ++frame) {
        if (const double taken = crowd.Frame(); frame >= WarmUp)
            seconds.push_back(taken);
    }
    for (const auto& player : Players::PlayersPool::PlayersInStream()) {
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
