#pragma once

#include "game/players/movers/ICharacterMovement.h"

namespace Drovik::Players {

/// Which end of a body something touches.
enum class HitLocation : uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr HitLocation operator|(HitLocation a, HitLocation b) {
    return static_cast<HitLocation>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}

/// The sweep mover's shape, and its queries of the world. They leave out triggers, the body itself and what it ignores.
class MoverCapsule {
public:
    static constexpr float ContactOffset = 0.01f; ///< the gap that it keeps to what it touches
    static constexpr float SmallContactOffset = 0.001f;
    static constexpr float EdgeRejectDistance = 0.0015f;
    static constexpr size_t MaxHits = 8;

    struct CastResult {
        std::optional<Engine::RaycastHit> Hit;
        bool StartedInside = false;
    };

    void Resize(float radius, float height, float heightOffset);
    float Radius() const { return m_Radius; }
    float Height() const { return m_Height; }
    float HeightOffset() const { return m_HeightOffset; }

    void Turn(const Quaternion& rotation) { m_Up = rotation * Math::Up; }
    const Vector3& Up() const { return m_Up; }
    Vector3 Flatten(const Vector3& vector) const { return Math::ProjectOnPlane(vector, m_Up); }

    Vector3 CenterAt(const Vector3& position) const { return position + m_Up * (m_Height / 2 + m_HeightOffset); }
    /// The capsule of a body at `position`, grown all round by `inflation`.
    Engine::Capsule At(const Vector3& position, float inflation = 0) const;
    /// A capsule of other measures about the same centre.
    Engine::Capsule At(const Vector3& position, float radius, float halfHeight) const;

    HitLocation Locate(const Vector3& normal) const;
    /// The point of the capsule that a surface with this normal touches.
    Vector3 ContactPoint(const Vector3& position, const Vector3& normal) const;
    /// Whether the point is under a capsule of that radius, rather than at its very rim.
    bool IsWithinEdge(const Vector3& position, const Vector3& point, float radius) const;

    Engine::Ref<Engine::Rigidbody> OwnBody;
    Engine::LayerMask Layers = 0;
    /// Ignored for the moment, apart from those below.
    Engine::Ref<Engine::Rigidbody> PassedBody;
    void Ignore(Engine::Collider& collider, bool ignore);
    void Ignore(Engine::Rigidbody& body, bool ignore);
    Engine::QueryFilter Filter() const;

    /// The nearest hit ahead; colliders that the capsule starts in are only noted.
    CastResult Cast(const Engine::Capsule& capsule, const Vector3& direction, float distance,
                    const ICharacterMovement::ColliderFilter& extraFilter = {}) const;
    /// A cast whose hit is pulled back, so that moving up to it leaves the contact offset.
    CastResult Sweep(const Vector3& position, const Vector3& direction, float distance) const;
    /// Makes a sweep of `exact`, a cast of the body's own capsule over at least `distance`.
    CastResult KeepOffset(CastResult exact, const Vector3& position, const Vector3& direction, float distance) const;

    bool Overlaps(const Engine::Capsule& capsule) const { return Engine::Physics::OverlapsAny(capsule, Filter()); }
    /// The way out of a collider that the body is in, or all but touches.
    std::optional<Engine::Penetration> MinimumTranslation(const Vector3& position, const Engine::Collider& other) const;

private:
    bool Ignores(const Engine::Collider& collider) const;

    float m_Radius = 0.5f;
    float m_Height = 2;
    float m_HeightOffset = 0;
    Vector3 m_Up{0, 1, 0};
    std::vector<Engine::Ref<Engine::Collider>> m_IgnoredColliders;
    std::vector<Engine::Ref<Engine::Rigidbody>> m_IgnoredBodies;
};

} // namespace Drovik::Players
