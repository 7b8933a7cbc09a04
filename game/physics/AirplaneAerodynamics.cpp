/*
 * Flies an aeroplane by setting drag, forces, torques and velocity on its rigidbody once per
 * physics step. InitAero binds the body and the pilot's input; until then UpdateAero does nothing.
 * The step first measures the speed along the nose, from which lift, drag and the grip of the
 * controls follow, then turns the body, pulls its velocity towards the nose and adds the ground
 * cushion. Later stages read members that earlier ones set, so their order matters.
 */
#include "game/physics/AirplaneAerodynamics.h"

#include "engine/async/Time.h"

namespace Drovik::Kestova {
namespace {

/// The angle in degrees between a direction and its horizontal part; 0 for one without a horizontal part.
float AngleToHorizontal(const Vector3& direction, Vector3& horizontal) {
    // Set even when the result is 0, but then it is close to a zero vector and no unit direction.
    horizontal = Vector3(direction.x, 0, direction.z);
    if (Math::Length(horizontal) < 1e-5f)
        return 0;
    horizontal = Math::Normalize(horizontal);
    return Math::Angle(direction, horizontal);
}

} // namespace

void AirplaneAerodynamics::InitAero(Engine::Rigidbody& rb, const AirplaneInput& currentInput) {
    rBody = rb;
    // Kept as a pointer, so the input must outlive this component or be bound anew.
    input = &currentInput;
    // Worked out once: 120 mph gives about 53.6 m/s. A later change of `maxMPH` does not move this
    // limit until the next InitAero.
    maxMetersPerSecond = maxMPH / metersToMiles;
}

void AirplaneAerodynamics::UpdateAero() {
    if (!rBody || !input)
        return;
    // Must come first: lift, drag and control efficiency use its results. CalculateLift has to
    // precede HandleRigidbodyTransform for `angleOfAttack`, and HandleRoll has to precede
    // HandleBanking for `rollAngle`.
    CalculateSpeed();
    CalculateLift();
    CalculateDrag();
    csEfficiencyValue = controlSurfaceEfficiency.Evaluate(normalizedMPH);
    HandlePitch();
    HandleRoll();
    HandleYaw();
    HandleBanking();
    HandleRigidbodyTransform();
    HandleGroundEffect();
}

void AirplaneAerodynamics::CalculateSpeed() {
    // Speed along the nose, so sideslip and climb across it do not count, and flying backwards
    // gives 0. At 26.82 m/s with a top speed of 120 mph, `mph` is about 60 and the share 0.5.
    const float forward = Object().InverseTransformDirection(rBody->Velocity()).z;
    speed = Math::Clamp(forward, 0, maxMetersPerSecond);
    mph = Math::Clamp(speed * metersToMiles, 0, maxMPH);
    normalizedMPH = maxMPH == 0 ? 0 : Math::Clamp01(mph / maxMPH);
}

void AirplaneAerodynamics::CalculateLift() {
    const Vector3 velocity = rBody->Velocity();
    const float along = Math::Length(velocity) < 1e-5f ? 0 : Math::Dot(Math::Normalize(velocity), Object().Forward());
    // Not an angle but the squared cosine between the flight path and the nose: 1 when they agree,
    // 0.25 at 60 degrees apart, 0 at right angles or at rest. It scales all lift, that of the
    // flaps included.
    angleOfAttack = along * along;
    const float lift = liftCurve.Evaluate(normalizedMPH) * maxLiftPower + flapLiftPower * input->FlapsNormalized();
    rBody->AddForce(Object().Up() * lift * angleOfAttack);
}

void AirplaneAerodynamics::CalculateDrag() {
    // Replaces the body's drag on each step, so a value set elsewhere does not last. With the
    // defaults, 50 m/s and no flaps give 0.25 + 0.5 = 0.75.
    rBody->SetDrag(startDrag + speed * dragFactor + flapDragFactor * input->Flaps());
    rBody->SetAngularDrag(speed * startAngularDrag);
}

void AirplaneAerodynamics::HandlePitch() {
    Vector3 horizontal;
    // Unsigned: nose up and nose down by 20 degrees both give 20.
    pitchAngle = AngleToHorizontal(Object().Forward(), horizontal);
    rBody->AddTorque(Object().Right() * input->pitch * pitchSpeed * csEfficiencyValue);
}

void AirplaneAerodynamics::HandleRoll() {
    const Vector3 right = Object().Right();
    Vector3 horizontal;
    rollAngle = AngleToHorizontal(right, horizontal);
    // The angle to the horizontal lies within 0 to 90, so the side comes from the cross product:
    // it points along the nose when the right wing is low and against it when the left one is.
    if (Math::Dot(Math::Cross(right, horizontal), Object().Forward()) < 0)
        rollAngle = -rollAngle;
    rBody->AddTorque(Object().Forward() * input->roll * rollSpeed * csEfficiencyValue);
}

void AirplaneAerodynamics::HandleYaw() {
    rBody->AddTorque(Object().Up() * -input->yaw * yawSpeed * csEfficiencyValue);
}

void AirplaneAerodynamics::HandleBanking() {
    // A bank of 90 degrees either way turns it with the full torque.
    const float bank = Math::Clamp01((rollAngle + 90) / 180);
    // A roll of 45 gives a bank of 0.75 and so half of `rollSpeed`; level wings give 0.5 and no
    // torque. Unlike the controls, this does not fade at low speed.
    rBody->AddTorque(Object().Up() * rollSpeed * (bank * 2 - 1));
}

void AirplaneAerodynamics::HandleRigidbodyTransform() {
    const Vector3 velocity = rBody->Velocity();
    if (Math::Length(velocity) <= 1)
        return;
    const float dt = Engine::Time::DeltaTime();
    // At 50 m/s along the nose, with a step of 0.02 s and the default rate, 50 * 1 * 0.02 * 0.03
    // closes 3% of the gap. The clamp keeps the velocity from overshooting its goal.
    const float share = Math::Clamp01(speed * angleOfAttack * dt * rBodyLerpSpeed);
    const Vector3 aligned = velocity + (Object().Forward() * speed - velocity) * share;
    rBody->SetVelocity(aligned);
    // Blending opposed velocities can leave almost nothing, which has no direction to look along.
    if (Math::Length(aligned) < 1e-5f)
        return;
    const Quaternion along = Math::LookRotation(Math::Normalize(aligned), Object().Up());
    rBody->MoveRotation(Math::Slerp(rBody->Rotation(), along, dt * rBodyLerpSpeed));
}

void AirplaneAerodynamics::HandleGroundEffect() {
    if (!groundEffectEnabled)
        return;
    const Engine::QueryFilter others{
        .Skip = [this](const Engine::Collider& collider) { return collider.Object().IsBelow(Object()); }};
    const auto hit = Engine::Physics::Raycast(Object().Position(), -Math::Up, Math::Infinity, others);
    // The force grows as the ground nears and with speed, so a parked aeroplane gets none. With
    // the defaults, 1 m up at 7.5 m/s gives 100 * 2 * 0.5 = 100 N.
    if (hit && hit->Distance < groundEffectDistance) {
        const float cushion = groundEffectDistance - hit->Distance;
        const float share = Math::Clamp01(Math::Length(rBody->Velocity()) / groundEffectMaxSpeed);
        rBody->AddForce(Math::Up * groundEffectLiftForce * cushion * share);
    }
}

} // namespace Drovik::Kestova
