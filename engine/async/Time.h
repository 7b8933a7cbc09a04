#pragma once

#include <cstdint>
#include <functional>

namespace Drovik::Engine {

enum class Clock {
    Scaled,   ///< game time: follows the time scale, and a long frame counts as `Time::MaxFrameTime`
    Unscaled, ///< real time as of the start of the frame
    Real,     ///< real time as of now
};

/// The clocks, in seconds since the scene began. The main thread advances them; a job may read them only while the
/// main thread waits for it.
class Time {
public:
    /// Where time comes from: the system's steady clock in the game, a variable in tests.
    using Source = std::function<double()>;
    static double SystemSource();

    /// Caps how many physics steps a slow frame makes up for.
    static constexpr float MaxFrameTime = 1.f / 3;

    /// Inside a physics step the scaled clock reads the step's time.
    static double Now(Clock clock = Clock::Scaled);
    /// Scaled seconds since the last frame; inside a physics step, the step's length.
    static float DeltaTime() { return s_InStep ? s_StepLength : s_DeltaTime; }
    static float UnscaledDeltaTime() { return s_UnscaledDeltaTime; }
    static uint64_t FrameCount() { return s_FrameCount; }

    static float Scale() { return s_Scale; }
    static void SetScale(float scale);

    /// The length of a physics step. Set inside a step, it holds from the next.
    static float FixedDeltaTime() { return s_InStep ? s_StepLength : s_FixedDeltaTime; }
    static void SetFixedDeltaTime(float seconds);
    static bool InStep() { return s_InStep; }
    /// How far the frame lies past the last step, in steps: 0..1. Drawn poses are interpolated by it.
    static float StepFraction();

private:
    friend class Scene;

    static void Reset(Source source);
    static void BeginFrame();
    /// False when the steps have caught up with the frame.
    static bool BeginStep();
    static void EndStep() { s_InStep = false; }

    static inline double s_Origin = 0, s_Scaled = 0, s_Unscaled = 0, s_Stepped = 0;
    static inline float s_DeltaTime = 0, s_UnscaledDeltaTime = 0, s_Scale = 1;
    static inline float s_FixedDeltaTime = 0.02f, s_StepLength = 0.02f;
    static inline uint64_t s_FrameCount = 0;
    static inline bool s_InStep = false;
    static inline Source s_Source = SystemSource;
};

} // namespace Drovik::Engine
