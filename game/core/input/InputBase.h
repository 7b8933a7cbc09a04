#pragma once

#include <string_view>

namespace Drovik {

/// A source of buttons and axes by name. An unknown name reads as released, or 0.
class InputBase {
public:
    enum class ButtonAction { GetButton, GetButtonDown, GetButtonUp };

    virtual ~InputBase() = default;

    virtual bool GetButton(std::string_view name, ButtonAction action) const = 0;
    virtual float GetAxis(std::string_view name) const = 0;
    virtual float GetAxisRaw(std::string_view name) const { return GetAxis(name); }
};

} // namespace Drovik
