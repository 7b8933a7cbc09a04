#pragma once

#include "engine/scene/Component.h"
#include "game/core/input/InputBase.h"

namespace Drovik {

/// Buttons ("Aiming", "Crouch", "Walk", "Secondary Attack") and axes ("Horizontal", "Vertical", "Mouse X", "Mouse Y")
/// by name, from the devices or from the page's virtual controls. All are at rest while the player types in the page.
class EngineInput final : public Engine::Component {
public:
    /// It starts disabled.
    explicit EngineInput(bool useVirtualInput) : m_UseVirtualInput(useVirtualInput) {}

    /// For play: it takes the mouse, or switches the virtual controls on.
    void Enable() { SetPlaying(true); }
    void Disable() { SetPlaying(false); }

    bool GetButton(std::string_view name) const { return Read(name, InputBase::ButtonAction::GetButton); }
    bool GetButtonDown(std::string_view name) const { return Read(name, InputBase::ButtonAction::GetButtonDown); }
    bool GetButtonUp(std::string_view name) const { return Read(name, InputBase::ButtonAction::GetButtonUp); }
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const;

    bool IsMouseKeyboardInput() const { return !m_UseVirtualInput; }
    bool IsTouchInput() const { return m_UseVirtualInput; }

private:
    void OnCreate() override;
    void LateUpdate() override;

    void SetPlaying(bool playing);
    bool Read(std::string_view name, InputBase::ButtonAction action) const;
    void TakeCursor() const;
    /// The page's own stick, pad and buttons, which the player touches.
    static void ShowOnScreenControls(bool shown);

    const bool m_UseVirtualInput;
    std::unique_ptr<InputBase> m_Input;
};

} // namespace Drovik
