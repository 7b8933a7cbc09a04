/*
 * Tests a sphere per owner against the main camera's view and calls the owner back when the result
 * changes. The spheres lie in a dense vector, with a map from the owner's address to its index;
 * additions and removals must keep the two in step.
 */
#include "game/world/objects/LightsCulling.h"

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

namespace Drovik {

void LightsCulling::OnCreate() {
    Engine::Scene::Current().On(Engine::Phase::CameraRig).Subscribe(*this, &LightsCulling::Cull);
}

void LightsCulling::AddObject(const Engine::Trackable& target, const Vector3& position, float radius,
                              Callback callback) {
    if (const auto known = m_IndexByObject.find(&target); known != m_IndexByObject.end()) {
        if (m_Spheres[known->second].Lifetime.IsAlive())
            return;
        EraseSwapBack(known->second); // a dead owner that had the same address
    }
    // Taken before the push, the size is the index that the new sphere gets.
    m_IndexByObject[&target] = m_Spheres.size();
    m_Spheres.push_back({&target, target.GetLifetime(), position, radius, std::move(callback), std::nullopt});
}

void LightsCulling::SetPosition(const Engine::Trackable& target, const Vector3& position) {
    if (const auto known = m_IndexByObject.find(&target); known != m_IndexByObject.end())
        m_Spheres[known->second].Center = position;
}

void LightsCulling::RemoveObject(const Engine::Trackable& target) {
    if (const auto known = m_IndexByObject.find(&target); known != m_IndexByObject.end())
        EraseSwapBack(known->second);
}

// Removing index 1 from A, B, C, D gives A, D, C. The moved sphere's index is written before the
// erase, so that removing the last one, which swaps with itself, still leaves no entry.
void LightsCulling::EraseSwapBack(size_t index) {
    std::swap(m_Spheres[index], m_Spheres.back());
    m_IndexByObject[m_Spheres[index].Object] = index;
    m_IndexByObject.erase(m_Spheres.back().Object);
    m_Spheres.pop_back();
}

void LightsCulling::Cull() {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera)
        return;

    const Engine::Frustum view = camera->ViewFrustum();
    // Runs backwards because a removal fills the gap with the last sphere, which has then already
    // been tested.
    for (size_t index = m_Spheres.size(); index-- > 0;) {
        ObjectData& sphere = m_Spheres[index];
        if (!sphere.Lifetime.IsAlive()) {
            EraseSwapBack(index);
            continue;
        }
        const bool culled = !view.Touches(sphere.Center, sphere.Radius);
        // `IsCulled` starts empty, so the first test reports either result.
        if (std::exchange(sphere.IsCulled, culled) != culled)
            Guard([&] { sphere.OnStateChanged(culled); });
    }
}

} // namespace Drovik
