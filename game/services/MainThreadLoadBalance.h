#pragma once

#include "engine/async/Waits.h"

namespace Drovik::MainThreadLoadBalance {

/// Awaited between the items of a long load: once the frame has taken `maxFrameTime` seconds, the load goes on in the
/// next, so that the loading page stays alive.
inline auto Update(float maxFrameTime = 0.04f) {
    using Engine::Clock, Engine::Time;
    const bool hasTime = Time::Now(Clock::Real) - Time::Now(Clock::Unscaled) < maxFrameTime;
    return Engine::WaitUntil([hasTime, frame = Time::FrameCount()] { return hasTime || Time::FrameCount() > frame; });
}

} // namespace Drovik::MainThreadLoadBalance
