#pragma once

#include "engine/input/InputActionMap.h"
#include "game/core/input/InputBase.h"

#include <array>

namespace Drovik {

/// The keyboard, the mouse and the gamepad.
class StandaloneInput final : public InputBase, private Engine::InputActionMap, public Engine::Trackable {
public:
    StandaloneInput();

    bool GetButton(std::string_view name, ButtonAction action) const override;
    /// A key's axis takes a third of a second to go all the way.
    float GetAxis(std::string_view name) const override;
    float GetAxisRaw(std::string_view name) const override;

private:
    struct Axis {
        const Engine::InputAction& Action;
        bool IsSmoothed = false;
        float Value = 0;
    };

    void SmoothAxes();
    const Axis* FindAxis(std::string_view name) const;

    std::array<const Engine::InputAction*, 4> m_Buttons;
    std::array<Axis, 4> m_Axes;
};

} // namespace Drovik
