/*
 * Keeps a body aiming for as long as the ability runs. Each Update first refreshes the aim point
 * and the distance to any obstacle, then picks poses from them, and then steers the walk blend;
 * LateUpdate hands the point to the IK solver and places the local camera. What a start sets up,
 * such as subscriptions, hidden renderers, the HUD sight and the aimed transform, is taken down by
 * AbilityStopped. A change of weapon forces that stop, since the blends and the aimed transform
 * belong to the weapon held at the start.
 */
#include "game/players/abilities/Aiming.h"

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Game.h"
#include "game/players/Player.h"
#include "game/players/Weapon.h"
#include "game/players/abilities/Crouch.h"
#include "game/players/abilities/Fire.h"
#include "game/players/abilities/ItemBlend.h"
#include "game/players/abilities/Melee.h"
#include "game/players/abilities/Moving.h"
#include "game/players/abilities/Reload.h"
#include "game/players/characters/Character.h"
#include "game/presentation/camera/MainCamera.h"
#include "game/webview/WebViewSystem.h"

namespace Drovik::Players {
namespace {

constexpr float SpineLimit = 25;         ///< degrees that each bone of the chain may bend
constexpr float BlockingDistance = 1;    ///< metres: nearer than this, the weapon isn't raised
constexpr float EyeHeight = 0.75f;       ///< of the capsule's height
constexpr float BlendResponsiveness = 5; ///< a second
constexpr float RollInput = 0.5f;
constexpr float MaxCameraZoom = 5000, ZoomPerDegree = 150;

} // namespace

// The sibling abilities are looked up once and kept as plain pointers. The chain is built from the
// model's bones, so it has to be built again whenever the model changes.
void Aiming::Start() {
    m_Melee = Body().GetAbility<Melee>();
    m_Crouch = Body().GetAbility<Crouch>();
    m_Fire = Body().GetAbility<Fire>();
    m_Reload = Body().GetAbility<Reload>();
    m_Moving = Body().GetAbility<Moving>();
    SetupIK();
    Body().OnModelChanged.Subscribe(*this, [this] { SetupIK(); });
}

void Aiming::SetupIK() {
    std::vector<Engine::AimIK::Link> chain;
    for (const Bone bone : {Bone::LowerSpine, Bone::UpperSpine, Bone::Neck}) {
        // A model without one of these bones gets a shorter chain.
        if (Engine::SceneObject* transform = Body().BoneTransform(bone))
            chain.push_back({.Bone = *transform, .Limit = SpineLimit, .LimitAxis = {-1, 0, 0}});
    }
    m_AimSolver = Object().Get<Engine::AimIK>();
    if (!m_AimSolver)
        m_AimSolver = Object().Add<Engine::AimIK>();
    m_AimSolver->SetChain(std::move(chain), Object());
    // UpdateAnimation switches the solver on once the weapon may be raised; until then it mustn't
    // bend the spine.
    m_AimSolver->SetEnabled(false);
}

// A value that isn't finite rejects the whole call, so the last good aim stays and no NaN reaches
// the ray, the rotation or the solver. From (0, 1, 0) along (0, 0, 1) the target is (0, 1, 10).
void Aiming::SetTarget(const Vector3& position, const Vector3& direction) {
    if (!Math::IsFinite(position) || !Math::IsFinite(direction))
        return;
    CameraPosition = position;
    Target = position + direction * LookDistance;
}

// The drift back to rest in Update writes Spread directly and doesn't pass through here.
void Aiming::SetSpread(float spread) {
    Spread = spread;
    WebViewSystem::Run("interface('Hud').setAimDispersion({})", spread);
}

// The state is kept after the clip has ended, so its time has to be checked as well.
bool Aiming::IsRolling() const {
    return m_RollState && m_RollState->IsActive() && m_RollState->NormalizedTime() < 1;
}

bool Aiming::HoldsGun() const {
    return Body().Player && (Body().Player->UseInstantHitWeapon() || Body().Player->UseCamera());
}

bool Aiming::IsCrouching() const {
    return m_Crouch && m_Crouch->IsActive();
}

// The player is checked first because the later lines use it. An active Fire is reason enough to
// aim; otherwise the aim key or the mobile mode is needed, together with an active Melee or
// Moving. An instant-hit weapon also needs a round in the clip and a count above zero among the
// items.
bool Aiming::CanStartAbility() {
    if (!Body().Player || IsBodyTaken())
        return false;
    if (!m_Fire->IsActive()) {
        const bool aimKey = Body().Keys[PadKeys::KEY_HANDBRAKE] || IsMobileAimMode;
        if ((!m_Melee->IsActive() && !m_Moving->IsActive()) || !aimKey)
            return false;
    }
    if (Body().Player->UseInstantHitWeapon()) {
        const Weapon& weapon = *Body().Player->Weapon();
        return weapon.AmmoInClip > 0 && Body().Player->Items.Count(weapon.Info) > 0;
    }
    return true;
}

// The stop type is Automatic, so this is what keeps the aim up while the key is held, the mobile
// mode is on or a shot is under way.
bool Aiming::CanStopAbility() const {
    if (Body().Keys[PadKeys::KEY_HANDBRAKE] || IsMobileAimMode)
        return false;
    return !m_Fire->IsActive();
}

bool Aiming::ShouldStopActiveAbility(const Ability& active) const {
    if (IsAnyOf<Melee, Fire>(active))
        return false;
    if (IsAnyOf<Crouch>(active))
        return Body().Player->UseCamera(); // whose view is from the eyes
    // Death and Drive would end up here too, but CanStartAbility has already refused while either
    // is active.
    return true;
}

// Places each clip in the plane of the movement input, x sideways and y forward: an input of (0,
// 0.5) lies midway between Idle and MoveForward. The crouching blend has no sideways clips, as
// Roll takes strong sideways input.
void Aiming::BuildBlends() {
    const WeaponInfo* item = Body().Player->Items.ActiveWeapon();
    m_StandMovementAnimation = BuildItemBlend(item, {{"Idle", {0, 0}},
                                                     {"MoveForward", {0, 1}},
                                                     {"MoveBack", {0, -1}},
                                                     {"MoveLeft", {-1, 0}},
                                                     {"MoveRight", {1, 0}}});
    m_CrouchMovementAnimation =
        BuildItemBlend(item, {{"CrouchIdle", {0, 0}}, {"CrouchMoveForward", {0, 1}}, {"CrouchMoveBack", {0, -1}}});
}

void Aiming::AbilityStarted() {
    BuildBlends();
    // Remembered because the weapon may already be another one when AbilityStopped has to undo
    // this.
    m_AimsGun = HoldsGun();
    // Must exist before EnableCameraMode, which subscribes the zoom to it.
    const Listener& listener = m_Subscriptions.emplace();
    // A melee attack in progress keeps its animation: the pose, the camera mode and the solver's
    // target are then left out of the start.
    if (!(m_Melee->IsActive() && m_Melee->MeleeState == MeleeState::Attack)) {
        // UpdateAnimation reads the hit distance that UpdateTarget measures, so the order can't be
        // swapped.
        UpdateTarget();
        UpdateAnimation();
        if (Body().IsLocal() && Body().Player->UseCamera())
            EnableCameraMode();
        if (m_AimsGun) {
            m_AimSolver->Position = Target;
            m_AimSolver->AimedTransform = Body().Player->Weapon()->Object();
            if (Body().IsLocal())
                WebViewSystem::ExecuteJavaScript("interface('Hud').setAim(true)");
        }
    }
    if (m_Crouch)
        m_Crouch->OnStateChange.Subscribe(listener, [this](bool crouching) { OnCrouchStateChange(crouching); });
    // Whatever the new weapon is, what this start did for the old one is undone.
    Body().Player->Items.OnActiveWeaponChange.Subscribe(listener, [this](const WeaponInfo*) { StopAbility(true); });
    m_Started = true;
}

void Aiming::AbilityStopped(bool) {
    m_Subscriptions.reset();
    m_Started = false;
    // Melee gets its movement animation back, since the aiming blend has been playing on the main
    // layer.
    if (m_Melee->IsActive() && m_Melee->MeleeState == MeleeState::Moving)
        m_Melee->UpdateAnimation();
    if (std::exchange(m_AimsGun, false)) {
        if (m_AimingState && m_AimingState->IsActive())
            Body().UpperBodyLayer().FadeOut(FadeTime);
        m_AimSolver->SetEnabled(false);
        m_AimSolver->AimedTransform = nullptr;
        if (Body().IsLocal())
            WebViewSystem::ExecuteJavaScript("interface('Hud').setAim(false)");
    }
    if (Body().IsLocal()) {
        Game::MainCamera().ResetTargetOffsetToDefault();
        Game::MainCamera().ResetDistanceToDefault();
        DisableCameraMode();
    }
    // With the old states dropped, the next start doesn't take an earlier pose for the current one
    // in PlayAimingPose, and IsRolling returns false.
    m_AimingState = m_RollState = nullptr;
}

// The crouching pose plays on the main layer, so the standing pose has to leave the upper-body
// layer or it would stay on top.
void Aiming::OnCrouchStateChange(bool crouching) {
    if (crouching)
        Body().UpperBodyLayer().FadeOut(FadeTime);
}

void Aiming::UpdateTarget() {
    // Without a local camera, Target keeps what SetTarget last received.
    if (const Engine::Camera* camera = Body().IsLocal() ? Engine::Camera::Main() : nullptr)
        SetTarget(camera->Object().Position(), camera->Object().Forward());
    // The ray starts at the body and not at the camera, so it measures what stands in front of the
    // character itself. For a height of 1.8 m the eye is 1.35 m above the object's position.
    const Vector3 eye = Object().Position() + Object().Up() * (Mover().Height() * EyeHeight);
    const auto hit = Engine::Physics::Raycast(eye, Math::Normalize(Target - eye), LookDistance,
                                              {.Layers = Mover().CollisionLayers(),
                                               .Triggers = Engine::Triggers::Ignore,
                                               .Skip = [this](const Engine::Collider& collider) {
                                                   return collider.Object().GetInParents<Character>() ==
                                                          &Body(); // its own capsule and weapon
                                               }});
    // A ray that hits nothing counts as 10 m, which is beyond the blocking distance.
    m_TargetHitDistance = hit ? hit->Distance : LookDistance;
}

void Aiming::UpdateAnimation() {
    // The roll plays on the main layer, and a blend or pose started now would cut it off.
    if (IsRolling())
        return;
    const WeaponInfo* item = Body().Player->Items.ActiveWeapon();
    const bool crouching = IsCrouching();
    if (HoldsGun() && item) {
        // A body that walks while crouching gets no aiming pose, and IsBlocked keeps its last
        // value until it stands up or halts.
        if (!(crouching && Body().IsMoving())) {
            // With a wall at 0.6 m the weapon is lowered and the solver goes off; at 1.4 m both
            // come back.
            if (m_TargetHitDistance > BlockingDistance) {
                // Fire and Reload suppress only the pose; IsBlocked is still cleared for them.
                if (!m_Fire->IsActive() && !m_Reload->IsActive())
                    PlayAimingPose(item->GetAnimation(crouching ? "CrouchAiming" : "Aiming"), crouching);
                IsBlocked = false;
            } else {
                // A crouching pose isn't on this layer; the crouching blend below replaces it on
                // the main one.
                if (!crouching)
                    Body().UpperBodyLayer().FadeOut(FadeTime);
                IsBlocked = true;
            }
        }
        m_AimSolver->SetEnabled(!IsBlocked);
    }
    if (!crouching) {
        // During a strike the main layer is left alone, so the walk blend doesn't cut the blow
        // short.
        const bool strikes = (m_Melee->IsActive() && m_Melee->MeleeState == MeleeState::Attack) ||
                             (m_Fire->IsActive() && m_Fire->FireState == FireState::ButtKick);
        if (!strikes && m_StandMovementAnimation)
            Body().MainLayer().Play(m_StandMovementAnimation, FadeTime);
    } else if ((IsBlocked || Body().IsMoving()) && !m_Fire->IsActive() && m_CrouchMovementAnimation) {
        // When the body crouches still with a clear view, this is skipped, because the crouching
        // pose occupies the same layer and would be replaced.
        Body().MainLayer().Play(m_CrouchMovementAnimation, FadeTime);
    }
}

// Called in each frame, so a clip that is already playing must be left to run; starting it again
// would hold it at its first moment.
void Aiming::PlayAimingPose(Engine::SharedClip clip, bool crouching) {
    if (!clip || (m_AimingState && m_AimingState->IsActive() && m_AimingState->Clip() == clip.get()))
        return;
    if (crouching) {
        m_AimingState = Body().MainLayer().Play(std::move(clip), FadeTime);
    } else {
        m_AimingState = Body().UpperBodyLayer().Play(std::move(clip), FadeTime);
        m_AimingState->SetNormalizedTime(0);
    }
}

void Aiming::Update() {
    Ability::Update();
    if (!m_Started)
        return;
    // The stop is forced because CanStopAbility refuses while the aim key is held. Fire and Reload
    // are exempt, so an empty clip doesn't lower the weapon in the middle of either.
    if (!m_Fire->IsActive() && !m_Reload->IsActive() && HoldsGun()) {
        const Weapon& weapon = *Body().Player->Weapon();
        if (weapon.AmmoInClip <= 0 || Body().Player->Items.Count(weapon.Info) <= 0) {
            StopAbility(true);
            return;
        }
    }
    Vector2 input = Body().IsMoving() ? Body().MovementInput() : Vector2(0);
    UpdateTarget();
    UpdateAnimation();
    // The roll takes the sideways part out of the input before the blend sees it.
    if (!m_Fire->IsActive() && IsCrouching())
        input.x = Roll(input.x);
    const auto& blend = IsCrouching() ? m_CrouchMovementAnimation : m_StandMovementAnimation;
    const float deltaTime = Engine::Time::DeltaTime();
    // A frame of 0.02 s closes 0.1 of the gap to the input. The clamp matters in long frames: 0.3
    // s would give 1.5 and overshoot, so it becomes 1.
    if (blend)
        blend->SetParameter(
            Math::Lerp(blend->Parameter(), input, std::clamp(deltaTime * BlendResponsiveness, 0.f, 1.f)));
    // Moves towards the resting spread by a share of the gap: at 0.02 s, 0.6 becomes 0.59.
    if (Body().IsLocal())
        Spread += (RestingSpread - Spread) * std::clamp(deltaTime, 0.f, 1.f);
}

/// Rolls aside on a strong sideways input, from the start each time that a roll has ended; returns what is left of
/// the input for the blend.
float Aiming::Roll(float sideways) {
    // An input of 0.4 is passed on to the blend; -0.8 asks for the left roll and leaves 0.
    if (std::abs(sideways) <= RollInput)
        return sideways;
    const WeaponInfo* item = Body().Player->Items.ActiveWeapon();
    if (Engine::SharedClip clip =
            item ? item->GetAnimation(sideways > 0 ? "CrouchRollRight" : "CrouchRollLeft") : nullptr) {
        m_RollState = Body().MainLayer().Play(std::move(clip), FadeTime);
        if (m_RollState->NormalizedTime() >= 1)
            m_RollState->SetNormalizedTime(0);
    }
    return 0;
}

// Turns at once, without a limit on speed, and for remote bodies too, which face the target they
// received.
void Aiming::UpdateRotation(float) {
    Mover().SetRotation(Body().GetTargetRotation(Target));
}

void Aiming::LateUpdate() {
    if (!m_AimsGun || !m_AimSolver->AimedTransform)
        return;
    const Engine::SceneObject& aimed = *m_AimSolver->AimedTransform;
    // The solver wants the axis in the weapon's own space, so the body's forward is brought there
    // from the world. It is worked out anew each time because the pose keeps turning the weapon in
    // the hands.
    m_AimSolver->Axis = Math::Normalize(Math::Inverse(aimed.Rotation()) * Object().Forward());
    m_AimSolver->Position = Target;
    if (Body().IsLocal())
        UpdateCamera();
}

void Aiming::UpdateCamera() const {
    constexpr float StandingHeight = 1.95f, CrouchingHeight = 1.6f;
    constexpr float OverTheShoulder = 0.5f, BehindTheShoulder = 1.5f, InTheHead = -0.15f;
    MainCamera& camera = Game::MainCamera();
    camera.TargetHeightOffset = IsCrouching() ? CrouchingHeight : StandingHeight;
    const bool fromTheEyes = Body().Player->UseCamera();
    camera.TargetLocalOffset = fromTheEyes ? Vector3(0) : Vector3(OverTheShoulder, 0, 0);
    camera.Distance = fromTheEyes ? InTheHead : BehindTheShoulder;
}

// The camera's targets are set first, then it jumps to them without a glide. The player's
// renderers are hidden so that the model doesn't block a view from inside its head.
void Aiming::EnableCameraMode() {
    UpdateCamera();
    Game::MainCamera().InstantTargetUpdate();
    for (Engine::MeshRenderer* renderer : Body().Player->Object().GetAllInChildren<Engine::MeshRenderer>()) {
        // Only renderers that were on are remembered, so leaving the mode doesn't reveal one that
        // was hidden before.
        if (renderer->IsEnabled()) {
            renderer->SetEnabled(false);
            m_DisabledRenderers.emplace_back(*renderer);
        }
    }
    Game::Controls().UI.Zoom.Performed.Subscribe(*m_Subscriptions,
                                                 [this] { OnCameraZoom(Game::Controls().UI.Zoom.ReadValue()); });
}

// The sum is clamped, so scrolling past an end builds up nothing to scroll back. A zoom of 1500
// narrows the view by 10 degrees, the maximum of 5000 by about 33.
void Aiming::OnCameraZoom(float value) {
    m_CameraZoom = std::clamp(m_CameraZoom + value, 0.f, MaxCameraZoom);
    Game::MainCamera().FieldOfView = MainCamera::DefaultFieldOfView - m_CameraZoom / ZoomPerDegree;
}

/// Safe to call when the mode is off.
void Aiming::DisableCameraMode() {
    // Has to be read before the lines below clear both signs of the mode; it decides whether the
    // camera jumps back.
    const bool wasOn = !m_DisabledRenderers.empty() || m_CameraZoom != 0;
    m_CameraZoom = 0;
    Game::MainCamera().FieldOfView = MainCamera::DefaultFieldOfView;
    for (const auto& renderer : std::exchange(m_DisabledRenderers, {})) {
        if (renderer)
            renderer->SetEnabled(true);
    }
    if (wasOn)
        Game::MainCamera().InstantTargetUpdate();
}

} // namespace Drovik::Players
