#pragma once

#include "engine/math/Vector.h"

namespace Drovik {

enum class CameraInterpolateMode : uint8_t {
    None,
    Move, ///< at an even speed, as is any unknown value
    Cut,  ///< eased in and out
};

/// A point on its way from one place to another, in real time.
struct CameraInterpolation {
    Vector3 From, To;
    float Duration = 0; ///< seconds
    double StartTime = 0;
    CameraInterpolateMode Mode = CameraInterpolateMode::None;

    bool IsRunning() const { return Mode != CameraInterpolateMode::None; }

    /// Where it is now. It stops running on arrival.
    Vector3 Advance(double now) {
        const float elapsed = static_cast<float>(now - StartTime);
        if (elapsed >= Duration) {
            Mode = CameraInterpolateMode::None;
            return To;
        }
        const float fraction = elapsed / Duration;
        return Math::Lerp(From, To, Mode == CameraInterpolateMode::Cut ? Math::SmoothStep(0, 1, fraction) : fraction);
    }
};

} // namespace Drovik
