#include "engine/camera/CameraRig.h"

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

namespace Drovik::Engine {

void CameraRig::OnCreate() {
    Scene::Current().On(Phase::CameraRig).Subscribe(*this, &CameraRig::Drive);
}

void CameraRig::Adopt(VirtualCamera& camera) {
    camera.Object().SetPose(Object().Position(), Object().Rotation());
    camera.FieldOfView = Object().GetOrAdd<Camera>().FieldOfView;
    m_Cameras.emplace_back(camera);
}

void CameraRig::Drive() {
    const auto live = std::ranges::find_if(m_Cameras, [](const auto& camera) { return camera && camera->IsActive(); });
    if (live == m_Cameras.end())
        return;
    VirtualCamera& camera = **live;
    camera.Place(Time::UnscaledDeltaTime());
    Object().SetPose(camera.Object().Position(), camera.Object().Rotation());
    Object().GetOrAdd<Camera>().FieldOfView = camera.FieldOfView;
}

} // namespace Drovik::Engine
