/*
 * Picks and plays the flinch of a body that has been hit. A hit brings its attacker and the
 * collider it struck; both are noted first, then the ability is asked to start or, while a flinch
 * is running, begins again in place. The clip follows from the attacker's weapon and blow, the
 * side the attacker stands on and the struck bone. Some hits have no clip, and then the ability
 * asks to stop at once.
 */
#include "game/players/abilities/TakeDamage.h"

#include "game/players/Player.h"
#include "game/players/abilities/Fire.h"
#include "game/players/abilities/Moving.h"
#include "game/players/characters/Character.h"
#include "game/players/characters/HitBox.h"

namespace Drovik::Players {

namespace {

/// Clip names by `TakeDamageSide`; empty where the body shields the limb.
using Reactions = std::array<std::string_view, 4>;

constexpr Reactions General{"hit_l", "hit_r", "hit_behind", "hit_front"};
constexpr Reactions Stomach{"dam_stomach_frmlt", "dam_stomach_frmrt", "dam_stomach_frmbk", "dam_stomach_frmft"};
constexpr Reactions LeftLeg{"dam_legl_frmlt", "", "dam_legl_frmbk", "dam_legl_frmft"};
constexpr Reactions RightLeg{"", "dam_legr_frmrt", "dam_legr_frmbk", "dam_legr_frmft"};
constexpr Reactions LeftArm{"dam_arml_frmlt", "", "dam_arml_frmbk", "dam_arml_frmft"};
constexpr Reactions RightArm{"", "dam_armr_frmrt", "dam_armr_frmbk", "dam_armr_frmft"};

Reactions ReactionsToShot(Bone bone) {
    using enum Bone;
    switch (bone) {
    case Head: return General;
    case UpperSpine:
    case LowerSpine: return Stomach;
    case LeftUpperLeg:
    case LeftLowerLeg: return LeftLeg;
    case RightUpperLeg:
    case RightLowerLeg: return RightLeg;
    case LeftUpperArm:
    case LeftLowerArm:
    case LeftHand: return LeftArm;
    case RightUpperArm:
    case RightLowerArm:
    case RightHand: return RightArm;
    // Also taken for `LastBone`, which stands for a collider without a `BodyHitBox`: all four
    // names are empty, so a shot there causes no flinch.
    default: return {};
    }
}

} // namespace

void TakeDamage::OnTakeDamage(Player& playerWhoDamaged, const Engine::Collider& collider) {
    const auto* hitBox = collider.Object().Get<BodyHitBox>();
    m_Bone = hitBox ? hitBox->Bone : Bone::LastBone;
    m_PlayerWhoDamaged = playerWhoDamaged;
    // A flinch under way is replaced directly, without `CanStartAbility`, so `Moving` need not be
    // active for a second hit.
    if (IsActive())
        AbilityStarted();
    else
        StartAbility();
}

bool TakeDamage::CanStartAbility() {
    return m_PlayerWhoDamaged && Body().IsAbilityTypeActive<Moving>();
}

TakeDamageSide TakeDamage::AttackersSide() const {
    const Vector3 toAttacker = m_PlayerWhoDamaged->Object().Position() - Object().Position();
    // Measured from the attacker's direction to the body's forward, so it is positive for an
    // attacker on the left: 90 gives `Left`, -90 `Right`, 170 or -170 `Back`, 20 `Front`.
    const float angle = Math::SignedAngle(toAttacker, Object().Forward(), Math::Up);
    if (std::abs(angle) > 135)
        return TakeDamageSide::Back;
    if (std::abs(angle) > 45 && std::abs(angle) < 135)
        return angle > 0 ? TakeDamageSide::Left : TakeDamageSide::Right;
    return TakeDamageSide::Front;
}

TakeDamage::Reaction TakeDamage::ChooseReaction() const {
    const WeaponInfo* weapon = m_PlayerWhoDamaged->Items.ActiveWeapon();
    if (!weapon || weapon->WeaponType == WeaponUseType::Camera)
        return {};
    Character* attacker = m_PlayerWhoDamaged->Controller();
    const Blow* blow = attacker ? attacker->CurrentBlow() : nullptr;
    const TakeDamageSide side = AttackersSide();
    const bool isFront = side == TakeDamageSide::Front;
    const bool isMelee = weapon->WeaponType == WeaponUseType::Melee;
    // The victim's clip is matched to the attacker's combo step: step 2 takes index 2 of the
    // weapon's `Hit` clips.
    if (isMelee && isFront && (!blow || blow->Type == Blow::Kind::Standing))
        return {weapon->GetAnimation("Hit", blow ? blow->AnimationIndex : 0)};

    // The struck bone counts only without a melee weapon or a blow; a `ButtKick` with a gun takes
    // the `General` set.
    const Reactions reactions = isMelee || blow ? General : ReactionsToShot(m_Bone);
    // Relies on `Reactions` having the order of `TakeDamageSide`. A shot into `LeftHand` gives
    // `dam_arml_frmft` from the front, but an empty name from the right.
    const std::string_view name = reactions[static_cast<size_t>(side)];
    if (name.empty())
        return {};
    // Only a shot into an arm from the front leaves the legs be.
    const Fire* fire = attacker ? attacker->GetAbility<Fire>() : nullptr;
    const bool isShot = weapon->WeaponType == WeaponUseType::InstantHit && fire && fire->IsActive() &&
                        fire->FireState == FireState::Shot;
    return {LoadClip(fmt::format("ped/{}", name)),
            isShot && isFront && (reactions == LeftArm || reactions == RightArm)};
}

void TakeDamage::AbilityStarted() {
    const Reaction reaction = ChooseReaction();
    if (!reaction.Clip) {
        StopAbility();
        return;
    }
    // Otherwise an arm flinch from an earlier hit would go on over the new clip on the main layer.
    if (!reaction.IsUpperBody)
        Body().UpperBodyLayer().FadeOut(FadeTime);
    m_AnimationState =
        (reaction.IsUpperBody ? Body().UpperBodyLayer() : Body().MainLayer()).Play(reaction.Clip, FadeTime);
    m_AnimationState->SetNormalizedTime(0); // the last hit may have chosen the same
}

void TakeDamage::Update() {
    if (m_AnimationState->NormalizedTime() >= 1 || !m_AnimationState->IsActive())
        StopAbility();
}

void TakeDamage::AbilityStopped(bool) {
    Body().UpperBodyLayer().FadeOut(FadeTime);
    m_AnimationState = nullptr;
}

} // namespace Drovik::Players
