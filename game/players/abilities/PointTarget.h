#pragma once

#include "engine/physics/Physics.h"

namespace Drovik::Players {

/// A place in the world, or one that goes with a moving object.
class PointTarget {
public:
    PointTarget() = default;
    PointTarget(const Vector3& position, Engine::SceneObject* parent)
        : m_Parent(parent),
          m_Position(position),
          m_Local(parent ? parent->InverseTransformPoint(position) : position) {}

    /// Where it was last seen, once its parent is gone.
    const Vector3& Position() {
        if (m_Parent)
            m_Position = m_Parent->TransformPoint(m_Local);
        return m_Position;
    }

private:
    Engine::Ref<Engine::SceneObject> m_Parent;
    Vector3 m_Position, m_Local;
};

/// How a scripted walk looks for the ground under a point.
struct GroundProbe {
    std::optional<Vector3> Below(const Vector3& point, Engine::LayerMask layers) const {
        constexpr float Near = 2.5f, Far = 2000;
        constexpr float Clearance = 0.01f; // a point on the ground must find it too
        const float lift = Clearance + (FindHeight ? FindHeightOffset : 0);
        const auto hit = Engine::Physics::Raycast(point + Math::Up * lift, -Math::Up, FindHeight ? Far : Near,
                                                  {layers, Engine::Triggers::Ignore});
        return hit ? std::optional(hit->Point) : std::nullopt;
    }

    bool FindHeight = false;    ///< at any depth
    float FindHeightOffset = 0; ///< and from this far above
};

} // namespace Drovik::Players
