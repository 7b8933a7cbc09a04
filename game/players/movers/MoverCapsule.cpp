/*
 * Keeps the mover's shape and the lists of what it passes through, and runs its physics queries
 * with them. At turns a position into a capsule, and Filter or Cast leaves out ignored colliders,
 * so changes to size, layers or ignored bodies count from the next query. Sweep is a Cast followed
 * by KeepOffset, which shortens the hit so that a gap remains before the obstacle.
 * MinimumTranslation finds the way out of a collider that the capsule already touches.
 */
#include "game/players/movers/MoverCapsule.h"

namespace Drovik::Players {
namespace {

using namespace Engine;

// A normal within about 0.6 degrees of level counts as touching the sides.
constexpr float HemisphereLimit = 0.01f;
constexpr float SmallNumber = 0.0001f;
constexpr std::array TranslationInflations{0.0025f, 0.0175f};

template <class T>
void SetMember(std::vector<Ref<T>>& set, T& item, bool isMember) {
    // Taking the item out first keeps it from being listed twice, and empty references are cleared
    // along the way.
    std::erase_if(set, [&](const Ref<T>& entry) { return !entry || entry.Get() == &item; });
    if (isMember)
        set.emplace_back(item);
}

template <class T>
bool HasMember(const std::vector<Ref<T>>& set, const T& item) {
    return std::ranges::find(set, &item, &Ref<T>::Get) != set.end();
}

RaycastHit PulledBack(RaycastHit hit, float offset) {
    hit.Distance = std::max(hit.Distance - offset, 0.f);
    return hit;
}

} // namespace

void MoverCapsule::Resize(float radius, float height, float heightOffset) {
    m_Radius = std::max(radius, 0.f);
    // A capsule can't be shorter than its two round ends: a radius of 0.5 turns a height of 0.8
    // into 1.
    m_Height = std::max(height, 2 * m_Radius);
    m_HeightOffset = heightOffset;
}

Capsule MoverCapsule::At(const Vector3& position, float inflation) const {
    return At(position, m_Radius + inflation, m_Height / 2 + inflation);
}

// The half height includes the round end and must not be less than the radius.
Capsule MoverCapsule::At(const Vector3& position, float radius, float halfHeight) const {
    const Vector3 center = CenterAt(position), half = m_Up * (halfHeight - radius);
    return {center - half, center + half, radius};
}

// Normals point from the obstacle to the body, so one that points up belongs to a contact on the
// lower end.
HitLocation MoverCapsule::Locate(const Vector3& normal) const {
    const float upward = Math::Dot(normal, m_Up);
    return upward > HemisphereLimit    ? HitLocation::Below
           : upward < -HemisphereLimit ? HitLocation::Above
                                       : HitLocation::Sides;
}

// The point of the capsule's surface that lies farthest against the normal. For a contact on the
// sides, half the height stands in for the whole straight part.
Vector3 MoverCapsule::ContactPoint(const Vector3& position, const Vector3& normal) const {
    const Vector3 toSurface = normal * -m_Radius;
    switch (Locate(normal)) {
    case HitLocation::Above: return At(position).Top + toSurface;
    case HitLocation::Below: return At(position).Bottom + toSurface;
    default: return CenterAt(position) + toSurface;
    }
}

bool MoverCapsule::IsWithinEdge(const Vector3& position, const Vector3& point, float radius) const {
    // The lower bound keeps a small area valid for very thin capsules, whose radius less the
    // margin would be zero or negative.
    return Math::Length(Flatten(point - position)) <
           std::max(radius - EdgeRejectDistance, EdgeRejectDistance + SmallNumber);
}

void MoverCapsule::Ignore(Collider& collider, bool ignore) {
    SetMember(m_IgnoredColliders, collider, ignore);
}

void MoverCapsule::Ignore(Rigidbody& body, bool ignore) {
    SetMember(m_IgnoredBodies, body, ignore);
}

bool MoverCapsule::Ignores(const Collider& collider) const {
    const Rigidbody* body = collider.AttachedBody();
    return HasMember(m_IgnoredColliders, collider) ||
           (body && (body == OwnBody.Get() || body == PassedBody.Get() || HasMember(m_IgnoredBodies, *body)));
}

QueryFilter MoverCapsule::Filter() const {
    // The filter holds a pointer to this capsule, so it may not outlive it.
    return {Layers, Triggers::Ignore, [this](const Collider& collider) { return Ignores(collider); }};
}

MoverCapsule::CastResult MoverCapsule::Cast(const Capsule& capsule, const Vector3& direction, float distance,
                                            const ICharacterMovement::ColliderFilter& extraFilter) const {
    const QueryFilter filter{Layers, Triggers::Ignore, [this, &extraFilter](const Collider& collider) {
                                 return Ignores(collider) || (extraFilter && extraFilter(collider));
                             }};
    std::array<RaycastHit, MaxHits> buffer;
    CastResult result;
    for (const RaycastHit& hit : Physics::CastAll(capsule, direction, distance, buffer, filter)) {
        // Hits that the capsule starts in are only noted, and the search goes on to the first one
        // ahead. A result can therefore have both a hit and StartedInside.
        if (hit.Distance > 0)
            return {hit, result.StartedInside};
        result.StartedInside = true;
    }
    return result;
}

MoverCapsule::CastResult MoverCapsule::Sweep(const Vector3& position, const Vector3& direction, float distance) const {
    return KeepOffset(Cast(At(position), direction, distance), position, direction, distance);
}

MoverCapsule::CastResult MoverCapsule::KeepOffset(CastResult exact, const Vector3& position, const Vector3& direction,
                                                  float distance) const {
    if (exact.Hit && exact.StartedInside)
        return {PulledBack(*exact.Hit, SmallContactOffset), true};

    // The wider capsule keeps the gap at any angle, but is blind to what it touches already.
    const std::optional<RaycastHit> wide = Cast(At(position, ContactOffset), direction, distance).Hit;
    // With the exact hit at 0.5 and the wide one at 0.48, the wide one counts and loses only the
    // small offset. If the wide one missed or came later, the exact hit gives up the full offset
    // instead.
    if (exact.Hit && (!wide || exact.Hit->Distance < wide->Distance))
        exact.Hit = PulledBack(*exact.Hit, ContactOffset);
    else if (wide)
        exact.Hit = PulledBack(*wide, SmallContactOffset);
    return exact;
}

std::optional<Penetration> MoverCapsule::MinimumTranslation(const Vector3& position, const Collider& other) const {
    // The larger margin is tried only if the smaller finds nothing, so near contacts are reported
    // as well.
    for (const float inflation : TranslationInflations) {
        if (const auto found = Physics::ComputePenetration(At(position, inflation), other))
            return Penetration{found->Direction, std::max(found->Depth - inflation, 0.f) + SmallNumber};
    }
    return std::nullopt;
}

} // namespace Drovik::Players
