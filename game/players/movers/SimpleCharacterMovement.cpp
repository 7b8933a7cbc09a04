/*
 * Moves a character by giving its rigidbody a velocity and letting the simulation resolve the
 * contacts. Move first probes the ground, because the later steps read m_Ground: waiting forces
 * join the velocity, valid ground bends it, a gap below turns it downwards, and the body receives
 * it or goes to sleep. Rotations take another path: they wait in m_PendingRotation until EndStep
 * passes them on.
 */
#include "game/players/movers/SimpleCharacterMovement.h"

#include "engine/async/Time.h"

namespace Drovik::Players {
namespace {

using namespace Engine;

constexpr float Mass = 500;
constexpr float BackstepDistance = 0.05f; ///< a probe starts this much higher, clear of ground that the body touches
constexpr float MinCastDistance = 0.01f;
constexpr float GroundLimit = 60; ///< degrees
constexpr float WallLimit = 89;
constexpr float MinSnapDistance = 0.001f;
constexpr float GroundGap = 0.01f;
constexpr float SleepSpeed = 0.01f;
constexpr float MinSleepingTurn = 0.01f; ///< degrees
constexpr float MinSqrDirection = 0.0001f;

} // namespace

void SimpleCharacterMovement::OnCreate() {
    m_Collider = Object().GetOrAdd<CapsuleCollider>();
    m_Body = Object().GetOrAdd<Rigidbody>();
    m_Body->SetAngularDrag(0);
    m_Body->SetMass(Mass);
    m_Body->SetUseGravity(false);
}

void SimpleCharacterMovement::OnEnable() {
    // Reset together with the kinematic flag, as DriveBody only touches that flag when m_Sleeping
    // changes.
    m_Sleeping = false;
    m_Body->SetKinematic(false);
    m_Body->SetInterpolated(true);
    m_Body->SetConstraints(RigidbodyConstraints::FreezeRotation);
}

void SimpleCharacterMovement::AddForce(const Vector3& force, ForceMode mode) {
    m_Forces.Add(force, mode, Mass);
}

void SimpleCharacterMovement::RotateTowards(const Vector3& worldDirection, float maxDegreesDelta, bool updateYawOnly) {
    const Vector3 direction = updateYawOnly ? Math::ProjectOnPlane(worldDirection, Up()) : worldDirection;
    if (Math::SqrLength(direction) >= MinSqrDirection)
        SetRotation(MoverMath::TurnTowards(Rotation(), direction, Up(), maxDegreesDelta));
}

void SimpleCharacterMovement::SetDimensions(float radius, float height, float heightOffset) {
    m_Collider->SetRadius(radius);
    m_Collider->SetHeight(height);
    // A capsule is never shorter than its two caps, so the lowest point lies heightOffset above
    // the body's origin. Radius 0.5 and height 0.6 count as height 1, which puts the centre at 0.5
    // plus the offset.
    m_Collider->SetCenter(Math::Up * (std::max(2 * std::max(radius, 0.f), height) / 2 + heightOffset));
    m_ReferenceCastDistance = radius;
}

FindGroundResult SimpleCharacterMovement::FindGround(const Vector3& position, float maxDistance) const {
    const GroundHit hit = ProbeGround(position, maxDistance);
    return {.HitGround = hit.IsOnGround, .IsWalkable = hit.IsValidGround, .GroundDistance = hit.GroundDistance};
}

void SimpleCharacterMovement::Move() {
    DetectGround();
    m_Velocity = m_Forces.ApplyTo(m_Velocity, Time::FixedDeltaTime());
    // On valid ground the part of the velocity along up is dropped, so an upward push lifts the
    // body only while ground detection is off or paused.
    if (m_Ground.IsValidGround)
        m_Velocity = MoverMath::TangentTo(Math::ProjectOnPlane(m_Velocity, Up()), m_Ground.GroundNormal, Up());
    SnapToGround();
    DriveBody();
}

void SimpleCharacterMovement::EndStep() {
    if (!IsActive() || !m_PendingRotation)
        return;
    const Vector3 turn = Math::EulerAngles(*m_PendingRotation * Math::Inverse(m_Body->Rotation()));
    // The small turn stays pending rather than being dropped. Rotation() already reports it, so
    // further turns build on it until the sum is large enough to apply.
    if (m_Sleeping && Math::Length(turn) < MinSleepingTurn)
        return;
    m_Body->MoveRotation(*std::exchange(m_PendingRotation, std::nullopt));
}

void SimpleCharacterMovement::DetectGround() {
    const bool wasGrounded = IsGrounded();
    // Cleared before the early returns, so a body whose detection is off or paused counts as
    // airborne.
    m_Ground = {};
    if (!m_PerformGroundDetection)
        return;
    if (m_GroundDetectionPause > 0) {
        m_GroundDetectionPause -= Time::DeltaTime();
        return;
    }
    m_Ground = ProbeGround(m_Body->Position(), m_CastDistance);
    // Sets the reach of the next probe. A grounded body looks one radius down, to keep hold of
    // slopes and steps that fall away; an airborne one looks just 0.01 down, so it lands only when
    // it all but touches.
    m_CastDistance = std::max(IsGrounded() ? m_ReferenceCastDistance : 0, MinCastDistance);
    if (IsGrounded() && !wasGrounded)
        FoundGround.Raise({});
}

SimpleCharacterMovement::GroundHit SimpleCharacterMovement::ProbeGround(const Vector3& position, float distance) const {
    const Vector3 up = Up();
    const float radius = m_Collider->Radius();
    // The centre of the capsule's lower cap, in the body's own space: with height 2 and radius 0.5
    // it is 0.5 below the collider's centre.
    const Vector3 bottom = m_Collider->Center() - Math::Up * std::max(m_Collider->Height() / 2 - radius, 0.f);
    const Vector3 start = position + m_Body->Rotation() * bottom + up * BackstepDistance;
    const QueryFilter filter{m_CollisionLayers, Triggers::Ignore,
                             [this](const Engine::Collider& other) { return &other.Object() == &Object(); }};
    const auto groundAt = [](const RaycastHit& hit, bool isValid) {
        return GroundHit{true, isValid, hit.Normal, std::max(hit.Distance - BackstepDistance, 0.f)};
    };

    // The sphere's normal is steep on the edge of any step, so all but a wall counts as valid.
    const auto hit = Physics::Cast(Sphere{start, radius}, -up, distance + BackstepDistance, filter);
    if (hit && Math::Angle(hit->Normal, up) < WallLimit)
        return groundAt(*hit, true);
    // Reached when the sphere met nothing or a wall. Ground of 60 degrees or more is reported here
    // as present but not valid, so IsOnGround() holds while IsGrounded() doesn't.
    if (const auto ray = Physics::Raycast(start - up * (radius / 2), -up, distance + BackstepDistance, filter))
        return groundAt(*ray, Math::Angle(ray->Normal, up) < GroundLimit);
    return {};
}

void SimpleCharacterMovement::SnapToGround() {
    // Without ground the distance is 0, so this also covers a body in the air.
    if (m_Ground.GroundDistance < MinSnapDistance)
        return;
    const float sinkSpeed = std::max(m_Ground.GroundDistance - GroundGap, 0.f) / Time::DeltaTime();
    // Only the direction changes, not the speed. A gap of 0.03 and a step of 0.02 s give a sink
    // speed of 1: a level velocity of 4 is tipped down by that and scaled back to 4. A velocity of
    // zero stays zero.
    m_Velocity = Math::Normalize(m_Velocity - Up() * sinkSpeed) * Math::Length(m_Velocity);
}

void SimpleCharacterMovement::DriveBody() {
    const bool sleeping = Math::Length(m_Velocity) < SleepSpeed;
    // The switch comes before SetVelocity, so that a waking body is dynamic again when it gets its
    // velocity.
    if (std::exchange(m_Sleeping, sleeping) != sleeping)
        m_Body->SetKinematic(sleeping);
    if (!sleeping)
        m_Body->SetVelocity(m_Velocity);
}

} // namespace Drovik::Players
