/*
 * Drives the walking blend on the main layer. Each frame the blend's parameter eases towards a
 * target taken from the movement input and the sprint key, and the clips mixed at that point give
 * the gait. There are two blends, standing and crouching, and CurrentBlend picks the one to play
 * and steer. While MoveToPoint walks a standing body, it sets the parameter itself and the easing
 * here pauses.
 */
#include "game/players/abilities/Moving.h"

#include "game/core/Game.h"
#include "game/core/input/EngineInput.h"
#include "game/data/animations/WalkStyles.h"
#include "game/data/definitions/Definitions.h"
#include "game/players/abilities/Aiming.h"
#include "game/players/abilities/AnimationPlayback.h"
#include "game/players/abilities/Crouch.h"
#include "game/players/abilities/Melee.h"
#include "game/players/abilities/MoveToPoint.h"
#include "game/players/abilities/Reload.h"
#include "game/players/abilities/SimpleMoveToPoint.h"
#include "game/players/characters/Character.h"

namespace Drovik::Players {

namespace {

// Where the clips lie on the blend.
constexpr float WalkAt = 0.35f, RunAt = 0.65f, SprintAt = 1;

} // namespace

void Moving::Start() {
    m_Crouch = Body().GetAbility<Crouch>();
    m_MoveToPoint = Body().GetAbility<MoveToPoint>();
    m_Playback = Body().GetAbility<AnimationPlayback>();
    BuildStandAnimation();
    Body().OnModelChanged.Subscribe(*this, [this] {
        // The clips come from the model's walk style, so a new model needs a new blend. The old
        // parameter is read before the rebuild replaces it, and a running body keeps its pace.
        const Vector2 speed = m_StandAnimation->Parameter();
        BuildStandAnimation();
        m_StandAnimation->SetParameter(speed);
        PlayBlend();
    });
    // Without Crouch the crouching blend stays null, which is harmless only because IsCrouching is
    // then false and CurrentBlend never returns it.
    if (!m_Crouch)
        return;
    m_CrouchAnimation =
        Engine::AnimationState::Blend({{LoadClip("ped/weapon_crouch"), 0.f}, {LoadClip("ped/guncrouchfwd"), 1.f}});
    m_Crouch->OnStateChange.Subscribe(*this, [this](bool) { PlayBlend(); });
}

void Moving::BuildStandAnimation() {
    using enum MovingAnimation;
    const WalkStyle& style = *Body().ModelInfo().WalkStyle;
    m_StandAnimation = Engine::AnimationState::Blend({{style.GetAnimationClip(Idle), 0.f},
                                                      {style.GetAnimationClip(Walk), WalkAt},
                                                      {style.GetAnimationClip(Run), RunAt},
                                                      {style.GetAnimationClip(Sprint), SprintAt}});
}

bool Moving::CanStartAbility() {
    // Each of these plays its own walk, or holds the body still.
    if (Body().IsAbilityTypeActive<Melee>() || Body().IsAbilityTypeActive<Aiming>() ||
        Body().IsAbilityTypeActive<Reload>())
        return false;
    // A playback limited to the upper body leaves the legs free to walk; one with other flags
    // keeps this ability from starting.
    return !m_Playback->IsActive() || m_Playback->Flags == AnimationFlags::UpperBody;
}

bool Moving::ShouldStopActiveAbility(const Ability& active) const {
    return !IsAnyOf<Crouch, AnimationPlayback, MoveToPoint, SimpleMoveToPoint>(active);
}

void Moving::AbilityStarted() {
    Body().UseRootMovePosition = !Body().IsRemote(); // whose position comes from its own client
    Body().IsClimbAvailable = false;
    // Set outright, not eased, so that a body already on the move doesn't begin from a stale pace.
    m_StandAnimation->SetParameter(TargetSpeed());
    if (Body().Movement)
        Mover().AdjustToGround();
    PlayBlend();
}

bool Moving::IsCrouching() const {
    return m_Crouch && m_Crouch->IsActive();
}

const Engine::SharedAnimationState& Moving::CurrentBlend() const {
    return IsCrouching() ? m_CrouchAnimation : m_StandAnimation;
}

void Moving::PlayBlend() const {
    // The model and crouch callbacks can come while another ability has the main layer; then
    // nothing is played, and AbilityStarted plays the blend later.
    if (IsActive())
        Body().MainLayer().Play(CurrentBlend(), FadeTime);
}

float Moving::TargetSpeed() const {
    if (!Body().Player || !Body().IsMoving())
        return 0;
    // Full input without sprint gives 0.65, the running clip; half input gives 0.325, just short
    // of the walking clip at 0.35. Crouching goes to 1, the forward end of its own blend.
    return IsCrouching() || Body().Keys[PadKeys::KEY_SPRINT] ? SprintAt
                                                             : Math::Length(Body().MovementDirection) * RunAt;
}

void Moving::Update() {
    constexpr float Responsiveness = 4; // a second
    constexpr float CloseEnough = 0.001f;
    if (Body().IsLocal())
        ReadKeys();
    if (m_MoveToPoint && m_MoveToPoint->IsActive() && !IsCrouching()) // it sets the pace, whatever the frame rate
        return;
    // It has to arrive: a clip that is all but faded out costs as much as any.
    const float target = TargetSpeed();
    // Each step closes only a share of the gap: at 0.02 s a frame it is 8%, so from 0 towards 0.65
    // the first step reaches 0.052. That alone would never quite get there, hence the snap below.
    const float speed = Math::Lerp(CurrentBlend()->Parameter().x, target, Engine::Time::DeltaTime() * Responsiveness);
    CurrentBlend()->SetParameter(std::abs(target - speed) < CloseEnough ? target : speed);
}

void Moving::ReadKeys() const {
    // Only ever sets a key: a button that is up doesn't clear it here.
    const auto press = [this](PadKeys key, bool held) {
        if (held)
            Body().Keys.Set(key, true);
    };
    press(PadKeys::KEY_CROUCH, Game::Input().GetButton("Crouch"));
    press(PadKeys::KEY_SPRINT, Game::Controls().OnFoot.Sprint.IsPressed());
    press(PadKeys::KEY_WALK, Game::Input().GetButton("Walk"));
    press(PadKeys::KEY_SECONDARY_ATTACK, Game::Input().GetButton("Secondary Attack"));
}

} // namespace Drovik::Players
