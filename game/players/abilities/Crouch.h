/*
 * Declares crouching as a button toggle: the stop registers the same input as the start, so one
 * press begins it and the next ends it. It is concurrent and updates neither position nor rotation
 * itself.
 */
#pragma once

#include "game/players/abilities/Ability.h"

namespace Drovik::Players {

/// Toggles between standing and crouching; `Moving` plays the clips.
class Crouch final : public Ability {
public:
    Crouch()
        : Ability({.Start = AbilityStartType::ButtonDown,
                   .Stop = AbilityStopType::ButtonDown,
                   .IsConcurrent = true,
                   .IsUpdatePosition = false,
                   .IsUpdateRotation = false}) {}

    // Raised with true on start and false on stop, once the height is set.
    Engine::Event<bool> OnStateChange;

private:
    InputActions StartInputRegistration() const override;
    InputActions StopInputRegistration() const override { return StartInputRegistration(); }
    bool CanStartAbility() override;
    bool CanStopAbility() const override;
    void AbilityStarted() override;
    void AbilityStopped(bool force) override;
};

} // namespace Drovik::Players
