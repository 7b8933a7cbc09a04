#pragma once

// Inside the platform layer only.

#include "engine/math/Vector.h"

#include <SDL.h>

#include <map>
#include <memory>

namespace Drovik::Engine {

/// Something on the screen that takes keys, text and pointers. The newest one gets them all. While there is one, the
/// fingers are its own and never move "<Pointer>/delta".
class EventReceiver {
public:
    virtual void Receive(const SDL_Event& event) = 0;
    /// While it does, keys that type are kept from the input actions.
    virtual bool WantsText() const = 0;

protected:
    EventReceiver();
    ~EventReceiver();
};

/// Hands SDL's events to the input controls and to the newest receiver.
class DeviceEvents {
public:
    void Poll();

private:
    void Handle(const SDL_Event& event);
    void HandleWindow(const SDL_WindowEvent& event);
    void HandleKey(const SDL_KeyboardEvent& event);
    void HandleTouch(const SDL_TouchFingerEvent& event);
    void HandleGamepadAxis(const SDL_ControllerAxisEvent& event);

    using Gamepad = std::unique_ptr<SDL_GameController, decltype(&SDL_GameControllerClose)>;
    std::map<SDL_JoystickID, Gamepad> m_Gamepads;
    Vector2 m_Sticks[2];
};

} // namespace Drovik::Engine
