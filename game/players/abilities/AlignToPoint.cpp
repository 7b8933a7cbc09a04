/*
 * Moves a body to a point and turns it towards a second one until both fit or the time is up.
 * SetTarget stores the goal and asks for the start, the update methods close the gap at fixed
 * speeds, and the stop reports the result through the callback.
 */
#include "game/players/abilities/AlignToPoint.h"

#include "game/players/characters/Character.h"
#include "game/services/Utils.h"

namespace Drovik::Players {

void AlignToPoint::SetTarget(const Vector3& position, const Vector3& lookPosition, Callback callback,
                             Engine::SceneObject* parent, float timeLimit) {
    m_Target = {position, parent};
    m_LookTarget = {lookPosition, parent};
    // Stored as a moment, not a duration: a limit of 5 s set at 100 s ends at 105 s.
    m_TimeLimit = Engine::Time::Now(Engine::Clock::Real) + timeLimit;
    m_Callback = std::move(callback);
    StartAbility();
}

// Computed at each call because both points may travel with the parent. Dropping the height
// difference keeps the body upright.
Quaternion AlignToPoint::TargetRotation() {
    return Math::LookRotation(Vector3Ex::OnlyXZ(m_LookTarget.Position() - m_Target.Position()));
}

void AlignToPoint::Update() {
    constexpr float MaxDistance = 0.01f, MaxAngle = 0.1f;
    const float yawError = Math::EulerAngles(TargetRotation()).y - Math::EulerAngles(Object().Rotation()).y;
    m_Success =
        Utils::GetDistance2D(Object().Position(), m_Target.Position()) < MaxDistance && std::abs(yawError) < MaxAngle;
    if (m_Success || Engine::Time::Now(Engine::Clock::Real) > m_TimeLimit)
        StopAbility();
}

// A step of 0.02 s covers at most 5 cm, and MoveTowards doesn't go past the target.
void AlignToPoint::UpdatePosition(float deltaTime) {
    constexpr float Speed = 2.5f;
    Engine::Rigidbody& body = Body().Rigidbody();
    body.MovePosition(Math::MoveTowards(body.Position(), m_Target.Position(), deltaTime * Speed));
}

void AlignToPoint::UpdateRotation(float deltaTime) {
    constexpr float Speed = 1500; // degrees a second
    Mover().SetRotation(Math::RotateTowards(Mover().Rotation(), TargetRotation(), deltaTime * Speed));
}

void AlignToPoint::AbilityStopped(bool) {
    // The member is emptied before the call, so the callback can set a new target with its own
    // callback without losing it.
    if (const Callback callback = std::exchange(m_Callback, nullptr))
        callback(m_Success);
}

} // namespace Drovik::Players
