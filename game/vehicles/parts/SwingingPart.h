#pragma once

#include "engine/scene/SceneObject.h"

namespace Drovik::Vehicles {

/// A part of a suspension that swings with its wheel, such as a swing-arm: its pose is cached on the main thread, its
/// new rotation is worked out on a worker, and set on the main thread again. Nothing happens if the model lacks it.
struct SwingingPart {
    /// The height of the part above its wheel's model at rest is kept.
    void Setup(Engine::SceneObject* transform, const Vector3& wheelPosition) {
        Transform = transform;
        if (transform)
            HeightOffset = transform->Position().y - wheelPosition.y;
    }

    void Cache() {
        if (!Transform)
            return;
        Position = Transform->Position();
        Forward = Transform->Forward();
        Rotation = Transform->Rotation();
    }

    /// On a worker: looks along `forward` with `up`, or keeps its rotation where either is too short.
    void Turn(const Vector3& forward, const Vector3& up) {
        constexpr float Shortest = 1e-5f;
        if (Math::Length(forward) >= Shortest && Math::Length(up) >= Shortest)
            Rotation = Math::LookRotation(forward, up);
    }

    void Apply() const {
        if (Transform)
            Transform->SetRotation(Rotation);
    }

    Engine::Ref<Engine::SceneObject> Transform;
    float HeightOffset = 0; ///< metres
    Vector3 Position;
    Vector3 Forward;
    Quaternion Rotation;
};

} // namespace Drovik::Vehicles
