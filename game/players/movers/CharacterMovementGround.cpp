// How the sweep mover finds the ground, lands on it, keeps to it and climbs its steps.

#include "game/players/movers/CharacterMovement.h"

namespace Drovik::Players {
namespace {

using namespace Engine;

// Floor for the radius of the thin probes below, which would otherwise shrink to nothing on a
// narrow body.
constexpr float MinProbeRadius = 0.0011f;
// How much of the capsule's straight half a ground sweep leaves out, so that it starts clear of ground that touches.
constexpr float FirstShrink = 0.1f;
constexpr float SecondShrink = 0.9f;

FindGroundResult FromSweep(bool hitGround, bool isWalkable, const Vector3& position, float distance,
                           const RaycastHit& hit, const Vector3& surfaceNormal) {
    return {hitGround, isWalkable, position, surfaceNormal, distance, false, 0, hit};
}

// Marks the ground as walkable without a test, so callers must have checked it. It keeps the
// sweep's distance beside the ray's, because AdjustGroundHeight compares the two.
FindGroundResult FromRay(const Vector3& position, float sweepDistance, float castDistance, const RaycastHit& hit) {
    return {true, true, position, hit.Normal, sweepDistance, true, castDistance, hit};
}

} // namespace

// The limit is a cosine: at 0.5, a normal leaning 50 degrees passes (0.64) and one leaning 70
// doesn't (0.34). The test for Below refuses upright walls even if the limit is zero.
bool CharacterMovement::IsWalkable(const Vector3& normal) const {
    return m_Capsule.Locate(normal) == HitLocation::Below && Math::Dot(normal, m_Capsule.Up()) > m_MinSlopeLimit;
}

FindGroundResult CharacterMovement::FindGround(const Vector3& position, float maxDistance) const {
    if (!m_DetectCollisions)
        return {};
    // A grounded body looks a little farther than a step, and a falling one less far, so that it doesn't flicker.
    const float heightCheck = (IsGrounded() ? maxDistance + SmallNumber : -maxDistance) + m_StepOffset;
    // With a maximum of 0.02 and a step of 0.3, a grounded body looks a little over 0.32 down and
    // a falling one 0.28. Without a step offset the falling one still looks 0.02.
    const float distance = std::max(maxDistance, heightCheck);
    FindGroundResult ground = ComputeGroundDistance(position, m_Capsule.Radius(), distance, distance);
    if (ground.HitGround && !ground.IsRaycastResult)
        Perch(ground, distance);
    return ground;
}

// Sweeps the capsule down first and casts a ray down the axis only if that finds no walkable
// ground. Distances count from the feet and are negative when the feet are buried. An empty result
// means that nothing was hit or the ranges made no sense.
FindGroundResult CharacterMovement::ComputeGroundDistance(const Vector3& position, float radius, float sweepDistance,
                                                          float castDistance) const {
    // The ray may not reach farther than the sweep, since a sweep that meets nothing ends the
    // search before the ray is tried.
    if (sweepDistance < castDistance || radius <= 0 || sweepDistance <= 0)
        return {};
    const Vector3 down = -m_Capsule.Up();
    const float halfHeight = m_Capsule.Height() / 2;
    const float straightHalf = halfHeight - m_Capsule.Radius();
    // Limits how deep the feet are taken to be buried, so that one odd hit can't ask for a huge
    // rise.
    const float deepest = -std::max(MaxGroundDistance, m_Capsule.Radius());

    float shrink = straightHalf * FirstShrink;
    // Shortening about the same centre lifts the lower end by the shrink, so the sweep goes that
    // much farther and the shrink comes off the hit distance again. With a shrink of 0.05, a hit
    // at 0.07 is ground 0.02 below the feet.
    auto sweep = m_Capsule.Cast(m_Capsule.At(position, radius, halfHeight - shrink), down, shrink + sweepDistance);
    if (!sweep.Hit && !sweep.StartedInside)
        return {};
    if (sweep.StartedInside || !m_Capsule.IsWithinEdge(position, sweep.Hit->Point, radius)) {
        // It touched something beside the body; a thinner capsule gets past that.
        shrink = straightHalf * SecondShrink;
        const float thinner = std::max(MinProbeRadius, radius - MoverCapsule::EdgeRejectDistance - SmallNumber);
        // The half height may not fall below the radius, or the capsule's two ends would change
        // places.
        const Capsule probe = m_Capsule.At(position, thinner, std::max(thinner, halfHeight - shrink));
        sweep = m_Capsule.Cast(probe, down, shrink + sweepDistance);
    }

    FindGroundResult ground;
    if (sweep.Hit && !sweep.StartedInside) {
        const RaycastHit& hit = *sweep.Hit;
        const float distance = std::max(deepest, hit.Distance - shrink);
        const bool isGround = distance <= sweepDistance && m_Capsule.Locate(hit.Normal) == HitLocation::Below;
        // Where the round end touches an edge, the contact normal leans although the face beside
        // it may be level, so ground is judged by its face.
        const Vector3& surfaceNormal = isGround ? hit.FaceNormal : hit.Normal;
        ground = FromSweep(isGround, isGround && IsWalkable(surfaceNormal), position, distance, hit, surfaceNormal);
    }
    if (ground.IsWalkableGround() || castDistance <= 0)
        return ground;

    // The ray starts at the centre, so half the height comes off its distance: on a body 2 tall, a
    // hit at 1.02 is 0.02 below the feet.
    const auto ray =
        Physics::Raycast(m_Capsule.CenterAt(position), down, halfHeight + castDistance, m_Capsule.Filter());
    if (ray && IsWalkable(ray->Normal))
        return FromRay(position, ground.GroundDistance, std::max(deepest, ray->Distance - halfHeight), *ray);
    // May still hold a hit that isn't walkable, which callers need to tell steep ground from thin
    // air.
    return ground;
}

/// Ground that touches the capsule far from its axis holds it only if there is more under the axis, not too far down.
void CharacterMovement::Perch(FindGroundResult& ground, float sweepDistance) const {
    const float radius = m_Capsule.Radius();
    // With a radius of 0.5 and an offset of 0.3, a contact 0.2 from the axis holds the body
    // outright, while one at 0.4 needs ground under a capsule of radius 0.3.
    const float perchRadius = Math::Clamp(m_PerchOffset, MinProbeRadius, radius);
    const Vector3 toContact = ground.HitResult.Point - ground.Position;
    if (radius - m_PerchOffset <= MoverCapsule::EdgeRejectDistance ||
        Math::Length(m_Capsule.Flatten(toContact)) <= perchRadius)
        return;

    const float reach = sweepDistance + (IsGrounded() ? m_PerchAdditionalHeight : 0);
    const float contactHeight = std::max(Math::Dot(toContact, m_Capsule.Up()), 0.f);
    // Sweeps farther than the reach allows, so that the test below decides by the drop from the
    // contact: a contact 0.1 above the feet with ground 0.25 below them makes 0.35, too much for a
    // reach of 0.3.
    const FindGroundResult below =
        ComputeGroundDistance(ground.Position, perchRadius, reach + radius, std::max(reach - contactHeight, 0.f));
    if (!below.IsWalkableGround() || contactHeight + below.GroundDistance > reach) {
        ground.IsWalkable = false;
        return;
    }

    // Rising to the usual gap mustn't lift it out of reach of that ground.
    if (AvgGroundDistance - ground.GroundDistance + below.GroundDistance >= sweepDistance)
        ground.GroundDistance = AvgGroundDistance;
    // The touched face is too steep, but the ground under the axis is good, so that becomes the
    // result. The distance is raised to at least the minimum gap, which lets AdjustGroundHeight
    // leave a body alone whose side rests on the edge.
    if (!ground.IsWalkableGround())
        ground = FromRay(ground.Position, ground.GroundDistance, std::max(ground.GroundDistance, MinGroundDistance),
                         below.HitResult);
}

// Decides whether a hit from below is a landing and rewrites the collision's walkable flag
// accordingly. A face that looked walkable but fails the ground search is then slid along like a
// steep one.
void CharacterMovement::CheckLanding(CollisionResult& collision) {
    if (!ConstrainToGround() || IsOnWalkableGround() || collision.Location != HitLocation::Below)
        return;
    const RaycastHit& hit = collision.HitResult;
    const bool isUnderBody = m_Capsule.IsWithinEdge(m_Position, hit.Point, m_Capsule.Radius());
    // An edge may have walkable ground on its other side.
    const bool isEdge = Math::SqrLength(collision.Normal - collision.SurfaceNormal) >= NegligibleSqrLength;
    const bool isWorthALook = collision.StartPenetrating || (isUnderBody && (collision.IsWalkable || isEdge));

    collision.IsWalkable = isWorthALook && TryLand(collision);
    if (!m_HasLanded)
        m_FoundGround = FromSweep(true, false, m_Position, hit.Distance, hit, collision.SurfaceNormal);
}

// Confirms the hit with a full ground search, since the contact alone doesn't show whether the
// body can perch there. Nothing is stored unless it can.
bool CharacterMovement::TryLand(CollisionResult& collision) {
    const FindGroundResult ground = FindGround(MaxGroundDistance);
    if (!ground.IsWalkableGround())
        return false;
    m_FoundGround = ground;
    m_HasLanded = true;
    m_LandedVelocity = collision.Velocity;
    return true;
}

// Holds the feet within a narrow gap over the ground: too close and sweeps start in contact, too
// far and the body hovers. Inside the range it does nothing, which avoids constant small
// corrections.
void CharacterMovement::AdjustGroundHeight() {
    if (!IsGrounded())
        return;
    FindGroundResult& ground = m_CurrentGround;
    const float distance = ground.GetDistanceToGround();
    // Its side rests on something that the ray passed by.
    if (ground.GroundDistance < MinGroundDistance && distance >= MinGroundDistance)
        return;
    if (distance >= MinGroundDistance && distance <= MaxGroundDistance)
        return;

    const float wanted = AvgGroundDistance - distance;
    // Swept rather than set, so that closing the gap can't drive the body into a ceiling or
    // another obstacle.
    const auto blocker = m_Capsule.Sweep(m_Position, m_Capsule.Up() * Math::Sign(wanted), std::abs(wanted)).Hit;
    const float rise = blocker ? blocker->Distance * Math::Sign(wanted) : wanted;
    m_Position += m_Capsule.Up() * rise;
    ground.GroundDistance = blocker && wanted < 0 ? rise : ground.GroundDistance + rise;
}

/// Up, forward and down again. Returns where that ends, if it is a place to stand.
std::optional<Vector3> CharacterMovement::StepUp(const CollisionResult& collision) const {
    if (!IsGrounded() || collision.IsWalkable || collision.Location == HitLocation::Above)
        return std::nullopt;
    const Vector3& up = m_Capsule.Up();
    const auto heightOf = [&](const Vector3& point) { return Math::Dot(point - collision.Position, up); };
    // Sweeps may report contacts on a capsule widened by the contact offset, so the edge tests
    // here allow for it.
    const float wideRadius = m_Capsule.Radius() + MoverCapsule::ContactOffset;

    const FindGroundResult& ground = m_CurrentGround;
    const float floorDistance = std::max(ground.GetDistanceToGround(), 0.f);
    const bool standsOnPoint =
        !ground.IsRaycastResult && m_Capsule.IsWithinEdge(collision.Position, ground.HitResult.Point, wideRadius);
    const float floorHeight = standsOnPoint ? heightOf(ground.HitResult.Point) : -ground.GroundDistance;
    // A hit no higher than the floor is no step to climb.
    if (heightOf(collision.HitResult.Point) <= -floorDistance)
        return std::nullopt;

    // The step counts from the floor and not from the feet: with a step of 0.3 and a gap of 0.02,
    // the body rises 0.28. A low ceiling may cut that short.
    const float fullRise = std::max(m_StepOffset - floorDistance, 0.f);
    const auto rise = m_Capsule.Sweep(collision.Position, up, fullRise);
    if (rise.StartedInside)
        return std::nullopt;
    Vector3 position = collision.Position + up * (rise.Hit ? rise.Hit->Distance : fullRise);

    const Vector3 forward = Math::Normalize(m_Capsule.Flatten(collision.RemainingDisplacement));
    const float stride = Math::Length(collision.RemainingDisplacement);
    // Whatever still blocks the way at this height is higher than a step, or has no room above it.
    if (const auto ahead = m_Capsule.Sweep(position, forward, stride); ahead.StartedInside || ahead.Hit)
        return std::nullopt;
    position += forward * stride;

    // Reaches down past the rise and the usual gaps, so that a tread level with the old floor is
    // found too.
    const auto [tread, startedInside] = m_Capsule.Sweep(position, -up, m_StepOffset + 2 * MaxGroundDistance);
    // Measured from the floor again: with the floor at -0.02, a tread at 0.27 is 0.29 high and
    // passes a step of 0.3, while one at 0.29 doesn't.
    if (startedInside || !tread || heightOf(tread->Point) - floorHeight > m_StepOffset)
        return std::nullopt;
    position -= up * tread->Distance;

    // A steep tread is refused if the move runs against it or ends higher than it began, or steps
    // would be a way up slopes that can't be walked.
    const bool climbsSteepFace =
        !IsWalkable(tread->FaceNormal) &&
        (Math::Dot(collision.RemainingDisplacement, tread->FaceNormal) < 0 || heightOf(position) > 0);
    if (climbsSteepFace || !m_Capsule.IsWithinEdge(position, tread->Point, wideRadius) ||
        m_Capsule.Overlaps(m_Capsule.At(position)))
        return std::nullopt;
    return position;
}

} // namespace Drovik::Players
