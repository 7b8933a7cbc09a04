#pragma once

#include "engine/scene/SceneObject.h"

namespace Drovik {

/// An object's pose and axes, copied on the main thread so that a job needn't touch the scene.
struct TransformCache {
    TransformCache() = default;
    explicit TransformCache(const Engine::SceneObject& object)
        : Position(object.Position()), Rotation(object.Rotation()) {
        const glm::mat3 axes = glm::mat3_cast(Rotation);
        Right = axes[0];
        Up = axes[1];
        Forward = axes[2];
    }

    Vector3 Position;
    Quaternion Rotation;
    Vector3 Right = Math::Right;
    Vector3 Up = Math::Up;
    Vector3 Forward = Math::Forward;
};

} // namespace Drovik
