#pragma once

#include "engine/async/Time.h"
#include "engine/base/Event.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/UpdateList.h"

namespace Drovik::Engine {

/// The points of the frame at which the engine's systems run, in order.
enum class Phase {
    Input,       ///< devices and page events
    BeginStep,   ///< in each physics step, before the step callbacks: objects go back to their simulated poses
    Simulate,    ///< in each physics step, after the step callbacks: simulation, contacts and triggers
    Interpolate, ///< after the last step: the drawn poses of bodies
    Animate,     ///< after the updates and frame waits: poses, their events and root motion
    Aim,         ///< after the late updates
    CameraRig,
    DrawWorld,
    DrawOverlay,
    DrawPage,
    Present, ///< the picture and the sound go out
    Count
};

/// Owns the objects and runs the frame. There is one at a time, and all of it is for the main thread only.
class Scene {
public:
    explicit Scene(Time::Source clock = Time::SystemSource);
    /// Destroys every object, ends every task, then drops every `SceneLocal`.
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// Throws if there is none.
    static Scene& Current();

    void RunFrame();
    Event<>& On(Phase phase) { return m_Phases[static_cast<size_t>(phase)]; }

    /// Asks whoever runs the frames to stop after this one.
    void Quit() { m_QuitRequested = true; }
    bool IsQuitRequested() const { return m_QuitRequested; }
    /// Raised when the scene closes, while everything is still there.
    Event<> OnQuit;

    /// Every object, in no order.
    std::span<const std::unique_ptr<SceneObject>> Objects() const { return m_Objects; }

private:
    friend class Component;
    friend class SceneObject;
    template <class T>
    friend class SceneLocal;

    SceneObject& Adopt(std::unique_ptr<SceneObject> object);
    void Enlist(Component& component);
    void Delist(Component& component);

    void RunSteps();
    void StartComponents();
    void RunDestruction();
    bool CollectDoomed(std::vector<Component*>& components);
    void FreeDoomed(std::span<Component* const> components);

    std::vector<std::unique_ptr<SceneObject>> m_Objects;
    std::vector<Ref<Component>> m_Unstarted;
    UpdateList m_FixedUpdates{UpdateKind::Fixed, &Component::FixedUpdate};
    UpdateList m_Updates{UpdateKind::Frame, &Component::Update};
    UpdateList m_LateUpdates{UpdateKind::Late, &Component::LateUpdate};
    std::vector<SceneObject*> m_DoomedObjects;
    std::vector<Component*> m_DoomedComponents;
    std::array<Event<>, static_cast<size_t>(Phase::Count)> m_Phases;
    std::vector<std::function<void()>> m_LocalResets; ///< in order of creation
    bool m_QuitRequested = false;
};

} // namespace Drovik::Engine
