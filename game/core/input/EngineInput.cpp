/*
 * Answers the game's questions about buttons and axes from one source, chosen at creation: the
 * devices or the HUD's virtual controls. The component's enabled flag also means that play is on;
 * `SetPlaying` changes it and moves the cursor or the on-screen controls along with it. Each query
 * first checks whether the page has the input focus, and reads as at rest if so.
 */
#include "game/core/input/EngineInput.h"

#include "game/core/Game.h"
#include "game/core/input/StandaloneInput.h"
#include "game/presentation/hud/UI.h"
#include "game/webview/WebViewSystem.h"

namespace Drovik {
namespace {

using Engine::CursorLockMode;

/// The HUD's virtual controls, while they are switched on.
class VirtualInput final : public InputBase {
public:
    // `GetAxisRaw` isn't overridden, so it gives the same value as `GetAxis`.
    bool GetButton(std::string_view name, ButtonAction action) const override {
        return UI::VirtualControls().IsActive() && UI::VirtualControls().GetButton(name, action);
    }

    float GetAxis(std::string_view name) const override {
        return UI::VirtualControls().IsActive() ? UI::VirtualControls().GetAxis(name) : 0;
    }
};

bool WentDown(std::string_view control) {
    return Engine::Input::Control(control).WentDown;
}

} // namespace

void EngineInput::OnCreate() {
    SetEnabled(false);
    if (m_UseVirtualInput)
        m_Input = std::make_unique<VirtualInput>();
    else
        m_Input = std::make_unique<StandaloneInput>();

    Engine::Screen::OnFocusChanged().Subscribe(*this, [this](bool hasFocus) {
        // Coming back to the window during a menu must not capture the mouse, hence the check for
        // play.
        if (hasFocus && IsEnabled())
            TakeCursor();
    });
    // A page loaded anew has forgotten that it was showing them.
    WebViewSystem::OnMainPageReloaded().Subscribe(*this, [this] {
        if (m_UseVirtualInput && IsEnabled())
            ShowOnScreenControls(true);
    });
}

void EngineInput::SetPlaying(bool playing) {
    // A repeated call stops here, so the page isn't told again and the cursor stays as it is.
    if (playing == IsEnabled())
        return;
    SetEnabled(playing);
    if (m_UseVirtualInput) {
        UI::VirtualControls().Object().SetActive(playing);
        ShowOnScreenControls(playing);
    }
    // With virtual input this has no effect, as `TakeCursor` checks for it.
    if (playing)
        TakeCursor();
}

void EngineInput::ShowOnScreenControls(bool shown) {
    WebViewSystem::Run("window.showOnScreenControls({})", shown);
}

void EngineInput::LateUpdate() {
    if (m_UseVirtualInput)
        return;
    // Escape frees a locked cursor and a click takes it back. The `else` keeps a click in the same
    // frame as Escape from locking it again at once. The keys are read straight from the devices,
    // so this works even while the page has the input focus.
    if (WentDown("<Keyboard>/escape") && Engine::Screen::CursorLock() == CursorLockMode::Locked)
        Game::ChangeCursorVisible(false, CursorLockMode::None);
    else if (WentDown("<Mouse>/leftButton") || WentDown("<Mouse>/rightButton"))
        TakeCursor();
}

void EngineInput::TakeCursor() const {
    // A confined cursor is the page's, for a menu or a dialog.
    if (!m_UseVirtualInput && Engine::Screen::CursorLock() == CursorLockMode::None)
        Game::ChangeCursorVisible(false, CursorLockMode::Locked);
}

// All three button queries come through here, so the focus check covers them alike.
bool EngineInput::Read(std::string_view name, InputBase::ButtonAction action) const {
    return !WebViewSystem::InputFocused() && m_Input->GetButton(name, action);
}

float EngineInput::GetAxis(std::string_view name) const {
    return WebViewSystem::InputFocused() ? 0 : m_Input->GetAxis(name);
}

float EngineInput::GetAxisRaw(std::string_view name) const {
    return WebViewSystem::InputFocused() ? 0 : m_Input->GetAxisRaw(name);
}

} // namespace Drovik
