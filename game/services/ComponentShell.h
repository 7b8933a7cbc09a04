#pragma once

#include "engine/render/Light.h"

namespace Drovik {

/// Keeps a component enabled while it is both wanted and near enough to matter.
class ComponentShell {
public:
    explicit ComponentShell(Engine::Component& component) : m_Component(component), m_IsActive(component.IsEnabled()) {}

    void SetActive(bool active) {
        m_IsActive = active;
        UpdateState();
    }

    void SetCulled(bool isCulled) {
        m_IsCulled = isCulled;
        UpdateState();
    }

    /// Null if the component is of another kind, or gone.
    template <class T>
    T* As() const {
        return dynamic_cast<T*>(m_Component.Get());
    }

private:
    void UpdateState() const {
        if (m_Component)
            m_Component->SetEnabled(m_IsActive && !m_IsCulled);
    }

    Engine::Ref<Engine::Component> m_Component;
    bool m_IsActive;
    bool m_IsCulled = false;
};

class LightShell final : public ComponentShell {
public:
    explicit LightShell(Engine::Light& light) : ComponentShell(light) {}
};

} // namespace Drovik
