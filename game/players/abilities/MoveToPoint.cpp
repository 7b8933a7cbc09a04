#include "game/players/abilities/MoveToPoint.h"

#include "game/core/LayerManager.h"
#include "game/players/Player.h"
#include "game/players/abilities/Moving.h"
#include "game/players/characters/Character.h"
#include "game/services/Utils.h"

namespace Drovik::Players {

namespace {

constexpr float ArrivalDistance = 0.15f;

} // namespace

void MoveToPoint::SetTarget(const Vector3& position, float speed, bool findHeight, float findHeightOffset,
                            Callback callback, Engine::SceneObject* parent) {
    m_Target = {position, parent};
    m_Probe = {findHeight, findHeightOffset};
    m_Speed = Math::Clamp01(speed);
    m_Callback = std::move(callback);
    StartAbility();
}

void MoveToPoint::RemoveTarget() {
    m_Callback = nullptr;
    StopAbility();
}

void MoveToPoint::AbilityStarted() {
    m_Success = false;
    Body().MainLayer().Play(Body().GetAbility<Moving>()->StandAnimation(), FadeTime);
}

float MoveToPoint::DistanceLeft() {
    return Utils::GetDistance2D(Object().Position(), m_Target.Position());
}

bool MoveToPoint::HasArrived(float groundHeight) {
    constexpr float MaxHeightDifference = 2, RemoteArrivalDistance = 1, RestingSpeed = 0.1f;
    const float distance = DistanceLeft();
    if (Body().IsRemote() && distance < RemoteArrivalDistance && Math::Length(Mover().Velocity()) < RestingSpeed)
        return true;
    return distance < ArrivalDistance && std::abs(Object().Position().y - groundHeight) < MaxHeightDifference;
}

void MoveToPoint::Update() {
    constexpr float SlowingDistance = 2.5f, Slowest = 0.3f;
    const bool isSteered = Body().MovementInput() != Vector2(0);
    const auto ground = m_Probe.Below(m_Target.Position(), ~Engine::MaskOf(LayerManager::IgnoreRaycast));
    m_Success = !isSteered && ground && HasArrived(ground->y);
    if (isSteered || !ground || m_Success) {
        StopAbility();
        return;
    }
    // It slows down in time, or a runner would coast far past the target.
    const float approach = Math::Clamp(DistanceLeft() / SlowingDistance, Slowest, 1);
    const float pace = Body().IsLocal() ? approach : std::min(approach, m_Speed);
    Body().GetAbility<Moving>()->StandAnimation()->SetParameter(pace);
    Body().MovementDirection = Math::Up * pace; // only its length counts
}

/// The arrival is only noticed once a frame, and the steps in between must not carry it past.
void MoveToPoint::UpdatePosition(float deltaTime) {
    if (DistanceLeft() >= ArrivalDistance)
        Ability::UpdatePosition(deltaTime);
}

void MoveToPoint::UpdateRotation(float deltaTime) {
    const float distance = DistanceLeft();
    if (distance < ArrivalDistance)
        return;
    // A target within its turning circle would be circled for ever, so it turns sharply enough to spiral in.
    const float sharpTurn = 3 * Math::Length(Mover().Velocity()) / distance * Math::Rad2Deg;
    Mover().RotateTowards(Math::Normalize(m_Target.Position() - Object().Position()),
                          deltaTime * std::max(RotationSpeed, sharpTurn));
}

void MoveToPoint::AbilityStopped(bool) {
    if (Body().Player)
        Body().Player->SetNetworkUpdateStatus(true);
    if (const Callback callback = std::exchange(m_Callback, nullptr))
        callback(m_Success);
}

} // namespace Drovik::Players
