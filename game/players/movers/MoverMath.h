#pragma once

#include "engine/physics/Rigidbody.h"

/// What the two movers have in common.
namespace Drovik::Players::MoverMath {

/// The unit vector across both; zero if they are parallel.
Vector3 Perpendicular(const Vector3& a, const Vector3& b);
/// `vector` tilted onto the surface with this normal, keeping its heading and its length.
Vector3 TangentTo(const Vector3& vector, const Vector3& normal, const Vector3& up);

/// `current`, turned to face along `direction` by at most `maxDegrees`.
Quaternion TurnTowards(const Quaternion& current, const Vector3& direction, const Vector3& up, float maxDegrees);
Quaternion Upright(const Quaternion& rotation);

/// The forces that wait for the next move.
class PendingForces {
public:
    void Add(const Vector3& force, Engine::ForceMode mode, float mass);
    void AddForOneUpdate(const Vector3& velocity) { m_OneUpdate += velocity; }

    /// The velocity with them, and without what is left of the last move's one-update force.
    Vector3 ApplyTo(Vector3 velocity, float deltaTime);

private:
    Vector3 m_Acceleration;
    Vector3 m_Impulse;
    Vector3 m_OneUpdate;
    Vector3 m_AppliedOneUpdate;
};

} // namespace Drovik::Players::MoverMath
