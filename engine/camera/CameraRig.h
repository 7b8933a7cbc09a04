#pragma once

#include "engine/scene/SceneObject.h"

namespace Drovik::Engine {

/// A point of view that the real camera can take. This kind stands where its object is put.
class VirtualCamera : public Component {
public:
    float FieldOfView = 60;

private:
    friend class CameraRig;

    /// Poses its object, in each frame in which it is live.
    virtual void Place(float /*deltaTime*/) {}
};

/// Beside a `Camera`: after all movement it cuts to the first of its virtual cameras that is enabled.
class CameraRig final : public Component {
public:
    /// A new object, where the real camera is and with its field of view.
    template <std::derived_from<VirtualCamera> T>
    T& CreateCamera(std::string name) {
        T& camera = SceneObject::Create(std::move(name)).Add<T>();
        Adopt(camera);
        return camera;
    }

private:
    void OnCreate() override;

    void Adopt(VirtualCamera& camera);
    void Drive();

    std::vector<Ref<VirtualCamera>> m_Cameras;
};

} // namespace Drovik::Engine
