#include "engine/physics/HingeJoint.h"

#include "engine/physics/world/PhysicsWorld.h"

namespace Drovik::Engine {

/// The joint while it is in the solver.
struct HingeJoint::Link {
    Link(const Rigidbody* connected, const Rigidbody& body, const Settings& settings)
        : Bodies{connected ? connected->State().Native : std::make_shared<btRigidBody>(0.f, nullptr, nullptr),
                 body.State().Native},
          Native(*Bodies[0], *Bodies[1], btTransform::getIdentity(), btTransform::getIdentity(), true) {
        if (settings.Limits)
            Native.setLimit(settings.Limits->Min * Math::Deg2Rad, settings.Limits->Max * Math::Deg2Rad);
        Native.setOverrideNumSolverIterations(settings.SolverIterations);
        Native.setJointFeedback(&Load);
        PhysicsWorld::Get().Solver.Add(Native);
    }

    ~Link() { PhysicsWorld::Get().Solver.Remove(Native); }

    std::array<std::shared_ptr<btRigidBody>, 2> Bodies;
    btHingeConstraint Native;
    btJointFeedback Load;
};

HingeJoint::HingeJoint(Settings settings) : m_Settings(std::move(settings)) {
    if (!Math::IsFinite(m_Settings.Anchor + m_Settings.Axis))
        throw Error("A hinge's anchor and axis must be finite");
}

HingeJoint::~HingeJoint() = default;

void HingeJoint::OnCreate() {
    m_Body = Object().GetOrAdd<Rigidbody>();
    m_OnBody = {m_Settings.Anchor * Object().Scale(), Math::FromToRotation(Math::Forward, m_Settings.Axis)};
    m_IsOnWorld = !m_Settings.ConnectedBody;
    // By the objects' poses: the hinge was put where the other body is drawn.
    const Pose base = m_IsOnWorld ? Pose() : PoseOf(m_Settings.ConnectedBody->Object());
    m_OnConnected = base.ToLocal(PoseOf(Object()) * m_OnBody);
    PhysicsWorld::Get().BeforeSolving.Subscribe(*this, &HingeJoint::Hold);
    PhysicsWorld::Get().AfterSolving.Subscribe(*this, &HingeJoint::BreakIfOverloaded);
}

void HingeJoint::OnDisable() {
    m_Link.reset();
}

void HingeJoint::SetSpring(const std::optional<Spring>& spring) {
    m_Spring = spring;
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
        (m_IsOnWorld ? Quaternion() : m_Settings.ConnectedBody->Rotation()) * m_OnConnected.Rotation;
    const Vector3 arm = Math::Inverse(rest) * m_Body->Rotation() * m_OnBody.Rotation * Math::Right;
    return std::atan2(arm.y, arm.x) * Math::Rad2Deg;
}

float HingeJoint::Velocity() const {
    if (!HasBodies())
        return 0;
    const Vector3 spin =
        m_Body->AngularVelocity() - (m_IsOnWorld ? Vector3() : m_Settings.ConnectedBody->AngularVelocity());
    return Math::Dot(spin, WorldAxis()) * Math::Rad2Deg;
}

bool HingeJoint::HasBodies() const {
    return m_Body && m_Body->IsActive() &&
           (m_IsOnWorld || (m_Settings.ConnectedBody && m_Settings.ConnectedBody->IsActive()));
}

Vector3 HingeJoint::WorldAxis() const {
    return m_Body->Rotation() * m_OnBody.Rotation * Math::Forward;
}

void HingeJoint::Hold() {
    const Rigidbody* connected = m_Settings.ConnectedBody.Get();
    if (!IsActive() || IsBeingDestroyed() || !HasBodies() ||
        (m_Body->IsKinematic() && (!connected || connected->IsKinematic()))) {
        m_Link.reset();
        return;
    }
    if (!m_Link)
        m_Link = std::make_unique<Link>(connected, *m_Body, m_Settings);
    // The solver's frames start at the centres of mass, which may have moved.
    m_Link->Native.setFrames(ToBullet(Pose{connected ? -connected->CenterOfMass() : Vector3()} * m_OnConnected),
                             ToBullet(Pose{-m_Body->CenterOfMass()} * m_OnBody));
    m_Link->Load.m_appliedForceBodyB.setZero();
    if (m_Spring && !m_Body->IsSleeping())
        PullSpring();
    DriveMotor();
}

void HingeJoint::PullSpring() {
    const float pull = m_Spring->Strength * (m_Spring->TargetAngle - Angle()) - m_Spring->Damper * Velocity();
    const Vector3 torque = WorldAxis() * (pull * Math::Deg2Rad);
    m_Body->AddTorque(torque);
    if (!m_IsOnWorld)
        m_Settings.ConnectedBody->AddTorque(-torque);
}

void HingeJoint::DriveMotor() {
    const Motor motor = m_Motor.value_or(Motor{});
    const bool isAhead = Velocity() * Math::Sign(motor.TargetVelocity) > std::abs(motor.TargetVelocity);
    const bool drives = motor.Force > 0 && std::isfinite(motor.TargetVelocity) && !(motor.FreeSpin && isAhead);
    m_Link->Native.enableAngularMotor(drives, motor.TargetVelocity * Math::Deg2Rad,
                                      motor.Force * Time::FixedDeltaTime());
}

void HingeJoint::BreakIfOverloaded() {
    if (m_Link && m_Link->Load.m_appliedForceBodyB.length() > m_Settings.BreakForce)
        Destroy();
}

} // namespace Drovik::Engine
