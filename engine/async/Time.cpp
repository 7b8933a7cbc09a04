/*
 * Keeps the scene's clocks in static state. BeginFrame moves the unscaled and scaled times on, and
 * BeginStep then lets the stepped time follow in fixed strides until another would overtake the
 * scaled time.
 */
#include "engine/async/Time.h"

#include <algorithm>
#include <chrono>

namespace Drovik::Engine {

double Time::SystemSource() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double Time::Now(Clock clock) {
    switch (clock) {
    case Clock::Scaled: return s_InStep ? s_Stepped : s_Scaled;
    case Clock::Unscaled: return s_Unscaled;
    case Clock::Real: break;
    }
    return s_Source() - s_Origin;
}

void Time::SetScale(float scale) {
    // With the 0 first, std::max turns NaN into 0 as well.
    s_Scale = std::max(0.f, scale);
}

void Time::SetFixedDeltaTime(float seconds) {
    constexpr float ShortestStep = 0.001f;
    s_FixedDeltaTime = std::max(ShortestStep, seconds);
}

float Time::StepFraction() {
    // Being 0.01 s past a step of 0.02 s gives 0.5. The remainder can exceed the last step's
    // length once the fixed delta has grown, hence the clamp.
    return std::clamp(static_cast<float>((s_Scaled - s_Stepped) / s_StepLength), 0.f, 1.f);
}

void Time::Reset(Source source) {
    s_Source = std::move(source);
    s_Origin = s_Source();
    s_Scaled = s_Unscaled = s_Stepped = 0;
    s_DeltaTime = s_UnscaledDeltaTime = 0;
    s_Scale = 1;
    s_FixedDeltaTime = s_StepLength = 0.02f;
    s_FrameCount = 0;
}

void Time::BeginFrame() {
    const double now = Now(Clock::Real);
    s_UnscaledDeltaTime = static_cast<float>(now - s_Unscaled);
    s_Unscaled = now;
    // The cap comes before the scale: a frame of 0.5 s at scale 2 adds 2/3 s.
    s_DeltaTime = std::min(s_UnscaledDeltaTime, MaxFrameTime) * s_Scale;
    s_Scaled += s_DeltaTime;
    ++s_FrameCount;
}

bool Time::BeginStep() {
    if (s_Stepped + s_FixedDeltaTime > s_Scaled)
        return false;
    s_StepLength = s_FixedDeltaTime;
    s_Stepped += s_StepLength;
    s_InStep = true;
    return true;
}

} // namespace Drovik::Engine
