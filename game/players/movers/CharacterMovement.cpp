// The sweep mover's settings, and the outline of a move.

#include "game/players/movers/CharacterMovement.h"

#include "engine/async/Time.h"
#include "game/core/LayerManager.h"

namespace Drovik::Players {

using namespace Engine;

void CharacterMovement::OnCreate() {
    m_Body = m_Capsule.OwnBody = Object().GetOrAdd<Rigidbody>();
    m_Collider = Object().GetOrAdd<CapsuleCollider>();
    m_Body->SetDrag(0);
    m_Body->SetAngularDrag(0);
    m_Body->SetUseGravity(false);
    m_Body->SetKinematic(true);
    // Comes after the collider is fetched, because SetDimensions writes to it.
    Reset();
}

void CharacterMovement::OnEnable() {
    ReadPose();
    m_Body->SetInterpolated(true);
    m_Body->SetConstraints(RigidbodyConstraints::None);
}

void CharacterMovement::Reset() {
    // The dimensions go first: SetPerchOffset clamps to the capsule's radius, so its 0.5 would
    // otherwise be cut to whatever radius was there before.
    SetDimensions(0.5f, 2, 0);
    SetSlopeLimit(45);
    SetStepOffset(0.45f);
    SetPerchOffset(0.5f);
    SetPerchAdditionalHeight(0.4f);
    SetCollisionLayers(MaskOf(LayerManager::Default));
    SetCollisionsResponse(true);
    SetConstrainToGround(true);
    Advanced = {};
}

void CharacterMovement::SetSlopeLimit(float degrees) {
    constexpr float Steepest = 89, Tolerance = 0.01f;
    // A cosine falls as the slope grows, so walkable slopes lie above the limit. The tolerance
    // lets the limit itself pass: for 45 degrees this stores about 0.70698, just under the 0.70711
    // of such a slope. Clamping to 89 keeps the limit above 0, so a vertical wall is never
    // walkable.
    m_MinSlopeLimit = std::cos((Math::Clamp(degrees, 0, Steepest) + Tolerance) * Math::Deg2Rad);
}

void CharacterMovement::SetDetectCollisions(bool detect) {
    m_DetectCollisions = detect;
    m_Collider->SetEnabled(detect);
}

void CharacterMovement::SetDimensions(float radius, float height, float heightOffset) {
    m_Capsule.Resize(radius, height, heightOffset);
    m_Collider->SetRadius(m_Capsule.Radius());
    m_Collider->SetHeight(m_Capsule.Height());
    // Puts the capsule's bottom at the height offset above the body's origin: a height of 2
    // without an offset has its centre 1 up.
    m_Collider->SetCenter(Math::Up * (m_Capsule.Height() / 2 + heightOffset));
}

void CharacterMovement::AddForce(const Vector3& force, ForceMode mode) {
    // Only gathered here; the next Move turns the forces into velocity.
    m_Forces.Add(force, mode, m_Body->Mass());
}

void CharacterMovement::SetPosition(const Vector3& position, bool updateGround) {
    m_Body->SetPosition(position);
    ReadPose();
    if (!updateGround)
        return;
    m_CurrentGround = FindGround(MaxGroundDistance);
    AdjustGroundHeight();
    UpdateCurrentPlatform();
    // Adjusting to the ground works on m_Position, so the body has to be given the result a second
    // time.
    m_Body->SetPosition(m_Position);
}

void CharacterMovement::SetRotation(const Quaternion& rotation) {
    m_Body->MoveRotation(rotation);
    m_Rotation = Rotation();
}

void CharacterMovement::RotateTowards(const Vector3& worldDirection, float maxDegreesDelta, bool updateYawOnly) {
    const Vector3 up = Rotation() * Math::Up;
    const Vector3 direction = updateYawOnly ? Math::ProjectOnPlane(worldDirection, up) : worldDirection;
    // A direction along the up axis leaves nothing once projected, and so has no heading to turn
    // to; the rotation then stays.
    if (Math::SqrLength(direction) >= NegligibleSqrLength)
        SetRotation(MoverMath::TurnTowards(Rotation(), direction, up, maxDegreesDelta));
}

bool CharacterMovement::CheckHeight(float testHeight, float testOffset) const {
    // The new size is tried on a copy, so the capsule that moves the body keeps its own.
    MoverCapsule test = m_Capsule;
    test.Resize(m_Capsule.Radius(), testHeight, testOffset);
    test.Turn(Rotation());
    test.PassedBody = m_Platform.Body;
    return test.Overlaps(test.At(m_Body->Position()));
}

bool CharacterMovement::CapsuleCast(const Vector3& position, const Vector3& direction, float distance,
                                    const ColliderFilter& filter) const {
    return m_Capsule.Cast(m_Capsule.At(position), direction, distance, filter).Hit.has_value();
}

HitLocation CharacterMovement::Move(float deltaTime) {
    if (deltaTime == 0)
        deltaTime = Time::DeltaTime();
    // Each move starts from the body's real pose and clears the results of the last one. The order
    // below matters: forces and the platform act before the sweep, and the ground is looked for
    // from where the sweep ended.
    ReadPose();
    m_HasLanded = false;
    m_FoundGround = {};
    m_CollisionFlags = HitLocation::None;
    m_CollisionCount = 0;

    m_Velocity = m_Forces.ApplyTo(m_Velocity, deltaTime);
    RidePlatform(deltaTime);
    PerformMovement(deltaTime);

    // IsGrounded still judges by the last move's ground here. A body in the air that hasn't landed
    // skips the search, so it isn't caught by ground that it merely passes.
    if (IsGrounded() || m_HasLanded)
        m_FoundGround = FindGround(MaxGroundDistance);
    // Must be read before the next line replaces the ground, or the landing below would go
    // unnoticed.
    const bool wasOnWalkableGround = IsOnWalkableGround();
    m_CurrentGround = m_FoundGround;
    // Stops at exactly 0, which ConstrainToGround tests for: with 0.01 s left, a move of 0.02 s
    // gives 0 and not -0.01.
    m_UnconstrainedTimer = std::max(m_UnconstrainedTimer - deltaTime, 0.f);
    AdjustGroundHeight();
    UpdateCurrentPlatform();
    ResolveDynamicCollisions();

    if (!IsFreezed) {
        m_Body->MovePosition(m_Position);
        m_Body->MoveRotation(m_Rotation);
    }
    // Raised only after the pose, the ground and the collisions are settled, so that handlers see
    // a finished move.
    for (const CollisionResult& collision : Collisions())
        Collided.Raise(collision);
    if (!wasOnWalkableGround && IsOnGround())
        FoundGround.Raise(m_CurrentGround);
    return m_CollisionFlags;
}

void CharacterMovement::ReadPose() {
    m_Position = m_Body->Position();
    m_Rotation = m_Body->Rotation();
    m_Capsule.Turn(m_Rotation);
}

void CharacterMovement::PerformMovement(float deltaTime) {
    ResolveOverlaps();

    // On the ground the vertical part is dropped, and the way is then laid along the slope, so the
    // body follows the ground instead of running into it or off it.
    if (IsGrounded())
        m_Velocity = m_Capsule.Flatten(m_Velocity);
    Vector3 displacement = m_Velocity * deltaTime;
    if (IsGrounded())
        displacement = MoverMath::TangentTo(displacement, m_CurrentGround.HitResult.Normal, m_Capsule.Up());
    Slide slide(m_Velocity, displacement);

    // These were recorded before the sweep. Only surfaces that the displacement points into turn
    // it; one that it leaves or runs along has no say.
    for (CollisionResult& touching : Collisions()) {
        if (Math::Dot(slide.Displacement, touching.Normal) < 0) {
            CheckLanding(touching);
            SlideAlongSurface(slide, touching);
        }
    }

    for (int i = 0; i < Advanced.MaxMovementIterations; ++i) {
        std::optional<CollisionResult> collision = Advance(slide);
        if (!collision)
            break;
        // A climbed step ends the move: the rest of the way is dropped, and the obstacle is
        // neither slid along nor recorded.
        if (const std::optional<Vector3> onStep = StepUp(*collision)) {
            m_Position = *onStep;
            slide.Displacement = {};
            break;
        }
        CheckLanding(*collision);
        SlideAlongSurface(slide, *collision);
        Record(*collision);
    }
    // Advance leaves a way without obstacles untouched, so it is covered here. After a step it is
    // zero and adds nothing.
    if (HasWayLeft(slide))
        m_Position += slide.Displacement;
    LayVelocityFlat();
}

/// Moves up to the next obstacle. If there is none it stays, and leaves the displacement whole.
std::optional<CollisionResult> CharacterMovement::Advance(Slide& slide) {
    // Without collision detection nothing is ever hit, and the caller applies the whole
    // displacement.
    if (!m_DetectCollisions || !HasWayLeft(slide))
        return std::nullopt;
    std::optional<CollisionResult> collision = MovementSweepTest(slide.Velocity, slide.Displacement);
    if (collision) {
        m_Position += collision->DisplacementToHit;
        slide.Displacement = collision->RemainingDisplacement;
    }
    return collision;
}

void CharacterMovement::LayVelocityFlat() {
    // Flattening alone would slow the body down, so the old length is given back: (3, 4, 0) with y
    // up becomes (5, 0, 0).
    if (IsGrounded())
        m_Velocity = Math::Normalize(m_Capsule.Flatten(m_Velocity)) * Math::Length(m_Velocity);
}

void CharacterMovement::Record(const CollisionResult& collision) {
    // The flags are set before the tests below, so a collision that isn't stored still counts in
    // what Move returns.
    m_CollisionFlags = m_CollisionFlags | collision.Location;
    const Rigidbody* body = collision.Body();
    // A body is stored once per move, and the platform being ridden not at all. Hits without a
    // body are never known, so each takes a place until all 8 are filled.
    const bool isKnown =
        body && (body == m_Platform.Body.Get() || std::ranges::count(Collisions(), body, &CollisionResult::Body) > 0);
    if (!isKnown && m_CollisionCount < MaxCollisionCount)
        m_Collisions[m_CollisionCount++] = collision;
}

} // namespace Drovik::Players
