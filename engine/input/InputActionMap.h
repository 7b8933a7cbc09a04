/*
 * Owns a group of actions and passes one switch on to them all. Deriving classes create the
 * actions through `Button` and `Value` and may keep the references returned.
 */
#pragma once

#include "engine/input/InputAction.h"

#include <deque>

namespace Drovik::Engine {

/// Actions that are switched on and off together. It starts off.
class InputActionMap {
public:
    void Enable() { SetEnabled(true); }
    void Disable() { SetEnabled(false); }
    bool IsEnabled() const { return m_Enabled; }

    void SetEnabled(bool enabled) {
        m_Enabled = enabled;
        for (InputAction& action : m_Actions)
            action.SetEnabled(enabled);
    }

protected:
    // An action added while the map is on stays off until the next `SetEnabled`.
    InputAction& Button(std::string name, std::vector<InputBinding> bindings) {
        return m_Actions.emplace_back(std::move(name), InputAction::Type::Button, std::move(bindings));
    }

    InputAction& Value(std::string name, std::vector<InputBinding> bindings,
                       std::vector<InputProcessor> processors = {}) {
        return m_Actions.emplace_back(std::move(name), InputAction::Type::Value, std::move(bindings),
                                      std::move(processors));
    }

private:
    // A deque leaves its elements in place when it grows at the end, so those references stay
    // valid.
    std::deque<InputAction> m_Actions;
    bool m_Enabled = false;
};

} // namespace Drovik::Engine
