/*
 * Keeps the on-screen controls in a map by name and passes each query or touch call to the control
 * found there. Queries treat an unknown name as an idle control, giving false or 0, while touch
 * calls go through Require and throw.
 */
#include "game/core/input/VirtualControlsManager.h"

#include "engine/base/Error.h"

namespace Drovik {

VirtualControlsManager::VirtualControlsManager() {
    RegisterAxes("Joystick", std::make_shared<VirtualJoystick>("Horizontal", "Vertical"));
    // The manager holds its own pointer to the touchpad because Update has to reset it; the map
    // shares the same object.
    RegisterAxes("Touchpad", m_Touchpad);
}

bool VirtualControlsManager::GetButton(std::string_view name, InputBase::ButtonAction action) const {
    const VirtualControl* control = Find(name);
    return control && control->GetButton(action);
}

float VirtualControlsManager::GetAxis(std::string_view name) const {
    const VirtualControl* control = Find(name);
    return control ? control->GetAxis(name) : 0;
}

void VirtualControlsManager::CreateButton(std::string_view name) {
    m_Controls.try_emplace(std::string(name), std::make_shared<VirtualButton>());
}

void VirtualControlsManager::RegisterAxes(const std::string& name, const std::shared_ptr<VirtualAxis>& control) {
    // One control goes in under three keys, so "Joystick", "Horizontal" and "Vertical" all reach
    // the same object.
    for (const std::string& key : {name, control->HorizontalInputName, control->VerticalInputName})
        m_Controls.emplace(key, control);
}

VirtualControl* VirtualControlsManager::Find(std::string_view name) const {
    const auto found = m_Controls.find(name);
    return found == m_Controls.end() ? nullptr : found->second.get();
}

VirtualControl& VirtualControlsManager::Require(std::string_view name) const {
    VirtualControl* control = Find(name);
    if (!control)
        throw Error("There is no virtual control \"{}\"", name);
    return *control;
}

} // namespace Drovik
