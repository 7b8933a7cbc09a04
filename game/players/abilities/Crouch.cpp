#include "game/players/abilities/Crouch.h"

#include "game/core/Game.h"
#include "game/players/Player.h"
#include "game/players/abilities/Moving.h"
#include "game/players/characters/Character.h"

namespace Drovik::Players {

Ability::InputActions Crouch::StartInputRegistration() const {
    return {Game::Controls().OnFoot.Crouch};
}

bool Crouch::CanStartAbility() {
    if (Body().Player->UseCamera())
        return false;
    return Mover().IsOnWalkableGround() && Body().IsAbilityTypeActive<Moving>();
}

void Crouch::AbilityStarted() {
    constexpr float CrouchingHeight = 1.2f;
    if (Body().IsLocal())
        Body().Keys.Set(PadKeys::KEY_CROUCH, true);
    Mover().SetHeight(CrouchingHeight);
    OnStateChange.Raise(true);
}

void Crouch::AbilityStopped(bool) {
    Mover().SetHeight(Character::StandingHeight);
    OnStateChange.Raise(false);
}

} // namespace Drovik::Players
