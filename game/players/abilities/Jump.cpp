/*
 * Carries a jump through launch, glide and landing, with each clip's events leading to the next
 * stage. PushOff lifts the player halfway through the launch, and Glide then waits for ground.
 * Land plays the last clip, while EndGlide gives up on a deep drop. The speed at the start sets
 * both the lift and the forward motion.
 */
#include "game/players/abilities/Jump.h"

#include "game/core/Game.h"
#include "game/players/abilities/Moving.h"
#include "game/players/characters/Character.h"

namespace Drovik::Players {

namespace {

constexpr float JumpFadeTime = 0.15f;

} // namespace

Ability::InputActions Jump::StartInputRegistration() const {
    return {Game::Controls().OnFoot.Jump};
}

void Jump::Start() {
    m_LaunchClip = LoadClip("ped/jump_launch");
    m_GlideClip = LoadClip("ped/jump_glide");
    m_LandClip = LoadClip("ped/jump_land");
    SetEnabled(m_LaunchClip && m_GlideClip && m_LandClip); // their events end it
}

bool Jump::CanStartAbility() {
    constexpr float RecurrenceDelay = 0.2f, MinCeilingJumpHeight = 0.5f;
    if (!Body().IsAbilityTypeActive<Moving>() || Engine::Time::Now() <= m_LandTime + RecurrenceDelay)
        return false;
    // Ground, headroom and the jump lock are checked for the local player only; a remote one just
    // needs to be moving and past the delay.
    return !Body().IsLocal() || (Mover().IsOnWalkableGround() && !Body().IgnoreJump &&
                                 !Mover().CheckHeight(Character::StandingHeight, MinCeilingJumpHeight));
}

void Jump::AbilityStarted() {
    m_StartSpeed = Math::Length(Mover().Velocity());
    m_StartHeight = Object().Position().y;
    Body().IsClimbAvailable = true;
    if (Body().IsLocal())
        Body().Keys.Set(PadKeys::KEY_JUMP, true);
    const auto launch = Play(m_LaunchClip, JumpFadeTime);
    launch->SetEvent(0.5f, [this] { PushOff(); });
    launch->SetEvent(1, [this] { Glide(); });
}

void Jump::PushOff() {
    constexpr float JumpForceTime = 0.25f;
    constexpr float Force = 120, ForcePerSpeed = 8; // m/s², for one step
    if (!IsActive())
        return;
    // Without the pause, the ground constraint would work against the push. A start at 5 m/s gives
    // 120 + 8 * 5 = 160 m/s², which adds 3.2 m/s over a step of 0.02 s.
    Mover().PauseGroundConstraint(JumpForceTime);
    Mover().AddForce(Math::Up * (Force + ForcePerSpeed * m_StartSpeed), Engine::ForceMode::Acceleration);
}

void Jump::Glide() {
    if (!IsActive())
        return;
    Mover().FoundGround.Subscribe(*this, [this](const FindGroundResult&) { Land(); });
    m_GlideState = Play(m_GlideClip, JumpFadeTime);
    m_GlideState->SetEvent(0.95f, [this] { EndGlide(); });
}

// With ground within 1.5 below, the jump keeps waiting for the landing. Over a deeper drop it
// stops, and Fall can take over.
void Jump::EndGlide() {
    constexpr float SafeDrop = 1.5f;
    if (!IsActive())
        return;
    if (Mover().IsOnGround()) // it came down before the launch was over, as it may within a long frame
        Land();
    else if (!Mover().FindGround(SafeDrop).HitGround)
        StopAbility();
}

void Jump::Land() {
    Mover().FoundGround.Unsubscribe(*this);
    if (Body().IsLocal())
        Body().UseRootMovePosition = true;
    if (!IsGliding())
        return;
    Body().SetDefaultDimensions();
    // Ends at 0.35 of the clip, so the player needn't wait for the rest.
    Play(m_LandClip, JumpFadeTime)->SetEvent(0.35f, [this] { StopAbility(); });
}

void Jump::UpdatePosition(float) {
    constexpr float MinSpeed = 2;
    if (IsGliding())
        FitCapsuleToPose();
    // A jump begun at 1 still carries the player forward at 2.
    if (Body().IsLocal())
        Mover().AddOneUpdateForce(Object().Forward() * std::max(m_StartSpeed, MinSpeed));
}

/// The capsule's bottom follows the tucked legs, so that they clear a low obstacle.
void Jump::FitCapsuleToPose() const {
    constexpr float AboveHead = 0.25f, BelowToes = 0.15f;
    const auto heightOf = [this](Bone bone) {
        const Engine::SceneObject* transform = Body().BoneTransform(bone);
        return (transform ? *transform : Object()).Position().y;
    };
    const float soles = std::min(heightOf(Bone::LeftToe), heightOf(Bone::RightToe)) - BelowToes;
    const float height = std::min(heightOf(Bone::Head) + AboveHead - soles, Character::StandingHeight);
    // The bottom rises by as much as the height shrinks, which keeps the top at standing height.
    // With the head at 1.6 and the lower toe at 0.5, the soles are at 0.35 and the height is 1.5.
    Mover().SetDimensions(Character::DefaultRadius, height, Character::StandingHeight - height);
}

void Jump::AbilityStopped(bool) {
    Body().SetDefaultDimensions();
    Mover().FoundGround.Unsubscribe(*this);
    // Set however the jump ends; the 0.2 s before another one count from here.
    m_LandTime = Engine::Time::Now() + Engine::Time::DeltaTime();
}

} // namespace Drovik::Players
