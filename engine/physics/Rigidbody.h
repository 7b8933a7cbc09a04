#pragma once

#include "engine/physics/Physics.h"

namespace Drovik::Engine {

class BodyState;

enum class ForceMode {
    Force,         ///< newtons, for one step
    Acceleration,  ///< m/s², for one step
    Impulse,       ///< newton seconds
    VelocityChange ///< m/s
};

/// The world axes along and about which the simulation may not move a body.
enum class RigidbodyConstraints : uint8_t {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePositionZ = 4,
    FreezeRotationX = 8,
    FreezeRotationY = 16,
    FreezeRotationZ = 32,
    FreezePosition = 7,
    FreezeRotation = 56,
    FreezeAll = 63
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}

/// The beginning of a contact, as one of its bodies sees it.
struct Collision {
    Collider& Own;
    Collider& Other;
    Vector3 Point;
    Vector3 Normal;           ///< the way the other pushes
    Vector3 RelativeVelocity; ///< the other's less its own, before the impact
};

/// Gives its object over to the simulation, with the colliders on and below it as its shape. Setting the object's pose
/// teleports the body. A value that isn't finite is refused with a logged error. Spins are in radians a second.
class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    // Pose

    /// The simulated pose. Within a step the object has it too; between steps an interpolated one lags behind.
    Vector3 Position() const;
    Quaternion Rotation() const;
    /// These jump.
    void SetPosition(const Vector3& position);
    void SetRotation(const Quaternion& rotation);
    /// These take effect at once too, but when called in a step are drawn as a movement over it.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    bool IsInterpolated() const;
    void SetInterpolated(bool interpolated);

    // Motion. A kinematic body has none: it stays where it is put, and others give way to it.

    bool IsKinematic() const;
    void SetKinematic(bool kinematic);

    /// Of the centre of mass.
    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& velocity);
    Vector3 PointVelocity(const Vector3& worldPoint) const;

    /// These act in the next simulation, and wake the body unless they are zero.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    RigidbodyConstraints Constraints() const;
    void SetConstraints(RigidbodyConstraints constraints);

    bool UsesGravity() const { return m_UsesGravity; }
    void SetUseGravity(bool use);
    /// Each step keeps `max(0, 1 - drag × step)` of the velocity.
    float Drag() const { return m_Drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return m_AngularDrag; }
    void SetAngularDrag(float drag);
    float MaxAngularVelocity() const { return m_MaxAngularVelocity; }
    void SetMaxAngularVelocity(float limit);

    // Mass. The centre and the inertia follow from the solid colliders until they are set, and again once reset.

    float Mass() const;
    void SetMass(float mass);
    /// From the object's origin, along its axes, in metres.
    Vector3 CenterOfMass() const;
    void SetCenterOfMass(const Vector3& center);
    void ResetCenterOfMass();
    Vector3 WorldCenterOfMass() const;
    /// About the object's axes. It doesn't turn about one whose inertia is 0.
    Vector3 InertiaTensor() const;
    void SetInertiaTensor(const Vector3& inertia);
    void ResetInertiaTensor();

    // Collisions

    /// What its solid colliders would hit first. Triggers, and what they touch already, are left out.
    std::optional<RaycastHit> SweepTest(const Vector3& direction, float maxDistance) const;

    /// Raised in a step for each pair of colliders that begin to touch, if one of the bodies isn't kinematic.
    Event<const Collision&> OnCollisionEnter;
    /// The trigger events of all its colliders.
    Event<Collider&>& OnTriggerEnter();
    Event<Collider&>& OnTriggerExit();

    /// The physics world's record of it.
    BodyState& State() const { return *m_State; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    /// The state, once it has caught up with the object and its colliders.
    BodyState& Current() const;
    bool Accepts(const Vector3& value) const;
    void SetNonNegative(float& setting, float value) const;

    std::unique_ptr<BodyState> m_State;
    float m_Drag = 0;
    float m_AngularDrag = 0.05f;
    float m_MaxAngularVelocity = 7;
    bool m_UsesGravity = true;
};

} // namespace Drovik::Engine
