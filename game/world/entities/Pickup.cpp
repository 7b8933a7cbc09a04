/*
 * Loads a pickup's model, spins it, and reports its id to the server when the local player enters
 * its trigger. `Setup` must be called once after the component is added; until the model has
 * loaded there is no trigger, so nothing can be reported.
 */
#include "game/world/entities/Pickup.h"

#include "engine/physics/Colliders.h"
#include "game/core/Game.h"
#include "game/core/LayerManager.h"
#include "game/data/definitions/BaseDefinition.h"
#include "game/net/NetworkClient.h"
#include "game/players/LocalPlayer.h"
#include "game/services/ModelUtils.h"

namespace Drovik::Entities {

Engine::Task<> Pickup::Setup(int32_t id, const BaseDefinition* modelInfo) {
    m_ID = id;
    m_AssetHandle = co_await Engine::Asset<Engine::Model>::Load(modelInfo->ModelAssetPath);
    if (!m_AssetHandle)
        co_return;

    m_AssetHandle->Instantiate(&Object(), Engine::Model::Parts::Visuals);
    // Measured after the model is in place, as the bounds come from it. Each side is at least 1,
    // so that thin models are easy to hit: 0.3 by 2 by 0.5 becomes 1 by 2 by 1.
    auto& trigger = Object().Add<Engine::BoxCollider>(glm::max(Utils::GetLocalBounds(Object()).Size(), 1.f));
    trigger.SetTrigger(true);
    trigger.WatchedLayers = Engine::MaskOf(LayerManager::Ped);
    trigger.OnTriggerEnter().Subscribe(*this, &Pickup::OnTriggerEnter);
}

void Pickup::Update() {
    constexpr float Spin = 50; // degrees a second
    // Scaled by the frame's time, a full turn takes 7.2 seconds at any frame rate.
    Object().SetLocalRotation(Object().LocalRotation() * Math::Euler(0, Spin * Engine::Time::DeltaTime(), 0));
}

void Pickup::OnTriggerEnter(Engine::Collider& other) {
    using namespace Network;
    // Other peds can set off the trigger too.
    if (!other.Object().Get<Players::LocalPlayer>())
        return;
    PacketData data = PacketData::Create();
    data.Write(m_ID);
    Game::Network().SendRPC(RPC_Type::PickedUpPickup, data, PacketPriority::HIGH_PRIORITY,
                            PacketReliability::RELIABLE_SEQUENCED);
}

} // namespace Drovik::Entities
