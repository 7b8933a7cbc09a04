/*
 * Runs two cameras on one rig, with UseFollowCamera enabling one and disabling the other: a follow
 * camera that orbits the target, and a simple one for flight, placements and interpolations. The
 * public calls only choose mode, target and wanted values; LateUpdate then moves the camera in
 * use. SetMode and SetTarget first let go of the old target, so there is one subscription and one
 * pivot at a time. A placement clears m_TargetTracking, which stops the target's updates until the
 * next SetTarget.
 */
#include "game/presentation/camera/MainCamera.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "game/core/Game.h"
#include "game/core/LayerManager.h"
#include "game/core/input/EngineInput.h"
#include "game/players/PlayersPool.h"
#include "game/services/Utils.h"
#include "game/vehicles/BaseVehicle.h"
#include "game/webview/WebViewSystem.h"

namespace Drovik {
namespace {

using Engine::SceneObject;
using Engine::Time;

constexpr Engine::OrbitSettings Orbit{
    .Gain = 0.05f, .AccelerationTime = 0.5f, .DecelerationTime = 0.1f, .RecenteringTime = 0.5f};
constexpr float PedDistance = 4;
constexpr float PinchDamping = 10;

constexpr float FullEffectSpeed = 80; ///< m/s
// Added to FieldOfView at full effect, so the default 45 becomes 65; the distance grows likewise.
constexpr float MaxSpeedFieldOfView = 20;
constexpr float MaxSpeedDistanceOffset = 1.5f;

constexpr float LookThreshold = 0.1f;
constexpr float RecenteringDelay = 3;     ///< seconds
constexpr float RecenteringSpeed = 0.25f; ///< m/s, the least

constexpr float FlightBoost = 10;
constexpr float FlightLookGain = 0.025f;

Vector2 Look() {
    return Game::Controls().Main.Look.ReadVector();
}

bool IsHeld(std::string_view control) {
    return Engine::Input::Control(control).IsPressed();
}

} // namespace

void MainCamera::OnCreate() {
    auto& rig = Object().Add<Engine::CameraRig>();
    m_SimpleCamera = rig.CreateCamera<Engine::VirtualCamera>("Simple Camera");
    m_FollowCamera = rig.CreateCamera<Engine::FollowCamera>("Follow Camera");
    m_FollowCamera->Orbit = Orbit;
    m_FollowCamera->Obstacles = Engine::MaskOf(LayerManager::Default);
    m_FollowCamera->ReadInput = [] { return Engine::LookInput{Look(), IsHeld("<Touchscreen>/press")}; };
    UseFollowCamera(false);
    FieldOfView = m_SimpleCamera->FieldOfView;

    Engine::Scene& scene = Engine::Scene::Current();
    // Copied at one point of the frame, so Position() stays the same until this phase comes round
    // again.
    scene.On(Engine::Phase::CameraRig).Subscribe(*this, [this] { m_Position = Object().Position(); });
    // The target is let go first. The flag then keeps later calls, such as BackToTarget, from
    // taking a new one and creating another pivot.
    scene.OnQuit.Subscribe(*this, [this] {
        ResetTarget();
        m_Destroyed = true;
    });
}

void MainCamera::UseFollowCamera(bool follow) {
    m_FollowCamera->SetEnabled(follow);
    m_SimpleCamera->SetEnabled(!follow);
}

// Targets

void MainCamera::SetMode(CameraMode mode) {
    if (m_Destroyed)
        return;
    ResetTarget();
    m_Mode = mode;
    if (mode == CameraMode::Fly)
        Game::Input().Enable();
    OnChangeTarget.Raise(mode, nullptr);
}

void MainCamera::SetTarget(ICameraTarget& target, CameraMode mode) {
    if (m_Destroyed)
        return;
    // Has to come before the subscriptions below: the new target may be the old one, and
    // unsubscribing later would remove the fresh handlers.
    ResetTarget();
    m_Target = &target;
    m_Mode = mode;
    m_TargetTracking = true;
    // Otherwise a later InterpolateLookPosition on its own would also bring back an unfinished
    // move of the position.
    m_PositionInterpolation = m_LookInterpolation = {};
    // m_Target is a plain pointer, so it must be cleared before the target is gone.
    target.OnDestroyed.Subscribe(*this, [this] { SetMode(CameraMode::None); });
    target.OnLengthChanged.Subscribe(*this, &MainCamera::ResetDistanceToDefault);

    SceneObject& transform = target.Transform();
    m_Pivot = SceneObject::Create("Camera Target", &transform);
    m_FollowCamera->Follow = transform;
    UseFollowCamera(true);
    // Both defaults depend on m_Mode and m_Target, which are set by now.
    ResetTargetOffsetToDefault();
    ResetDistanceToDefault();
    if (mode == CameraMode::Ped || mode == CameraMode::Vehicle)
        m_FollowCamera->TurnTo(transform.Rotation());
    OnChangeTarget.Raise(mode, &transform);
}

// Leaves m_Mode alone and raises no event; SetMode and SetTarget do both after calling it. Without
// a target it does nothing.
void MainCamera::ResetTarget() {
    if (!m_Target)
        return;
    m_Target->OnDestroyed.Unsubscribe(*this);
    m_Target->OnLengthChanged.Unsubscribe(*this);
    m_Target = nullptr;
    m_FollowCamera->Follow = m_FollowCamera->RecenterOn = nullptr;
    UseFollowCamera(false);
    if (m_Pivot)
        m_Pivot->Destroy();
}

void MainCamera::BackToTarget() {
    if (Players::Player& player = Players::PlayersPool::LocalPlayer(); player.InVehicle())
        SetTarget(*player.Vehicle, CameraMode::Vehicle);
    else
        SetTarget(player, CameraMode::Ped);
}

void MainCamera::ResetTargetOffsetToDefault() {
    const bool inVehicle = m_Mode == CameraMode::Vehicle && m_Target;
    TargetHeightOffset = inVehicle ? m_Target->Height() / 2 : m_Mode == CameraMode::Ped ? DefaultPedOffset : 0;
    TargetLocalOffset = {};
}

// A vehicle 4 m long gets 6.2 m, between its limits of 4.5 and 7.5. Flying and interpolating keep
// the last distance.
void MainCamera::ResetDistanceToDefault() {
    if (m_Mode == CameraMode::Vehicle && m_Target)
        Distance = 1.05f * m_Target->Length() + 2;
    else if (m_Mode == CameraMode::Ped)
        Distance = PedDistance;
    else if (m_Mode == CameraMode::None)
        Distance = 0;
}

float MainCamera::GetMinDistance() const {
    return m_Mode == CameraMode::Vehicle && m_Target ? m_Target->Length() + 0.5f : m_Mode == CameraMode::Ped ? 1 : 0;
}

float MainCamera::GetMaxDistance() const {
    return m_Mode == CameraMode::Vehicle && m_Target ? m_Target->Length() + 3.5f : m_Mode == CameraMode::Ped ? 5 : 0;
}

// Counts as a whole second, so in a vehicle it also shortens a running recentering delay by one.
void MainCamera::InstantTargetUpdate() {
    if (m_Target)
        UpdateTargetData(1);
}

// Placements

void MainCamera::SetPosition(const Vector3& position) {
    // Mode and target stay as they are; SetTarget is what turns tracking on again.
    m_TargetTracking = false;
    m_SimpleCamera->Object().SetPosition(position);
    UseFollowCamera(false);
}

void MainCamera::SetLookPosition(const Vector3& position) {
    m_TargetTracking = false;
    LookAt(position);
    UseFollowCamera(false);
}

void MainCamera::LookAt(const Vector3& point) {
    m_LookPosition = point;
    SceneObject& camera = m_SimpleCamera->Object();
    const Vector3 direction = point - camera.Position();
    // A point at the camera itself gives no direction to turn to, so the camera faces right
    // instead.
    camera.SetRotation(Math::LookRotation(Vector3Ex::IsZero(direction) ? Math::Right : direction));
}

void MainCamera::InterpolatePosition(const Vector3& from, const Vector3& to, int milliseconds,
                                     CameraInterpolateMode mode) {
    Interpolate(m_PositionInterpolation, from, to, milliseconds, mode);
}

void MainCamera::InterpolateLookPosition(const Vector3& from, const Vector3& to, int milliseconds,
                                         CameraInterpolateMode mode) {
    Interpolate(m_LookInterpolation, from, to, milliseconds, mode);
}

void MainCamera::Interpolate(CameraInterpolation& slot, const Vector3& from, const Vector3& to, int milliseconds,
                             CameraInterpolateMode mode) {
    m_TargetTracking = false;
    // 2500 ms become 2.5 s. With 0 ms a running mode is at its end on the first Advance.
    slot = {from, to, static_cast<float>(milliseconds) / 1000, Time::Now(Engine::Clock::Real), mode};
    // Drops the target but leaves both slots alone, so a move of the position and one of the look
    // can run side by side.
    SetMode(CameraMode::Interpolate);
}

// Each frame

void MainCamera::LateUpdate() {
    // At most one branch runs. Following takes unscaled time and interpolation real time, while
    // flight uses scaled time.
    if (m_Mode == CameraMode::Fly)
        UpdateFlight();
    else if (m_Target && m_TargetTracking)
        UpdateTargetData(Time::UnscaledDeltaTime());
    else if (m_Mode == CameraMode::Interpolate)
        UpdateInterpolation();
}

void MainCamera::UpdateFlight() {
    const MainControls& controls = Game::Controls();
    SceneObject& camera = m_SimpleCamera->Object();
    const float speed = MovementSpeed * (controls.OnFoot.Jump.IsPressed() ? FlightBoost : 1);
    // The difference of the two keys is 1 for up, -1 for down, and 0 with both or neither held.
    // The whole move is along the camera's own axes.
    const Vector3 move(controls.Main.MoveX.ReadValue(), IsHeld("<Keyboard>/q") - IsHeld("<Keyboard>/e"),
                       controls.OnFoot.MoveY.ReadValue());
    const Vector3 angles = Math::EulerAngles(camera.Rotation());
    const Vector2 turn = Look() * FlightLookGain;
    camera.SetPose(camera.Position() + camera.TransformDirection(move) * speed * Time::DeltaTime(),
                   Math::Euler(angles.x - turn.y, angles.y + turn.x, 0));
}

void MainCamera::UpdateTargetData(float deltaTime) {
    Engine::FollowCamera& camera = *m_FollowCamera;
    const float speedEffect = SpeedEffect();
    // In other modes RecenterOn stays null, as ResetTarget left it.
    if (m_Mode == CameraMode::Vehicle)
        camera.RecenterOn = UpdateRecentering(deltaTime) ? m_Pivot : nullptr;

    // The height is measured along the world's up and then turned into the target's axes, so the
    // tracked point stays above a vehicle that lies on its roof.
    const Vector3 offset =
        TargetLocalOffset + m_Target->Transform().InverseTransformDirection(Math::Up * TargetHeightOffset);
    // During a pinch the distance catches up faster: for a frame of 0.02 s the step is 0.2,
    // against 0.08 with the default damping.
    const float step = (WebViewSystem::IsPinchGestureStarted() ? PinchDamping : DistanceDamping) * deltaTime;
    camera.TrackedOffset = Math::Lerp(camera.TrackedOffset, offset, step);
    camera.Distance = Math::Lerp(camera.Distance, Distance + MaxSpeedDistanceOffset * speedEffect, step);
    camera.FieldOfView = FieldOfView + MaxSpeedFieldOfView * speedEffect;
    m_Pivot->SetLocalPosition(camera.TrackedOffset);
}

float MainCamera::SpeedEffect() const {
    if (m_Mode != CameraMode::Vehicle || !m_Target->IsDrivenByLocalPlayer())
        return 0;
    const SceneObject& vehicle = m_Target->Transform();
    const auto* body = vehicle.Get<Engine::Rigidbody>();
    if (!body)
        return 0;
    // Only speed along the vehicle's length counts, forwards or backwards, not sliding sideways.
    // At 20 m/s the fraction is 0.25 and the result about 0.16, which adds about 3 to the field of
    // view.
    return Math::SmoothStep(0, 1, std::abs(vehicle.InverseTransformDirection(body->Velocity()).z) / FullEffectSpeed);
}

bool MainCamera::UpdateRecentering(float deltaTime) {
    const Vector2 look = glm::abs(Look()) * Vector2(HorizontalSpeed, VerticalSpeed);
    // With the default speeds, a look input of 0.02 sideways or 0.04 up or down is enough. The
    // delay is refilled each frame while that lasts, so it runs down only once the player stops; a
    // pinch doesn't count as looking.
    if (!WebViewSystem::IsPinchGestureStarted() && std::max(look.x, look.y) >= LookThreshold)
        m_RecenteringDelay = RecenteringDelay;
    if (m_RecenteringDelay > 0) {
        m_RecenteringDelay -= deltaTime;
        return false;
    }
    const float speed = m_Target->Transform().InverseTransformDirection(m_Target->Velocity()).z;
    if (std::abs(speed) <= RecenteringSpeed)
        return false;
    // In reverse the pivot is turned half round, so the camera swings to look the way the vehicle
    // is going.
    m_Pivot->SetLocalRotation(Math::Euler(DefaultVerticalAngle, speed < 0 ? 180 : 0, 0));
    return true;
}

void MainCamera::UpdateInterpolation() {
    const double now = Time::Now(Engine::Clock::Real);
    // Kept from before Advance, which ends the move on arrival. The last frame must still turn the
    // camera towards m_LookPosition from its final place.
    const bool moves = m_PositionInterpolation.IsRunning();
    if (moves)
        m_SimpleCamera->Object().SetPosition(m_PositionInterpolation.Advance(now));
    // Comes after the position, since LookAt works out the direction from where the camera now is.
    // If only the position moves, the camera keeps facing the last point it was given, or keeps
    // its rotation if there was none.
    if (m_LookInterpolation.IsRunning())
        LookAt(m_LookInterpolation.Advance(now));
    else if (moves && m_LookPosition)
        LookAt(*m_LookPosition);
}

} // namespace Drovik
