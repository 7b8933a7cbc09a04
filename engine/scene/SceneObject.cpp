/*
 * Builds and changes the tree of objects: creating, re-parenting, switching on and off, and adding
 * components. Link changes the pointers alone; SetParent then brings the world pose and the active
 * state into line with them. RefreshActive carries a change of active state down to components and
 * children, while Notify reaches only components that asked for it.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/Scene.h"

namespace Drovik::Engine {

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
    SceneObject& object = Scene::Current().Adopt(std::unique_ptr<SceneObject>(new SceneObject(std::move(name))));
    object.Link(parent);
    // A new object starts out marked active in the hierarchy, so below an inactive parent this
    // corrects it.
    object.RefreshActive();
    return object;
}

void SceneObject::Destroy() {
    if (!std::exchange(m_DestroyRequested, true))
        Scene::Current().m_DoomedObjects.push_back(this);
}

bool SceneObject::IsBeingDestroyed() const {
    return m_DestroyRequested || (m_Parent && m_Parent->IsBeingDestroyed());
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer >= LayerCount)
        throw Error("There is no layer {}", layer);
    if (std::exchange(m_Layer, static_cast<uint8_t>(layer)) != layer)
        Notify(&Component::OnLayerChanged);
}

void SceneObject::SetActive(bool active) {
    m_ActiveSelf = active;
    RefreshActive();
}

void SceneObject::SetParent(SceneObject* parent, Keep keep) {
    if (parent == m_Parent)
        return;
    if (parent && parent->IsBelow(*this))
        throw Error("{} can't be a child of {}, which is below it", m_Name, parent->m_Name);

    // A copy, taken while the old parent still counts, since World() returns a cache that is
    // overwritten later.
    const Placement world = World();
    Link(parent);
    MarkWorldStale();
    if (keep == Keep::WorldPose) {
        SetPose(world.Position, world.Rotation);
        // World scale 6 under a parent of scale 3 gives 2. A parent scale of 0 gives no finite
        // quotient, and the local scale stays as it was.
        if (const Vector3 scale = parent ? world.Scale / parent->Scale() : world.Scale; Math::IsFinite(scale))
            SetLocalScale(scale);
    }
    ForEachInTree([](SceneObject& object) { object.Notify(&Component::OnParentChanged); });
    RefreshActive();
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    const auto child = std::ranges::find(m_Children, name, &SceneObject::m_Name);
    return child == m_Children.end() ? nullptr : *child;
}

bool SceneObject::IsBelow(const SceneObject& ancestor) const {
    return this == &ancestor || (m_Parent && m_Parent->IsBelow(ancestor));
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& added = *m_Components.emplace_back(std::move(component));
    added.m_Object = this;
    // Runs once the component is listed and knows its object, so the hook can use both.
    Guard([&] { added.OnCreate(); });
    added.RefreshActive();
    return added;
}

void SceneObject::Link(SceneObject* parent) {
    if (m_Parent)
        m_Parent->m_Children.erase(std::ranges::find(m_Parent->m_Children, this));
    m_Parent = parent;
    if (m_Parent)
        m_Parent->m_Children.push_back(this);
}

void SceneObject::RefreshActive() {
    const bool active = m_ActiveSelf && (!m_Parent || m_Parent->m_ActiveInHierarchy);
    if (std::exchange(m_ActiveInHierarchy, active) == active)
        return;
    // The hooks may add components and move children.
    for (size_t i = 0; i < m_Components.size(); ++i)
        m_Components[i]->RefreshActive();
    for (SceneObject* child : std::vector(m_Children))
        child->RefreshActive();
}

void SceneObject::Notify(void (Component::*hook)()) {
    if (!m_Watched)
        return;
    // Unlike RefreshActive, this loop holds iterators, so a hook that added a component here would
    // invalidate them.
    for (const auto& component : m_Components) {
        if (component->m_Watching && !component->m_Destroyed)
            (*component.*hook)();
    }
}

} // namespace Drovik::Engine
