/*
 * Hooks into Bullet's collision pass through two global callbacks. MayTouch turns down pairs of
 * parts; OnContact then corrects each contact's normal, sets its friction and bounce, and files
 * the pair under its two ids. Events wait until Report, which runs after the simulation, forgets
 * the pairs that have parted and tells the bodies of the new ones.
 */
#include "engine/physics/world/Contacts.h"

#include "engine/physics/world/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>

namespace Drovik::Engine {
namespace {

using Wrapper = btCollisionObjectWrapper;
using Combine = PhysicsMaterial::Combine;

constexpr float SlidingSpeed = 0.25f; ///< m/s; above what gravity adds along a slope within one step
constexpr float TouchDistance = 0.02f;
constexpr float ShallowDepth = 0.05f;

/// A triangle belongs to the mesh that it came from.
ColliderProxy& ProxyOf(const Wrapper& part) {
    // Triangles carry no user pointer, so the search climbs to the wrapper they were cut from.
    // Some shape up the chain must have a proxy.
    void* proxy = part.getCollisionShape()->getUserPointer();
    return proxy ? *static_cast<ColliderProxy*>(proxy) : ProxyOf(*part.m_parent);
}

bool MayTouch(const btCollisionShape* a, const btCollisionShape* b) {
    const auto* first = static_cast<const ColliderProxy*>(a->getUserPointer());
    const auto* second = static_cast<const ColliderProxy*>(b->getUserPointer());
    return !first || !second || PhysicsWorld::Get().CanMeet(*first, *second); // a compound is asked part by part
}

float Combined(float a, float b, Combine first, Combine second) {
    // If the materials disagree, the mode with the higher enum value wins, so the order of the
    // enumerators matters but that of the shapes doesn't.
    switch (std::max(first, second)) {
    case Combine::Minimum: return std::min(a, b);
    case Combine::Multiply: return a * b;
    case Combine::Maximum: return std::max(a, b);
    default: return (a + b) / 2;
    }
}

btVector3 VelocityAt(const Wrapper& part, const btVector3& point) {
    const btRigidBody* body = btRigidBody::upcast(part.getCollisionObject());
    return body ? body->getVelocityInLocalPoint(point - body->getCenterOfMassPosition()) : btVector3(0, 0, 0);
}

/// A shape that lies on a triangle's plane is pushed by the face alone, or it would trip over the edge of each next
/// triangle. `side` is 1 if the triangle is the contact's second shape, else -1.
void FlattenEdgeContact(btManifoldPoint& contact, const Wrapper& mesh, const Wrapper& other, float side) {
    if (mesh.getCollisionShape()->getShapeType() != TRIANGLE_SHAPE_PROXYTYPE || !other.getCollisionShape()->isConvex())
        return;
    const btVector3* corners = static_cast<const btTriangleShape*>(mesh.getCollisionShape())->m_vertices1;
    const btVector3 onPlane = mesh.getWorldTransform() * corners[0];
    btVector3 normal = mesh.getWorldTransform().getBasis() * (corners[1] - corners[0]).cross(corners[2] - corners[0]);
    normal.safeNormalize();
    const btTransform& pose = other.getWorldTransform();
    // Turned towards the other shape's origin, so the triangle's winding doesn't matter.
    if (normal.dot(pose.getOrigin() - onPlane) < 0)
        normal = -normal;

    const auto& convex = *static_cast<const btConvexShape*>(other.getCollisionShape());
    // Signed height of the shape's lowest point above the plane; multiplying by the basis from the
    // right turns the direction into the shape's own axes. A sphere of radius 0.5 with its centre
    // 0.48 above gives -0.02 and is flattened. At 0.4 it gives -0.1, too deep to be lying on the
    // face, and keeps Bullet's normal.
    const float lowest = normal.dot(pose * convex.localGetSupportingVertex(-normal * pose.getBasis()) - onPlane);
    if (lowest < -ShallowDepth)
        return;
    // Bullet's normal points from the second shape to the first, hence the sign. The depth has to
    // be measured again along the new normal.
    contact.m_normalWorldOnB = normal * side;
    contact.m_distance1 = (contact.m_positionWorldOnA - contact.m_positionWorldOnB).dot(contact.m_normalWorldOnB);
}

bool IsAtRest(const Collider& collider) {
    const Rigidbody* body = collider.Proxy().Body;
    return !body || body->IsSleeping();
}

void Tell(const Ref<Collider>& own, const Ref<Collider>& other, const Vector3& point, const Vector3& normal,
          const Vector3& velocity) {
    if (const Rigidbody* body = own && other ? own->AttachedBody() : nullptr)
        body->OnCollisionEnter.Raise({*own, *other, point, normal, velocity});
}

} // namespace

ContactTracker::ContactTracker() {
    // Bullet calls this one only for objects flagged CF_CUSTOM_MATERIAL_CALLBACK, as BodyState
    // flags its bodies.
    gContactAddedCallback = &OnContact;
    gCompoundChildShapePairCallback = &MayTouch;
}

bool ContactTracker::OnContact(btManifoldPoint& contact, const Wrapper* a, int, int, const Wrapper* b, int, int) {
    // Either shape may be the triangle. This comes first because everything below reads the
    // corrected normal and distance.
    FlattenEdgeContact(contact, *b, *a, 1);
    FlattenEdgeContact(contact, *a, *b, -1);

    const ColliderProxy &first = ProxyOf(*a), &second = ProxyOf(*b);
    const btVector3& point = contact.m_positionWorldOnB;
    const Vector3 normal = FromBullet(contact.m_normalWorldOnB);
    const Vector3 velocity = FromBullet(VelocityAt(*b, point) - VelocityAt(*a, point));

    const PhysicsMaterial &one = first.Owner.Material(), &other = second.Owner.Material();
    const bool slides = Math::Length(Math::ProjectOnPlane(velocity, normal)) > SlidingSpeed;
    const auto friction = slides ? &PhysicsMaterial::DynamicFriction : &PhysicsMaterial::StaticFriction;
    contact.m_combinedFriction = Combined(one.*friction, other.*friction, one.FrictionCombine, other.FrictionCombine);
    contact.m_combinedRestitution = Combined(one.Bounciness, other.Bounciness, one.BounceCombine, other.BounceCombine);

    // The solver also stops what would only arrive within this step.
    if (contact.m_distance1 < TouchDistance + Math::Dot(velocity, normal) * Time::FixedDeltaTime()) {
        ContactTracker& tracker = PhysicsWorld::Get().Contacts;
        const Touch touch{first.Owner, second.Owner, FromBullet(point), normal, velocity};
        // Only a pair's first contact is new. Later ones overwrite the entry, which sets Lasts
        // again and so keeps the pair through the next Report.
        if (tracker.m_Touching.insert_or_assign(KeyOf(first, second), touch).second)
            tracker.m_New.push_back(touch);
    }
    return true;
}

void ContactTracker::Report() {
    for (auto entry = m_Touching.begin(); entry != m_Touching.end();) {
        Touch& touch = entry->second;
        // Sleeping bodies make no contacts, but haven't parted.
        const bool stays =
            std::exchange(touch.Lasts, false) || (touch.A && touch.B && IsAtRest(*touch.A) && IsAtRest(*touch.B));
        entry = stays ? std::next(entry) : m_Touching.erase(entry);
    }
    // The list is emptied before any listener runs, so contacts added meanwhile wait for the next
    // Report.
    for (const Touch& touch : std::exchange(m_New, {})) {
        Tell(touch.A, touch.B, touch.Point, touch.Normal, touch.Velocity);
        // Mirrored, so that each body gets a normal pointing towards itself and the other's
        // velocity relative to its own.
        Tell(touch.B, touch.A, touch.Point, -touch.Normal, -touch.Velocity);
    }
}

} // namespace Drovik::Engine
