/*
 * Binds the game's button and axis names to keys, mouse and gamepad, and looks them up by name on
 * each query. The actions come from the action map it derives from, and the two arrays refer to
 * them. In the input phase `SmoothAxes` moves the stored axis values towards the devices' state;
 * `GetAxis` returns that value for the movement axes, while the mouse axes are read directly.
 */
#include "game/core/input/StandaloneInput.h"

#include "engine/scene/Scene.h"

namespace Drovik {
namespace {

// At 60 frames a second a held key adds 3 / 60 = 0.05 a frame, so it takes 20 frames from 0 to 1.
constexpr float AxisSpeed = 3; ///< a second

// A movement of 25 pixels reads as 2.5.
Vector2 ScaleMouse(Vector2 pixels) {
    return pixels * 0.1f;
}

} // namespace

// The `true` after the first two axes marks them as smoothed. The mouse axes go without it, as
// their deltas would lag behind the hand.
StandaloneInput::StandaloneInput()
    : m_Buttons{&Button("Aiming", {"<Mouse>/rightButton", "<Gamepad>/leftTrigger"}),
                &Button("Crouch", {"<Keyboard>/c", "<Gamepad>/buttonEast"}),
                &Button("Walk", {"<Keyboard>/leftAlt", "<Gamepad>/buttonWest"}),
                &Button("Secondary Attack", {"<Keyboard>/f", "<Keyboard>/enter", "<Gamepad>/buttonNorth"})},
      m_Axes{{{Value("Horizontal", {{"<Keyboard>/a", "<Keyboard>/d"},
                                    {"<Keyboard>/leftArrow", "<Keyboard>/rightArrow"},
                                    "<Gamepad>/leftStick/x"}),
               true},
              {Value("Vertical", {{"<Keyboard>/s", "<Keyboard>/w"},
                                  {"<Keyboard>/downArrow", "<Keyboard>/upArrow"},
                                  "<Gamepad>/leftStick/y"}),
               true},
              {Value("Mouse X", {"<Pointer>/delta/x"}, {ScaleMouse})},
              {Value("Mouse Y", {"<Pointer>/delta/y"}, {ScaleMouse})}}} {
    Enable();
    Engine::Scene::Current().On(Engine::Phase::Input).Subscribe(*this, &StandaloneInput::SmoothAxes);
}

bool StandaloneInput::GetButton(std::string_view name, ButtonAction action) const {
    const auto button = std::ranges::find(m_Buttons, name, &Engine::InputAction::Name);
    if (button == m_Buttons.end())
        return false;
    switch (action) {
    case ButtonAction::GetButton: return (*button)->IsPressed();
    case ButtonAction::GetButtonDown: return (*button)->WasPressedThisFrame();
    case ButtonAction::GetButtonUp: return (*button)->WasReleasedThisFrame();
    }
    // Reached only by a value that isn't one of the enumerators.
    return false;
}

float StandaloneInput::GetAxis(std::string_view name) const {
    const Axis* axis = FindAxis(name);
    // An unknown name has no axis and falls through to `GetAxisRaw`, which returns 0 for it.
    return axis && axis->IsSmoothed ? axis->Value : GetAxisRaw(name);
}

float StandaloneInput::GetAxisRaw(std::string_view name) const {
    const Axis* axis = FindAxis(name);
    return axis ? axis->Action.ReadValue() : 0;
}

void StandaloneInput::SmoothAxes() {
    for (Axis& axis : m_Axes) {
        const float wanted = axis.Action.ReadValue();
        // From 0.6 towards -1, a frame of 0.02 s gives -0.06 rather than 0.54. When the key is let
        // go, `wanted` is 0, the product isn't negative, and the value glides back at the usual
        // speed.
        const float from = wanted * axis.Value < 0 ? 0 : axis.Value; // reversing skips the way back
        // Unscaled time keeps the speed the same when game time is slowed or stopped.
        axis.Value = Math::MoveTowards(from, wanted, AxisSpeed * Engine::Time::UnscaledDeltaTime());
    }
}

const StandaloneInput::Axis* StandaloneInput::FindAxis(std::string_view name) const {
    const auto axis = std::ranges::find_if(m_Axes, [&](const Axis& axis) { return axis.Action.Name() == name; });
    // The pointer leads into `m_Axes`, so it is good only as long as this object lives.
    return axis == m_Axes.end() ? nullptr : &*axis;
}

} // namespace Drovik
