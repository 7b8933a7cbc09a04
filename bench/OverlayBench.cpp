#include "bench/Bench.h"
#include "bench/RunningCrowd.h"
#include "engine/render/Camera.h"
#include "game/players/ActorTags.h"
#include "game/players/PlayersPool.h"
#include "sandbox/server/rules/Placing.h"

namespace Drovik::Bench {
namespace {

using namespace Sandbox;

constexpr int Runners = 100, Labels = 200;
constexpr float RunSpeed = 4.5f, Circle = 1.2f; ///< m/s, and metres

/// The runners go round small circles on a grid in front of the player, who stands south of the square's middle.
OnFootRecord RunnerAt(PlayerId runner, float time) {
    const Vector2 centre(-9.f + 2.f * static_cast<float>(runner % 10), 1.5f * static_cast<float>(runner / 10));
    const float angle = time * RunSpeed / Circle + static_cast<float>(runner);
    const Vector2 outwards(std::sin(angle), std::cos(angle));
    return {.Input = {.UpDown = 128},
            .Position = {centre + outwards * Circle, 11},
            .Rotation = glm::angleAxis(angle + glm::half_pi<float>(), Vector3(0, 0, 1)),
            .Speed = Vector3(outwards.y, -outwards.x, 0) * RunSpeed / 50.f};
}

/// Milliseconds of the main thread that a frame spends on tags and labels: frames with them drawn against frames
/// without, taken in turns, with a window but no world to draw.
double OverlayFrame() {
    RunningCrowd crowd(Runners, {0, 10, -8}, RunnerAt);
    for (uint16_t label = 0; label < Labels; ++label) {
        const Vector3 place(-20 + 2.f * (label % 20), 10 + 2.f * (label / 20), 12 + 0.4f * (label % 7));
        crowd.Server().Send(crowd.Me(),
                            Placing::Label(label, fmt::format("{{FFCC00}}Метка {}", label), place, 60, label % 2 == 0));
    }
    crowd.OpenWindow({1280, 720});
    Engine::Camera::Main()->CullingMask = 0;
    constexpr int WarmUp = 30, Turns = 16, FramesATurn = 24, Settling = 4;
    for (int frame = 0; frame < WarmUp; ++frame)
        crowd.Frame();

    const auto& inStream = Players::PlayersPool::PlayersInStream();
    std::vector<double> seconds[2];
    int shownTags = 0;
    for (int turn = 0; turn < 2 * Turns; ++turn) {
        const bool drawn = turn % 2 == 0;
        crowd.Client().Page().Post(fmt::format(R"({{"type": "setDrawLabelStatus", "status": {}}})", drawn));
        for (int frame = 0; frame < FramesATurn; ++frame) {
            if (const double taken = crowd.Frame(); frame >= Settling)
                seconds[drawn].push_back(taken);
        }
        if (turn == 0)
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
