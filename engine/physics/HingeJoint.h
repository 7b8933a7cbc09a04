#pragma once

#include "engine/physics/Joint.h"

namespace Drovik::Engine {

/// Lets the `Rigidbody` of its object swing about an axis that is fixed to another body, or to the world. The two don't
/// collide. Angles are in degrees from the pose it was added in, and turn as `Math::AngleAxis` does.
class HingeJoint final : public Joint {
public:
    struct Limits {
        float Min = 0;
        float Max = 0;
    };

    struct Spring {
        float Strength = 0; ///< newton metres a radian
        float Damper = 0;   ///< newton metres for a radian a second
        float TargetAngle = 0;
    };

    struct Motor {
        float TargetVelocity = 0; ///< degrees a second
        float Force = 0;          ///< the most that it gives, in newton metres
        bool FreeSpin = false;    ///< it never brakes
    };

    struct Settings {
        Ref<Rigidbody> ConnectedBody; ///< none for the world
        Vector3 Anchor;               ///< in the object's space, like the axis
        Vector3 Axis{1, 0, 0};
        std::optional<HingeJoint::Limits> Limits;
        float BreakForce = Math::Infinity; ///< newtons; above it the joint destroys itself
        int SolverIterations = 10;
    };

    explicit HingeJoint(Settings settings);

    const Settings& GetSettings() const { return m_Settings; }
    /// Without a value, each is off.
    const std::optional<Spring>& GetSpring() const { return m_Spring; }
    void SetSpring(const std::optional<Spring>& spring);
    const std::optional<Motor>& GetMotor() const { return m_Motor; }
    void SetMotor(const std::optional<Motor>& motor);

    /// Both are 0 once either body is gone.
    float Angle() const;
    float Velocity() const; ///< degrees a second

private:
    void OnCreate() override;
    std::unique_ptr<btTypedConstraint> CreateNative(btRigidBody& connected, btRigidBody& own) const override;
    void Prepare(btTypedConstraint& native, const btTransform& onConnected, const btTransform& onBody) override;

    /// The joint's frames have it along z.
    Vector3 WorldAxis() const;
    void PullSpring();

    Settings m_Settings;
    std::optional<Spring> m_Spring;
    std::optional<Motor> m_Motor;
};

} // namespace Drovik::Engine
