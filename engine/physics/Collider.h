#pragma once

#include "engine/base/Event.h"
#include "engine/math/Bounds.h"
#include "engine/math/Pose.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/scene/SceneObject.h"

namespace Drovik::Engine {

class Rigidbody;
struct ColliderProxy;

/// A collider's geometry in its object's frame, with the object's scale worked in.
struct ShapeForm {
    /// Without one, the shape is all within `Radius` of a line along y that is `Scale.y` long.
    std::shared_ptr<const CollisionMesh> Mesh;
    Pose Offset;
    Vector3 Scale{1};
    float Radius = 0;

    bool operator==(const ShapeForm&) const = default;
};

/// A shape on its object's layer. It is part of the nearest `Rigidbody` on or above its object; without one it is
/// static. Changes cost next to nothing until a query or a step needs them.
class Collider : public Component {
public:
    ~Collider() override;

    /// A trigger reports what overlaps it and blocks nothing.
    bool IsTrigger() const { return m_IsTrigger; }
    void SetTrigger(bool trigger);

    const PhysicsMaterial& Material() const { return m_Material; }
    void SetMaterial(const PhysicsMaterial& material) { m_Material = material; }

    /// Null for a static collider, and for one that isn't active.
    Rigidbody* AttachedBody() const;
    /// Empty for a collider that isn't active.
    Bounds WorldBounds() const;
    /// `point` itself if it is inside. A concave mesh answers with the centre of its bounds.
    Vector3 ClosestPoint(const Vector3& point) const;

    /// Raised in a step, with the other collider, when the two begin to overlap, if one is a trigger, one has a body,
    /// they don't share it and their layers collide. Overlaps are only looked for while somebody subscribes.
    Event<Collider&>& OnTriggerEnter();
    /// Follows every enter: in a step, or at once when either collider is disabled or destroyed.
    Event<Collider&>& OnTriggerExit();
    /// The layers on which overlaps are looked for on their behalf. Whatever moves on these is placed anew in each
    /// step, so leave out a busy one that is of no interest.
    LayerMask WatchedLayers = AllLayers;

    /// The physics world's record of it.
    ColliderProxy& Proxy() const { return *m_Proxy; }

protected:
    Collider();

    /// Changes one of the shape's measures. Throws if it isn't finite.
    template <class T>
    void Reshape(T& measure, const T& value) {
        RequireFinite(Vector3(value));
        measure = value;
        OnPoseChanged();
    }
    static void RequireFinite(const Vector3& measures);
    void OnPoseChanged() final;

private:
    friend struct ColliderProxy;

    virtual ShapeForm Describe(const Vector3& scale) const = 0;

    void OnCreate() final { WatchObject(); }
    void OnEnable() final;
    void OnDisable() final;
    void OnParentChanged() final;
    void OnLayerChanged() final { OnParentChanged(); }

    std::unique_ptr<ColliderProxy> m_Proxy;
    PhysicsMaterial m_Material;
    bool m_IsTrigger = false;
};

} // namespace Drovik::Engine
