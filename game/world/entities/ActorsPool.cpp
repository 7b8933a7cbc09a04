/*
 * Creates actors from the server's parameters and keeps them in a registry by id. `Initialize`
 * must run before the first `Create`, because new objects are hung below the parent it makes.
 */
#include "game/world/entities/ActorsPool.h"

#include "engine/scene/SceneLocal.h"
#include "game/core/LayerManager.h"
#include "game/world/entities/Registry.h"

namespace Drovik::Entities::ActorsPool {
namespace {

Engine::SceneLocal<Registry<Actor>> s_Actors;

} // namespace

void Initialize() {
    s_Actors->Initialize("Actors");
}

void Create(const CreateActorParams& params) {
    auto* definition = Actor::GetDefinition(params.Skin);
    // An unknown skin is dropped without a message, as is an id in use.
    if (!definition || Get(params.ID))
        return;

    Engine::SceneObject& object = s_Actors->CreateObject("Actor", params.ID);
    object.SetLayer(LayerManager::Ped);
    auto& actor = object.Add<Actor>();
    actor.SetID(params.ID);
    actor.SetHealth(params.Health);
    actor.SetMaxHealth(params.MaxHealth);
    actor.SetArmour(params.Armour);
    actor.SetTagsVisible(params.DrawTags);
    // Comes after the setters, so the actor already has its id, health and armour when it spawns.
    actor.Spawn(definition, params.Position, params.Rotation, params.FindHeight, params.CustomMovement);
    s_Actors->Add(params.ID, actor);
}

Actor* Get(int id) {
    return s_Actors->Get(id);
}

void Remove(int id) {
    s_Actors->Remove(id);
}

} // namespace Drovik::Entities::ActorsPool
