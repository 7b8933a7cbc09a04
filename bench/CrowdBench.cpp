#include "bench/Bench.h"
#include "bench/RunningCrowd.h"
#include "game/players/PlayersPool.h"

namespace Drovik::Bench {
namespace {

using namespace Sandbox;

constexpr float RunSpeed = 4.5f;
constexpr float InnerRadius = 8;        ///< metres from the middle of the square, which the player stands on
constexpr float AreaPerRunner = 48;     ///< square metres: 200 fit within 56 m of the middle
constexpr float GoldenAngle = 2.39996f; ///< radians: no two runners line up
constexpr unsigned Threads = 4;

/// The runners go round the middle of the square, each on a ring of its own, spread evenly over a disc, so that four
/// times the runners take four times the room and meet as often.
OnFootRecord RunnerAt(PlayerId id, float time) {
    const float radius = std::sqrt(InnerRadius * InnerRadius + AreaPerRunner * static_cast<float>(id) / Math::Pi);
    const float angle = GoldenAngle * static_cast<float>(id) + time * RunSpeed / radius;
    const Vector2 outwards(std::sin(angle), std::cos(angle));
    return {.Input = {.UpDown = 128},
            .Position = {outwards * radius, 11},
            .Rotation = glm::angleAxis(angle + glm::half_pi<float>(), Vector3(0, 0, 1)),
            .Speed = Vector3(outwards.y, -outwards.x, 0) * RunSpeed / 50.f};
}

/// Milliseconds for a whole frame of the game, without drawing; the server's work isn't counted.
Bench::Spread CrowdFrames(size_t count) {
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
    std::ranges::transform(seconds, seconds.begin(), [](double taken) { return taken * 1000; });
    return Bench::SpreadOf(std::move(seconds));
}

void Crowd() {
    ReportSpreadAtMost("crowd.frame_ms", CrowdFrames(100), 4);
    // The best of several turns each, as the machine's load may change between two of them; less the frame of the
    // player alone, which would otherwise flatter the larger count.
    const Bench::Parallelism parallelism(Threads);
    double alone = Math::Infinity, few = Math::Infinity, many = Math::Infinity;
    for (int turn = 0; turn < 5; ++turn) {
        alone = std::min(alone, CrowdFrames(0).Median);
        few = std::min(few, CrowdFrames(50).Median);
        many = std::min(many, CrowdFrames(200).Median);
    }
    fmt::print("(on {} threads the player alone takes {:.3f} ms a frame, 50 runners {:.3f} and 200 {:.3f})\n", Threads,
               alone, few, many);
    ReportAtMost("crowd.cost_200_vs_50", (many - alone) / (few - alone), 4.4);
}

const Benchmark s_Crowd("crowd", Crowd);

} // namespace
} // namespace Drovik::Bench
