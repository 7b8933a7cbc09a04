#include "game/core/Entity.h"

#include "engine/physics/Rigidbody.h"
#include "game/world/stream/WorldStream.h"

namespace Drovik {

void Entity::ToggleFreeze(std::string_view type, bool status, bool accumulated) {
    const auto held = std::ranges::find(m_FreezeTypes, type);
    if (status && (accumulated || held == m_FreezeTypes.end()))
        m_FreezeTypes.emplace_back(type);
    else if (!status && held != m_FreezeTypes.end())
        m_FreezeTypes.erase(held);
}

Engine::Task<> Entity::SetPosition(Vector3 position, bool findHeight) {
    constexpr std::string_view Reason = "Load Collision";
    WorldStream::RequireValidPosition(position);
    ResetPositionChange();
    const uint64_t move = ++m_MovesBegun;

    if (const std::optional<float> observationDistance = IsNeedLoadCollision(position)) {
        ToggleFreeze(Reason, true, true);
        const Engine::Ref<Engine::SceneObject> probe =
            WorldStream::CreateTargetObject(position, *observationDistance, false);
        m_CollisionTargetObject = probe;
        co_await WorldStream::WaitForCollisionLoaded(probe);
        if (m_CollisionTargetObject == probe)
            ResetPositionChange();
        ToggleFreeze(Reason, false, true);
    }
    if (move < m_LastMoveMade) // a later one had less to wait for
        co_return;
    m_LastMoveMade = move;

    if (findHeight)
        FindGround(position);
    if (auto* body = Object().Get<Engine::Rigidbody>())
        body->SetPosition(position);
    Object().SetPosition(position);
}

void Entity::ResetPositionChange() {
    if (const auto probe = std::exchange(m_CollisionTargetObject, nullptr))
        WorldStream::RemoveTargetObject(*probe);
}

void Entity::OnDestroy() {
    ResetPositionChange();
    OnDestroyed.Raise();
}

} // namespace Drovik
