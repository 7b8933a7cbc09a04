#pragma once

#include "game/players/EntityItems.h"
#include "game/world/entities/Actor.h"

namespace Drovik::Tidewell {
class WaterObject;
}

namespace Drovik::Players {

/// What the local player and the remote ones share. Its object is named after its nickname.
class Player : public Entities::Actor {
public:
    EntityItems Items;
    int32_t Score = 0;
    uint32_t Ping = 0; ///< milliseconds
    /// The water whose triggers it is in; they keep the list.
    std::vector<Engine::Ref<Tidewell::WaterObject>> ActiveWaterObjects;
};

} // namespace Drovik::Players
