/*
 * Keeps a component's active state in step with its own switch and its object's, joining or
 * leaving the scene's lists and running the enable or disable hook only on a change. Destruction
 * is merely queued here.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Scene.h"

namespace Drovik::Engine {

void Component::SetEnabled(bool enabled) {
    m_Enabled = enabled;
    RefreshActive();
}

void Component::Destroy() {
    if (!std::exchange(m_DestroyRequested, true))
        Scene::Current().m_DoomedComponents.emplace_back(this);
}

bool Component::IsBeingDestroyed() const {
    return m_DestroyRequested || m_Object->IsBeingDestroyed();
}

void Component::WatchObject() {
    m_Watching = m_Object->m_Watched = true;
}

void Component::FixedUpdate() {
    Scene::Current().m_FixedUpdates.Remove(*this);
}

void Component::Update() {
    Scene::Current().m_Updates.Remove(*this);
}

void Component::LateUpdate() {
    Scene::Current().m_LateUpdates.Remove(*this);
}

void Component::RefreshActive() {
    const bool active = m_Enabled && !m_Destroyed && m_Object->IsActiveInHierarchy();
    if (active == m_Active)
        return;
    // Stored before the hooks run, so if a hook calls SetEnabled, the nested call compares against
    // the new state.
    m_Active = active;
    if (active) {
        Scene::Current().Enlist(*this);
        Guard([this] { OnEnable(); });
    } else {
        Scene::Current().Delist(*this);
        Guard([this] { OnDisable(); });
    }
}

} // namespace Drovik::Engine
