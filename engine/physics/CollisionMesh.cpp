/*
 * Builds the immutable geometry that colliders share. A concave mesh keeps its triangles with a
 * Bullet tree over them; a convex one keeps the vertices, edge directions and face planes of its
 * hull. Input is checked before Bullet sees it, and bad geometry throws. Points that enclose
 * nothing get a second try, thickened a little.
 */
#include "engine/base/Error.h"
#include "engine/physics/geometry/Bullet.h"
#include "engine/physics/geometry/MeshData.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <LinearMath/btConvexHullComputer.h>

namespace Drovik::Engine {
namespace {

constexpr size_t MaxTriangles = size_t{1} << 21; ///< what a node of the tree can number
constexpr float MaxCoordinate = 1e6f;
constexpr float FlatHullThickness = 0.001f;

Bounds CheckedBounds(std::span<const Vector3> vertices) {
    Bounds box;
    for (const Vector3& vertex : vertices) {
        // Written as a negation so that NaN, which fails every comparison, is refused too.
        if (!(Math::Length(vertex) <= MaxCoordinate))
            throw Error("A collision mesh has a vertex out of range");
        box.Encapsulate(vertex);
    }
    if (box.IsEmpty())
        throw Error("A collision mesh has no vertices");
    return box;
}

/// Returns false if the points enclose nothing.
bool BuildHull(std::span<const Vector3> points, CollisionMesh& mesh) {
    btConvexHullComputer hull;
    hull.compute(&points[0].x, sizeof(Vector3), static_cast<int>(points.size()), 0, 0);
    // A solid has at least 4 faces. Nothing has been written to the mesh yet, so the caller can
    // try again with the same one.
    if (hull.faces.size() < 4)
        return false;

    // The hull's own vertices are rounded to a grid.
    for (int i = 0; i < hull.vertices.size(); ++i)
        mesh.Vertices.push_back(points[hull.original_vertex_index[i]]);
    mesh.Box = CheckedBounds(mesh.Vertices);

    for (int i = 0; i < hull.edges.size(); ++i) {
        const int from = hull.edges[i].getSourceVertex(), to = hull.edges[i].getTargetVertex();
        // The hull lists each edge once in either direction; this keeps one of the two, so a
        // tetrahedron's 12 entries give 6 edges.
        if (from < to)
            mesh.Edges.push_back(mesh.Vertices[to] - mesh.Vertices[from]);
    }

    for (int i = 0; i < hull.faces.size(); ++i) {
        const btConvexHullComputer::Edge* const first = &hull.edges[hull.faces[i]];
        const glm::dvec3 corner = mesh.Vertices[first->getSourceVertex()];
        glm::dvec3 area;
        // Adds up a fan of triangles around the first corner. The cross products sum to a vector
        // along the face's normal, in doubles because slivers lose too much in floats.
        for (const auto* edge = first->getNextEdgeOfFace(); edge != first; edge = edge->getNextEdgeOfFace()) {
            area += glm::cross(glm::dvec3(mesh.Vertices[edge->getSourceVertex()]) - corner,
                               glm::dvec3(mesh.Vertices[edge->getTargetVertex()]) - corner);
        }
        // A face without area has no direction to normalize.
        if (glm::length(area) == 0)
            continue;
        CollisionMesh::Face face{glm::normalize(area), -Math::Infinity};
        // The plane is pushed out to the farthest of all vertices, not just the face's own, so
        // that rounding leaves none outside.
        for (const Vector3& vertex : mesh.Vertices)
            face.Offset = std::max(face.Offset, glm::dot(face.Normal, glm::dvec3(vertex)));
        mesh.Faces.push_back(face);
    }
    return true;
}

void AddCorners(std::vector<Vector3>& points, const Vector3& center, float size) {
    // The bits of `corner` choose the side on x, y and z: 5 is binary 101, which gives (0.5, -0.5,
    // 0.5) times the size.
    for (int corner = 0; corner < 8; ++corner)
        points.push_back(center + (Vector3(corner & 1, corner >> 1 & 1, corner >> 2) - 0.5f) * size);
}

} // namespace

CollisionMesh::CollisionMesh() = default;
CollisionMesh::~CollisionMesh() = default;

const std::shared_ptr<const CollisionMesh>& CollisionMesh::UnitCube() {
    static const auto Cube = [] {
        std::vector<Vector3> corners;
        AddCorners(corners, {}, 1);
        return BuildConvexMesh(corners);
    }();
    return Cube;
}

std::shared_ptr<const CollisionMesh> BuildConcaveMesh(std::span<const Vector3> vertices,
                                                      std::span<const uint32_t> indices) {
    // Emptiness has to be ruled out before the largest index is sought, as an empty range has
    // none.
    if (indices.empty() || indices.size() % 3 != 0 || indices.size() / 3 >= MaxTriangles)
        throw Error("A collision mesh can't have {} indices", indices.size());
    if (std::ranges::max(indices) >= vertices.size())
        throw Error("A collision mesh has an index out of range");

    auto mesh = std::make_shared<CollisionMesh>();
    mesh->Box = CheckedBounds(vertices);
    mesh->Vertices.assign(vertices.begin(), vertices.end());
    mesh->Indices.assign(indices.begin(), indices.end());
    // Bullet keeps pointers to this data instead of copying it, so they must lead to the mesh's
    // own vectors, not to the caller's spans, and those vectors mustn't be resized afterwards.
    mesh->Triangles = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(indices.size() / 3), reinterpret_cast<int*>(mesh->Indices.data()), 3 * sizeof(uint32_t),
        static_cast<int>(vertices.size()), &mesh->Vertices[0].x, sizeof(Vector3));
    // Has to come before the tree's shape is made, which then takes these bounds instead of going
    // through every triangle.
    mesh->Triangles->setPremadeAabb(ToBullet(mesh->Box.Min), ToBullet(mesh->Box.Max));
    mesh->Tree = std::make_unique<btBvhTriangleMeshShape>(mesh->Triangles.get(), true);
    mesh->Columns.Build(mesh->Vertices, mesh->Indices, mesh->Box);
    return mesh;
}

std::shared_ptr<const CollisionMesh> BuildConvexMesh(std::span<const Vector3> points) {
    CheckedBounds(points);
    auto mesh = std::make_shared<CollisionMesh>();
    if (BuildHull(points, *mesh))
        return mesh;

    // Flat or straight input is given some volume by putting a tiny cube around each point: 4
    // points in a plane become 32 that enclose a thin slab.
    std::vector<Vector3> thickened;
    for (const Vector3& point : points)
        AddCorners(thickened, point, FlatHullThickness);
    if (!BuildHull(thickened, *mesh))
        throw Error("A convex collision mesh encloses nothing");
    return mesh;
}

} // namespace Drovik::Engine
