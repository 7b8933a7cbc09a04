#pragma once

#include "engine/base/Ref.h"

#include <functional>

namespace Drovik {

struct IntervalEvent final : Engine::Trackable {
    float RepeatTime = 0; ///< seconds
    float TimeLeft = 0;
    std::function<void()> Callback;
    bool Removed = false;
};

/// Repeating timers on unscaled time. One lives until it is removed. Main thread only.
namespace Intervals {

/// The first firing comes after `time` seconds.
Engine::Ref<IntervalEvent> Create(float time, std::function<void()> callback);
void Remove(Engine::Ref<IntervalEvent> interval);

/// Advances the timers by one frame. Each fires at most once, and its overshoot is dropped.
void Update();

} // namespace Intervals
} // namespace Drovik
