/*
 * Creates pickups from the server's parameters and finds or removes them by id through a registry.
 * `Initialize` makes the parent object that `Create` needs.
 */
#include "game/world/entities/PickupPool.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneLocal.h"
#include "game/data/definitions/DefinitionDatabase.h"
#include "game/world/entities/Registry.h"

namespace Drovik::Entities::PickupPool {
namespace {

Engine::SceneLocal<Registry<Pickup>> s_Pickups;

} // namespace

void Initialize() {
    s_Pickups->Initialize("Pickups");
}

void Create(const CreatePickupParams& params) {
    const BaseDefinition* definition = DefinitionDatabase::Get(params.Model);
    // A model without a definition is logged, unlike a taken id, which is passed over silently.
    if (!definition)
        return Log::Warning("Attempt create pickup with in invalid model: {}", params.Model);
    if (Get(params.ID))
        return;

    Engine::SceneObject& object = s_Pickups->CreateObject("Pickup", params.ID);
    object.SetPosition(params.Position);
    auto& pickup = object.Add<Pickup>();
    // Not awaited: the pickup is registered below while its model may still be loading, so a
    // repeated id is refused and `Remove` works in the meantime.
    pickup.Setup(params.ID, definition);
    s_Pickups->Add(params.ID, pickup);
}

Pickup* Get(int id) {
    return s_Pickups->Get(id);
}

void Remove(int id) {
    s_Pickups->Remove(id);
}

} // namespace Drovik::Entities::PickupPool
