#pragma once

#include "game/players/abilities/Ability.h"

namespace Drovik::Players {

class Crouch;
class Weapon;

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
    void Update() override;
    bool CanStartAbility() override;
    bool ShouldStopActiveAbility(const Ability& active) const override;
    void AbilityStarted() override;
    void AbilityStopped(bool force) override;

    bool IsCrouching() const;
    void Refill();

    Crouch* m_Crouch = nullptr;
    Engine::Ref<Weapon> m_Weapon; ///< whose clip it fills
    Engine::SharedAnimationState m_State;
    bool m_Refilled = false;
};

} // namespace Drovik::Players
