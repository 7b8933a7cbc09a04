/*
 * Tracks what is inside a water trigger and passes it on to the scene's provider and to the
 * players. The trigger's events keep a count of colliders, whose first entry and last exit add and
 * remove the water at the provider, and a list of players, whose own lists follow. Disabling
 * withdraws the water from all of these lists.
 */
#include "game/world/water/WaterObject.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneLocal.h"
#include "game/players/Player.h"
#include "game/world/water/TidewellDataProvider.h"

namespace Drovik::Tidewell {
namespace {

Engine::SceneLocal<std::vector<WaterObject*>> s_Instances;

} // namespace

std::span<WaterObject* const> WaterObject::Instances() {
    return *s_Instances;
}

bool WaterObject::IsPointInside(const Vector3& point) const {
    const Vector3 offset = glm::abs(point - Object().Position());
    // Size is two-dimensional, so its y is the extent along z.
    return offset.x < m_Plane->Size.x / 2 && offset.z < m_Plane->Size.y / 2;
}

void WaterObject::OnCreate() {
    // WaterPlane puts its own copy of the material on the renderer before it adds this component,
    // so this one holds the plane's corner values.
    m_Material = Engine::Ref<Engine::MeshRenderer>(Object().Get<Engine::MeshRenderer>())->MaterialAt(0);
    if (auto* trigger = Object().Get<Engine::Collider>()) {
        trigger->OnTriggerEnter().Subscribe(*this, &WaterObject::OnTriggerEnter);
        trigger->OnTriggerExit().Subscribe(*this, &WaterObject::OnTriggerExit);
    }
}

void WaterObject::OnEnable() {
    s_Instances->push_back(this);
}

void WaterObject::OnDisable() {
    std::erase(*s_Instances, this);
    if (auto* provider = TidewellDataProvider::Instance())
        std::erase(provider->ActiveWaterObjects, Engine::Ref<WaterObject>(this));
    for (const auto& player : std::exchange(m_PlayersInside, {})) {
        if (player)
            std::erase(player->ActiveWaterObjects, Engine::Ref<WaterObject>(this));
    }
}

void WaterObject::OnTriggerEnter(Engine::Collider& other) {
    auto* provider = TidewellDataProvider::Instance();
    // The count comes first in the condition, so it stays right while the scene has no provider.
    if (m_ObjectsInsideCount++ == 0 && provider)
        provider->ActiveWaterObjects.emplace_back(this);
    const Engine::Ref<Players::Player> player = other.Object().Get<Players::Player>();
    // A player with several colliders enters more than once but is listed once.
    if (player && std::ranges::find(m_PlayersInside, player) == m_PlayersInside.end()) {
        m_PlayersInside.push_back(player);
        player->ActiveWaterObjects.emplace_back(this);
    }
}

void WaterObject::OnTriggerExit(Engine::Collider& other) {
    auto* provider = TidewellDataProvider::Instance();
    if (--m_ObjectsInsideCount == 0 && provider)
        std::erase(provider->ActiveWaterObjects, Engine::Ref<WaterObject>(this));
    const Engine::Ref<Players::Player> player = other.Object().Get<Players::Player>();
    if (player && std::erase(m_PlayersInside, player) > 0)
        std::erase(player->ActiveWaterObjects, Engine::Ref<WaterObject>(this));
}

} // namespace Drovik::Tidewell
