#pragma once

#include "game/players/abilities/Ability.h"
#include "game/players/characters/Blow.h"

namespace Drovik::Players {

class Aiming;
class Moving;
class Player;
class RemotePlayer;

enum class MeleeState { Moving, Attack };

/// Fists and swung weapons: a three-step combo when standing, a single blow on the upper body when moving, and a
/// fighting stance between blows for two seconds. The hit boxes deal the damage within the clip's hit window, which
/// it opens with `Character::BeginBlow`.
class Melee final : public Ability {
public:
    static constexpr float MaxTargetDistance = 4.5f; ///< metres

    Melee() : Ability({.Start = AbilityStartType::Automatic, .Stop = AbilityStopType::Manual, .IsConcurrent = true}) {}

    /// Plays the stance on the main layer.
    void UpdateAnimation() const;

    Players::MeleeState MeleeState = MeleeState::Moving;
    size_t AnimationIndex = 0; ///< the step of a standing combo, 0..2

private:
    void Start() override;
    void Update() override;
    void UpdateRotation(float deltaTime) override;
    bool CanStartAbility() override;
    bool ShouldStopActiveAbility(const Ability& active) const override;
    void AbilityStarted() override;
    void AbilityStopped(bool force) override;

    void Attack();
    void EndStandingAttack();
    void EndMovingAttack();
    bool IsMovingAttack() const;
    bool TakeRemotePress();
    void EndOwnBlow() const;

    Moving* m_Moving = nullptr;
    Aiming* m_Aiming = nullptr;
    Engine::SharedAnimationState m_Animation; ///< the stance: idle at 0, forward at 1
    Engine::SharedAnimationState m_AttackState, m_AttackOnMoveState;
    double m_LastAttackTime = -1e9; ///< on the real clock
    float m_Duration = 0;           ///< seconds in the stance
    Engine::Ref<Players::Player> m_Target;
    bool m_PressTaken = false; ///< a remote player's fire key, that has struck already
    struct Listener final : Engine::Trackable {};
    std::optional<Listener> m_Subscriptions;
};

} // namespace Drovik::Players
