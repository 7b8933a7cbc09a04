#pragma once

#include "engine/scene/SceneObject.h"
#include "game/core/input/VirtualControlsManager.h"

namespace Drovik {

/// The root of all that the engine draws between the world and the page. Its functions throw before there is one.
class UI final : public Engine::Component {
public:
    /// Inactive until virtual input is enabled.
    static VirtualControlsManager& VirtualControls();

private:
    void OnCreate() override;

    Engine::Ref<VirtualControlsManager> m_VirtualControls;
};

} // namespace Drovik
