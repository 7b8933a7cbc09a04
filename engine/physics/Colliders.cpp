/*
 * Holds the concrete collider shapes, each of which checks its measures when constructed and
 * describes itself as a ShapeForm under a given scale. Boxes and meshes refer to a collision mesh,
 * while spheres and capsules are a line with a radius around it.
 */
#include "engine/physics/Colliders.h"

#include "engine/physics/geometry/MeshData.h"

namespace Drovik::Engine {

BoxCollider::BoxCollider(const Vector3& size, const Vector3& center) : m_Size(size), m_Center(center) {
    // One check covers both: if either term is infinite or NaN, so is the sum, as opposite
    // infinities add up to NaN.
    RequireFinite(size + center);
}

ShapeForm BoxCollider::Describe(const Vector3& scale) const {
    // A mirrored box is the same box, so its size drops the sign, but its centre does move to the
    // other side.
    return {.Mesh = CollisionMesh::UnitCube(), .Offset = {m_Center * scale}, .Scale = glm::abs(m_Size * scale)};
}

SphereCollider::SphereCollider(float radius, const Vector3& center) : m_Radius(radius), m_Center(center) {
    RequireFinite(radius + center);
}

ShapeForm SphereCollider::Describe(const Vector3& scale) const {
    const Vector3 radii = glm::abs(scale * m_Radius);
    return {.Offset = {m_Center * scale}, .Scale = Vector3(0), .Radius = std::max({radii.x, radii.y, radii.z})};
}

CapsuleCollider::CapsuleCollider(float radius, float height, const Vector3& center, int axis)
    : m_Radius(radius), m_Height(height), m_Center(center), m_Axis(axis) {
    RequireFinite(radius + height + center);
    if (axis < 0 || axis > 2)
        throw Error("A capsule has no axis {}", axis);
}

void CapsuleCollider::SetAxis(int axis) {
    if (axis < 0 || axis > 2)
        throw Error("A capsule has no axis {}", axis);
    if (axis != m_Axis)
        Reshape(m_Axis, axis);
}

ShapeForm CapsuleCollider::Describe(const Vector3& scale) const {
    static const std::array<Quaternion, 3> FromY{Math::Euler(0, 0, 90), Quaternion(), Math::Euler(90, 0, 0)};
    const Vector3 stretch = glm::abs(scale);
    // The radius takes the larger scale of the two axes across. Radius 0.5 and height 2 along y,
    // scaled by (1, 3, 2), give radius 1 and a line of 6 - 2 = 4. A height below twice the radius
    // leaves a sphere.
    const float radius = std::abs(m_Radius) * std::max(stretch[(m_Axis + 1) % 3], stretch[(m_Axis + 2) % 3]);
    const float length = std::max(m_Height * stretch[m_Axis] - 2 * radius, 0.f);
    return {.Offset = {m_Center * scale, FromY[m_Axis]}, .Scale = {0, length, 0}, .Radius = radius};
}

MeshCollider::MeshCollider(std::shared_ptr<const CollisionMesh> mesh) : m_Mesh(std::move(mesh)) {
    if (!m_Mesh)
        throw Error("A mesh collider needs a mesh");
}

bool MeshCollider::IsConvex() const {
    return m_Mesh->IsConvex();
}

ShapeForm MeshCollider::Describe(const Vector3& scale) const {
    return {.Mesh = m_Mesh, .Scale = scale};
}

} // namespace Drovik::Engine
