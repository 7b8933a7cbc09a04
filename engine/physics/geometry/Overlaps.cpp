/*
 * Tells whether two shapes touch, how far a capsule has to move to clear a target, and which point
 * of a convex shape is nearest to a given one. Convex pairs go straight to `Separate`, which
 * ignores radii, so the code here accounts for them afterwards; a concave mesh is taken triangle
 * by triangle. Where the hulls themselves meet there is no usable normal, so the push is measured
 * along candidate axes instead.
 */
#include "engine/physics/geometry/ConvexDistance.h"
#include "engine/physics/geometry/MeshTriangles.h"
#include "engine/physics/geometry/ShapeQueries.h"

namespace Drovik::Engine::Geometry {
namespace {

constexpr int MaxMeshPushes = 4;
constexpr double Negligible = 1e-7; ///< metres

/// How far `capsule` has to move along a unit `axis` to be past `target`.
double DepthAlong(const Point& axis, const Shape& capsule, const Shape& target) {
    // With an upward axis, a target that reaches up to 1 and a capsule line whose lowest point is
    // at 0.8, a radius of 0.3 gives 1 - 0.8 + 0.3 = 0.5.
    return glm::dot(target.Support(axis) - capsule.Support(-axis), axis) + capsule.Radius + target.Radius;
}

/// For a capsule whose very axis is inside: the way out is across a face, or across an edge and that axis.
Point PushOutOfDepths(const Shape& capsule, const Shape& target) {
    Point best;
    double least = Math::Infinity;
    const auto tryAxis = [&](const Point& axis) {
        const double length = glm::length(axis);
        // Parallel lines have a cross product near zero, which holds no direction to divide out.
        if (length < Negligible)
            return;
        for (const Point& unit : {axis / length, -axis / length}) {
            if (const double depth = DepthAlong(unit, capsule, target); depth < least) {
                least = depth;
                best = unit * depth;
            }
        }
    };

    const Point& line = capsule.Basis[1];
    if (target.Mesh) {
        // Multiplying from the left applies the inverse transpose, which keeps a normal square to
        // its face under uneven scale.
        for (const CollisionMesh::Face& face : target.Mesh->Faces)
            tryAxis(face.Normal * target.InverseBasis);
        for (const Vector3& edge : target.Mesh->Edges)
            tryAxis(glm::cross(line, target.Basis * Point(edge)));
    } else {
        // The world axes still give a way out when the two lines are parallel or one has no
        // length.
        for (const Point& axis : {glm::cross(line, target.Basis[1]), Point(1, 0, 0), Point(0, 1, 0), Point(0, 0, 1)})
            tryAxis(axis);
    }
    return best;
}

/// A triangle pushes only towards its front.
Point PushOffTriangle(const Shape& capsule, const Shape& triangle, const Point& normal) {
    const Separation separation = Separate(capsule, triangle);
    if (separation.Distance == 0)
        return normal * DepthAlong(normal, capsule, triangle);
    if (glm::dot(separation.Normal, normal) < -Negligible)
        return {};
    return separation.Normal * std::max(capsule.Radius - separation.Distance, 0.);
}

/// Leaves the deepest triangle first. That also clears its flat neighbours, whose edges would push sideways.
Point PushOutOfMesh(Shape capsule, const Shape& mesh) {
    Point total;
    for (int round = 0; round < MaxMeshPushes; ++round) {
        Point deepest;
        ForEachTriangle(mesh, capsule.Box(), {}, [&](const Shape& triangle, const Point& normal) {
            const Point push = PushOffTriangle(capsule, triangle, normal);
            if (glm::dot(push, push) > glm::dot(deepest, deepest))
                deepest = push;
        });
        if (glm::length(deepest) < Negligible)
            break;
        // Only this copy moves, so the next round gathers and measures triangles from the new
        // place.
        capsule.Origin += deepest;
        total += deepest;
    }
    return total;
}

} // namespace

bool Overlap(const Shape& a, const Shape& b) {
    // Puts the concave shape second; two concave shapes give false.
    if (!a.IsConvex())
        return b.IsConvex() && Overlap(b, a);
    if (b.IsConvex())
        return Separate(a, b).Distance <= a.Radius + b.Radius;
    bool found = false;
    ForEachTriangle(b, a.Box(), {},
                    [&](const Shape& triangle, const Point&) { found = found || Overlap(a, triangle); });
    return found;
}

Point PushOut(const Shape& capsule, const Shape& target) {
    if (!target.IsConvex())
        return PushOutOfMesh(capsule, target);
    const Separation separation = Separate(capsule, target);
    if (separation.Distance == 0)
        return PushOutOfDepths(capsule, target);
    return separation.Normal * std::max(capsule.Radius + target.Radius - separation.Distance, 0.);
}

Point ClosestPoint(const Shape& convex, const Point& point) {
    const Separation separation = Separate(Shape::Rounded(point, point, 0), convex);
    // A point inside or on the surface comes back unchanged, which also keeps the meaningless
    // normal at distance 0 unused.
    return separation.Distance <= convex.Radius ? point : separation.OnSecond + separation.Normal * convex.Radius;
}

} // namespace Drovik::Engine::Geometry
