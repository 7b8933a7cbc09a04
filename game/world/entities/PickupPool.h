#pragma once

#include "game/world/entities/Pickup.h"

namespace Drovik::Entities {

struct CreatePickupParams {
    int32_t ID = 0;
    int32_t Model = 0; ///< a definition of any kind
    Vector3 Position;
};

/// The server's pickups by id.
namespace PickupPool {

void Initialize();
/// Does nothing if the id is taken.
void Create(const CreatePickupParams& params);
/// Null for an unknown id.
Pickup* Get(int id);
void Remove(int id);

} // namespace PickupPool
} // namespace Drovik::Entities
