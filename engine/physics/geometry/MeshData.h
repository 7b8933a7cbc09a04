#pragma once

#include "engine/math/Bounds.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/geometry/ColumnGrid.h"

#include <vector>

class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;

namespace Drovik::Engine {

class CollisionMesh {
public:
    /// A face of a hull: the points with `dot(Normal, point) <= Offset` are behind it.
    struct Face {
        glm::dvec3 Normal;
        double Offset = 0;
    };

    CollisionMesh();
    ~CollisionMesh();

    /// What every box is scaled from: edges of 1 about the origin.
    static const std::shared_ptr<const CollisionMesh>& UnitCube();

    bool IsConvex() const { return !Tree; }

    std::vector<Vector3> Vertices;
    Bounds Box;

    // Of a convex mesh.
    std::vector<Face> Faces;
    std::vector<Vector3> Edges; ///< as vectors from end to end

    // Of a concave one.
    std::vector<uint32_t> Indices;
    std::unique_ptr<btTriangleIndexVertexArray> Triangles;
    std::unique_ptr<btBvhTriangleMeshShape> Tree;
    ColumnGrid Columns;
};

} // namespace Drovik::Engine
