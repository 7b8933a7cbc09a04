/*
 * Simulates a sprung wheel with one downward ray and connects it to the aeroplane's brakes,
 * steering and gear. AirplaneWheel writes torque and steering angle into the collider on its
 * object; the collider's own physics step turns them into a force on the body and keeps
 * compression and spin. Those return through GetWorldPose to place the visible wheel.
 */
#include "game/physics/AirplaneWheel.h"

#include "engine/async/Time.h"

namespace Drovik::Kestova {
namespace {

constexpr float ReleasedBrake = 0.1f;      ///< a brake input up to this counts as let go
constexpr float RollingResistance = 0.01f; ///< of the load
constexpr float LeastRadius = 0.01f;       ///< m

} // namespace

void WheelCollider::OnCreate() {
    m_Body = Object().GetInParents<Engine::Rigidbody>();
}

void WheelCollider::FixedUpdate() {
    if (!m_Body || m_Body->IsKinematic())
        return;
    Engine::Rigidbody& body = *m_Body;
    const float dt = Engine::Time::DeltaTime();
    const float wheelRadius = std::max(radius, LeastRadius);
    const Vector3 up = body.Rotation() * Math::Up;
    const Vector3 top = Object().Position();
    const Engine::SceneObject& owner = body.Object();
    const Engine::QueryFilter others{.Triggers = Engine::Triggers::Ignore,
                                     .Skip = [&](const Engine::Collider& c) { return c.Object().IsBelow(owner); }};
    // The ray spans the extended leg plus the wheel, 0.12 + 0.3 = 0.42 m by default. A hit at 0.35
    // m means 0.07 m of compression.
    const auto hit = Engine::Physics::Raycast(top, -up, suspensionDistance + wheelRadius, others);
    m_Grounded = hit.has_value();
    if (!hit) {
        // Clearing the compression makes the next landing start from a fully extended leg, so the
        // damper sees the whole first contact as closing speed.
        m_Compression = m_Load = 0;
        return;
    }

    const float compression = suspensionDistance + wheelRadius - hit->Distance;
    const float closing = dt > 0 ? (compression - m_Compression) / dt : 0;
    m_Compression = compression;
    // At 0.07 m and no closing speed the spring gives 35000 * 0.07 = 2450 N. The lower bound stops
    // a fast rebound from pulling the body down to the ground.
    m_Load = std::max(0.f, spring * compression + damper * closing);

    const Quaternion steer = body.Rotation() * Math::AngleAxis(steerAngle, Math::Up);
    const Vector3 forward = steer * Math::Forward, right = steer * Math::Right;
    const Vector3 velocity = body.PointVelocity(hit->Point);
    const float ahead = Math::Dot(velocity, forward), aside = Math::Dot(velocity, right);
    const float mostFriction = m_Load * grip;

    // The force opposes sideways sliding and grows with its speed until it reaches the grip limit,
    // beyond which the tyre slips.
    const float side = Math::Clamp(-aside * sideStiffness, -mostFriction, mostFriction);
    // Braking stops the wheel, and no more: the force is limited by what the speed along it needs.
    const float braking =
        std::min({brakeTorque / radius + m_Load * RollingResistance, mostFriction, std::abs(ahead) * sideStiffness});
    // copysign turns the braking force against the direction of travel, so it also slows a wheel
    // that rolls backwards.
    const float along = motorTorque / wheelRadius - std::copysign(braking, ahead);
    body.AddForceAtPosition(up * m_Load + right * side + forward * along, hit->Point);
    // Wrapping at a full turn keeps the angle small, so precision does not fade on a long roll.
    m_Spin = std::fmod(m_Spin + ahead / wheelRadius * Math::Rad2Deg * dt, 360.f);
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Quaternion bodyRotation = m_Body ? m_Body->Rotation() : Object().Rotation();
    const float drop = suspensionDistance - m_Compression;
    // Compression can exceed the leg's travel when the ground is nearer than the wheel's radius;
    // the wheel then stays at the top of the leg.
    position = Object().Position() - bodyRotation * Math::Up * (m_Grounded ? std::max(drop, 0.f) : suspensionDistance);
    // The order matters: spin is applied about the axle first, then the steering turns that axle,
    // then the body's rotation carries both.
    rotation = bodyRotation * Math::AngleAxis(steerAngle, Math::Up) * Math::AngleAxis(m_Spin, Math::Right);
}

void AirplaneWheel::OnCreate() {
    wheelCol = Object().Get<WheelCollider>();
}

void AirplaneWheel::InitWheel() {
    if (wheelCol)
        wheelCol->motorTorque = 0;
}

void AirplaneWheel::UpdateWheel(const AirplaneInput& input, bool isOpen) {
    if (!wheelCol)
        return;
    const float dt = Engine::Time::DeltaTime();
    // Read before the steering is updated below, so the model shows the angle set by the previous
    // call.
    wheelCol->GetWorldPose(worldPos, worldRot);
    if (wheelObject) {
        wheelObject->SetPosition(worldPos);
        if (isOpen)
            wheelObject->SetRotation(worldRot);
    }
    if (canBrake && input.brake > ReleasedBrake) {
        // Brake torque builds up gradually: at full brake a 0.02 s step from rest adds 2% of 200,
        // or 4 N·m. Release drops it to zero at once.
        finalBrakeForce += (input.brake * brakeForce - finalBrakeForce) * Math::Clamp01(dt);
        wheelCol->brakeTorque = finalBrakeForce;
    } else if (canBrake) {
        finalBrakeForce = 0;
        wheelCol->brakeTorque = wheelCol->motorTorque = 0;
    }
    if (canSteer) {
        // Positive yaw means nose left while a positive collider angle means right, so with the
        // default inversion a yaw of 1 aims for -20 degrees.
        const float full = invertSteering ? -steerAngle : steerAngle;
        finalSteerAngle += (input.yaw * full - finalSteerAngle) * Math::Clamp01(dt * steerSmoothSpeed);
        wheelCol->steerAngle = finalSteerAngle;
    }
    if (controlSurface)
        controlSurface->SetInput(isOpen ? 0 : 1);
}

} // namespace Drovik::Kestova
