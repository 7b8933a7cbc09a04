#pragma once

#include "engine/scene/Scene.h"

#include <functional>

namespace Drovik::Testing {

/// A scene whose clock moves only when a frame is run.
class ManualScene {
public:
    static constexpr float FrameTime = 1.f / 64; ///< exact in binary, so that sums of frames are exact

    void RunFrame(float seconds = FrameTime);
    void RunFor(float seconds, float frameTime = FrameTime);

    /// Runs frames until `condition` holds, leaving room for workers and other processes. Throws if that takes a minute
    /// of real time. With `frameTime` 0 the game's clocks stand still meanwhile.
    void RunUntil(const std::function<bool()>& condition, float frameTime = FrameTime);

    template <class T>
    T Await(Engine::Task<T> task, float frameTime = FrameTime) {
        RunUntil([&] { return !task.IsRunning(); }, frameTime);
        return task.Result();
    }

private:
    double m_Now = 0;
    Engine::Scene m_Scene{[this] { return m_Now; }};
};

} // namespace Drovik::Testing
