/*
 * Drives the frame: input, physics steps, the start of waiting components, updates, late updates
 * and drawing, with destruction last. Enlist parks components that haven't started until
 * StartComponents moves them into the three update lists. Destroy calls only queue their target;
 * RunDestruction gathers the queued, runs their hooks and then frees them together. Closing the
 * scene repeats this until no object and no scene-local value remains.
 */
#include "engine/scene/Scene.h"

namespace Drovik::Engine {
namespace {

Scene* s_Current = nullptr;

} // namespace

Scene::Scene(Time::Source clock) {
    if (s_Current)
        throw Error("There is a scene already");
    s_Current = this;
    Time::Reset(std::move(clock));
}

Scene::~Scene() {
    OnQuit.Raise();
    // Each kind of clean-up may make work for another, so go round until nothing is left.
    do {
        for (const auto& object : m_Objects) {
            if (!object->Parent())
                object->Destroy();
        }
        RunDestruction();
        TaskState::EndUnowned();
        // One value goes per round, the newest first, since its destructor may create objects or
        // further values. Its entry is popped before the call because the call may append to this
        // list.
        if (m_Objects.empty() && !m_LocalResets.empty()) {
            const auto reset = std::move(m_LocalResets.back());
            m_LocalResets.pop_back();
            reset();
        }
    } while (!m_Objects.empty() || !m_LocalResets.empty());
    Time::Reset(Time::SystemSource);
    s_Current = nullptr;
}

Scene& Scene::Current() {
    if (!s_Current) [[unlikely]]
        throw Error("There is no scene");
    return *s_Current;
}

void Scene::RunFrame() {
    Time::BeginFrame();
    On(Phase::Input).Raise();
    RunSteps();
    On(Phase::Interpolate).Raise();
    // Comes after the steps, so a component added during Input gets its first FixedUpdate no
    // earlier than the next frame.
    StartComponents();
    m_Updates.Run();
    Wait::Resume(WaitQueue::Frame);
    On(Phase::Animate).Raise();
    m_LateUpdates.Run();
    for (const Phase phase :
         {Phase::Aim, Phase::CameraRig, Phase::DrawWorld, Phase::DrawOverlay, Phase::DrawPage, Phase::Present})
        On(phase).Raise();
    RunDestruction();
}

void Scene::RunSteps() {
    while (Time::BeginStep()) {
        On(Phase::BeginStep).Raise();
        m_FixedUpdates.Run();
        Wait::Resume(WaitQueue::Step);
        On(Phase::Simulate).Raise();
        Wait::Resume(WaitQueue::EndOfStep);
        Time::EndStep();
    }
}

SceneObject& Scene::Adopt(std::unique_ptr<SceneObject> object) {
    object->m_SceneIndex = static_cast<uint32_t>(m_Objects.size());
    return *m_Objects.emplace_back(std::move(object));
}

void Scene::Enlist(Component& component) {
    if (!component.m_Started) {
        m_Unstarted.emplace_back(component);
        return;
    }
    for (UpdateList* list : {&m_FixedUpdates, &m_Updates, &m_LateUpdates})
        list->Add(component);
}

void Scene::Delist(Component& component) {
    for (UpdateList* list : {&m_FixedUpdates, &m_Updates, &m_LateUpdates})
        list->Remove(component);
}

void Scene::StartComponents() {
    for (size_t i = 0; i < m_Unstarted.size(); ++i) { // a start may add more
        Component* component = m_Unstarted[i].Get();
        // An entry may be gone, switched off, or listed twice after being switched off and on.
        // Skipping an inactive one loses nothing, as Enlist adds it again on activation.
        if (!component || !component->m_Active || component->m_Started)
            continue;
        component->m_Started = true;
        Enlist(*component);
        Guard([&] { component->Start(); });
    }
    m_Unstarted.clear();
}

void Scene::RunDestruction() {
    // Hooks may destroy more or add to what is being destroyed; nothing is freed until all of that has had its turn.
    std::vector<Component*> components;
    for (size_t begin = 0; CollectDoomed(components); begin = components.size()) {
        // Only this round's newcomers: if the rounds find 3 and then 2 components, the second runs
        // hooks for indices 3 and 4 alone.
        const auto batch = std::span(components).subspan(begin);
        for (Component* component : batch)
            component->RefreshActive();
        for (Component* component : batch)
            Guard([&] { component->OnDestroy(); });
        for (Component* component : batch)
            component->EndTasks();
    }
    FreeDoomed(components);
}

bool Scene::CollectDoomed(std::vector<Component*>& components) {
    const size_t known = components.size();
    const auto collect = [&](Component& component) {
        component.m_DestroyRequested = true;
        if (!std::exchange(component.m_Destroyed, true))
            components.push_back(&component);
    };
    for (Component* component : std::exchange(m_DoomedComponents, {}))
        collect(*component);
    // The doomed trees are walked again each round, since a hook may have added components or
    // children there.
    for (SceneObject* root : m_DoomedObjects) {
        root->ForEachInTree([&](SceneObject& object) {
            for (const auto& component : object.m_Components)
                collect(*component);
        });
    }
    return components.size() > known;
}

void Scene::FreeDoomed(std::span<Component* const> components) {
    // First take everything out of the scene, so that destructors find it consistent.
    std::vector<std::unique_ptr<SceneObject>> deadObjects;
    // Declared after the objects and so destroyed before them: components go while the objects
    // they point to still exist.
    std::vector<std::unique_ptr<Component>> deadComponents;
    for (Component* component : components) {
        component->EndTasks(); // those that a later hook began
        component->Expire();
        auto& siblings = component->m_Object->m_Components;
        const auto slot = std::ranges::find(siblings, component, &std::unique_ptr<Component>::get);
        deadComponents.push_back(std::move(*slot));
        siblings.erase(slot);
    }

    // All roots are detached before any tree is walked. Otherwise a child queued along with its
    // parent would be visited twice, the second time with an outdated index.
    const std::vector<SceneObject*> roots = std::exchange(m_DoomedObjects, {});
    for (SceneObject* root : roots)
        root->Link(nullptr);
    for (SceneObject* root : roots) {
        root->ForEachInTree([&](SceneObject& object) {
            object.Expire();
            // The last object fills the hole, so the rest needn't shift: removing A from A, B, C
            // leaves C, B, with C now at index 0.
            m_Objects.back()->m_SceneIndex = object.m_SceneIndex;
            std::swap(m_Objects[object.m_SceneIndex], m_Objects.back());
            deadObjects.push_back(std::move(m_Objects.back()));
            m_Objects.pop_back();
        });
    }
}

} // namespace Drovik::Engine
