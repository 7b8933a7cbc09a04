#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

/// Angles are in degrees unless a name says otherwise. Everything here is safe on any thread.
namespace Drovik::Math {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float Deg2Rad = Pi / 180;
constexpr float Rad2Deg = 180 / Pi;
constexpr float Infinity = std::numeric_limits<float>::infinity();

/// Unlike `std::clamp`, defined for crossed limits: the lower one is tested first.
constexpr float Clamp(float value, float low, float high) {
    return value < low ? low : value > high ? high : value;
}

constexpr float Clamp01(float value) {
    return Clamp(value, 0, 1);
}

/// +1 for zero.
constexpr float Sign(float value) {
    return value >= 0 ? 1.f : -1.f;
}

/// Halves go to the even neighbour.
inline float Round(float value) {
    return std::nearbyint(value);
}

template <class T>
constexpr T LerpUnclamped(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}

template <class T>
constexpr T Lerp(const T& from, const T& to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

constexpr float Lerp(float from, float to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

/// Where `value` lies between the two, in 0..1; 0 if they are equal.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    return LerpUnclamped(from, to, t * t * (3 - 2 * t));
}

inline float MoveTowards(float current, float target, float maxDelta) {
    return std::abs(target - current) <= maxDelta ? target : current + Sign(target - current) * maxDelta;
}

/// Wraps into 0..length.
inline float Repeat(float value, float length) {
    return Clamp(value - std::floor(value / length) * length, 0, length);
}

/// The shortest turn from one angle to the other, in -180..180.
inline float DeltaAngle(float from, float to) {
    const float delta = Repeat(to - from, 360);
    return delta > 180 ? delta - 360 : delta;
}

inline float LerpAngle(float from, float to, float t) {
    return from + DeltaAngle(from, to) * Clamp01(t);
}

inline bool Approximately(float a, float b) {
    return std::abs(a - b) <= 1e-6f * std::max(std::abs(a), std::abs(b));
}

} // namespace Drovik::Math
