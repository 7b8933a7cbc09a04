/*
 * Lets a body that is moving or aiming on walkable ground lower its mover to 1.2 and rise again to
 * the standing height, raising OnStateChange after each change. Both checks refuse while Fire is
 * active, so a shot keeps the pose that it began in.
 */
#include "game/players/abilities/Crouch.h"

#include "game/core/Game.h"
#include "game/players/Player.h"
#include "game/players/abilities/Aiming.h"
#include "game/players/abilities/Fire.h"
#include "game/players/abilities/Moving.h"
#include "game/players/characters/Character.h"

namespace Drovik::Players {

Ability::InputActions Crouch::StartInputRegistration() const {
    return {Game::Controls().OnFoot.Crouch};
}

bool Crouch::CanStartAbility() {
    if (Body().Player->UseCamera() || Body().IsAbilityTypeActive<Fire>())
        return false;
    return Mover().IsOnWalkableGround() &&
           (Body().IsAbilityTypeActive<Moving>() || Body().IsAbilityTypeActive<Aiming>());
}

bool Crouch::CanStopAbility() const {
    return !Body().IsAbilityTypeActive<Fire>(); // the shot's clips are for the pose that it began in
}

void Crouch::AbilityStarted() {
    constexpr float CrouchingHeight = 1.2f;
    // Only the local body writes its own crouch key here; a remote body's keys stay untouched.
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
