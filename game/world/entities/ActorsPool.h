#pragma once

#include "game/world/entities/Actor.h"

namespace Drovik::Entities {

struct CreateActorParams {
    uint16_t ID = 0;
    int32_t Skin = 0;
    bool DrawTags = false;
    Vector3 Position;   ///< of the feet
    float Rotation = 0; ///< yaw
    float Health = Math::Infinity;
    float MaxHealth = Math::Infinity;
    float Armour = 0;
    bool FindHeight = false;
    bool CustomMovement = false;
};

/// The server's actors and NPCs by id.
namespace ActorsPool {

void Initialize();
/// It is registered at once, and gets its body when the model has loaded. Does nothing if the id is taken.
void Create(const CreateActorParams& params);
/// Null for an unknown id.
Actor* Get(int id);
void Remove(int id);

} // namespace ActorsPool
} // namespace Drovik::Entities
