/*
 * Drains SDL's event queue once per Poll and sends each event two ways: as values written to Input
 * under control paths, and as the raw event to the newest EventReceiver. A locked cursor keeps
 * mouse motion, presses and the wheel from the receiver, and a receiver that wants text keeps most
 * key presses from Input. Stick positions are remembered between events, as SDL reports one axis
 * at a time.
 */
#include "engine/platform/DeviceEvents.h"

#include "engine/base/Text.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Scene.h"

#include <array>

namespace Drovik::Engine {
namespace {

// In order of construction; only the last one gets events. Receivers may be destroyed in any
// order, and the newest that remains takes over.
std::vector<EventReceiver*> s_Receivers;

void Forward(const SDL_Event& event) {
    if (!s_Receivers.empty())
        s_Receivers.back()->Receive(event);
}

/// Keys are named by where they are on a US keyboard, whatever the layout.
std::string KeyPath(SDL_Scancode key) {
    // "Left Shift" becomes LeftShift, "Up" becomes UpArrow, and "Keypad 5" becomes first Keypad5,
    // then numpad5.
    const std::string name = Text::Replace(SDL_GetScancodeName(key), " ", "");
    if (key == SDL_SCANCODE_RETURN)
        return "<Keyboard>/enter";
    // SDL numbers the four arrows in a row: right, left, down, up.
    if (key >= SDL_SCANCODE_RIGHT && key <= SDL_SCANCODE_UP)
        return "<Keyboard>/" + name + "Arrow";
    return "<Keyboard>/" + Text::Replace(name, "Keypad", "numpad");
}

bool IsCommandKey(SDL_Scancode key) {
    return key == SDL_SCANCODE_ESCAPE || (key >= SDL_SCANCODE_F1 && key <= SDL_SCANCODE_F12);
}

// A button beyond the named ones is dropped, such as the side buttons of a mouse.
void WriteButton(std::string_view device, std::span<const char* const> names, size_t index, bool pressed) {
    if (index < names.size())
        Input::Write(fmt::format("{}/{}", device, names[index]), pressed ? 1.f : 0.f);
}

// Both lists follow SDL's numbering, so their order must not change. Mouse buttons count from 1
// there, hence the subtraction where this one is used.
constexpr std::array MouseButtons{"leftButton", "middleButton", "rightButton"};
constexpr std::array GamepadButtons{"buttonSouth",   "buttonEast", "buttonWest",     "buttonNorth",     "select",
                                    "home",          "start",      "leftStickPress", "rightStickPress", "leftShoulder",
                                    "rightShoulder", "dpad/up",    "dpad/down",      "dpad/left",       "dpad/right"};

/// A stick never rests at exactly zero, nor reaches one in every direction.
Vector2 ApplyDeadZone(const Vector2& stick) {
    // The zone applies to the stick's length, not to each axis, so the direction is kept. A length
    // of 0.15 gives 0, 0.925 gives 1, and 0.5 gives 0.35 / 0.775, about 0.45.
    constexpr float Inner = 0.15f, Outer = 0.925f;
    return Math::Normalize(stick) * Math::InverseLerp(Inner, Outer, Math::Length(stick));
}

} // namespace

EventReceiver::EventReceiver() {
    s_Receivers.push_back(this);
}

EventReceiver::~EventReceiver() {
    std::erase(s_Receivers, this);
}

void DeviceEvents::Poll() {
    for (SDL_Event event; SDL_PollEvent(&event);)
        Handle(event);
}

void DeviceEvents::Handle(const SDL_Event& event) {
    const bool locked = Screen::CursorLock() == CursorLockMode::Locked;
    switch (event.type) {
    case SDL_QUIT: Scene::Current().Quit(); break;
    case SDL_WINDOWEVENT:
        HandleWindow(event.window);
        Forward(event);
        break;
    case SDL_KEYMAPCHANGED: Screen::OnKeyboardLayoutChanged().Raise(); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // This comes before the receiver sees the key, so a press that makes the receiver start
        // wanting text is still written to Input.
        HandleKey(event.key);
        Forward(event);
        break;
    case SDL_TEXTINPUT: Forward(event); break;
    case SDL_MOUSEMOTION:
        // SDL measures y from the top and Input from the bottom: in a window 1080 high, 100
        // becomes 980.
        Input::Write("<Mouse>/position", Vector2(event.motion.x, Screen::Size().y - event.motion.y));
        if (locked)
            Input::Accumulate("<Pointer>/delta", Vector2(event.motion.xrel, -event.motion.yrel));
        else
            Forward(event);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        WriteButton("<Mouse>", MouseButtons, event.button.button - 1u, event.button.state == SDL_PRESSED);
        // The page may have seen the press before the cursor was locked.
        if (!locked || event.type == SDL_MOUSEBUTTONUP)
            Forward(event);
        break;
    case SDL_MOUSEWHEEL:
        Input::Accumulate("<Mouse>/scroll", Vector2(event.wheel.x, event.wheel.y));
        if (!locked)
            Forward(event);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        HandleTouch(event.tfinger);
        Forward(event);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        // Here `which` is a device index, but on removal it is an instance ID, so the gamepad is
        // stored under the latter.
        m_Gamepads.try_emplace(SDL_JoystickGetDeviceInstanceID(event.cdevice.which),
                               SDL_GameControllerOpen(event.cdevice.which), &SDL_GameControllerClose);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        m_Gamepads.erase(event.cdevice.which);
        // A removed gamepad sends no more motion, so its last stick position would otherwise
        // linger and mix with the next single-axis event. The sticks are shared by all gamepads.
        std::ranges::fill(m_Sticks, Vector2(0));
        Input::Release("<Gamepad>");
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        WriteButton("<Gamepad>", GamepadButtons, event.cbutton.button, event.cbutton.state == SDL_PRESSED);
        break;
    case SDL_CONTROLLERAXISMOTION: HandleGamepadAxis(event.caxis); break;
    }
}

void DeviceEvents::HandleWindow(const SDL_WindowEvent& event) {
    if (event.event == SDL_WINDOWEVENT_FOCUS_LOST)
        Input::Release("<Mouse>"); // SDL releases the keys itself
    if (event.event == SDL_WINDOWEVENT_FOCUS_LOST || event.event == SDL_WINDOWEVENT_FOCUS_GAINED)
        Screen::OnFocusChanged().Raise(event.event == SDL_WINDOWEVENT_FOCUS_GAINED);
}

void DeviceEvents::HandleKey(const SDL_KeyboardEvent& event) {
    const bool pressed = event.state == SDL_PRESSED;
    const bool typing = !s_Receivers.empty() && s_Receivers.back()->WantsText();
    // While text is typed, only Escape and F1 to F12 count as pressed. Releases always pass, or a
    // key held down as typing began would stay pressed. Repeats add nothing to a key that is
    // already down.
    if (event.repeat || (pressed && typing && !IsCommandKey(event.keysym.scancode)))
        return;
    Input::Write(KeyPath(event.keysym.scancode), pressed ? 1.f : 0.f);
}

// The press follows the number of fingers still down, so lifting one of two leaves it at 1. Motion
// comes as a fraction of the window: 0.1 across a width of 1920 moves the pointer by 192.
void DeviceEvents::HandleTouch(const SDL_TouchFingerEvent& event) {
    // The page lies over the game and takes every finger: what turns the view there is its own look pad, and a finger
    // on its stick mustn't turn it too. Only with nothing on the screen does a finger move the pointer itself.
    if (event.type == SDL_FINGERMOTION) {
        if (s_Receivers.empty())
            Input::Accumulate("<Pointer>/delta", Vector2(event.dx, -event.dy) * Vector2(Screen::Size()));
    } else
        Input::Write("<Touchscreen>/press", SDL_GetNumTouchFingers(event.touchId) > 0 ? 1.f : 0.f);
}

void DeviceEvents::HandleGamepadAxis(const SDL_ControllerAxisEvent& event) {
    const float value = static_cast<float>(event.value) / SDL_JOYSTICK_AXIS_MAX;
    // SDL numbers the stick axes 0 to 3 and the triggers after them. Among the sticks, axis 3
    // gives stick 1 and axis 1, the right stick's y.
    if (event.axis >= SDL_CONTROLLER_AXIS_TRIGGERLEFT) {
        const bool left = event.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT;
        Input::Write(left ? "<Gamepad>/leftTrigger" : "<Gamepad>/rightTrigger", value);
        return;
    }
    const int stick = event.axis / 2, axis = event.axis % 2;
    // The raw value is stored, and the dead zone applied only to what is written, since it needs
    // both axes of the stick together.
    m_Sticks[stick][axis] = axis == 0 ? value : -value; // SDL's y points down
    Input::Write(stick == 0 ? "<Gamepad>/leftStick" : "<Gamepad>/rightStick", ApplyDeadZone(m_Sticks[stick]));
}

} // namespace Drovik::Engine
