#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/geometry/MeshData.h"

namespace Drovik::Engine {

/// Queries work in doubles: kilometres from the origin a float has no digits left for a contact's normal.
using Point = glm::dvec3;

/// A straight path, from wherever something starts.
struct Sweep {
    /// Bad values give a sweep that isn't valid.
    Sweep(const Vector3& direction, float distance);

    bool IsValid() const { return Distance >= 0; }

    Point Direction; ///< of unit length
    double Distance = -1;
};

/// Geometry in the world: the hull of a few points, grown by a radius; or a concave mesh. It borrows its mesh.
struct Shape {
    static Shape Place(const ShapeForm& form, const Pose& pose);
    /// A capsule, a sphere or a point.
    static Shape Rounded(const Point& from, const Point& to, double radius);
    static Shape Triangle(const Point& a, const Point& b, const Point& c);

    bool IsConvex() const { return !Mesh || Mesh->IsConvex(); }
    Point ToWorld(const Point& local) const { return Origin + Basis * local; }
    /// The point of the hull that lies farthest along `direction`, not counting the radius.
    Point Support(const Point& direction) const;
    /// Empty if the shape isn't finite.
    Bounds Box() const;

    std::span<const Vector3> Points;
    const CollisionMesh* Mesh = nullptr;
    glm::dmat3 Basis{1};
    glm::dmat3 InverseBasis{1}; ///< only with a mesh
    Point Origin;
    double Radius = 0;
};

/// A scale that can be divided by.
Vector3 Invertible(Vector3 scale);

} // namespace Drovik::Engine
