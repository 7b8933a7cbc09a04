#pragma once

#include "engine/math/Scalar.h"

#include <glm/glm.hpp>

namespace Drovik {

/// Space is left-handed: x east (right), y up, z north (forward). Vectors start as zero.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Matrix4 = glm::mat4;
/// Red, green, blue and opacity, each 0..1, as a screen shows them (sRGB).
using Color = glm::vec4;

namespace Math {

inline const Vector3 Right{1, 0, 0};
inline const Vector3 Up{0, 1, 0};
inline const Vector3 Forward{0, 0, 1};

/// A vector no longer than this has no direction.
constexpr float MinLength = 1e-5f;

template <int N>
using VectorOf = glm::vec<N, float>;

template <int N>
float Dot(const VectorOf<N>& a, const VectorOf<N>& b) {
    return glm::dot(a, b);
}

inline Vector3 Cross(const Vector3& a, const Vector3& b) {
    return glm::cross(a, b);
}

template <int N>
float SqrLength(const VectorOf<N>& v) {
    return glm::dot(v, v);
}

template <int N>
float Length(const VectorOf<N>& v) {
    return std::sqrt(SqrLength(v));
}

template <int N>
float Distance(const VectorOf<N>& a, const VectorOf<N>& b) {
    return Length(a - b);
}

/// Zero for a vector without a direction.
template <int N>
VectorOf<N> Normalize(const VectorOf<N>& v) {
    const float length = Length(v);
    return length > MinLength ? v / length : VectorOf<N>(0);
}

template <int N>
VectorOf<N> ClampLength(const VectorOf<N>& v, float maxLength) {
    return SqrLength(v) > maxLength * maxLength ? v * (maxLength / Length(v)) : v;
}

template <int N>
VectorOf<N> MoveTowards(const VectorOf<N>& current, const VectorOf<N>& target, float maxDistance) {
    const float distance = Distance(current, target);
    return distance <= maxDistance || distance == 0 ? target : current + (target - current) * (maxDistance / distance);
}

template <int N>
bool IsFinite(const VectorOf<N>& v) {
    return Dot(v, VectorOf<N>(0)) == 0; // infinity and NaN times zero are NaN
}

/// The part of `v` along `direction`, which needn't be of unit length.
inline Vector3 Project(const Vector3& v, const Vector3& direction) {
    const float sqrLength = SqrLength(direction);
    return sqrLength < std::numeric_limits<float>::min() ? Vector3(0) : direction * (Dot(v, direction) / sqrLength);
}

inline Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal) {
    return v - Project(v, normal);
}

/// 0..180; 0 if either has no length.
inline float Angle(const Vector3& a, const Vector3& b) {
    return std::atan2(Length(Cross(a, b)), Dot(a, b) + 0.f) * Rad2Deg;
}

/// `Angle`, negative if the turn from `a` to `b` goes against `axis`.
inline float SignedAngle(const Vector3& a, const Vector3& b, const Vector3& axis) {
    return Angle(a, b) * Sign(Dot(axis, Cross(a, b)));
}

} // namespace Math
} // namespace Drovik
