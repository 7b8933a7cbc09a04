#pragma once

#include "game/players/abilities/Ability.h"

namespace Drovik::Players {

/// Falls down and stays there. The local player asks for a new spawn after a while.
class Death final : public Ability {
public:
    Death() : Ability({.Start = AbilityStartType::Manual, .UsePositionInput = false, .UseRotationInput = false}) {}

private:
    void AbilityStarted() override;
    void AbilityStopped(bool) override { m_Respawn.Cancel(); }

    Engine::Task<> Respawn();

    Engine::Task<> m_Respawn;
};

} // namespace Drovik::Players
