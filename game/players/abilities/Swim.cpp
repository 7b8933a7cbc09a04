/*
 * Swims a body through four states: surface strokes, a dive, underwater strokes and a jump out of
 * the water. Each physics step measures how deep the feet and the neck are, and Update uses those
 * depths, together with the keys, to stop or change state. SetSwimState plays the clip for a
 * state, and the dive and the jump move on through events on theirs. Forces added in
 * UpdatePosition keep the body afloat, so it is freed from the ground for as long as it swims.
 */
#include "game/players/abilities/Swim.h"

#include "engine/async/Waits.h"
#include "game/core/Game.h"
#include "game/players/Player.h"
#include "game/players/characters/Character.h"
#include "game/presentation/camera/MainCamera.h"
#include "game/world/water/TidewellDataProvider.h"

namespace Drovik::Players {

namespace {

constexpr float NoWaterDepth = -100; ///< far above any surface, so that nothing floats there
constexpr float GroundProbe = 0.024f;
constexpr float StopAboveSurface = 0.75f; ///< of the body's feet
constexpr float StandingLiftReach = 0.03f;
constexpr float JumpFinishDelay = 0.25f; ///< seconds after the jump's clip
constexpr float MaxPitchSpeed = 90;      ///< degrees a second
constexpr float Responsiveness = 4;      ///< a second
constexpr float SprintSpeed = 1.5f;
constexpr float LyingAbove = 0.25f; ///< of the surface strokes' blend, from which the body lies along its heading

enum CapsuleAxis { Vertical = 1, Lengthwise = 2 };

} // namespace

void Swim::Start() {
    m_DiveClip = LoadClip("swim/Swim_Dive_Under");
    m_JumpClip = LoadClip("swim/Swim_jumpout");
    const Engine::SharedClip tread = LoadClip("swim/swim_tread"), breast = LoadClip("swim/Swim_Breast"),
                             crawl = LoadClip("swim/Swim_craswl"), glide = LoadClip("swim/Swim_Glide"),
                             under = LoadClip("swim/Swim_Under");
    const bool hasClips = m_DiveClip && m_JumpClip && tread && breast && crawl && glide && under;
    if (hasClips) {
        m_SurfaceMovingAnimation = Engine::AnimationState::Blend({{tread, 0.f}, {breast, 0.5f}, {crawl, 1.f}});
        m_UnderwaterMovingAnimation = Engine::AnimationState::Blend({{glide, 0.f}, {under, 1.f}});
    }
    // One missing clip turns the whole ability off, which is why the code below uses the clips and
    // blends without checking them.
    SetEnabled(hasClips); // the blends and the clips' events carry it
}

// Positive below the surface: with the water at 10 and the point at 8.5, the depth is 1.5. It also
// records the surface height, which keeps its last value where no water is found. The result there
// is low enough to refuse a start and to stop a swim.
float Swim::GetDepth(const Vector3& point) {
    auto* provider = Tidewell::TidewellDataProvider::Instance();
    const std::optional<float> height = provider ? provider->GetWaterHeightSingle(point) : std::nullopt;
    if (!height)
        return NoWaterDepth;
    m_WaterSurfaceVerticalPosition = *height;
    return *height - point.y;
}

bool Swim::CanStartAbility() {
    if (!Body().Player || Body().Player->ActiveWaterObjects.empty() || !Body().Movement)
        return false;
    // Looked up at each start attempt and kept, as UpdateDepth measures from it for the rest of
    // the swim.
    m_Neck = Body().BoneTransform(Bone::Neck);
    if (!m_Neck)
        return false;
    m_NeckDepth = GetDepth(m_Neck->Position());
    return m_NeckDepth - m_SurfaceHeightAdjustment > 0;
}

void Swim::UpdateDepth() {
    m_Depth = GetDepth(Object().Position());
    m_NeckDepth = m_Neck ? GetDepth(m_Neck->Position()) : m_Depth;
    m_GroundResult = Mover().FindGround(GroundProbe);
}

void Swim::FixedUpdate() {
    UpdateDepth();
}

void Swim::AbilityStarted() {
    Body().UseRootMovePosition = Body().IsLocal();
    // Update may run before the next physics step, so the depths and the ground must be fresh by
    // now.
    UpdateDepth();
    // Held to the ground, the body couldn't float up from the bed. AbilityStopped turns this on
    // again.
    Mover().SetConstrainToGround(false);
    m_TargetSpeed = 0;
    m_Pitch = 0;
    m_TransitionToUnderwaterSwim = false;
    SetSwimState(SwimState::SurfaceSwim);
}

void Swim::SetSwimState(SwimState state) {
    m_SwimState = state;
    Body().IsClimbAvailable = state == SwimState::Jump;
    switch (state) {
    case SwimState::SurfaceSwim: Body().MainLayer().Play(m_SurfaceMovingAnimation, FadeTime); break;
    case SwimState::Dive:
        m_DiveState = Play(m_DiveClip);
        m_DiveState->SetEvent(0.5f, [this] {
            // The push comes at half the clip, when IsLifted stops holding the body up. The event
            // may fire after the swim has ended, hence the test.
            if (IsActive())
                Mover().AddForce((Object().Forward() - Math::Up) * m_DiveForce, Engine::ForceMode::VelocityChange);
        });
        m_DiveState->SetEvent(1, [this] {
            if (IsActive())
                SetSwimState(SwimState::UnderwaterSwim);
        });
        break;
    case SwimState::UnderwaterSwim:
        Body().MainLayer().Play(m_UnderwaterMovingAnimation, FadeTime);
        // A dive may end above the depth at which Update would switch back to surface strokes.
        // This flag holds that switch off until the body has once been deep enough.
        m_TransitionToUnderwaterSwim = true;
        break;
    case SwimState::Jump:
        m_JumpStartHeight = Body().Rigidbody().Position().y; // what a ledge out of the water is measured from
        m_JumpState = Play(m_JumpClip);
        m_JumpState->SetEvent(0.5f, [this] {
            if (IsActive())
                Mover().AddForce((Math::Up + Object().Forward() / 2.f) * m_JumpForce,
                                 Engine::ForceMode::VelocityChange);
        });
        m_JumpState->SetEvent(1, [this] {
            if (IsActive())
                m_JumpFinish = FinishJump();
        });
        break;
    }
}

Engine::Task<> Swim::FinishJump() {
    co_await Engine::Delay(JumpFinishDelay);
    // During the wait Update may have gone over to underwater strokes, which must not be cut off.
    if (IsActive() && m_SwimState == SwimState::Jump)
        SetSwimState(SwimState::SurfaceSwim);
}

bool Swim::ShouldStop() const {
    // The same adjustment is subtracted when starting and added here. If it is 0.1, say, swimming
    // starts with the neck 0.1 under and wading out ends it only with the neck 0.1 above, so a
    // body at the edge doesn't flicker between the two. Without walkable ground beneath, a raised
    // neck alone doesn't end it.
    const bool standsOut = m_NeckDepth + m_SurfaceHeightAdjustment < 0 && m_GroundResult.IsWalkableGround();
    return Body().Player->ActiveWaterObjects.empty() || m_Depth < -StopAboveSurface || standsOut;
}

void Swim::Update() {
    if (ShouldStop()) {
        StopAbility();
        return;
    }
    const bool isUnder = m_SwimState == SwimState::UnderwaterSwim;
    // Sinking far enough goes under from any other state, even without a dive.
    if (!isUnder && m_Depth > m_MinUnderwaterSwimDepth)
        SetSwimState(SwimState::UnderwaterSwim);
    if (m_TransitionToUnderwaterSwim) {
        if (m_Depth >= m_SurfaceSwimDepth)
            m_TransitionToUnderwaterSwim = false;
    } else if (isUnder && m_Depth < m_SurfaceSwimDepth) {
        SetSwimState(SwimState::SurfaceSwim);
    }
    if (Body().IsLocal())
        ReadKeys();
    if (Body().Keys[PadKeys::KEY_FIRE])
        RequestDive();
    // The clip of the last jump must be over as well, or a held key would restart it.
    if (m_SwimState == SwimState::SurfaceSwim && Body().Keys[PadKeys::KEY_JUMP] &&
        !(m_JumpState && m_JumpState->IsPlaying())) {
        SetSwimState(SwimState::Jump);
        return;
    }
    if (m_SwimState == SwimState::Jump)
        return;
    SteerStrokes();
}

void Swim::ReadKeys() const {
    const MainControls& controls = Game::Controls();
    if (controls.OnFoot.Jump.WasPressedThisFrame())
        Body().Keys.Set(PadKeys::KEY_JUMP, true);
    if (controls.Main.Fire.WasPressedThisFrame())
        Body().Keys.Set(PadKeys::KEY_FIRE, true);
    if (controls.OnFoot.Sprint.IsPressed())
        Body().Keys.Set(PadKeys::KEY_SPRINT, true);
}

/// Only over free water: a dive into the bed would end at once.
void Swim::RequestDive() {
    if (m_SwimState == SwimState::SurfaceSwim && !Mover().FindGround(m_MinUnderwaterSwimDepth).HitGround)
        SetSwimState(SwimState::Dive);
}

void Swim::SteerStrokes() {
    const bool sprints = Body().Keys[PadKeys::KEY_SPRINT];
    const bool atSurface = m_SwimState == SwimState::SurfaceSwim;
    m_AnimationSpeed = 1;
    if (!Body().IsMoving()) {
        m_TargetSpeed = 0;
    } else if (sprints || !atSurface) {
        m_TargetSpeed = 1;
        m_AnimationSpeed = sprints ? SprintSpeed : 1;
    } else {
        // The targets are where the clips lie: on the surface 0 treads water, 0.5 is the
        // breaststroke and 1 the crawl; underwater 0 glides and 1 strokes. Sprinting can't go past
        // 1 underwater, so it plays the clip faster instead.
        m_TargetSpeed = 0.5f;
    }
    OrientCapsule();
    // Clamped because the unclamped lerp would overshoot in a long frame: 0.3 s times 4 is 1.2,
    // which becomes 1 and lands on the target.
    const float share = Math::Clamp01(Engine::Time::DeltaTime() * Responsiveness);
    const auto steer = [&](Engine::AnimationState& blend) {
        blend.SetParameter(Math::LerpUnclamped(blend.Parameter().x, m_TargetSpeed, share));
    };
    if (m_SwimState == SwimState::UnderwaterSwim) {
        steer(*m_UnderwaterMovingAnimation);
        m_UnderwaterMovingAnimation->SetSpeed(
            Math::LerpUnclamped(m_UnderwaterMovingAnimation->Speed(), m_AnimationSpeed, share));
    } else if (atSurface) {
        steer(*m_SurfaceMovingAnimation);
    }
}

/// Lying in the water, the body is as long as it is tall.
void Swim::OrientCapsule() const {
    const bool lies = m_SwimState == SwimState::UnderwaterSwim || m_SurfaceMovingAnimation->Parameter().x > LyingAbove;
    Mover().Collider().SetAxis(lies ? Lengthwise : Vertical);
}

float Swim::GetDragForce() const {
    return m_DragForce;
}

// A dive floats for the first half of its clip only; after that the lift would work against the
// downward push.
bool Swim::IsLifted() const {
    return m_SwimState == SwimState::SurfaceSwim ||
           (m_SwimState == SwimState::Dive && m_DiveState && m_DiveState->NormalizedTime() < 0.5f);
}

void Swim::UpdatePosition(float deltaTime) {
    Ability::UpdatePosition(deltaTime);
    if (IsLifted()) {
        // Acts like a spring about the level where the neck is as deep as the adjustment: with an
        // adjustment of 0.1 and an amount of 10, a neck 0.3 under gives 2 upwards, and one right
        // at the surface gives 1 downwards.
        const float lift = (m_NeckDepth - m_SurfaceHeightAdjustment) * m_SurfaceBuoyancyAmount;
        const bool stands =
            m_GroundResult.IsWalkableGround() && m_GroundResult.GetDistanceToGround() <= StandingLiftReach;
        // A body standing on the bed is still lifted, but isn't pressed down onto it.
        if (lift > 0 || !stands)
            Mover().AddOneUpdateForce(Math::Up * lift);
    } else if (!Body().IsMoving()) {
        Mover().AddOneUpdateForce(Math::Up * m_UnderwaterBuoyancyAmount);
    }
}

void Swim::UpdateRotation(float deltaTime) {
    Ability::UpdateRotation(deltaTime);
    float target = 0;
    // Only the local swimmer has a camera of its own to steer by; others swim level.
    if (m_SwimState == SwimState::UnderwaterSwim && Body().IsLocal()) {
        const float moveY = Game::Controls().OnFoot.MoveY.ReadValue();
        // The sign turns the pitch round when swimming backwards, so that the body still moves
        // along the camera's line.
        target = Game::MainCamera().VerticalAngle() * Math::Sign(moveY);
    }
    // Eased at a steady rate: from level to 45 degrees takes half a second.
    m_Pitch = Math::MoveTowards(m_Pitch, target, MaxPitchSpeed * deltaTime);
    // The yaw is the one the base class has just turned to, so that call has to come first; pitch
    // is replaced and roll is zeroed.
    const float yaw = Math::EulerAngles(Mover().Rotation()).y;
    Mover().SetRotation(Math::Euler(m_Pitch, yaw, 0));
}

void Swim::AbilityStopped(bool) {
    m_JumpFinish.Cancel();
    m_Pitch = 0;
    // Undoes what the swim changed on the mover, for the ability that comes next: the hold on the
    // ground, and the capsule that may still be lying lengthwise.
    Mover().SetConstrainToGround(true);
    Mover().AdjustToGround();
    Mover().Collider().SetAxis(Vertical);
}

} // namespace Drovik::Players
