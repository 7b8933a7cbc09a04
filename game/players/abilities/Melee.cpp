/*
 * Runs melee as two alternating states: a blow being struck, and the stance that follows it.
 * Starting the ability strikes at once; from then on Update watches the playing clip and, once it
 * is far enough along, ends the blow. A standing blow falls back to the stance, from which a new
 * press strikes again, while a moving one stops the ability. Which of the two attack states is set
 * tells the kinds apart, so Attack clears both before it plays a clip.
 */
#include "game/players/abilities/Melee.h"

#include "game/core/Game.h"
#include "game/players/PlayersPool.h"
#include "game/players/Weapon.h"
#include "game/players/abilities/Aiming.h"
#include "game/players/abilities/AnimationPlayback.h"
#include "game/players/abilities/ItemBlend.h"
#include "game/players/abilities/Moving.h"
#include "game/players/characters/Character.h"

namespace Drovik::Players {
namespace {

constexpr float ComboInterval = 0.3f;     ///< seconds after a blow's end point within which the next one follows on
constexpr float StandingAttackEnd = 0.8f; ///< of the clip, when the next blow may come
constexpr size_t ComboLength = 3;
constexpr float StanceDuration = 2;       ///< seconds
constexpr float MinTargetDistance = 0.5f; ///< metres; nearer than this, turning would spin the body
constexpr float BlendResponsiveness = 5;  ///< a second
constexpr float AttackVolume = 0.5f;

} // namespace

void Melee::Start() {
    m_Moving = Body().GetAbility<Moving>();
    m_Aiming = Body().GetAbility<Aiming>();
}

/// A remote player's press counts once: its key stays down in the records until it lets go.
bool Melee::TakeRemotePress() {
    const bool down = Body().KeysDown[PadKeys::KEY_FIRE];
    const bool pressed = down && !m_PressTaken;
    // Stored even when it is false, so that letting go arms the key for the next press.
    m_PressTaken = down;
    return pressed;
}

bool Melee::CanStartAbility() {
    const Player* player = Body().Player.Get();
    if (!player || IsBodyTaken() || Body().IsAbilityTypeActive<AnimationPlayback>())
        return false;
    if (!m_Moving->IsActive() && !m_Aiming->IsActive())
        return false;
    if (player->Weapon() && player->Weapon()->Info.WeaponType != WeaponUseType::Melee)
        return false;
    // The key is read last because TakeRemotePress uses the press up: read earlier, a press could
    // be spent while another test refuses the start.
    return Body().IsLocal() ? Body().Keys[PadKeys::KEY_FIRE] : TakeRemotePress();
}

bool Melee::ShouldStopActiveAbility(const Ability& active) const {
    // Moving can't start again while this ability is active, so once it is stopped here, the blows
    // that follow from the stance are standing ones, even if the player walks.
    if (IsAnyOf<Moving>(active))
        return !Body().IsMoving(); // a blow on the move leaves the legs to it
    return !IsAnyOf<Aiming>(active);
}

void Melee::AbilityStarted() {
    // Built before the first blow, since an item without a clip sends Attack straight to the
    // stance, which plays this blend.
    m_Animation = BuildItemBlend(Body().Player->Items.ActiveWeapon(), {{"Idle", {0, 0}}, {"MoveForward", {1, 0}}});
    m_Subscriptions.emplace();
    Body().Player->Items.OnActiveWeaponChange.Subscribe(*m_Subscriptions, [this](const WeaponInfo*) { StopAbility(); });
    Attack();
}

bool Melee::IsMovingAttack() const {
    return m_AttackOnMoveState && m_AttackOnMoveState->IsActive();
}

void Melee::Attack() {
    MeleeState = MeleeState::Attack;
    EndOwnBlow();
    if (Body().IsLocal())
        m_Target = PlayersPool::GetNearest(Object().Position(), MaxTargetDistance);
    if (const Weapon* weapon = Body().Player->Weapon())
        weapon->PlaySound("Attack", AttackVolume);

    const WeaponInfo* item = Body().Player->Items.ActiveWeapon();
    const bool onTheMove = Body().IsMoving() && m_Moving->IsActive();
    if (!onTheMove) {
        // Measured from the moment the last standing blow gave way to the stance, at 80% of its
        // clip, not from the clip's end. Within 0.3 s the step goes 0, 1, 2 and back to 0; later
        // than that it starts over at 0. A moving blow leaves the step as it is.
        const bool inTime = Engine::Time::Now(Engine::Clock::Real) - m_LastAttackTime <= ComboInterval;
        AnimationIndex = inTime ? (AnimationIndex + 1) % ComboLength : 0;
    }
    const ItemAnimation* info =
        item ? item->GetAnimationInfo(onTheMove ? "AttackOnMove" : "Attack", onTheMove ? 0 : AnimationIndex) : nullptr;
    const Engine::SharedClip clip = info ? info->AnimationClip() : nullptr;
    m_AttackState = m_AttackOnMoveState = nullptr;
    if (!clip) { // the item lacks it: no blow, and the stance follows at once
        EndStandingAttack();
        return;
    }
    Engine::SharedAnimationState& state = onTheMove ? m_AttackOnMoveState : m_AttackState;
    state = (onTheMove ? Body().UpperBodyLayer() : Body().MainLayer()).Play(clip, FadeTime);
    state->SetNormalizedTime(0);
    Body().BeginBlow({.Type = onTheMove ? Blow::Kind::OnMove : Blow::Kind::Standing,
                      .AnimationIndex = AnimationIndex,
                      .State = state,
                      .AnimationInfo = info});
}

void Melee::EndOwnBlow() const {
    // A butt kick is a blow too, but not one of this ability's, so it is left running.
    if (const Blow* blow = Body().CurrentBlow(); blow && blow->Type != Blow::Kind::ButtKick)
        Body().EndBlow();
}

void Melee::EndStandingAttack() {
    EndOwnBlow();
    m_Duration = 0;
    m_LastAttackTime = Engine::Time::Now(Engine::Clock::Real);
    MeleeState = MeleeState::Moving;
    // While the player aims, the stance must not be played over the main layer.
    if (!m_Aiming->IsActive())
        UpdateAnimation();
}

void Melee::EndMovingAttack() {
    EndOwnBlow();
    Body().UpperBodyLayer().FadeOut(FadeTime);
    // Cleared before StopAbility, so that AbilityStopped doesn't take the blow for a running one
    // and fade the layer a second time.
    m_AttackOnMoveState = nullptr;
    if (m_Moving->IsActive())
        m_Moving->PlayBlend();
    StopAbility();
}

void Melee::UpdateAnimation() const {
    if (m_Animation)
        Body().MainLayer().Play(m_Animation, FadeTime);
}

void Melee::Update() {
    Ability::Update();
    bool attacks = false;
    if (Body().IsLocal()) {
        Body().Keys.Set(PadKeys::KEY_SPRINT, Game::Controls().OnFoot.Sprint.IsPressed());
        attacks = Game::Controls().Main.Fire.WasPressedThisFrame();
    } else {
        // Read even in the middle of a blow: a press made then is used up, not kept for the next
        // one.
        attacks = TakeRemotePress();
    }
    // Each clip's end is looked for here: an event would go with the clip if another took its layer.
    if (MeleeState == MeleeState::Attack) {
        const Engine::SharedAnimationState& state = m_AttackOnMoveState ? m_AttackOnMoveState : m_AttackState;
        const float end = m_AttackOnMoveState ? 1 : StandingAttackEnd;
        // A state that has gone inactive, because something else took its layer, ends the blow
        // just as reaching the end point does.
        if (state && state->IsActive() && state->NormalizedTime() < end)
            return;
        return m_AttackOnMoveState ? EndMovingAttack() : EndStandingAttack();
    }
    if (attacks)
        return Attack();
    if (!Body().Keys[PadKeys::KEY_SPRINT]) {
        // Aiming holds the stance open: its clock stands still until the aim ends. Sprinting skips
        // all this and stops the ability at once.
        if (m_Aiming->IsActive())
            return;
        const float deltaTime = Engine::Time::DeltaTime();
        m_Duration += deltaTime;
        if (m_Duration < StanceDuration) {
            if (m_Animation) {
                const float pace = Body().IsMoving() ? 1 : 0;
                m_Animation->SetParameter(
                    Math::Lerp(m_Animation->Parameter().x, pace, deltaTime * BlendResponsiveness));
            }
            return;
        }
    }
    StopAbility();
}

void Melee::UpdateRotation(float deltaTime) {
    if (m_Target && MeleeState == MeleeState::Attack && !m_Aiming->IsActive()) {
        const Vector3 toTarget = Math::ProjectOnPlane(m_Target->Object().Position() - Object().Position(), Math::Up);
        const float distance = Math::Length(toTarget);
        // The distance is checked again because the target may have moved since it was picked. The
        // lower bound also keeps the division below away from zero.
        if (distance >= MinTargetDistance && distance <= MaxTargetDistance) {
            Mover().RotateTowards(toTarget / distance, deltaTime * RotationSpeed);
            return;
        }
    }
    Ability::UpdateRotation(deltaTime);
}

void Melee::AbilityStopped(bool) {
    // Has to come before the states are cleared, as they tell whether the upper body is still
    // striking.
    if (IsMovingAttack())
        Body().UpperBodyLayer().FadeOut(FadeTime);
    EndOwnBlow();
    MeleeState = MeleeState::Moving;
    m_AttackState = m_AttackOnMoveState = nullptr;
    m_Subscriptions.reset();
}

} // namespace Drovik::Players
