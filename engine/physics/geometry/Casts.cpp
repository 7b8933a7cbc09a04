#include "engine/physics/geometry/ConvexDistance.h"
#include "engine/physics/geometry/MeshData.h"
#include "engine/physics/geometry/MeshTriangles.h"
#include "engine/physics/geometry/ShapeQueries.h"

#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>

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

/// Finds the nearest front face along a ray through a concave mesh. It works in the mesh's own frame on the triangles
/// that its columns hold or its tree gives by number, rather than placing each in the world: the ground under a wheel
/// is a handful of triangles, and that placing would cost more than finding them.
class MeshRay final : public btNodeOverlapCallback {
public:
    MeshRay(const Point& origin, const Sweep& sweep, const Shape& mesh)
        : m_Origin(origin),
          m_Sweep(sweep),
          m_Mesh(mesh),
          m_From(mesh.InverseBasis * (origin - mesh.Origin)),
          m_Direction(mesh.InverseBasis * sweep.Direction) {}

    std::optional<Hit> Cast() {
        constexpr double Padding = 0.002; // for the rounding of the tree's floats
        constexpr double ShortTravel = 2; // up to here the box around the whole path is the quicker test
        const glm::dmat3& toLocal = m_Mesh.InverseBasis;
        const Vector3 half =
            glm::dmat3(glm::abs(toLocal[0]), glm::abs(toLocal[1]), glm::abs(toLocal[2])) * Point(Padding);
        const Vector3 from = m_From, to = m_From + m_Direction * m_Sweep.Distance;
        const CollisionMesh& mesh = *m_Mesh.Mesh;
        if (mesh.Columns.ForEachNear(
                from, to, [this](const ColumnGrid::Triangle& corners) { Test(corners[0], corners[1], corners[2]); }))
            return m_Nearest;
        const btOptimizedBvh& tree = *mesh.Tree->getOptimizedBvh();
        if (Math::Distance(from, to) < ShortTravel)
            tree.reportAabbOverlappingNodex(this, ToBullet(glm::min(from, to) - half),
                                            ToBullet(glm::max(from, to) + half));
        else
            tree.reportBoxCastOverlappingNodex(this, ToBullet(from), ToBullet(to), ToBullet(-half), ToBullet(half));
        return m_Nearest;
    }

    void processNode(int, int triangle) override {
        const CollisionMesh& mesh = *m_Mesh.Mesh;
        const size_t first = static_cast<size_t>(triangle) * 3;
        Test(mesh.Vertices[mesh.Indices[first]], mesh.Vertices[mesh.Indices[first + 1]],
             mesh.Vertices[mesh.Indices[first + 2]]);
    }

private:
    void Test(const Vector3& corner0, const Vector3& corner1, const Vector3& corner2) {
        const Point a = corner0;
        const Point edge1 = Point(corner1) - a;
        const Point edge2 = Point(corner2) - a;
        const Point normal = glm::cross(edge1, edge2);
        // Has the sign of the closing in the world, which a mirrored mesh keeps: its normals go through the inverse
        // transpose. A back face, an edge-on face and a degenerate one all give no more than 0.
        const double closing = -glm::dot(normal, m_Direction);
        if (closing <= 0)
            return;
        const double distance = glm::dot(m_From - a, normal) / closing;
        if (distance <= 0 || distance > (m_Nearest ? m_Nearest->Distance : m_Sweep.Distance))
            return;
        const Point offset = m_From + m_Direction * distance - a;
        const double area = glm::dot(normal, normal);
        const double s = glm::dot(glm::cross(offset, edge2), normal) / area;
        const double t = glm::dot(glm::cross(edge1, offset), normal) / area;
        if (std::min({s, t, 1 - s - t}) < -EdgeSlack)
            return;
        const Point worldNormal = glm::normalize(normal * m_Mesh.InverseBasis);
        if (-glm::dot(worldNormal, m_Sweep.Direction) <= Parallel)
            return;
        m_Nearest = Hit{distance, m_Origin + m_Sweep.Direction * distance, worldNormal, worldNormal};
    }

    Point m_Origin;
    const Sweep& m_Sweep;
    const Shape& m_Mesh;
    Point m_From, m_Direction; ///< in the mesh's frame, where the direction is no longer a unit
    std::optional<Hit> m_Nearest;
};

} // namespace

std::optional<Hit> Raycast(const Point& origin, const Sweep& sweep, const Shape& target) {
    if (!target.Mesh)
        return CastConvex(Shape::Rounded(origin, origin, 0), sweep, target, StartInside::Ignore);
    return target.IsConvex() ? RaycastHull(origin, sweep, target) : MeshRay(origin, sweep, target).Cast();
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
