#pragma once

#include "engine/render/Frustum.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace Drovik::Engine {

/// What a camera sees, apart from where it is.
struct CameraSettings {
    float FieldOfView = 60; ///< from top to bottom
    float NearClip = 0.3f;  ///< metres
    float FarClip = 1000;
    LayerMask CullingMask = AllLayers;
    std::array<float, LayerCount> LayerCullDistances{}; ///< 0 leaves it to the far clip plane
    bool PostProcessing = false;                        ///< see `Quality::Hdr`
    Color Background{0.62f, 0.76f, 0.9f, 1};            ///< where there is no skybox
};

/// Looks along its object's z axis. The main camera draws into the window each frame; a disabled one draws only on
/// request. Viewport points run from (0, 0) at the bottom left to (1, 1), screen points likewise in pixels, and the z
/// of both is the distance ahead in metres, negative behind.
class Camera final : public Component, public CameraSettings {
public:
    /// Of those that are enabled, the one that has been so longest; or null.
    static Camera* Main();

    Ray ViewportPointToRay(const Vector2& point) const; ///< from the near clip plane
    Ray ScreenPointToRay(const Vector2& point) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Frustum ViewFrustum() const;

    /// Draws one picture, at once. Throws if there is no window.
    Image Capture(glm::ivec2 size) const;
    /// Draws the six faces of a `Texture::CreateCube`; without a window, nothing.
    void RenderToCube(const Texture& cube) const;

private:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Drovik::Engine
