/*
 * Turns a camera's settings and its object's pose into a Viewer, which the renderer draws from and
 * the point conversions calculate with. The Viewer is built anew on each call, so a moved camera
 * or changed setting counts at once. Enabling and disabling keep a list whose front is drawn to
 * the window in the DrawWorld phase.
 */
#include "engine/render/Camera.h"

#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Viewer.h"
#include "engine/render/gl/WorldRenderer.h"
#include "engine/scene/SceneLocal.h"

namespace Drovik::Engine {
namespace {

Viewer ViewerOf(const Camera& camera, glm::ivec2 size = Screen::Size()) {
    return {camera, camera.Object().Position(), camera.Object().Rotation(), size};
}

SceneLocal<WorldRenderer> s_Renderer;

struct EnabledCameras final : Trackable {
    EnabledCameras() { Scene::Current().On(Phase::DrawWorld).Subscribe(*this, &EnabledCameras::Draw); }

    void Draw() {
        if (Window::Current() && !All.empty())
            s_Renderer->DrawToWindow(ViewerOf(*All.front()));
    }

    std::vector<Camera*> All;
};

SceneLocal<EnabledCameras> s_Cameras;

} // namespace

Camera* Camera::Main() {
    return s_Cameras->All.empty() ? nullptr : s_Cameras->All.front();
}

void Camera::OnEnable() {
    s_Cameras->All.push_back(this);
}

void Camera::OnDisable() {
    std::erase(s_Cameras->All, this);
}

Ray Camera::ViewportPointToRay(const Vector2& point) const {
    const Viewer viewer = ViewerOf(*this);
    // The centre (0.5, 0.5) maps to (0, 0, 1), straight ahead. As the local z is 1, scaling by
    // NearClip lands on the near plane; a normalised vector would fall short of it off-centre.
    const Vector3 ahead = viewer.Rotation * Vector3((point * 2.f - 1.f) * viewer.Spread(), 1);
    return {viewer.Eye + ahead * NearClip, Math::Normalize(ahead)};
}

Ray Camera::ScreenPointToRay(const Vector2& point) const {
    return ViewportPointToRay(point / Vector2(Screen::Size()));
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Viewer viewer = ViewerOf(*this);
    const Vector3 local = Math::Inverse(viewer.Rotation) * (world - viewer.Eye);
    // A point level with the eye would divide by almost zero, so it gives all zeros.
    if (std::abs(local.z) < Math::MinLength)
        return {};
    // Undoes ViewportPointToRay's mapping. Behind the camera the negative z also mirrors x and y,
    // so callers should check z first.
    return {Vector2(local) / (viewer.Spread() * local.z) * 0.5f + 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return WorldToViewportPoint(world) * Vector3(Screen::Size(), 1);
}

Frustum Camera::ViewFrustum() const {
    return ViewerOf(*this).ViewFrustum();
}

Image Camera::Capture(glm::ivec2 size) const {
    if (!Window::Current())
        throw Error("There is no window to draw with");
    return s_Renderer->DrawToImage(ViewerOf(*this, size));
}

void Camera::RenderToCube(const Texture& cube) const {
    if (!cube.IsCube())
        throw Error("The texture is no cube");
    if (Window::Current())
        s_Renderer->DrawToCube(ViewerOf(*this, cube.Size()), cube);
}

} // namespace Drovik::Engine
