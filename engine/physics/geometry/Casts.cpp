#include "engine/physics/geometry/ConvexDistance.h"
#include "engine/physics/geometry/MeshTriangles.h"
#include "engine/physics/geometry/ShapeQueries.h"

namespace Drovik::Engine::Geometry {
namespace {

constexpr int MaxAdvances = 32;
constexpr double Parallel = 1e-9;  ///< the cosine below which a path doesn't near a surface
constexpr double SameSpot = 1e-4;  ///< metres within which two faces count as hit together
constexpr double EdgeSlack = 1e-9; ///< of a triangle's size, so that no ray slips between two

bool OpposesMore(const Point& normal, const Point& other, const Sweep& sweep) {
    return glm::dot(normal, sweep.Direction) < glm::dot(other, sweep.Direction);
}

/// Advances to the plane that parts the two, again and again; it can't overshoot, and closes in quickly.
std::optional<Hit> CastConvex(const Shape& moving, const Sweep& sweep, const Shape& target, StartInside startInside) {
    const double radii = moving.Radius + target.Radius;
    // Hulls that touch have no normal, so without a radius they have to stop a little apart.
    const double skin = radii > SameSpot ? 1e-9 : 1e-5;
    Hit hit;
    for (int advance = 0; advance < MaxAdvances; ++advance) {
        const Separation separation = Separate(moving, target, sweep.Direction * hit.Distance);
        const double gap = separation.Distance - radii;
        if (gap <= 0 && advance == 0) {
            if (startInside == StartInside::Ignore)
                return std::nullopt;
            return Hit{.Normal = -sweep.Direction, .FaceNormal = -sweep.Direction};
        }
        if (separation.Distance == 0)
            break;
        const double closing = -glm::dot(separation.Normal, sweep.Direction);
        if (!(closing > Parallel))
            return std::nullopt;
        hit.Position = separation.OnSecond + separation.Normal * target.Radius;
        hit.Normal = hit.FaceNormal = separation.Normal;
        if (gap <= skin)
            break;
        hit.Distance += (gap - skin / 2) / closing;
        if (hit.Distance > sweep.Distance)
            return std::nullopt;
    }
    return hit;
}

Point HullFaceNormal(const Shape& hull, const Hit& hit, const Sweep& sweep) {
    const Point local = hull.InverseBasis * (hit.Position - hull.Origin);
    std::optional<Point> best;
    for (const CollisionMesh::Face& face : hull.Mesh->Faces) {
        const Point gradient = face.Normal * hull.InverseBasis;
        const double steepness = glm::length(gradient);
        const Point normal = gradient / steepness;
        const bool holdsHit = face.Offset - glm::dot(face.Normal, local) < SameSpot * steepness;
        if (holdsHit && glm::dot(normal, hit.Normal) > SameSpot && (!best || OpposesMore(normal, *best, sweep)))
            best = normal;
    }
    return best.value_or(hit.Normal);
}

/// Whether the shape stays in front of the triangle's plane all the way: most do, and this is quick to tell.
bool StaysInFront(const Shape& moving, const Sweep& sweep, const Shape& triangle, const Point& normal) {
    const double height = glm::dot(moving.Support(-normal) - triangle.Origin, normal) - moving.Radius;
    return height + std::min(glm::dot(normal, sweep.Direction) * sweep.Distance, 0.) > SameSpot;
}

std::optional<Hit> CastMesh(const Shape& moving, Sweep sweep, const Shape& mesh, StartInside startInside) {
    const double limit = sweep.Distance;
    std::optional<Hit> nearest;
    ForEachTriangle(mesh, moving.Box(), sweep.Direction * limit, [&](const Shape& triangle, const Point& normal) {
        if (StaysInFront(moving, sweep, triangle, normal))
            return;
        std::optional<Hit> hit = CastConvex(moving, sweep, triangle, startInside);
        if (!hit || (hit->Distance > 0 && glm::dot(normal, sweep.Direction) > Parallel))
            return;
        hit->FaceNormal = normal;
        if (nearest && std::abs(hit->Distance - nearest->Distance) < SameSpot) {
            const Point face = OpposesMore(normal, nearest->FaceNormal, sweep) ? normal : nearest->FaceNormal;
            hit->FaceNormal = nearest->FaceNormal = face;
        }
        if (!nearest || hit->Distance < nearest->Distance) {
            nearest = hit;
            sweep.Distance = std::min(hit->Distance + SameSpot, limit);
        }
    });
    return nearest;
}

/// Clips the ray by each face in turn.
std::optional<Hit> RaycastHull(const Point& origin, const Sweep& sweep, const Shape& hull) {
    const Point from = hull.InverseBasis * (origin - hull.Origin);
    const Point direction = hull.InverseBasis * sweep.Direction;
    const CollisionMesh::Face* entered = nullptr;
    double enter = 0, leave = sweep.Distance;
    for (const CollisionMesh::Face& face : hull.Mesh->Faces) {
        const double height = glm::dot(face.Normal, from) - face.Offset;
        const double closing = -glm::dot(face.Normal, direction);
        if (closing > 0 && height > enter * closing) {
            enter = height / closing;
            entered = &face;
        } else if (closing < 0) {
            leave = std::min(leave, height / closing);
        } else if (closing == 0 && height > 0) {
            return std::nullopt;
        }
    }
    if (!entered || enter > leave)
        return std::nullopt;
    const Point normal = glm::normalize(entered->Normal * hull.InverseBasis);
    return Hit{enter, origin + sweep.Direction * enter, normal, normal};
}

std::optional<Hit> RaycastMesh(const Point& origin, const Sweep& sweep, const Shape& mesh) {
    std::optional<Hit> nearest;
    const Point travel = sweep.Direction * sweep.Distance;
    ForEachTriangle(mesh, {origin, origin}, travel, [&](const Shape& triangle, const Point& normal) {
        const double closing = -glm::dot(normal, sweep.Direction);
        if (closing <= Parallel)
            return;
        const double distance = glm::dot(origin - triangle.Origin, normal) / closing;
        if (distance <= 0 || distance > (nearest ? nearest->Distance : sweep.Distance))
            return;
        const Point position = origin + sweep.Direction * distance;
        const Point offset = position - triangle.Origin;
        const double area = glm::dot(glm::cross(triangle.Basis[0], triangle.Basis[1]), normal);
        const double s = glm::dot(glm::cross(offset, triangle.Basis[1]), normal) / area;
        const double t = glm::dot(glm::cross(triangle.Basis[0], offset), normal) / area;
        if (std::min({s, t, 1 - s - t}) >= -EdgeSlack)
            nearest = Hit{distance, position, normal, normal};
    });
    return nearest;
}

} // namespace

std::optional<Hit> Raycast(const Point& origin, const Sweep& sweep, const Shape& target) {
    if (!target.Mesh)
        return CastConvex(Shape::Rounded(origin, origin, 0), sweep, target, StartInside::Ignore);
    return target.IsConvex() ? RaycastHull(origin, sweep, target) : RaycastMesh(origin, sweep, target);
}

std::optional<Hit> Cast(const Shape& moving, const Sweep& sweep, const Shape& target, StartInside startInside) {
    if (!target.IsConvex())
        return CastMesh(moving, sweep, target, startInside);
    std::optional<Hit> hit = CastConvex(moving, sweep, target, startInside);
    if (hit && hit->Distance > 0 && target.Mesh)
        hit->FaceNormal = HullFaceNormal(target, *hit, sweep);
    return hit;
}

} // namespace Drovik::Engine::Geometry
