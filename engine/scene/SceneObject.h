#pragma once

#include "engine/math/Rotation.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Drovik::Engine {

/// A node of the scene: a name, a transform, children and components. The scene owns it; hold it by `Ref`.
/// Main thread only, even to read: the world pose is worked out on demand.
class SceneObject final : public Trackable {
public:
    /// A new active object at its parent's origin.
    static SceneObject& Create(std::string name, SceneObject* parent = nullptr);

    /// Takes effect, for all below it too, at the end of the frame.
    void Destroy();
    bool IsBeingDestroyed() const;

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    int Layer() const { return m_Layer; }
    void SetLayer(int layer);

    bool IsActiveSelf() const { return m_ActiveSelf; }
    bool IsActiveInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool active);

    // Hierarchy

    enum class Keep { WorldPose, LocalPose };

    SceneObject* Parent() const { return m_Parent; }
    /// Null makes it a root. Throws if `parent` is this object or below it.
    void SetParent(SceneObject* parent, Keep keep = Keep::WorldPose);
    /// In the order they arrived. Copy it before changing the hierarchy in a loop.
    std::span<SceneObject* const> Children() const { return m_Children; }
    SceneObject* FindChild(std::string_view name) const;
    /// True for the object itself too.
    bool IsBelow(const SceneObject& ancestor) const;

    /// Calls `visit(object)` for this object and all below it, depth first.
    template <class Visit>
    void ForEachInTree(Visit&& visit) {
        visit(*this);
        for (size_t i = 0; i < m_Children.size(); ++i)
            m_Children[i]->ForEachInTree(visit);
    }

    // Components

    /// Constructs a component and runs its creation and enable hooks.
    template <std::derived_from<Component> T, class... Args>
    T& Add(Args&&... args) {
        return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }

    /// The first component that is a `T` (a class or an interface), or null.
    template <class T>
    T* Get() const {
        for (const auto& component : m_Components) {
            if (T* match = dynamic_cast<T*>(component.get()))
                return match;
        }
        return nullptr;
    }

    template <class T>
    T& GetOrAdd() {
        T* existing = Get<T>();
        return existing ? *existing : Add<T>();
    }

    /// The nearest on this object or above it.
    template <class T>
    T* GetInParents() const {
        T* match = Get<T>();
        return match || !m_Parent ? match : m_Parent->GetInParents<T>();
    }

    enum class Among { Active, All };

    /// Those on this object and below it, depth first. `Among::Active` skips children that are switched off.
    template <class T>
    std::vector<T*> GetAllInChildren(Among among = Among::Active) const {
        std::vector<T*> found;
        Collect(found, among);
        return found;
    }

    template <class T>
    T* GetInChildren(Among among = Among::Active) const {
        const std::vector<T*> found = GetAllInChildren<T>(among);
        return found.empty() ? nullptr : found.front();
    }

    // Transform. A setter that is given a non-finite value logs an error and changes nothing.

    /// A pose, and the scale that it hands down.
    struct Placement {
        Vector3 Position;
        Quaternion Rotation;
        Vector3 Scale{1};

        /// The placement of what lies at `local` below this one.
        Placement Below(const Placement& local) const {
            return {Position + Rotation * (Scale * local.Position), Rotation * local.Rotation, Scale * local.Scale};
        }
    };

    const Placement& Local() const { return m_Local; }
    const Vector3& LocalPosition() const { return m_Local.Position; }
    const Quaternion& LocalRotation() const { return m_Local.Rotation; }
    const Vector3& LocalScale() const { return m_Local.Scale; }
    void SetLocalPosition(const Vector3& position);
    void SetLocalRotation(const Quaternion& rotation);
    void SetLocalPose(const Vector3& position, const Quaternion& rotation);
    void SetLocalScale(const Vector3& scale);

    Vector3 Position() const { return World().Position; }
    Quaternion Rotation() const { return World().Rotation; }
    /// The product of the scales down to here: a child turned inside an uneven scale is not sheared.
    Vector3 Scale() const { return World().Scale; }
    void SetPosition(const Vector3& position);
    void SetRotation(const Quaternion& rotation);
    void SetPose(const Vector3& position, const Quaternion& rotation);

    Vector3 Right() const { return Rotation() * Math::Right; }
    Vector3 Up() const { return Rotation() * Math::Up; }
    Vector3 Forward() const { return Rotation() * Math::Forward; }

    Matrix4 LocalToWorld() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const { return Math::Inverse(Rotation()) * world; }

private:
    friend class Component;
    friend class Scene;

    explicit SceneObject(std::string name) : m_Name(std::move(name)) {}

    template <class T>
    void Collect(std::vector<T*>& found, Among among) const {
        for (const auto& component : m_Components) {
            if (T* match = dynamic_cast<T*>(component.get()))
                found.push_back(match);
        }
        for (const SceneObject* child : m_Children) {
            if (among == Among::All || child->m_ActiveSelf)
                child->Collect(found, among);
        }
    }

    Component& Attach(std::unique_ptr<Component> component);
    void Link(SceneObject* parent);
    void RefreshActive();
    void Notify(void (Component::*hook)());

    const Placement& World() const {
        if (m_WorldStale)
            ComputeWorld();
        return m_World;
    }
    void ComputeWorld() const;
    void MarkWorldStale();
    bool Accepts(bool isFinite) const;

    Placement m_Local;
    mutable Placement m_World;
    SceneObject* m_Parent = nullptr;
    std::vector<SceneObject*> m_Children;
    std::vector<std::unique_ptr<Component>> m_Components;
    std::string m_Name;
    uint32_t m_SceneIndex = 0;
    uint8_t m_Layer = 0;
    mutable bool m_WorldStale = true; ///< if set, it is set on all below too
    bool m_Watched = false;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = true;
    bool m_DestroyRequested = false;
};

} // namespace Drovik::Engine
