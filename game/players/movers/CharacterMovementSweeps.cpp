// How the sweep mover finds its obstacles, and gets out of those that it is in.

#include "game/players/movers/CharacterMovement.h"

namespace Drovik::Players {
namespace {

using namespace Engine;

constexpr float PenetrationOffset = 0.00125f;

/// The move that frees the body from a hit that it started in, whose distance is minus its depth.
Vector3 Recovery(const RaycastHit& inside) {
    // The distance is negative here, so subtracting it adds the depth: 0.1 deep gives a move of
    // 0.1 plus both offsets.
    return inside.Normal * (MoverCapsule::ContactOffset + PenetrationOffset - inside.Distance);
}

} // namespace

// Looks for the first obstacle on the way and describes the contact. It may shift m_Position,
// because a body that starts inside something is freed first, so callers must not hold on to the
// old position.
std::optional<CollisionResult> CharacterMovement::MovementSweepTest(const Vector3& velocity,
                                                                    const Vector3& displacement) {
    const Vector3 direction = Math::Normalize(displacement);
    const float distance = Math::Length(displacement);
    MoverCapsule::CastResult cast = CastWithRecovery(direction, distance, false);
    // The second cast is needed because the first was made from the old position. StartedInside
    // comes only with a hit, so reading the hit is sound.
    if (cast.StartedInside && ResolvePenetration(displacement, Recovery(*cast.Hit)))
        cast = CastWithRecovery(direction, distance, false);
    // Leaves a gap before the obstacle. A body that is still inside gets a distance of zero here,
    // so it stays where it is and the whole displacement remains for the slide.
    const auto [hit, startedInside] = m_Capsule.KeepOffset(cast, m_Position, direction, distance);
    if (!hit)
        return std::nullopt;

    const HitLocation location = m_Capsule.Locate(hit->Normal);
    const bool isBelow = location == HitLocation::Below;
    const Vector3 toHit = direction * hit->Distance;
    return CollisionResult{.StartPenetrating = startedInside,
                           .Location = location,
                           .IsWalkable = isBelow && IsWalkable(hit->FaceNormal),
                           .Position = m_Position + toHit,
                           .Velocity = velocity,
                           .OtherVelocity = VelocityOf(*hit),
                           .Normal = hit->Normal,
                           .SurfaceNormal = isBelow ? hit->FaceNormal : hit->Normal,
                           .DisplacementToHit = toHit,
                           .RemainingDisplacement = displacement - toHit,
                           .HitResult = *hit};
}

/// Of the colliders that the body starts in, picks the one that opposes the cast most, with the way out as its normal
/// and minus the depth as its distance. Without any, the nearest hit ahead.
MoverCapsule::CastResult CharacterMovement::CastWithRecovery(const Vector3& direction, float distance,
                                                             bool ignoreNonBlocking) const {
    std::array<RaycastHit, MoverCapsule::MaxHits> buffer;
    std::optional<RaycastHit> inside;
    for (RaycastHit& hit :
         Physics::CastAll(m_Capsule.At(m_Position), direction, distance, buffer, m_Capsule.Filter())) {
        // Hits that the body starts in have no positive distance. The first one ahead ends the
        // search, which relies on the hits coming nearest first.
        if (hit.Distance > 0) {
            if (!inside)
                return {hit, false};
            break;
        }
        const std::optional<Penetration> wayOut = m_Capsule.MinimumTranslation(m_Position, *hit.Collider);
        if (!wayOut)
            continue;
        // A hit that the cast began in tells nothing useful about where the surfaces meet, so
        // point and normal are rebuilt from the way out. The point uses the raw direction, before
        // BlockingNormal may level it.
        hit.Point = m_Capsule.ContactPoint(m_Position, wayOut->Direction);
        hit.Normal = hit.FaceNormal = BlockingNormal(wayOut->Direction, IsWalkable(wayOut->Direction));
        hit.Distance = -wayOut->Depth;

        const float along = Math::Dot(hit.Normal, direction);
        // The most negative product wins: -0.8 opposes the cast more than -0.2. With
        // ignoreNonBlocking, colliders that the cast is already leaving don't hold it back.
        if ((along <= 0 || !ignoreNonBlocking) && (!inside || along < Math::Dot(inside->Normal, direction)))
            inside = hit;
    }
    return {inside, inside.has_value()};
}

/// Tries ever less direct ways out. Returns whether the body moved.
bool CharacterMovement::ResolvePenetration(const Vector3& displacement, const Vector3& adjustment) {
    if (adjustment == Vector3())
        return false;
    // Jumps straight out if the target is free, with a little room around it. Otherwise the body
    // has to be swept there, to stop short of what is in the way.
    if (!m_Capsule.Overlaps(m_Capsule.At(m_Position + adjustment, MoverCapsule::SmallContactOffset))) {
        m_Position += adjustment;
        return true;
    }

    // Shared with the lambda, so that the code after the first attempt can see what stopped it.
    MoverCapsule::CastResult cast;
    const auto sweepAlong = [&](const Vector3& way) {
        const Vector3 direction = Math::Normalize(way);
        cast = CastWithRecovery(direction, Math::Length(way), true);
        const Vector3 before = m_Position;
        // A start inside something gives a negative distance, which the clamp turns into no move
        // at all.
        m_Position += cast.Hit ? direction * std::max(cast.Hit->Distance - MoverCapsule::SmallContactOffset, 0.f) : way;
        return Math::SqrLength(m_Position - before) >= NegligibleSqrLength;
    };

    if (sweepAlong(adjustment))
        return true;
    // Something else held the body, so both ways out are tried together. That is pointless if they
    // are the same or cancel out.
    if (cast.StartedInside) {
        const Vector3 second = Recovery(*cast.Hit);
        if (second != adjustment && adjustment + second != Vector3() && sweepAlong(adjustment + second))
            return true;
    }
    if (displacement == Vector3())
        return false;
    // The last resort is the move itself, on its own only if it leads out of the obstacle and not
    // deeper in.
    return sweepAlong(adjustment + displacement) ||
           (Math::Dot(adjustment, displacement) > 0 && sweepAlong(displacement));
}

// Gives nothing both for a collider that isn't touched and for a dynamic body while physics
// interaction is off, so loose objects don't shove the character then. Static and kinematic ones
// count either way.
std::optional<Penetration> CharacterMovement::WayOutOf(const Engine::Collider& other) const {
    const Rigidbody* body = other.AttachedBody();
    if (body && !body->IsKinematic() && !Advanced.EnablePhysicsInteraction)
        return std::nullopt;
    return m_Capsule.MinimumTranslation(m_Position, other);
}

// Handles a body squeezed between colliders whose ways out oppose each other, where leaving one
// means entering the next. It looks for walkable ground within a body's height above the feet and
// sets the body on it.
bool CharacterMovement::RiseOutOfWedge(std::span<Engine::Collider* const> others) {
    std::array<Vector3, MoverCapsule::MaxHits> ways;
    size_t count = 0;
    bool isWedged = false;
    for (const Engine::Collider* other : others) {
        if (const std::optional<Penetration> wayOut = WayOutOf(*other)) {
            // Ways out of (1, 0, 0) and (-0.6, 0.8, 0) have a product of -0.6, so the body is
            // wedged.
            for (size_t i = 0; i < count; ++i)
                isWedged = isWedged || Math::Dot(ways[i], wayOut->Direction) < 0;
            // The array holds MaxHits ways, so callers may not pass more colliders than that.
            ways[count++] = wayOut->Direction;
        }
    }
    if (!isWedged)
        return false;

    // Feet buried deeper than the body is tall have no ground of theirs to come up onto.
    const Vector3& up = m_Capsule.Up();
    const float reach = m_Capsule.Height();
    const Vector3 top = m_Position + up * reach;
    const auto [ground, startedInside] = m_Capsule.Sweep(top, -up, reach);
    if (startedInside || !ground || !IsWalkable(ground->FaceNormal))
        return false;
    m_Position = top - up * ground->Distance;
    RaycastHit touch = *ground;
    // The body now rests on this ground, so the recorded contact has no way left to go.
    touch.Distance = 0;
    Record({.StartPenetrating = true,
            .Location = HitLocation::Below,
            .IsWalkable = true,
            .Position = m_Position,
            .Velocity = m_Velocity,
            .OtherVelocity = VelocityOf(touch),
            .Normal = touch.Normal,
            .SurfaceNormal = touch.FaceNormal,
            .HitResult = touch});
    return true;
}

// Pushes the body out of whatever it overlaps, in rounds, because leaving one collider may lead
// into another. Each round asks for the overlaps anew, also after a rise, when the old list no
// longer fits the position.
void CharacterMovement::ResolveOverlaps() {
    std::array<Engine::Collider*, MoverCapsule::MaxHits> buffer{};
    for (int round = 0; m_DetectCollisions && round < Advanced.MaxDepenetrationIterations; ++round) {
        const std::span<Engine::Collider*> others =
            Physics::Overlap(m_Capsule.At(m_Position), buffer, m_Capsule.Filter());
        if (RiseOutOfWedge(others))
            continue;
        for (Engine::Collider* other : others) {
            // Worked out again for each collider, since the pushes before it have moved the body
            // and may have freed it already.
            const std::optional<Penetration> wayOut = WayOutOf(*other);
            if (!wayOut)
                continue;

            const bool isWalkable = IsWalkable(wayOut->Direction);
            // For a body on the ground a steep way out is levelled, so that it is pushed aside and
            // not lifted.
            const Vector3 normal = BlockingNormal(wayOut->Direction, isWalkable);
            m_Position += normal * (wayOut->Depth + PenetrationOffset);
            const RaycastHit hit{m_Capsule.ContactPoint(m_Position, wayOut->Direction), normal, normal, 0, other};
            Record({.StartPenetrating = true,
                    .Location = m_Capsule.Locate(wayOut->Direction),
                    .IsWalkable = isWalkable,
                    .Position = m_Position,
                    .Velocity = m_Velocity,
                    .OtherVelocity = VelocityOf(hit),
                    .Normal = normal,
                    .SurfaceNormal = normal,
                    .HitResult = hit});
        }
    }
}

} // namespace Drovik::Players
