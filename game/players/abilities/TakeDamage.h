#pragma once

#include "game/players/Bone.h"
#include "game/players/abilities/Ability.h"

namespace Drovik::Players {

class Player;

/// Where an attacker stands.
enum class TakeDamageSide { Left, Right, Back, Front };

/// Flinches from a hit: by where it came from, what it struck, and what it was dealt with.
class TakeDamage final : public Ability {
public:
    TakeDamage()
        : Ability({.Start = AbilityStartType::Manual, .UseRootMovePosition = true, .UseRootMoveRotation = true}) {}

    void OnTakeDamage(Player& playerWhoDamaged, const Engine::Collider& collider);

private:
    struct Reaction {
        Engine::SharedClip Clip; ///< null for none
        bool IsUpperBody = false;
    };

    bool CanStartAbility() override;
    void AbilityStarted() override;
    void Update() override;
    void AbilityStopped(bool force) override;

    TakeDamageSide AttackersSide() const;
    Reaction ChooseReaction() const;

    Engine::Ref<Player> m_PlayerWhoDamaged;
    Bone m_Bone = Bone::LastBone;
    Engine::SharedAnimationState m_AnimationState;
};

} // namespace Drovik::Players
