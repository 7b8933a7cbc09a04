#pragma once

#include "engine/base/Text.h"
#include "engine/scene/Component.h"
#include "game/core/input/VirtualControls.h"

namespace Drovik {

/// The controls that the page works, by name: "Joystick", "Touchpad", their axes, and the buttons that it creates.
class VirtualControlsManager final : public Engine::Component {
public:
    VirtualControlsManager();

    bool GetButton(std::string_view name, InputBase::ButtonAction action) const;
    float GetAxis(std::string_view name) const;

    /// Does nothing if the name is taken.
    void CreateButton(std::string_view name);

    // These throw for an unknown name.
    void OnTouchStart(std::string_view name) { Require(name).OnTouchStart(); }
    void OnTouchMove(std::string_view name, const Vector2& delta) { Require(name).OnTouchMove(delta); }
    void OnTouchEnd(std::string_view name) { Require(name).OnTouchEnd(); }

private:
    void Update() override { m_Touchpad->Reset(); }

    void RegisterAxes(const std::string& name, const std::shared_ptr<VirtualAxis>& control);
    VirtualControl* Find(std::string_view name) const;
    VirtualControl& Require(std::string_view name) const;

    std::shared_ptr<VirtualTouchpad> m_Touchpad = std::make_shared<VirtualTouchpad>("Mouse X", "Mouse Y");
    StringMap<std::shared_ptr<VirtualControl>> m_Controls;
};

} // namespace Drovik
