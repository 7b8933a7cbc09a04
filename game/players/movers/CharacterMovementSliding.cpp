// How the sweep mover slides along what it hits.

#include "game/players/movers/CharacterMovement.h"

namespace Drovik::Players {

using MoverMath::Perpendicular;
using MoverMath::TangentTo;

/// One plane turns the move, two that pinch it leave it their crease, and a third stops it.
void CharacterMovement::SlideAlongSurface(Slide& slide, CollisionResult& collision) const {
    const Vector3 normal = collision.Normal = BlockingNormal(collision.Normal, collision.IsWalkable);
    const Vector3 slid = SlideVector(slide.Displacement, normal, collision.IsWalkable);
    const auto follow = [&] {
        slide.Velocity = SlideVector(slide.Velocity, normal, collision.IsWalkable);
        slide.Displacement = slid;
    };
    if (collision.IsWalkable && ConstrainToGround())
        return follow();

    const Vector3 previous = std::exchange(slide.PreviousNormal, normal);
    switch (slide.State) {
    case Slide::Blocked::Not: slide.State = Slide::Blocked::ByPlane; return follow();

    case Slide::Blocked::ByPlane: {
        const Vector3 crease = Perpendicular(previous, normal);
        const bool turnsBack =
            Math::Dot(Math::ProjectOnPlane(slide.Input, crease), Math::ProjectOnPlane(slid, crease)) <= 0;
        if (!turnsBack && Math::Dot(previous, normal) >= 0)
            return follow();
        slide.State = Slide::Blocked::ByCrease;
        slide.Velocity = Math::Project(slide.Velocity, crease);
        slide.Displacement = Math::Project(slide.Displacement, crease);
        return;
    }

    case Slide::Blocked::ByCrease: slide.Velocity = slide.Displacement = {}; return;
    }
}

Vector3 CharacterMovement::SlideVector(const Vector3& vector, const Vector3& normal, bool isWalkable) const {
    if (IsGrounded()) {
        if (isWalkable)
            return TangentTo(vector, normal, m_Capsule.Up());
        // The ground's normal, leant into the wall's plane: the slide follows the foot of the wall.
        const Vector3 upTheWall = Perpendicular(Perpendicular(normal, m_CurrentGround.HitResult.Normal), normal);
        return TangentTo(Math::ProjectOnPlane(vector, normal), upTheWall, m_Capsule.Up());
    }
    if (!ConstrainToGround())
        return Math::ProjectOnPlane(vector, normal);
    if (isWalkable)
        return Math::ProjectOnPlane(m_Capsule.Flatten(vector), normal);
    return LimitSlopeBoost(Math::ProjectOnPlane(vector, normal), vector, normal);
}

/// Flying into a steep slope mustn't lift the body higher than it would have got anyway.
Vector3 CharacterMovement::LimitSlopeBoost(const Vector3& slid, const Vector3& unslid, const Vector3& normal) const {
    const float rise = Math::Dot(slid, m_Capsule.Up());
    const float ownRise = Math::Dot(unslid, m_Capsule.Up());
    if (rise <= 0 || rise - ownRise <= SmallNumber)
        return slid;
    const Vector3 kept = ownRise > 0 ? slid * (ownRise / rise) : Vector3();
    return kept + Math::ProjectOnPlane(m_Capsule.Flatten(slid - kept), Math::Normalize(m_Capsule.Flatten(normal)));
}

/// To a body on the ground, whatever it can't walk on is an upright wall.
Vector3 CharacterMovement::BlockingNormal(const Vector3& normal, bool isWalkable) const {
    if (isWalkable || !(IsGrounded() || m_HasLanded))
        return normal;
    const FindGroundResult& ground = m_HasLanded ? m_FoundGround : m_CurrentGround;
    const Vector3 level = Perpendicular(Perpendicular(ground.HitResult.Normal, normal), m_Capsule.Up());
    return level == Vector3() ? normal : level * Math::Sign(Math::Dot(level, normal));
}

} // namespace Drovik::Players
