#pragma once

#include "engine/ui/PointerEvent.h"
#include "game/presentation/editor/EditObjectControls.h"

#include <optional>

namespace Drovik {

class MapObjectPlace;

/// Lets the player move, turn and scale the object it sits on by dragging the buttons of a gizmo, and tells the server
/// the outcome. Added by the start-edit operations of server objects and of the local player's attached objects;
/// destroying it ends the edit. Only one edits at a time. Main thread only.
class EditObject final : public Engine::Component {
public:
    enum class AxisMoveMode { Movement, Rotation, Scaling };
    enum class EditResponseType : int32_t { Cancel, Save, Update };
    using ControlType = EditObjectControlButton::ControlType;

    /// Right after it was added to a server object; an attached object has none.
    void SetMapObject(MapObjectPlace& mapObject, bool playerObject);
    /// Tells the server, then ends the edit.
    void FinishEdit(EditResponseType response);
    /// A page's "save", "cancel", "move", "rotate" or "scale"; anything else changes nothing.
    void ProcessAction(std::string_view action);

    /// The mode that a drag takes: a server object, which can't be scaled, moves instead.
    AxisMoveMode MoveMode() const;
    static ControlType HoveredControl();
    static ControlType SelectedControl();
    const EditObjectControls& Controls() const { return m_UI; }

private:
    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool HasScale() const;
    bool UsesMouse() const;
    void ReportMode();
    void UpdateHover();
    void ReadMouse();
    void OnPointer(const Engine::Ui::PointerEvent& event);
    void OnPointerDown(const Vector2& screenPosition);
    void OnPointerUp();
    void OnPointerMove(const Vector2& screenPosition);
    void Drag(const EditObjectAxis& axis, float amount);
    bool MayHover() const;
    ControlType ControlUnder(const Vector2& screenPosition) const;

    bool m_Started = false;
    EditObjectControls m_UI;
    Vector3 m_PrevMouseWorldPosition{0}; ///< none while zero
    bool m_IsPlayerObject = false;
    std::weak_ptr<MapObjectPlace> m_MapObject;
    std::optional<double> m_PrevUpdateWatch; ///< when the movement became significant, in unscaled seconds
};

} // namespace Drovik
