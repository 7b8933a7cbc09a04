#pragma once

#include "engine/base/Event.h"
#include "engine/math/Vector.h"

#include <string_view>

namespace Drovik::Engine {

/// One key, button, axis or stick. A one-dimensional control uses `Value.x`.
struct InputControl {
    static constexpr float PressPoint = 0.5f;

    Vector2 Value;
    bool WentDown = false; ///< in this frame
    bool WentUp = false;
    Event<> OnChanged;

    bool IsPressed() const { return Math::Length(Value) >= PressPoint; }
};

/// The controls of all devices by path, such as "<Keyboard>/w" or "<Gamepad>/leftStick/up"; case doesn't matter.
/// The window writes them, and so may any code: a binding can't tell the difference. Main thread only.
namespace Input {

/// Made on first use; it lasts as long as the scene.
InputControl& Control(std::string_view path);

void Write(std::string_view path, float value);
/// Also writes the parts below it: "x", "y", "left", "right", "down" and "up".
void Write(std::string_view path, const Vector2& value);
/// For motion and scrolling: adds to the value, which returns to zero at the end of the frame.
void Accumulate(std::string_view path, const Vector2& delta);

/// Zeroes every control whose path begins with `device`.
void Release(std::string_view device);

} // namespace Input
} // namespace Drovik::Engine
