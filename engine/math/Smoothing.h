#pragma once

#include "engine/math/Vector.h"

namespace Drovik::Math {

/// A critically damped spring that reaches `target` in about `smoothTime` seconds and never overshoots.
/// The caller keeps `velocity` between calls. For floats and vectors.
template <class T>
T SmoothDamp(const T& current, const T& target, T& velocity, float smoothTime, float deltaTime,
             float maxSpeed = Infinity) {
    smoothTime = std::max(smoothTime, 1e-4f);
    const float frequency = 2 / smoothTime;
    const float decay = std::exp(-frequency * deltaTime);

    T offset = current - target;
    if (const float distance = glm::length(offset); distance > maxSpeed * smoothTime)
        offset *= maxSpeed * smoothTime / distance;

    const T push = (velocity + offset * frequency) * deltaTime;
    velocity = (velocity - push * frequency) * decay;
    const T next = current - offset + (offset + push) * decay;
    if (glm::dot(target - current, next - target) <= 0)
        return next;
    velocity = T(0);
    return target;
}

inline float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, deltaTime);
}

} // namespace Drovik::Math
