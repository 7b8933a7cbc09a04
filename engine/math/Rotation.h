#pragma once

#include "engine/math/Vector.h"

#include <glm/gtc/quaternion.hpp>

namespace Drovik {

/// Starts as the identity. Its constructor takes w first. `a * b` turns by b, then by a.
using Quaternion = glm::quat;

namespace Math {

/// Turns about z, then x, then y, all fixed axes. A positive y turns north to east.
Quaternion Euler(const Vector3& angles);
inline Quaternion Euler(float x, float y, float z) {
    return Euler({x, y, z});
}

/// The inverse of `Euler`, each angle in 0..360.
Vector3 EulerAngles(const Quaternion& rotation);

/// The identity for an axis without a direction.
Quaternion AngleAxis(float angle, const Vector3& axis);

struct AngleAndAxis {
    float Angle = 0; ///< 0..360
    Vector3 Axis{1, 0, 0};
};
AngleAndAxis ToAngleAxis(const Quaternion& rotation);

/// Points z along `forward` and y as near `up` as it can; the identity if `forward` has no direction.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Up);
/// The shortest turn from one direction to the other.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);

/// Of a unit quaternion.
inline Quaternion Inverse(const Quaternion& rotation) {
    return glm::conjugate(rotation);
}

/// The identity for a quaternion of zeros.
Quaternion Normalize(const Quaternion& rotation);

inline bool IsFinite(const Quaternion& q) {
    return IsFinite(Vector4(q.x, q.y, q.z, q.w));
}

/// The turn between the two, 0..180.
float Angle(const Quaternion& a, const Quaternion& b);

/// Both take the short way and clamp `t`; `Lerp` is cheaper and not quite even in speed.
Quaternion Lerp(const Quaternion& from, const Quaternion& to, float t);
Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxAngle);

/// Turns the direction and blends the length.
Vector3 Slerp(const Vector3& from, const Vector3& to, float t);

/// Scales, then rotates, then moves.
Matrix4 Compose(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

} // namespace Math
} // namespace Drovik
