#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

#include <functional>
#include <optional>
#include <unordered_map>

namespace Drovik {

/// Keeps a sphere for each owner of lights, and tells the owner when the main camera begins or ceases to see it.
class LightsCulling final : public Engine::Component {
public:
    /// Must neither add nor remove spheres.
    using Callback = std::function<void(bool culled)>;

    /// Does nothing for an owner that has one. The sphere goes with its owner, at the latest.
    void AddObject(const Engine::Trackable& target, const Vector3& position, float radius, Callback callback);
    /// Both ignore an unknown owner.
    void SetPosition(const Engine::Trackable& target, const Vector3& position);
    void RemoveObject(const Engine::Trackable& target);

private:
    struct ObjectData {
        const Engine::Trackable* Object;
        Engine::Lifetime Lifetime;
        Vector3 Center;
        float Radius;
        Callback OnStateChanged;
        std::optional<bool> IsCulled; ///< as last reported
    };

    void OnCreate() override;
    void Cull();
    void EraseSwapBack(size_t index);

    std::vector<ObjectData> m_Spheres;
    std::unordered_map<const Engine::Trackable*, size_t> m_IndexByObject;
};

} // namespace Drovik
