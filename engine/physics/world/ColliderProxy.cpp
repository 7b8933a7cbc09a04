/*
 * Gives a collider its two physical forms, both made from a ShapeForm: a Bullet shape for the
 * solver and a placed Shape with bounds for queries. SolidShape owns the first and tags it with
 * the proxy, which is how contact callbacks get back to the collider. Place makes the second where
 * the simulation has the body, not where it is drawn.
 */
#include "engine/physics/world/ColliderProxy.h"

#include "engine/physics/geometry/Bullet.h"
#include "engine/physics/world/BodyState.h"

#include <btBulletCollisionCommon.h>

namespace Drovik::Engine {
namespace {

constexpr float HullMargin = 0.004f; ///< a hull grows by this in the solver, which is slow once hulls overlap
constexpr float MinRadius = 1e-4f;

uint64_t s_LastId = 0;

std::unique_ptr<btCollisionShape> MakeNative(const ShapeForm& form) {
    if (!form.Mesh) {
        const float radius = std::max(form.Radius, MinRadius);
        if (form.Scale.y > 0)
            return std::make_unique<btCapsuleShape>(radius, form.Scale.y);
        return std::make_unique<btSphereShape>(radius);
    }
    const btVector3 scale = ToBullet(Invertible(form.Scale));
    // Bullet takes half extents: a scale of 2, 1, 4 becomes 1, 0.5, 2.
    if (form.Mesh == CollisionMesh::UnitCube())
        return std::make_unique<btBoxShape>(scale / 2);
    if (!form.Mesh->IsConvex())
        return std::make_unique<btScaledBvhTriangleMeshShape>(form.Mesh->Tree.get(), scale);

    auto hull = std::make_unique<btConvexHullShape>();
    hull->setMargin(HullMargin);
    for (const Vector3& vertex : form.Mesh->Vertices)
        hull->addPoint(ToBullet(vertex) * scale, false);
    hull->recalcLocalAabb();
    return hull;
}

} // namespace

// Form has to stay declared before Native, which is built from the member because the argument has
// been moved from by then.
SolidShape::SolidShape(ShapeForm form, ColliderProxy& proxy) : Form(std::move(form)), Native(MakeNative(Form)) {
    Native->setUserPointer(&proxy);
}

SolidShape::SolidShape(SolidShape&&) noexcept = default;
SolidShape::~SolidShape() = default;

ColliderProxy::ColliderProxy(Collider& owner) : Owner(owner), Id(++s_LastId) {}

ColliderProxy::~ColliderProxy() = default;

void ColliderProxy::Place() {
    const Pose drawn = PoseOf(Owner.Object());
    Placed = Shape::Place(Describe(), Body ? Body->State().ToSimulated(drawn) : drawn);
    Box = Placed.Box();
}

RaycastHit ColliderProxy::Report(const Geometry::Hit& hit) const {
    return {hit.Position, hit.Normal, hit.FaceNormal, static_cast<float>(hit.Distance), Owner};
}

} // namespace Drovik::Engine
