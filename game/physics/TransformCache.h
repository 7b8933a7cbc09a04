#pragma once

#include "engine/scene/SceneObject.h"

namespace Drovik {

/// An object's pose and axes, copied on the main thread so that a job needn't touch the scene.
struct TransformCache {
    TransformCache() = default;
    explicit TransformCache(const Engine::SceneObject& object) : TransformCache(object.Position(), object.Rotation()) {}
    TransformCache(const Vector3& position, const Quaternion& rotation) : Position(position), Rotation(rotation) {
        const glm::mat3 axes = glm::mat3_cast(Rotation);
        Right = axes[0];
        Up = axes[1];
        Forward = axes[2];
    }

    /// Of `child`, whose parent is at `parent` with the scale `parentScale` down to it: the scene's own sum, but
    /// without making the child work out and keep a world pose that only this copy would read.
    static TransformCache OfChild(const TransformCache& parent, const Vector3& parentScale,
                                  const Engine::SceneObject& child) {
        const auto pose =
            Engine::SceneObject::Placement{parent.Position, parent.Rotation, parentScale}.Below(child.Local());
        return {pose.Position, pose.Rotation};
    }

    Vector3 Position;
    Quaternion Rotation;
    Vector3 Right = Math::Right;
    Vector3 Up = Math::Up;
    Vector3 Forward = Math::Forward;
};

} // namespace Drovik
