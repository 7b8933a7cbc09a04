/*
 * Ties a collider to the physics world through a proxy that it owns from construction to
 * destruction. Changes to its pose, parent, layer or trigger state only leave a note with the
 * world, while the getters have the proxy brought up to date before they read it.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/geometry/ShapeQueries.h"
#include "engine/physics/world/PhysicsWorld.h"

namespace Drovik::Engine {

Collider::Collider() : m_Proxy(std::make_unique<ColliderProxy>(*this)) {}

Collider::~Collider() = default;

void Collider::SetTrigger(bool trigger) {
    // Setting the same value again costs nothing; a real change has an active collider filed anew.
    if (std::exchange(m_IsTrigger, trigger) != trigger)
        OnParentChanged();
}

Rigidbody* Collider::AttachedBody() const {
    // Pending filings are settled first, or Body could still be the one from before a change of
    // parent.
    PhysicsWorld::Get().FileColliders();
    return m_Proxy->Body;
}

Bounds Collider::WorldBounds() const {
    if (!IsActive())
        return {};
    PhysicsWorld::Get().Refresh(*m_Proxy);
    return m_Proxy->Box;
}

Vector3 Collider::ClosestPoint(const Vector3& point) const {
    if (!IsActive())
        return point;
    PhysicsWorld::Get().Refresh(*m_Proxy);
    const Shape& shape = m_Proxy->Placed;
    // The closest point is only worked out for convex shapes.
    return shape.IsConvex() ? Vector3(Geometry::ClosestPoint(shape, point)) : m_Proxy->Box.Center();
}

Event<Collider&>& Collider::OnTriggerEnter() {
    return PhysicsWorld::Get().Triggers.Listen(*m_Proxy).Enter;
}

Event<Collider&>& Collider::OnTriggerExit() {
    return PhysicsWorld::Get().Triggers.Listen(*m_Proxy).Exit;
}

void Collider::RequireFinite(const Vector3& measures) {
    if (!Math::IsFinite(measures))
        throw Error("A collider's measures must be finite");
}

void Collider::OnEnable() {
    PhysicsWorld::Get().NoteRefiled(*m_Proxy);
}

void Collider::OnDisable() {
    PhysicsWorld::Get().Remove(*m_Proxy);
}

void Collider::OnPoseChanged() {
    // One that has yet to be filed gets its pose then.
    if (m_Proxy->IsFiled())
        PhysicsWorld::Get().NoteMoved(*m_Proxy);
}

void Collider::OnParentChanged() {
    if (IsActive())
        PhysicsWorld::Get().NoteRefiled(*m_Proxy);
}

} // namespace Drovik::Engine
