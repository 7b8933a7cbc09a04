/*
 * Slides a rigidbody to a point at a constant velocity worked out once, when the target is set.
 * Each physics step then probes for ground under the next position and puts the body on it, until
 * the target is near or no ground is found.
 */
#include "game/players/abilities/SimpleMoveToPoint.h"

#include "game/core/LayerManager.h"
#include "game/data/animations/WalkStyles.h"
#include "game/data/definitions/Definitions.h"
#include "game/players/characters/Character.h"
#include "game/services/Utils.h"

namespace Drovik::Players {

void SimpleMoveToPoint::SetTarget(const Vector3& position, float speed, bool findHeight, float findHeightOffset) {
    constexpr float RunningSpeed = 3;
    Engine::Rigidbody& body = Body().Rigidbody();
    body.SetInterpolated(true);
    body.SetRotation(Body().GetTargetRotation(position));
    m_TargetPosition = position;
    m_Velocity = Math::Normalize(position - body.Position()) * speed;
    m_Probe = {findHeight, findHeightOffset};
    StartAbility();
    const MovingAnimation gait = speed < RunningSpeed ? MovingAnimation::Walk : MovingAnimation::Run;
    Play(Body().ModelInfo().WalkStyle->GetAnimationClip(gait));
}

void SimpleMoveToPoint::FixedUpdate() {
    constexpr float ArrivalDistance = 0.15f, MaxRise = 5;
    const Vector3 position = Body().Rigidbody().Position();
    const float distance = Utils::GetDistance2D(position, m_TargetPosition);

    Vector3 step = m_Velocity * Engine::Time::FixedDeltaTime();
    // With 0.2 m left and a stride of 0.3 m, the whole step shrinks to two thirds, height
    // included.
    if (const float stride = Math::Length(Vector3Ex::OnlyXZ(step)); stride > distance)
        step *= distance / stride;  // or it would go past, and on for ever
    step.y = std::max(step.y, 0.f); // the probe must not start below the ground

    std::optional<Vector3> ground = m_Probe.Below(position + step, Engine::MaskOf(LayerManager::Default));
    if (!ground || distance < ArrivalDistance) {
        StopAbility();
        return;
    }
    // A probe begun far overhead may hit a roof; ground over 5 m above the body is ignored, and it
    // keeps its height.
    if (ground->y > position.y + MaxRise)
        ground->y = position.y;
    Body().Rigidbody().MovePosition(*ground);
}

} // namespace Drovik::Players
