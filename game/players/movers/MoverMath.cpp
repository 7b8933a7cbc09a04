/*
 * Gives the movers their vector and rotation helpers, and gathers forces between moves. Add sorts
 * each force into a rate, which ApplyTo scales by the time step, or a change of velocity, which it
 * adds whole; ApplyTo then empties both.
 */
#include "game/players/movers/MoverMath.h"

#include "engine/base/Log.h"

namespace Drovik::Players::MoverMath {

using Engine::ForceMode;

Vector3 Perpendicular(const Vector3& a, const Vector3& b) {
    return Math::Normalize(Math::Cross(a, b));
}

// The inner product is the sideways axis, and crossing the normal with it gives the way along the
// slope. A vector parallel to up has no heading, so the result is zero.
Vector3 TangentTo(const Vector3& vector, const Vector3& normal, const Vector3& up) {
    return Perpendicular(normal, Perpendicular(vector, up)) * Math::Length(vector);
}

Quaternion TurnTowards(const Quaternion& current, const Vector3& direction, const Vector3& up, float maxDegrees) {
    const Quaternion target = Math::LookRotation(direction, up);
    const float angle = Math::Angle(current, target);
    // With 90 degrees to go and 30 allowed, it goes a third of the way. Equal rotations would
    // divide by zero.
    return angle == 0 ? target : Math::Slerp(current, target, maxDegrees / angle);
}

Quaternion Upright(const Quaternion& rotation) {
    return Math::LookRotation(Math::ProjectOnPlane(rotation * Math::Forward, Math::Up));
}

void PendingForces::Add(const Vector3& force, ForceMode mode, float mass) {
    switch (mode) {
    case ForceMode::Force: m_Acceleration += force / mass; break;
    case ForceMode::Acceleration: m_Acceleration += force; break;
    case ForceMode::Impulse: m_Impulse += force / mass; break;
    case ForceMode::VelocityChange: m_Impulse += force; break;
    }
}

Vector3 PendingForces::ApplyTo(Vector3 velocity, float deltaTime) {
    // A wall may have taken some of it already, so it is never taken back beyond zero.
    for (int axis = 0; axis < 3; ++axis) {
        // If the last call added 3 on this axis, 5 becomes 2 and 2 becomes 0; a speed that now
        // points the other way is left alone.
        if (velocity[axis] * m_AppliedOneUpdate[axis] > 0)
            velocity[axis] = Math::MoveTowards(velocity[axis], 0, std::abs(m_AppliedOneUpdate[axis]));
    }
    m_AppliedOneUpdate = std::exchange(m_OneUpdate, {});
    velocity += std::exchange(m_Acceleration, {}) * deltaTime + std::exchange(m_Impulse, {}) + m_AppliedOneUpdate;
    if (Math::IsFinite(velocity))
        return velocity;
    // It would stay in the velocity for good.
    Log::Error("Refused a non-finite velocity for a character");
    // The velocity restarts from zero, so the next call must have nothing to take back.
    m_AppliedOneUpdate = {};
    return {};
}

} // namespace Drovik::Players::MoverMath
