#pragma once

#include "game/players/abilities/Ability.h"

namespace Drovik::Players {

class Crouch;

/// Plays the weapon's reload with its timed sounds, and fills the clip at its end.
class Reload final : public Ability {
public:
    Reload()
        : Ability({.Start = AbilityStartType::Manual,
                   .Stop = AbilityStopType::Manual,
                   .IsConcurrent = true,
                   .IsUpdatePosition = false,
                   .IsUpdateRotation = false,
                   .UseRotationInput = false}) {}

private:
    void Start() override;
    bool ShouldStopActiveAbility(const Ability& active) const override;
    void AbilityStarted() override;
    void AbilityStopped(bool force) override;

    Crouch* m_Crouch = nullptr;
};

} // namespace Drovik::Players
