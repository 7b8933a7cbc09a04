/*
 * Holds components in an array and lets each remember its slot, so leaving needs no search.
 * Removal only blanks the slot, which keeps the other indices valid until the gaps are closed
 * after a run.
 */
#pragma once

#include "engine/base/Error.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Drovik::Engine {

enum class UpdateKind { Fixed, Frame, Late };

/// The components that get one kind of update, in the order they joined. It may change while it is run.
class UpdateList {
public:
    UpdateList(UpdateKind kind, void (Component::*hook)()) : m_Kind(static_cast<size_t>(kind)), m_Hook(hook) {}

    // The component must not be listed already, or its old slot would stay behind with no index
    // leading to it.
    void Add(Component& component) {
        component.m_ListIndex[m_Kind] = static_cast<uint32_t>(m_Components.size());
        m_Components.push_back(&component);
    }

    void Remove(Component& component) {
        const uint32_t index = std::exchange(component.m_ListIndex[m_Kind], Component::NotListed);
        if (index != Component::NotListed) {
            m_Components[index] = nullptr;
            m_HasGaps = true;
        }
    }

    void Run() {
        // The count is fixed beforehand, so what joins during the run waits for the next.
        for (size_t i = 0, count = m_Components.size(); i < count; ++i) {
            if (Component* component = m_Components[i])
                Guard([&] { (component->*m_Hook)(); });
        }
        if (std::exchange(m_HasGaps, false))
            CloseGaps();
    }

private:
    void CloseGaps() {
        std::erase(m_Components, nullptr);
        // After [A, null, C] becomes [A, C], C's index must change from 2 to 1.
        for (uint32_t i = 0; i < m_Components.size(); ++i)
            m_Components[i]->m_ListIndex[m_Kind] = i;
    }

    size_t m_Kind;
    void (Component::*m_Hook)();
    std::vector<Component*> m_Components;
    bool m_HasGaps = false;
};

} // namespace Drovik::Engine
