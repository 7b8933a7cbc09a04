#pragma once

#include "engine/physics/Collider.h"

namespace Drovik::Engine {

class BoxCollider final : public Collider {
public:
    explicit BoxCollider(const Vector3& size = Vector3(1), const Vector3& center = {});

    const Vector3& Size() const { return m_Size; }
    void SetSize(const Vector3& size) { Reshape(m_Size, size); }
    const Vector3& Center() const { return m_Center; }
    void SetCenter(const Vector3& center) { Reshape(m_Center, center); }

private:
    ShapeForm Describe(const Vector3& scale) const override;

    Vector3 m_Size;
    Vector3 m_Center;
};

/// Stays round under an uneven scale, by taking the largest.
class SphereCollider final : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f, const Vector3& center = {});

    float Radius() const { return m_Radius; }
    const Vector3& Center() const { return m_Center; }

private:
    ShapeForm Describe(const Vector3& scale) const override;

    float m_Radius;
    Vector3 m_Center;
};

class CapsuleCollider final : public Collider {
public:
    /// `height` is from tip to tip, along `axis`: 0 for x, 1 for y, 2 for z.
    explicit CapsuleCollider(float radius = 0.5f, float height = 2, const Vector3& center = {}, int axis = 1);

    float Radius() const { return m_Radius; }
    void SetRadius(float radius) { Reshape(m_Radius, radius); }
    float Height() const { return m_Height; }
    void SetHeight(float height) { Reshape(m_Height, height); }
    const Vector3& Center() const { return m_Center; }
    void SetCenter(const Vector3& center) { Reshape(m_Center, center); }
    int Axis() const { return m_Axis; }
    /// 0 for x, 1 for y, 2 for z; any other is refused.
    void SetAxis(int axis);

private:
    ShapeForm Describe(const Vector3& scale) const override;

    float m_Radius;
    float m_Height;
    Vector3 m_Center;
    int m_Axis;
};

/// Two concave meshes never meet, so a body that moves freely should be made of convex ones.
class MeshCollider final : public Collider {
public:
    explicit MeshCollider(std::shared_ptr<const CollisionMesh> mesh);

    bool IsConvex() const;

private:
    ShapeForm Describe(const Vector3& scale) const override;

    std::shared_ptr<const CollisionMesh> m_Mesh;
};

} // namespace Drovik::Engine
