#pragma once

#include "engine/ui/Label.h"

namespace Drovik {

enum class AxisType { None, X, Y, Z };

/// A lettered disc in the HUD at the end of an axis of the object editor, which the pointer drags. Main thread only;
/// it lives as long as its label, which `Destroy` takes out of the HUD.
class EditObjectControlButton {
public:
    enum class ControlType { None, X, Y, Z };
    enum class ControlStyle { None, Hover, Active, Hidden };

    static constexpr int ControlSize = 60; ///< HUD units, half as much again with the virtual controls

    EditObjectControlButton(ControlType control, AxisType axis, std::string text);

    /// Places it over a world point, or hides it when that is out of view; `offsetIndex` moves it left by its size.
    void Update(const Vector3& worldPosition, int offsetIndex);
    /// Pixels from the bottom left.
    bool IsPointerOver(const Vector2& screenPosition) const;
    void SetStyle(ControlStyle style);
    void SetActive(bool active) { m_Active = active; }
    void SetVisible(bool visible);
    void Destroy();

    bool IsVisible() const;
    bool IsActive() const { return m_Active; }
    ControlType Type() const { return m_Type; }
    AxisType Axis() const { return m_AxisType; }

private:
    std::string m_Text;
    Engine::Ref<Engine::Ui::Label> m_Label;
    bool m_Active = true;
    ControlType m_Type;
    AxisType m_AxisType;
};

} // namespace Drovik
