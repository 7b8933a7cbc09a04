/*
 * Builds rotations from angles, axes and directions, reads them back and blends them. A direction
 * too short to normalize ends in the identity. The quaternion blends finish with `Normalize`,
 * because `Inverse` is a mere conjugate and holds only for unit length.
 */
#include "engine/math/Rotation.h"

namespace Drovik::Math {

Quaternion Euler(const Vector3& angles) {
    const Vector3 radians = angles * Deg2Rad;
    return glm::angleAxis(radians.y, Vector3(0, 1, 0)) * glm::angleAxis(radians.x, Vector3(1, 0, 0)) *
           glm::angleAxis(radians.z, Vector3(0, 0, 1));
}

Vector3 EulerAngles(const Quaternion& rotation) {
    const glm::mat3 axes = glm::mat3_cast(Normalize(rotation));
    const Vector3 &right = axes[0], &up = axes[1], &forward = axes[2];
    const float level = std::hypot(forward.x, forward.z);

    // In the order of `Euler`, forward is (sin y cos x, -sin x, cos y cos x), so `level` is |cos
    // x| and the pitch found is in -90..90: `Euler(120, 0, 0)` reads back as (60, 180, 180), the
    // same turn.
    Vector3 radians{std::atan2(-forward.y, level), 0, 0};
    if (level > 1e-4f) {
        radians.y = std::atan2(forward.x, forward.z);
        radians.z = std::atan2(right.y, up.y);
    } else { // looking straight up or down, where yaw and roll are one turn
        radians.y = std::atan2(-right.z, right.x);
    }

    // A rounding error below zero must read as 0, not as 360.
    const auto wrap = [](float angle) { return angle < -1e-3f ? angle + 360 : std::max(0.f, angle); };
    const Vector3 degrees = radians * Rad2Deg;
    return {wrap(degrees.x), wrap(degrees.y), wrap(degrees.z)};
}

Quaternion AngleAxis(float angle, const Vector3& axis) {
    const Vector3 unit = Normalize(axis);
    return unit == Vector3(0) ? Quaternion() : glm::angleAxis(angle * Deg2Rad, unit);
}

AngleAndAxis ToAngleAxis(const Quaternion& rotation) {
    const Vector3 imaginary{rotation.x, rotation.y, rotation.z};
    const float sine = Length(imaginary);
    if (sine < 1e-8f)
        return {};
    // The half angle is in 0..180, so a negative w gives more than 180: 90 about an axis, with all
    // four signs flipped, reads as 270 about the opposite axis.
    return {2 * std::atan2(sine, rotation.w) * Rad2Deg, imaginary / sine};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 z = Normalize(forward);
    const Vector3 x = Normalize(Cross(Normalize(up), z));
    // Zero if `up` is parallel to `forward` or either has no direction.
    if (x == Vector3(0))
        return FromToRotation(Forward, z);
    return Normalize(glm::quat_cast(glm::mat3(x, Cross(z, x), z)));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = Normalize(from), b = Normalize(to);
    const float cosine = Dot(a, b);
    // For opposite directions the cross product vanishes and gives no axis, so any axis square to
    // `a` serves: from `Up`, or from `Right` where `a` is itself close to vertical.
    if (cosine < -1 + 1e-6f)
        return AngleAxis(180, std::abs(a.y) < 0.9f ? ProjectOnPlane(Up, a) : ProjectOnPlane(Right, a));
    // Normalizing (1 + cos, cross) halves the angle without trigonometry: for 90 degrees, (1,
    // axis) becomes w = 0.707, the cosine of 45.
    return Normalize(Quaternion(1 + cosine, Cross(a, b)));
}

Quaternion Normalize(const Quaternion& rotation) {
    const float length = glm::length(rotation);
    return length > 1e-18f ? rotation / length : Quaternion();
}

float Angle(const Quaternion& a, const Quaternion& b) {
    const Quaternion turn = Inverse(a) * b;
    return 2 * std::atan2(Length(Vector3(turn.x, turn.y, turn.z)), std::abs(turn.w)) * Rad2Deg;
}

Quaternion Lerp(const Quaternion& from, const Quaternion& to, float t) {
    t = Clamp01(t);
    // A quaternion and its negative are the same turn; flipping `to` when the dot product is
    // negative picks the nearer one.
    return Normalize(from * (1 - t) + to * (t * Sign(glm::dot(from, to))));
}

Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t) {
    return Normalize(glm::slerp(from, to, Clamp01(t)));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxAngle) {
    const float angle = Angle(from, to);
    // With 90 degrees to go and a `maxAngle` of 30, `t` is 1/3.
    return angle <= maxAngle ? to : Slerp(from, to, maxAngle / angle);
}

Vector3 Slerp(const Vector3& from, const Vector3& to, float t) {
    const float fromLength = Length(from), toLength = Length(to);
    if (fromLength <= MinLength || toLength <= MinLength)
        return Lerp(from, to, t);
    return Slerp(Quaternion(), FromToRotation(from, to), t) * from * (Lerp(fromLength, toLength, t) / fromLength);
}

Matrix4 Compose(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return {Vector4(axes[0] * scale.x, 0), Vector4(axes[1] * scale.y, 0), Vector4(axes[2] * scale.z, 0),
            Vector4(position, 1)};
}

} // namespace Drovik::Math
