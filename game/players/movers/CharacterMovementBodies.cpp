// How the sweep mover rides other bodies, pushes them and is pushed.

#include "game/players/movers/CharacterMovement.h"

namespace Drovik::Players {
namespace {

using namespace Engine;

constexpr float PushingShare = 1.f / 3; ///< of its mass, with which a character leans on things
// Compared with a quaternion's w, the cosine of half the turn, so turns under about 0.16 degrees
// count as none.
constexpr float UnturnedDot = 0.999999f;

Pose PoseOf(const Rigidbody& body) {
    return {body.Position(), body.Rotation()};
}

} // namespace

// Notes where the body stands relative to what carries it. RidePlatform later sees how far the
// carrier has taken that spot, so this must run once the position is settled and before the
// carrier moves again.
void CharacterMovement::UpdateCurrentPlatform() {
    // Kept before Body changes, since RidePlatform tells boarding and leaving by comparing the
    // two.
    m_Platform.LastBody = m_Platform.Body;
    if (m_ParentPlatform)
        m_Platform.Body = m_ParentPlatform;
    else
        m_Platform.Body = IsGrounded() ? m_CurrentGround.HitResult.Body() : nullptr;

    if (m_Platform.Body) {
        m_Platform.WorldPose = {m_Position, m_Rotation};
        m_Platform.LocalPose = PoseOf(*m_Platform.Body).ToLocal(m_Platform.WorldPose);
    }
}

// Boarding a platform that moves at 3 takes 3 off the velocity along its way, and stepping off
// onto nothing gives it back, so the speed in the world doesn't jump.
void CharacterMovement::RidePlatform(float deltaTime) {
    const Vector3 lastVelocity = std::exchange(m_Platform.Velocity, {});
    if (m_Platform.Body && deltaTime > 0) {
        const Vector3 carriedTo = PoseOf(*m_Platform.Body) * m_Platform.LocalPose.Position;
        m_Platform.Velocity = (carriedTo - m_Platform.WorldPose.Position) / deltaTime;
        if (Advanced.ImpartPlatformRotation)
            TurnWithPlatform();
        if (Advanced.ImpartPlatformMovement && m_Platform.Velocity != Vector3())
            MoveWithPlatform(deltaTime);
    }
    // The velocity counts from whatever the body stands on.
    if (Advanced.ImpartPlatformVelocity && m_Platform.Body != m_Platform.LastBody)
        m_Velocity += (m_Platform.LastBody ? lastVelocity : Vector3()) - m_Platform.Velocity;
}

// Takes over only the part of the platform's turn that is about the capsule's up axis, so a
// tilting platform doesn't tip the rider.
void CharacterMovement::TurnWithPlatform() {
    const Quaternion carried = m_Platform.Body->Rotation() * m_Platform.LocalPose.Rotation;
    const Quaternion turn = carried * Math::Inverse(m_Platform.WorldPose.Rotation);
    if (std::abs(turn.w) > UnturnedDot)
        return;
    const Vector3 aboutUp = Math::Project({turn.x, turn.y, turn.z}, m_Capsule.Up());
    m_Rotation = Math::Normalize(Quaternion(turn.w, aboutUp)) * m_Rotation;
}

void CharacterMovement::MoveWithPlatform(float deltaTime) {
    // Filters skip this body during the ride, or the platform would block its own rider. It must
    // be cleared at the end, or later sweeps would pass through it too.
    m_Capsule.PassedBody = m_Platform.Body;
    Vector3 velocity = m_Platform.Velocity;
    Slide slide(velocity, velocity * deltaTime);
    for (int i = 0; i < Advanced.MaxMovementIterations; ++i) {
        std::optional<CollisionResult> collision = Advance(slide);
        if (!collision)
            break;
        SlideAlongSurface(slide, *collision);
        Record(*collision);
    }
    if (HasWayLeft(slide))
        m_Position += slide.Displacement;
    m_Capsule.PassedBody = nullptr;
}

void CharacterMovement::ResolveDynamicCollisions() {
    if (!Advanced.EnablePhysicsInteraction)
        return;
    const float ownMass = m_Body->Mass() * PushingShare;
    for (const CollisionResult& collision : Collisions()) {
        Rigidbody* other = collision.Body();
        if (collision.IsWalkable || !other || other->Object().Get<CharacterMovement>())
            continue;
        // With a mass of 90 the character leans with 30, so against a body of 10 its share is
        // 0.75. A kinematic body can't be pushed, so the character takes the whole impact.
        const float share = other->IsKinematic() ? 0 : ownMass / (ownMass + other->Mass());
        const float ownSpeed = Math::Dot(collision.Velocity, collision.Normal);
        // Normals point from the obstacle to the character, so walking into a resting body at 4
        // gives an own speed of -4 and a closing speed of 4. With a share of 0.75 both end up
        // moving at 3. Bodies that part exchange nothing.
        const float closingSpeed = std::max(Math::Dot(collision.OtherVelocity, collision.Normal) - ownSpeed, 0.f);

        // The slide took away the speed into the obstacle; give it back, then share out the impact.
        m_Velocity += collision.Normal * (std::min(ownSpeed, 0.f) + closingSpeed * (1 - share));
        other->AddForceAtPosition(collision.Normal * (-closingSpeed * share), collision.HitResult.Point,
                                  ForceMode::VelocityChange);
    }
    LayVelocityFlat();
}

// Another character answers with its mover's velocity, any other body with its speed at the point
// hit, spin included. Colliders without a body count as still.
Vector3 CharacterMovement::VelocityOf(const RaycastHit& hit) {
    const Rigidbody* body = hit.Body();
    if (!body)
        return {};
    const auto* mover = body->Object().Get<CharacterMovement>();
    return mover ? mover->Velocity() : body->PointVelocity(hit.Point);
}

} // namespace Drovik::Players
