#pragma once

#include "game/presentation/editor/EditObjectAxis.h"

#include <map>

namespace Drovik {

/// The object editor's gizmo, three axes with a button at each end, and its interface in the page. Main thread only.
class EditObjectControls {
public:
    using ControlType = EditObjectControlButton::ControlType;

    /// Opens the page's interface; `hasScale` tells it whether scaling is offered.
    void Start(Engine::SceneObject& transform, bool hasScale, std::string_view moveMode);
    /// Takes the gizmo away and, with `closeInterface`, the page's interface.
    void Destroy(bool closeInterface = true);
    void SetMoveMode(std::string_view mode);
    /// Keeps the gizmo's size on screen and puts each button at its axis's end.
    void DrawControlButtons();

    /// Null for `None`.
    EditObjectAxis* AxisOf(ControlType control);

    std::map<AxisType, EditObjectAxis> Axis;
    std::map<ControlType, EditObjectControlButton> ControlButtons;

private:
    Engine::Ref<Engine::SceneObject> m_Transform;
};

} // namespace Drovik
