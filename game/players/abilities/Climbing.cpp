#include "game/players/abilities/Climbing.h"

#include "engine/physics/Physics.h"
#include "game/core/Game.h"
#include "game/core/LayerManager.h"
#include "game/core/input/EngineInput.h"
#include "game/players/RemotePlayer.h"
#include "game/players/abilities/Crouch.h"
#include "game/players/abilities/Jump.h"
#include "game/players/abilities/Swim.h"
#include "game/players/characters/Character.h"

namespace Drovik::Players {

namespace {

// The wall probe: a capsule cast along the heading, between these heights above the feet.
constexpr float ProbeRadius = 0.2625f, ProbeBottom = 0.9125f, ProbeTop = 2.6375f;
constexpr float TopCastHeight = 2.25f;
constexpr float TopProbeHalfSize = 0.3f;
constexpr float MaxTopDeviation = 35; ///< degrees from a right angle between the wall and its top
constexpr float MaxDropBelowTakeOff = 2;
constexpr float HighLedgeAbove = 2.5f; ///< of the take-off; a lower ledge is pulled up onto at once
constexpr float SpaceRadius = 0.35f;
constexpr float HeadSpaceFrom = 2.16f, HeadSpaceTo = 3.0f;   ///< above the feet
constexpr float StandSpaceFrom = 1.0f, StandSpaceTo = 2.35f; ///< above the top
constexpr float WallGap = 0.2f;                              ///< between the face and a hanging body's feet
constexpr float HangingCoreRadius = WallGap - 0.05f;
constexpr float LowLedgeRaise = 1.2f; ///< a low ledge is held 0.9 m below its top rather than 2.1
constexpr float EaseSpeed = 10;       ///< m/s, into the hanging position
constexpr float TurnSpeed = 500;      ///< degrees a second, to face the wall
constexpr float InPlace = 0.01f;      ///< m, and degrees
constexpr float GroundRayAbove = 1, GroundRayLength = 1.5f;
constexpr float RootMotionFrom = 0.25f; ///< of the stand-up clips, which are still before it
constexpr float StandGravityAt = 0.9f, ClimbOverGravityAt = 1;
constexpr float ClearSkin = 0.02f; ///< m, by which a body that only touches the world counts as clear of it
/// Degrees from level beyond which a top is no ledge to stand on: the side of a slope or a ramp, whose clips would
/// carry the body into it.
constexpr float MaxTopSlope = 10;

Engine::QueryFilter Solid(Engine::LayerMask layers) {
    return {.Layers = layers, .Triggers = Engine::Triggers::Ignore};
}

} // namespace

void Climbing::Start() {
    m_ClimbableMask = Engine::MaskOf(LayerManager::Default);
    m_Jump = Body().GetAbility<Jump>();
    m_Swim = Body().GetAbility<Swim>();
    m_IdleClip = LoadClip("ped/climb_idle");
    m_StandClip = LoadClip("ped/climb_stand");
    m_ClimbOverClip = LoadClip("ped/climb_jumpB");
    m_PullClip = LoadClip("ped/climb_pull");
    SetEnabled(m_Jump && m_IdleClip && m_StandClip && m_ClimbOverClip && m_PullClip); // their events end it
}

/// The simulated pose: between steps the object is drawn behind it, by as much as the body rises in a step.
Vector3 Climbing::Feet() const {
    return Body().Rigidbody().Position();
}

float Climbing::TakeOffHeight() const {
    if (m_Swim && m_Swim->IsActive())
        return m_Swim->JumpStartHeight(); // the last jump on land may have been long ago
    return m_Jump->StartHeight();
}

bool Climbing::CanStartAbility() {
    if (!Body().Movement || Mover().IsOnWalkableGround() || !Body().IsClimbAvailable)
        return false;
    if (m_Swim && m_Swim->IsActive() && m_Swim->State() != Swim::SwimState::Jump)
        return false;
    if (!HasFoundLedge() || m_TopHit.Point.y < TakeOffHeight() - MaxDropBelowTakeOff)
        return false;
    if (Math::Angle(m_TopHit.FaceNormal, Math::Up) > MaxTopSlope)
        return false;
    // A top less than a low hang's depth above the take-off would hang the body in the ground: it is a step.
    if (!IsHighLedge() && HangingPosition(LowLedgeRaise).y < TakeOffHeight())
        return false;
    // The side of a stair: its next step stands where the body would.
    if (const std::optional<Vector3> ground = GroundOnTop(); ground && !IsClearAt(*ground))
        return false;
    return CheckFirstPositionSpace() && CheckSecondPositionSpace() && CheckHangingSpace();
}

/// Where the body will hang. It hangs into the ledge's face by design, so only its core must be clear: on a stair the
/// lower steps fill it, and the clips would carry the body on through them.
bool Climbing::CheckHangingSpace() const {
    const Vector3 at = HangingPosition(IsHighLedge() ? 0 : LowLedgeRaise);
    const float top = m_TopHit.Point.y - HangingCoreRadius - InPlace;
    const Engine::Capsule core{at + Math::Up * (HangingCoreRadius + InPlace), Vector3(at.x, top, at.z),
                               HangingCoreRadius};
    return top <= core.Bottom.y || !Engine::Physics::OverlapsAny(core, Solid(m_ClimbableMask));
}

bool Climbing::IsHighLedge() const {
    return m_TopHit.Point.y >= TakeOffHeight() + HighLedgeAbove;
}

Vector3 Climbing::HangingPosition(float raise) const {
    const Vector3 normal = m_FrontHit.FaceNormal;
    return {m_FrontHit.Point.x + normal.x * WallGap, m_TopHit.Point.y - m_CharacterOffset.y + raise,
            m_FrontHit.Point.z + normal.z * WallGap};
}

bool Climbing::HasFoundLedge() {
    const Vector3 feet = Feet();
    const Engine::Capsule probe{feet + Math::Up * ProbeBottom, feet + Math::Up * ProbeTop, ProbeRadius};
    const auto front =
        Engine::Physics::Cast(probe, Object().Forward(), m_MaxDistanceToFindLedge, Solid(m_ClimbableMask));
    if (!front)
        return false;
    m_FrontHit = *front;
    if (!HasTopCollision(TopCastHeight))
        return false;
    const float angle = Math::Angle(m_FrontHit.FaceNormal, m_TopHit.FaceNormal);
    return std::abs(Math::Length(Math::Cross(m_FrontHit.FaceNormal, m_TopHit.FaceNormal))) > InPlace &&
           std::abs(angle - 90) <= MaxTopDeviation;
}

bool Climbing::HasTopCollision(float castHeight) {
    const float height = Feet().y + m_MinHeight + castHeight + TopProbeHalfSize;
    const Engine::Box probe{{m_FrontHit.Point.x, height, m_FrontHit.Point.z}, Vector3(TopProbeHalfSize), {}};
    const auto top = Engine::Physics::Cast(probe, -Math::Up, castHeight, Solid(m_ClimbableMask));
    if (top)
        m_TopHit = *top;
    return top.has_value();
}

/// Room for the head and shoulders of the hanging body.
bool Climbing::CheckFirstPositionSpace() const {
    const Vector3 feet = Feet();
    const Engine::Capsule space{feet + Math::Up * HeadSpaceFrom, feet + Math::Up * HeadSpaceTo, SpaceRadius};
    return !Engine::Physics::OverlapsAny(space, Solid(m_ClimbableMask));
}

/// Room to stand on the top. The body itself is kept out of the test.
bool Climbing::CheckSecondPositionSpace() const {
    const int layer = Object().Layer();
    Object().SetLayer(LayerManager::IgnoreRaycast);
    const Vector3 top = m_TopHit.Point;
    const Engine::Capsule space{top + Math::Up * StandSpaceFrom, top + Math::Up * StandSpaceTo, SpaceRadius};
    const bool isFree = !Engine::Physics::OverlapsAny(space, Solid(m_ClimbableMask));
    Object().SetLayer(layer == LayerManager::IgnoreRaycast ? LayerManager::Ped : layer);
    return isFree;
}

bool Climbing::ShouldStopActiveAbility(const Ability& active) const {
    return dynamic_cast<const Crouch*>(&active) != nullptr;
}

void Climbing::AbilityStarted() {
    const Vector3 normal = m_FrontHit.FaceNormal;
    m_StartFeet = Feet();
    m_PositionOffset = HangingPosition(0) - Feet();
    const float targetYaw = std::atan2(normal.x, normal.z) * Math::Rad2Deg + 180;
    m_RotationOffset = Math::DeltaAngle(targetYaw, Math::EulerAngles(Object().Rotation()).y);
    m_MovingToStartPosition = m_IsHanging = true;
    m_WasJumpKey = Body().Keys[PadKeys::KEY_JUMP];
    Mover().SetVelocity({});
    Mover().SetCollisionsResponse(false);
    if (Engine::Rigidbody* platform = m_TopHit.Body())
        Mover().SetPlatform(platform);
    BlockPositionUpdate(true);
    if (!IsHighLedge()) {
        m_Type = Type::Low;
        m_PositionOffset.y += LowLedgeRaise;
    } else {
        m_Type = Type::High;
        Play(m_IdleClip);
    }
}

void Climbing::BlockPositionUpdate(bool block) const {
    auto* remote = Body().IsRemote() ? Object().Get<RemotePlayer>() : nullptr;
    if (!remote)
        return;
    if (block)
        remote->BlockPositionUpdate.emplace(BlockReason);
    else
        remote->BlockPositionUpdate.erase(BlockReason);
}

void Climbing::UpdatePosition(float deltaTime) {
    if (!m_MovingToStartPosition || deltaTime <= 0)
        return Ability::UpdatePosition(deltaTime);
    const Vector3 offset = Math::MoveTowards(m_PositionOffset, Vector3(), deltaTime * EaseSpeed);
    Mover().AddOneUpdateForce((m_PositionOffset - offset) / deltaTime);
    m_PositionOffset = offset;
}

void Climbing::UpdateRotation(float deltaTime) {
    if (!m_MovingToStartPosition)
        return Ability::UpdateRotation(deltaTime);
    const float offset = Math::MoveTowards(m_RotationOffset, 0, deltaTime * TurnSpeed);
    const float yaw = Math::EulerAngles(Mover().Rotation()).y - (m_RotationOffset - offset);
    Mover().SetRotation(Math::Euler(0, yaw, 0));
    m_RotationOffset = offset;
}

void Climbing::ReadKeys() const {
    if (Game::Controls().OnFoot.Jump.WasPressedThisFrame())
        Body().Keys.Set(PadKeys::KEY_JUMP, true);
    if (Game::Input().GetButtonDown("Secondary Attack"))
        Body().Keys.Set(PadKeys::KEY_SECONDARY_ATTACK, true);
}

void Climbing::Update() {
    if (Body().IsLocal())
        ReadKeys();
    if (Body().Keys[PadKeys::KEY_SECONDARY_ATTACK]) {
        StopAbility();
        return;
    }
    // The key of the jump that caught the ledge may still be down; only a new press pulls up.
    const bool jumps = Body().Keys[PadKeys::KEY_JUMP] && !std::exchange(m_WasJumpKey, Body().Keys[PadKeys::KEY_JUMP]);
    if (!m_MovingToStartPosition && m_IsHanging && m_Type == Type::High && jumps) {
        PullUp();
        return;
    }
    if (m_MovingToStartPosition && Math::Length(m_PositionOffset) < InPlace && std::abs(m_RotationOffset) < InPlace) {
        m_MovingToStartPosition = false;
        if (m_Type == Type::Low)
            StandUp(FadeTime);
    }
}

void Climbing::PullUp() {
    m_IsHanging = false;
    Body().UseRootMovePosition = Body().UseRootMoveRotation = true;
    Play(m_PullClip, 0)->SetEvent(1, [this] {
        if (IsActive())
            StandUp(0);
    });
}

std::optional<Vector3> Climbing::GroundOnTop() const {
    const float radius = Mover().Collider().Radius();
    const Vector3 from = m_TopHit.Point + Math::Up * GroundRayAbove + Object().Forward() * (2 * radius);
    const Engine::LayerMask layers = Engine::AllLayers & ~Engine::MaskOf(LayerManager::IgnoreRaycast);
    const auto ground = Engine::Physics::Raycast(from, -Math::Up, GroundRayLength, Solid(layers));
    return ground ? std::optional(ground->Point) : std::nullopt;
}

bool Climbing::IsClearAt(const Vector3& feet) const {
    const float radius = Mover().Collider().Radius() - ClearSkin;
    const Engine::Capsule body{feet + Math::Up * (radius + 2 * ClearSkin),
                               feet + Math::Up * (Mover().Height() - radius - ClearSkin), radius};
    return !Engine::Physics::OverlapsAny(body, Solid(m_ClimbableMask));
}

/// The clips move the body blind, with its collisions off: where the ledge isn't what they fit, they may leave it in
/// the solid, from which the mover could never free it. Such a body is put standing on the top, or back where it
/// caught the ledge.
void Climbing::LeaveClear(bool standsUp) {
    if (IsClearAt(Feet()))
        return;
    // Letting go, it steps back off the face to hang clear of it.
    const Vector3 normal = m_FrontHit.FaceNormal, feet = Feet();
    const float gap = Math::Dot(feet - m_FrontHit.Point, Vector3(normal.x, 0, normal.z));
    const float clearGap = Mover().Collider().Radius() + 2 * ClearSkin;
    const std::optional<Vector3> to =
        standsUp ? GroundOnTop() : std::optional(feet + Vector3(normal.x, 0, normal.z) * std::max(0.f, clearGap - gap));
    Mover().SetVelocity({});
    Mover().SetPosition(to && IsClearAt(*to) ? *to : m_StartFeet, true);
}

/// Onto the top if there is ground to stand on beyond the face, else over it.
void Climbing::StandUp(float fadeSeconds) {
    m_IsHanging = false;
    const bool hasGround = GroundOnTop().has_value();
    const auto state = Play(hasGround ? m_StandClip : m_ClimbOverClip, fadeSeconds);
    state->SetEvent(RootMotionFrom, [this] {
        if (IsActive())
            Body().UseRootMovePosition = Body().UseRootMoveRotation = true;
    });
    state->SetEvent(hasGround ? StandGravityAt : ClimbOverGravityAt, [this] { m_UseGravity = true; });
    state->SetEvent(1, [this] {
        if (!IsActive())
            return;
        LeaveClear(true);
        StopAbility();
    });
}

void Climbing::AbilityStopped(bool) {
    LeaveClear(false); // it let go, or was stopped, part way
    BlockPositionUpdate(false);
    m_MovingToStartPosition = m_IsHanging = false;
    Body().IsClimbAvailable = false;
    Mover().SetPlatform(nullptr);
    Mover().SetCollisionsResponse(true);
}

} // namespace Drovik::Players
