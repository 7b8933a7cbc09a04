/*
 * Draws a world text as a HUD label. `UpdateDistance` activates the object when the viewer is in
 * range; `Place` then positions the label, or deactivates the object again if the point is off the
 * picture or hidden. The HUD element hangs below the UI's root and not below this object, so
 * `OnDisable` and `OnDestroy` have to hide and remove it themselves.
 */
#include "game/world/entities/Text3DLabel.h"

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/core/Game.h"
#include "game/core/LayerManager.h"
#include "game/presentation/camera/MainCamera.h"
#include "game/presentation/hud/UI.h"
#include "game/services/TagParser.h"
#include "game/services/Utils.h"
#include "game/world/entities/Actor.h"

namespace Drovik::Entities {
namespace {

/// With a margin, so that a long text slides out of the picture instead of vanishing.
bool IsNearViewport(const Vector3& point) {
    // The picture spans 0 to 1 on both axes, so x = 1.4 still passes and 1.6 doesn't. A negative z
    // lies behind the camera.
    return point.x >= -0.5f && point.x <= 1.5f && point.y >= -0.2f && point.y <= 1.2f && point.z >= 0;
}

} // namespace

void Text3DLabel::UpdateDistance() {
    const MainCamera& camera = Game::MainCamera();
    Vector3 viewer = camera.TargetPosition();
    // For an actor, the distance is taken from a point one unit above the target position.
    if (const auto* actor = dynamic_cast<const Actor*>(camera.Target()))
        viewer += actor->Object().Up();
    Object().SetActive(Vector3Ex::IsInRange(viewer, m_CreateParams.Position, m_CreateParams.Distance));
}

void Text3DLabel::OnDisable() {
    if (m_Label)
        m_Label->Visible = false;
}

void Text3DLabel::OnDestroy() {
    if (m_Label)
        m_Label->Remove();
}

void Text3DLabel::Place() {
    constexpr float FarScale = 0.6f, NearScale = 1.5f;

    const Engine::Camera* camera = Engine::Camera::Main();
    // Deactivating the object also hides the element, through `OnDisable`.
    if (!camera || !UI::DrawLabelStatus())
        return Object().SetActive(false);
    const Vector3 point = camera->WorldToViewportPoint(m_CreateParams.Position);
    // The cheap test comes first and spares the raycast for points off the picture.
    if (!IsNearViewport(point) || IsObstructed(camera->Object().Position()))
        return Object().SetActive(false);

    if (!m_Label)
        CreateElement();
    m_Label->Visible = true;
    m_Label->Translate = UI::FromViewport(point);
    // Shrinks with depth: for a `Distance` of 20, the scale is 1.5 at the camera, 1.05 at 10 and
    // 0.6 at 20.
    m_Label->Scale = Vector2(Math::Lerp(NearScale, FarScale, point.z / m_CreateParams.Distance));
}

bool Text3DLabel::IsObstructed(const Vector3& eye) const {
    const Vector3 way = m_CreateParams.Position - eye;
    // The ray ends at the label, so things behind it don't count, nor do those outside the default
    // layer.
    return m_CreateParams.TestLOS &&
           Engine::Physics::Raycast(eye, way, Math::Length(way),
                                    {Engine::MaskOf(LayerManager::Default), Engine::Triggers::Ignore});
}

void Text3DLabel::CreateElement() {
    m_Label = UI::Root().Add<Engine::Ui::Label>();
    m_Label->Text = TagParser::ParseText(m_CreateParams.Text);
    m_Label->Style = {.Size = 30, .Bold = true, .Tint = Utils::RGBAToColor(m_CreateParams.Color), .OutlineWidth = 2};
    m_Label->Absolute = true;
    m_Label->Anchor = {0.5f, 0};
}

} // namespace Drovik::Entities
