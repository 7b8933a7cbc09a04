/*
 * Drives a Bullet hinge between two bodies, or a body and the world. OnCreate fixes a frame on
 * either side with the axis along z, and the angle and velocity are measured from those frames.
 * Prepare then passes on the frames, applies the spring as torque and sets the motor, so changes
 * to either take effect there.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/physics/world/PhysicsWorld.h"

namespace Drovik::Engine {

HingeJoint::HingeJoint(Settings settings)
    : Joint({settings.ConnectedBody, settings.BreakForce, settings.SolverIterations}),
      m_Settings(std::move(settings)) {}

void HingeJoint::OnCreate() {
    // A Pose has no scale, so the object's is worked into the anchor here.
    const Pose onBody{m_Settings.Anchor * Object().Scale(), Math::FromToRotation(Math::Forward, m_Settings.Axis)};
    // By the objects' poses: the hinge was put where the other body is drawn.
    const Pose base = m_Settings.ConnectedBody ? PoseOf(m_Settings.ConnectedBody->Object()) : Pose();
    // Both frames coincide in the present pose, which makes it the one of angle 0.
    Connect(onBody, base.ToLocal(PoseOf(Object()) * onBody));
}

std::unique_ptr<btTypedConstraint> HingeJoint::CreateNative(btRigidBody& connected, btRigidBody& own) const {
    auto native = std::make_unique<btHingeConstraint>(connected, own, btTransform::getIdentity(),
                                                      btTransform::getIdentity(), true);
    if (m_Settings.Limits)
        native->setLimit(m_Settings.Limits->Min * Math::Deg2Rad, m_Settings.Limits->Max * Math::Deg2Rad);
    return native;
}

void HingeJoint::SetSpring(const std::optional<Spring>& spring) {
    m_Spring = spring;
    // Prepare skips the spring of a sleeping body, which would otherwise not notice the new one.
    if (m_Body)
        m_Body->WakeUp();
}

void HingeJoint::SetMotor(const std::optional<Motor>& motor) {
    m_Motor = motor;
    if (m_Body)
        m_Body->WakeUp();
}

float HingeJoint::Angle() const {
    if (!HasBodies())
        return 0;
    const Quaternion rest =
        (m_Settings.ConnectedBody ? m_Settings.ConnectedBody->Rotation() : Quaternion()) * m_OnConnected.Rotation;
    // This is the body's x axis as seen from the connected frame. At rest it is (1, 0, 0), so 0
    // degrees; a quarter turn makes it (0, 1, 0), so 90. The result wraps at 180 either way.
    const Vector3 arm = Math::Inverse(rest) * m_Body->Rotation() * m_OnBody.Rotation * Math::Right;
    return std::atan2(arm.y, arm.x) * Math::Rad2Deg;
}

float HingeJoint::Velocity() const {
    if (!HasBodies())
        return 0;
    const Vector3 spin = m_Body->AngularVelocity() -
                         (m_Settings.ConnectedBody ? m_Settings.ConnectedBody->AngularVelocity() : Vector3());
    return Math::Dot(spin, WorldAxis()) * Math::Rad2Deg;
}

Vector3 HingeJoint::WorldAxis() const {
    return m_Body->Rotation() * m_OnBody.Rotation * Math::Forward;
}

void HingeJoint::Prepare(btTypedConstraint& native, const btTransform& onConnected, const btTransform& onBody) {
    auto& hinge = static_cast<btHingeConstraint&>(native);
    hinge.setFrames(onConnected, onBody);
    if (m_Spring && !m_Body->IsSleeping())
        PullSpring();

    const Motor motor = m_Motor.value_or(Motor{});
    // Multiplying by the sign makes this work in both directions: a target of -100 with a velocity
    // of -120 compares 120 with 100, so it is ahead.
    const bool isAhead = Velocity() * Math::Sign(motor.TargetVelocity) > std::abs(motor.TargetVelocity);
    const bool drives = motor.Force > 0 && std::isfinite(motor.TargetVelocity) && !(motor.FreeSpin && isAhead);
    // Bullet limits the motor by impulse in a step, not by torque: 10 newton metres over a step of
    // 0.02 s are 0.2.
    hinge.enableAngularMotor(drives, motor.TargetVelocity * Math::Deg2Rad, motor.Force * Time::FixedDeltaTime());
}

void HingeJoint::PullSpring() {
    // Angles are in degrees but the strengths are per radian, hence the conversion below. Strength
    // 2 at 30 degrees from the target gives 60, or about 1.05 newton metres.
    const float pull = m_Spring->Strength * (m_Spring->TargetAngle - Angle()) - m_Spring->Damper * Velocity();
    const Vector3 torque = WorldAxis() * (pull * Math::Deg2Rad);
    m_Body->AddTorque(torque);
    // The other body gets the opposite torque, so the spring adds no spin to the pair as a whole.
    if (m_Settings.ConnectedBody)
        m_Settings.ConnectedBody->AddTorque(-torque);
}

} // namespace Drovik::Engine
