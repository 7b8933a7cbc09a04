/*
 * Describes a shape as local points carried into the world by a basis and an origin, with a radius
 * around them. `Place` picks between a mesh and a rounded line; of the queries on the result,
 * `Support` leaves the radius to its callers while `Box` includes it.
 */
#include "engine/physics/geometry/Shape.h"

namespace Drovik::Engine {
namespace {

constexpr double MaxSweepDistance = 1e5;
constexpr float MinScale = 1e-5f;

const std::array<Vector3, 2> UnitLine{{{0, -0.5f, 0}, {0, 0.5f, 0}}};
const std::array<Vector3, 3> UnitTriangle{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}};

} // namespace

Sweep::Sweep(const Vector3& direction, float distance) {
    const double length = glm::length(Point(direction));
    // A zero or non-finite direction, or a negative or NaN distance, leaves the members at their
    // defaults.
    if (length > 0 && std::isfinite(length) && distance >= 0) {
        Direction = Point(direction) / length;
        Distance = std::min<double>(distance, MaxSweepDistance);
    }
}

Vector3 Invertible(Vector3 scale) {
    for (int axis = 0; axis < 3; ++axis) {
        // A tiny negative scale turns positive: -1e-6 becomes 1e-5, while -2 stays and mirrors.
        if (std::abs(scale[axis]) < MinScale)
            scale[axis] = MinScale;
    }
    return scale;
}

Shape Shape::Place(const ShapeForm& form, const Pose& pose) {
    const glm::dquat turn = glm::normalize(glm::dquat(pose.Rotation));
    const Point origin = Point(pose.Position) + turn * Point(form.Offset.Position);
    const glm::dquat rotation = turn * glm::dquat(form.Offset.Rotation);
    if (!form.Mesh) {
        // The line's length leaves out its round ends: a `Scale.y` of 2 with a radius of 0.5 makes
        // 3 in all.
        const Point half = rotation * Point(0, form.Scale.y / 2, 0);
        return Rounded(origin - half, origin + half, form.Radius);
    }
    const Point scale = Invertible(form.Scale);
    const glm::dmat3 axes = glm::mat3_cast(rotation);
    return {.Points = form.Mesh->Vertices,
            .Mesh = form.Mesh.get(),
            .Basis = {axes[0] * scale.x, axes[1] * scale.y, axes[2] * scale.z},
            .InverseBasis = glm::transpose(glm::dmat3(axes[0] / scale.x, axes[1] / scale.y, axes[2] / scale.z)),
            .Origin = origin};
}

Shape Shape::Rounded(const Point& from, const Point& to, double radius) {
    return {.Points = UnitLine,
            .Basis = {Point(), to - from, Point()},
            .Origin = (from + to) / 2.,
            .Radius = std::abs(radius)};
}

Shape Shape::Triangle(const Point& a, const Point& b, const Point& c) {
    return {.Points = UnitTriangle, .Basis = {b - a, c - a, Point()}, .Origin = a};
}

Point Shape::Support(const Point& direction) const {
    // Taking the direction into local space once spares placing each point; only the winner goes
    // through `ToWorld`.
    const Point local = direction * Basis;
    const Vector3* farthest = Points.data();
    double reach = -Math::Infinity;
    for (const Vector3& point : Points) {
        if (const double along = glm::dot(Point(point), local); along > reach) {
            reach = along;
            farthest = &point;
        }
    }
    return ToWorld(*farthest);
}

Bounds Shape::Box() const {
    const Point center = Mesh ? ToWorld(Mesh->Box.Center()) : Origin;
    const Point half = Mesh ? Point(Mesh->Box.Extents()) : Point(0, 0.5, 0);
    // Absolute columns add up what each axis reaches: half sizes of 1 turned 45 degrees about y
    // reach 0.71 + 0.71, about 1.41, along x.
    const Point reach = glm::dmat3(glm::abs(Basis[0]), glm::abs(Basis[1]), glm::abs(Basis[2])) * half + Radius;
    // Negated so that a NaN also ends in the default box.
    if (!(glm::length(center) + glm::length(reach) < std::numeric_limits<float>::max()))
        return {};
    return {center - reach, center + reach};
}

} // namespace Drovik::Engine
