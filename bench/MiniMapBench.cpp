#include "bench/Bench.h"
#include "bench/RunningCrowd.h"
#include "game/players/PlayersPool.h"
#include "game/presentation/hud/MiniMap.h"
#include "game/presentation/hud/UI.h"

#include <numbers>

namespace Drovik::Bench {
namespace {

using namespace Sandbox;

constexpr int Icons = 100;

OnFootRecord Nobody(PlayerId, float) {
    return {};
}

/// Icons all about the town, some beyond the disc, half of those pinned to its rim.
void AddIcons(RunningCrowd& crowd) {
    for (int i = 0; i < Icons; ++i) {
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / Icons;
        const float distance = 40.f + 9.f * static_cast<float>(i);
        crowd.Server().Send(crowd.Me(), Message(Rpc::SetPlayerMapIcon)
                                            .U8(static_cast<uint8_t>(i))
                                            .Vec({distance * std::cos(angle), distance * std::sin(angle), 10})
                                            .U8(static_cast<uint8_t>(i % 64))
                                            .U32(0xFFFFFFFF)
                                            .U8(static_cast<uint8_t>(i % 2)));
    }
}

/// The median of a turn's frames, with the minimap turned and zoomed each frame when it is shown.
double Turn(RunningCrowd& crowd, bool shown, int& frame) {
    constexpr int Frames = 60, Settling = 6;
    crowd.Client().Page().Post(fmt::format(R"({{"type": "setHudStatus", "status": {}}})", shown));
    Engine::SceneObject& me = Players::PlayersPool::LocalPlayer().Object();
    std::vector<double> seconds;
    for (int i = 0; i < Frames; ++i, ++frame) {
        me.SetRotation(Math::Euler(0, static_cast<float>(frame) * 3, 0));
        UI::MiniMap().CurrentZoomPercent = 0.8f + 0.4f * std::abs(std::sin(static_cast<float>(frame) * 0.05f));
        if (const double taken = crowd.Frame(); i >= Settling)
            seconds.push_back(taken);
    }
    std::ranges::sort(seconds);
    return seconds[seconds.size() / 2];
}

/// A 720p frame with the minimap showing 100 icons and a route against the same frame with it hidden, in turns.
double MiniMapFrameRatio() {
    RunningCrowd crowd(0, {0, 10, 0}, Nobody);
    crowd.OpenWindow({1280, 720});
    AddIcons(crowd);
    crowd.Client().Page().Post(R"({"type": "onMapClick", "position": {"x": 375, "y": 375}})");
    int frame = 0;
    constexpr int WarmUp = 60, Turns = 3;
    Turn(crowd, true, frame);
    for (int i = 0; i < WarmUp; ++i)
        crowd.Frame();
    const MiniMap& map = UI::MiniMap();
    if (!map.IsNavigationActive() || !map.Route() || map.Route()->Nodes.empty() || !map.FindObject("Icon 99"))
        throw Error("The minimap has no route or lacks its icons");

    // The best of several turns each, as the machine's load may change between two of them.
    double best[2] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    for (int turn = 0; turn < 2 * Turns; ++turn) {
        const bool shown = turn % 2 == 0;
        best[shown] = std::min(best[shown], Turn(crowd, shown, frame));
    }
    fmt::print("(a frame takes {:.2f} ms with the minimap and {:.2f} ms without)\n", best[1] * 1000, best[0] * 1000);
    return best[1] / best[0];
}

void MiniMapBench() {
    ReportAtMost("minimap.frame_ratio", MiniMapFrameRatio(), 1.1);
}

const Benchmark s_MiniMap("minimap", MiniMapBench);

} // namespace
} // namespace Drovik::Bench
