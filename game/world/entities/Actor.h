#pragma once

#include "game/core/Entity.h"

namespace Drovik::Entities {

/// A person in the world: a player, or one of the server's actors and NPCs.
class Actor : public Entity {
public:
    /// As its registry knows it.
    uint16_t ID() const { return m_ID; }
    virtual void SetID(uint16_t id) { m_ID = id; }

private:
    uint16_t m_ID = 0;
};

} // namespace Drovik::Entities
