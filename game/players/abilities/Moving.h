#pragma once

#include "game/players/abilities/Ability.h"

namespace Drovik::Players {

class AnimationPlayback;
class Crouch;
class MoveToPoint;

/// Standing, walking, running and sprinting: what a body does when it does nothing else. The clips set the speed.
class Moving final : public Ability {
public:
    Moving() : Ability({.UseRootMoveRotation = false}) {}

    /// Its parameter runs from 0 (idle) to 1 (sprint).
    const Engine::SharedAnimationState& StandAnimation() const { return m_StandAnimation; }
    /// The parameter that the blend moves towards.
    float TargetSpeed() const;
    /// Plays the walk, or the crouching one, again, for an ability that has played over it.
    void PlayBlend() const;

private:
    void Start() override;
    void Update() override;
    bool CanStartAbility() override;
    bool ShouldStopActiveAbility(const Ability& active) const override;
    void AbilityStarted() override;

    bool IsCrouching() const;
    const Engine::SharedAnimationState& CurrentBlend() const;
    void BuildStandAnimation();
    void ReadKeys() const;

    Crouch* m_Crouch = nullptr; ///< only players have one
    MoveToPoint* m_MoveToPoint = nullptr;
    AnimationPlayback* m_Playback = nullptr;
    Engine::SharedAnimationState m_StandAnimation, m_CrouchAnimation;
};

} // namespace Drovik::Players
