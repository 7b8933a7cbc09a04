/*
 * Builds a three-axis gizmo for one scene object and keeps it in step with the page's editor
 * interface. Start fills both maps from one table, DrawControlButtons then follows the camera and
 * the object, and Destroy empties the maps again. An axis finds its button through Control(), the
 * key of the button map. Destroy has to run before Start is called for another object, because
 * try_emplace leaves existing entries as they are.
 */
#include "game/presentation/editor/EditObjectControls.h"

#include "engine/render/Camera.h"
#include "game/core/Game.h"
#include "game/core/input/EngineInput.h"
#include "game/webview/WebViewSystem.h"

namespace Drovik {
namespace {

using Control = EditObjectControlButton::ControlType;

constexpr float AxisLength = 1;               ///< of a half-line, before the distance sizes it
constexpr float VirtualControlsLength = 1.7f; ///< for fingers, which need more room

/// The server's axes have z up and y north, so the client's y and z axes carry their letters crosswise.
struct AxisRow {
    AxisType Axis;
    Control Button;
    const char* Label;
    Vector3 Direction;
    Color Tint;
};

// Both maps are filled from these rows, so each row needs its own Axis and its own Button: a
// repeated key would be skipped.
const AxisRow Rows[]{
    {AxisType::X, Control::X, "X", Math::Right, {0, 0, 1, 0.5f}},
    {AxisType::Y, Control::Y, "Z", Math::Up, {1, 0, 0, 0.5f}},
    {AxisType::Z, Control::Z, "Y", Math::Forward, {0, 1, 0, 0.5f}},
};

} // namespace

void EditObjectControls::Start(Engine::SceneObject& transform, bool hasScale, std::string_view moveMode) {
    m_Transform = transform;
    const float length = Game::Input().IsTouchInput() ? VirtualControlsLength : AxisLength;
    for (const AxisRow& row : Rows) {
        Axis.try_emplace(row.Axis, transform, row.Button, row.Label, row.Tint, row.Direction * length);
        ControlButtons.try_emplace(row.Button, row.Button, row.Axis, row.Label);
    }
    WebViewSystem::Run("window.openInterface('ObjectEditor', [{}, '{}']);",
                       WebViewSystem::Code{hasScale ? "true" : "false"}, std::string(moveMode));
}

void EditObjectControls::Destroy(bool closeInterface) {
    for (auto& [type, button] : ControlButtons)
        button.Destroy();
    // Each entry is destroyed before the maps are cleared, since nothing here could reach it
    // afterwards.
    for (auto& [type, axis] : Axis)
        axis.Destroy();
    ControlButtons.clear();
    Axis.clear();
    if (closeInterface)
        WebViewSystem::ExecuteJavaScript("window.closeInterface('ObjectEditor');");
}

void EditObjectControls::SetMoveMode(std::string_view mode) {
    WebViewSystem::Run("window.interface('ObjectEditor').setActive('{}')", std::string(mode));
}

void EditObjectControls::DrawControlButtons() {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera || !m_Transform)
        return;
    const float distance = Math::Distance(camera->Object().Position(), m_Transform->Position());
    for (auto& [type, axis] : Axis) {
        axis.Update(distance);
        // The axis is updated first, so the button goes to an end point read after this frame's
        // sizing.
        const auto button = ControlButtons.find(axis.Control());
        if (button != ControlButtons.end())
            button->second.Update(axis.WorldPoint(axis.Second()), 0);
    }
}

EditObjectAxis* EditObjectControls::AxisOf(ControlType control) {
    // Axis is keyed by AxisType, so a control has to be searched for.
    for (auto& [type, axis] : Axis)
        if (control != Control::None && axis.Control() == control)
            return &axis;
    return nullptr;
}

} // namespace Drovik
