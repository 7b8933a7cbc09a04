#pragma once

#include "engine/physics/geometry/Bullet.h"
#include "engine/physics/geometry/Shape.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>

namespace Drovik::Engine::Geometry {

/// Calls `visit(triangle, unit normal)` for the triangles of a concave shape that `box` may touch as it moves by
/// `travel`. It only reads the mesh's tree, so several threads may be at it.
template <class Visit>
void ForEachTriangle(const Shape& mesh, const Bounds& box, const Point& travel, Visit visit) {
    struct Visitor final : btTriangleCallback {
        Visitor(const Shape& mesh, Visit& visit)
            : Mesh(mesh), Call(visit), Facing(glm::determinant(mesh.Basis) < 0 ? -1 : 1) {}

        void processTriangle(btVector3* corners, int, int) override {
            const auto corner = [&](int i) { return Mesh.ToWorld(FromBullet(corners[i])); };
            const Shape triangle = Shape::Triangle(corner(0), corner(1), corner(2));
            const Point normal = glm::cross(triangle.Basis[0], triangle.Basis[1]);
            if (const double length = glm::length(normal); length > 0)
                Call(triangle, normal * (Facing / length));
        }

        const Shape& Mesh;
        Visit& Call;
        double Facing; ///< a mirrored mesh keeps its fronts
    } visitor(mesh, visit);

    constexpr double Padding = 0.002; // for the rounding of the box, and of the tree's floats
    constexpr double ShortTravel = 2; // up to here the box around the whole path is the quicker test
    const glm::dmat3& toLocal = mesh.InverseBasis;
    const glm::dmat3 spread(glm::abs(toLocal[0]), glm::abs(toLocal[1]), glm::abs(toLocal[2]));
    const Vector3 half = spread * (Point(box.Extents()) + Padding);
    const Point start = toLocal * (Point(box.Center()) - mesh.Origin);
    const Vector3 from = start, to = start + toLocal * travel;
    if (Math::Distance(from, to) < ShortTravel)
        mesh.Mesh->Tree->processAllTriangles(&visitor, ToBullet(glm::min(from, to) - half),
                                             ToBullet(glm::max(from, to) + half));
    else
        mesh.Mesh->Tree->performConvexcast(&visitor, ToBullet(from), ToBullet(to), ToBullet(-half), ToBullet(half));
}

} // namespace Drovik::Engine::Geometry
