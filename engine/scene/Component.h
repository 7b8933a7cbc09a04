#pragma once

#include "engine/async/Task.h"

#include <array>
#include <cstdint>

namespace Drovik::Engine {

class SceneObject;

/// A behaviour or property of a scene object, made with `SceneObject::Add`. Main thread only.
class Component : public TaskOwner {
public:
    virtual ~Component() = default;

    /// Available from `OnCreate` on; not yet in the constructor.
    SceneObject& Object() const { return *m_Object; }

    bool IsEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    /// Enabled, and on an object that is active in the hierarchy.
    bool IsActive() const { return m_Active; }

    /// Takes effect at the end of the frame.
    void Destroy();
    /// True from its own or its object's `Destroy` on.
    bool IsBeingDestroyed() const;

protected:
    Component() = default;

    /// Asks for the `On...Changed` hooks.
    void WatchObject();

private:
    friend class Scene;
    friend class SceneObject;
    friend class UpdateList;

    /// At once when added, also to an inactive object.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, before its first update.
    virtual void Start() {}
    // A component that doesn't override one of these three leaves that list after one call.
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    /// Everything that is destroyed in the same frame can still be used here.
    virtual void OnDestroy() {}

    // These three only take note: they must neither throw nor change the scene.
    /// The world pose went stale. Not called again until somebody has read it.
    virtual void OnPoseChanged() {}
    /// The object or one above it got another parent.
    virtual void OnParentChanged() {}
    virtual void OnLayerChanged() {}

    void RefreshActive();

    static constexpr uint32_t NotListed = UINT32_MAX;

    SceneObject* m_Object = nullptr;
    std::array<uint32_t, 3> m_ListIndex{NotListed, NotListed, NotListed}; ///< by `UpdateKind`
    bool m_Enabled = true;
    bool m_Active = false;
    bool m_Started = false;
    bool m_Watching = false;
    bool m_DestroyRequested = false;
    bool m_Destroyed = false; ///< its hooks have run, or are about to
};

} // namespace Drovik::Engine
