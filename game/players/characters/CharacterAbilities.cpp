// Which abilities a body has, and which of them may run together.

#include "game/players/abilities/Aiming.h"
#include "game/players/abilities/AlignToPoint.h"
#include "game/players/abilities/AnimationPlayback.h"
#include "game/players/abilities/Climbing.h"
#include "game/players/abilities/Crouch.h"
#include "game/players/abilities/Death.h"
#include "game/players/abilities/Drive.h"
#include "game/players/abilities/Fall.h"
#include "game/players/abilities/Fire.h"
#include "game/players/abilities/Jump.h"
#include "game/players/abilities/Melee.h"
#include "game/players/abilities/MoveToPoint.h"
#include "game/players/abilities/Moving.h"
#include "game/players/abilities/Reload.h"
#include "game/players/abilities/SimpleMoveToPoint.h"
#include "game/players/abilities/Swim.h"
#include "game/players/abilities/TakeDamage.h"
#include "game/players/characters/Character.h"

namespace Drovik::Players {

template <class... Abilities>
void Character::AddAbilities() {
    (m_Abilities.push_back(std::make_unique<Abilities>()), ...);
    // The place in the list becomes the ability's index, and a lower index ranks higher: for a
    // player, `Death` has 0, `Swim` 10 and `Moving` 15. Changing the order in `SetAbilities`
    // therefore changes who may interrupt whom.
    for (int index = 0; const auto& ability : m_Abilities)
        ability->Initialize(*this, index++);
}

/// The highest priority first.
void Character::SetAbilities() {
    if (Player)
        AddAbilities<Death, TakeDamage, AlignToPoint, MoveToPoint, Drive, Climbing, Fire, Aiming, Melee, Jump, Swim,
                     Fall, Crouch, AnimationPlayback, Reload, Moving>();
    else if (SimpleMovement)
        AddAbilities<SimpleMoveToPoint, AnimationPlayback, Moving>();
    else
        AddAbilities<MoveToPoint, AnimationPlayback, Moving>();
}

void Character::UpdateAbilities() {
    for (const auto& ability : m_Abilities) {
        if (ability->IsActive()) {
            if (ability->StopType() == Ability::AbilityStopType::Automatic)
                TryStopAbility(*ability, false);
            ability->Update();
        } else if (ability->StartType() == Ability::AbilityStartType::Automatic) {
            // An ability started here has to wait for the next frame for its first `Update`, as
            // this pass has already gone by it.
            TryStartAbility(*ability);
        }
    }
}

bool Character::TryStartAbility(Ability& ability, bool ignorePriority, bool ignoreCanStartCheck) {
    // `ignoreCanStartCheck` skips only `CanStartAbility`; a body or ability that is switched off
    // still refuses.
    if (!IsActive() || ability.IsActive() || !ability.Enabled() || !(ignoreCanStartCheck || ability.CanStartAbility()))
        return false;
    if (!ignorePriority && !MakeWayFor(ability))
        return false;
    // Applies even with `ignorePriority`, and goes from the lowest priority up.
    for (const auto& other : m_Abilities | std::views::reverse) {
        if (other->IsActive() && ability.ShouldStopActiveAbility(*other))
            TryStopAbility(*other, true);
    }
    if (!ability.AbilityWillStart())
        return false;
    ability.Activate();
    return true;
}

/// Stops those that it replaces. They stay stopped even if it is refused after all.
bool Character::MakeWayFor(Ability& starting) {
    const auto blocks = [&](const auto& active) { return active->ShouldBlockAbilityStart(starting); };
    if (!starting.IsConcurrent()) {
        for (const auto& active : ActiveAbilities()) {
            const bool outranks = active->Index() < starting.Index();
            // A concurrent ability stands in the way only if it ranks higher and also blocks; for
            // others either is enough. With `Swim` active at 10, `Fall` at 11 is refused if
            // neither is concurrent.
            if (active->IsConcurrent() ? outranks && blocks(active) : outranks || blocks(active))
                return false;
            // Reached only for abilities of lower rank. As the list is sorted, a refusal because
            // of rank comes before anything has been stopped.
            if (!active->IsConcurrent())
                TryStopAbility(*active, true);
        }
    }
    // For a concurrent ability this is the only test, and rank plays no part. For others it lets
    // those still active object, including concurrent ones of lower rank.
    return std::ranges::none_of(ActiveAbilities(), blocks);
}

bool Character::TryStopAbility(Ability& ability, bool force) {
    if (!ability.IsActive())
        return false;
    // Called before permission is asked, so it also runs when the stop is then refused.
    ability.WillTryStopAbility();
    if (!(force ? ability.CanForceStopAbility() : ability.CanStopAbility()))
        return false;
    ability.Deactivate(force);
    return true;
}

void Character::StopAllAbilities() {
    // Goes straight to `Deactivate`, so no ability can refuse through `CanForceStopAbility`.
    for (const auto& ability : ActiveAbilities())
        Guard([&] { ability->Deactivate(true); });
}

} // namespace Drovik::Players
