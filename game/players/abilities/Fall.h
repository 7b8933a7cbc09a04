#pragma once

#include "game/players/abilities/Ability.h"

namespace Drovik::Players {

/// Starts by itself when the ground is gone, and ends with the landing.
class Fall final : public Ability {
public:
    Fall() : Ability({.UseRootMoveRotation = false}) {}

private:
    void Start() override;
    bool CanStartAbility() override;
    void AbilityStarted() override;
    void UpdatePosition(float deltaTime) override;
    void AbilityStopped(bool force) override;

    void Land();

    Engine::SharedClip m_FallDownClip, m_FallEndClip;
};

} // namespace Drovik::Players
