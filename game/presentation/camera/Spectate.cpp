/*
 * Carries a named player or vehicle from pool lookup through world streaming to being the camera's
 * target. SetTarget records just the name and the time; Update then polls for the entity, starts
 * LoadTarget once it exists, and points the camera at it once the status is Loaded. LoadTarget and
 * RemoveTarget are a pair: what the first registers with the world stream and the entity, the
 * second takes back, so RemoveTarget has to run before m_Target is replaced.
 */
#include "game/presentation/camera/Spectate.h"

#include "engine/async/Time.h"
#include "engine/base/Log.h"
#include "game/core/Game.h"
#include "game/players/LocalPlayer.h"
#include "game/players/PlayersPool.h"
#include "game/presentation/camera/MainCamera.h"
#include "game/vehicles/VehiclesPool.h"
#include "game/world/stream/WorldStream.h"

namespace Drovik {

Spectate* Spectate::Current() {
    Engine::SceneObject& camera = Game::MainCamera().Object();
    for (Spectate* spectate : camera.GetAllInChildren<Spectate>(Engine::SceneObject::Among::All)) {
        // The search covers the camera's children too, so a component found on a child object is
        // passed over here.
        if (&spectate->Object() == &camera && !spectate->IsBeingDestroyed())
            return spectate;
    }
    return nullptr;
}

Spectate& Spectate::GetOrAdd() {
    Spectate* spectate = Current();
    return spectate ? *spectate : Game::MainCamera().Object().Add<Spectate>();
}

void Spectate::SetTarget(SpectateType type, uint16_t id) {
    if (type == m_Type && id == m_TargetID)
        return;
    if (m_LoadingStatus != SpectateLoadingStatus::None)
        RemoveTarget();
    m_Type = type;
    m_TargetID = id;
    m_LoadingStatus = SpectateLoadingStatus::None;
    m_TargetNamedAt = Engine::Time::Now();
}

Entity* Spectate::FindTarget() const {
    if (m_Type == SpectateType::Vehicle)
        return Vehicles::VehiclesPool::Get(m_TargetID);
    return Players::PlayersPool::Get(m_TargetID);
}

void Spectate::Update() {
    if (m_TargetID == NoTarget)
        return;
    // The time runs from the naming, so it covers both an entity that isn't in its pool yet and
    // one whose surroundings are still loading.
    if (m_LoadingStatus != SpectateLoadingStatus::Loaded && Engine::Time::Now() - m_TargetNamedAt > GiveUpAfter) {
        Log::Warning("The spectated {} {} never streamed in", m_Type == SpectateType::Vehicle ? "vehicle" : "player",
                     m_TargetID);
        RemoveTarget();
        m_TargetID = NoTarget;
        m_LoadingStatus = SpectateLoadingStatus::None;
        return;
    }
    Entity* target = FindTarget();
    if (!target)
        return;
    // A target that the camera follows already is loaded all the same, so that the spectating records go out.
    switch (m_LoadingStatus) {
    case SpectateLoadingStatus::Loaded:
        // Compared first, so that the camera isn't given the same target again on every update.
        if (MainCamera& camera = Game::MainCamera(); camera.Target() != target)
            camera.SetTarget(*target, m_Type == SpectateType::Vehicle ? CameraMode::Vehicle : CameraMode::Ped);
        break;
    case SpectateLoadingStatus::None: LoadTarget(*target); break;
    case SpectateLoadingStatus::Loading: break;
    }
}

Engine::Task<> Spectate::LoadTarget(Engine::Ref<Entity> target) {
    m_LoadingStatus = SpectateLoadingStatus::Loading;
    m_Target = target;
    target->OnDestroyed.Subscribe(*this, [this] {
        RemoveTarget();
        m_LoadingStatus = SpectateLoadingStatus::None;
    });
    // IsOwnStreamTarget reads m_Target, which therefore has to be set by now.
    if (!IsOwnStreamTarget())
        WorldStream::AddTarget(target->Object(), 0, true);
    const bool cancelled = co_await WorldStream::WaitForCollisionLoaded(target->Object());
    // Another target may have been named during the wait; this late result must not mark that one
    // as loaded.
    if (!cancelled && m_Target.Get() == target.Get())
        m_LoadingStatus = SpectateLoadingStatus::Loaded;
}

bool Spectate::IsOwnStreamTarget() const {
    const auto* player = dynamic_cast<const Players::Player*>(m_Target.Get());
    return player && player->IsLocal();
}

void Spectate::RemoveTarget() {
    Entity* target = m_Target.Get();
    if (!target)
        return;
    // Mirrors the condition in LoadTarget: the local player was not added there, so its own
    // streaming must not be removed here. This also has to come before m_Target is cleared.
    if (!IsOwnStreamTarget())
        WorldStream::RemoveTarget(target->Object());
    target->OnDestroyed.Unsubscribe(*this);
    m_Target = {};
}

void Spectate::OnDestroy() {
    RemoveTarget();
}

} // namespace Drovik
