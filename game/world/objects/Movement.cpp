/*
 * Takes an object from the pose it has when `SetTarget` is called to the target, with a duration
 * each for position and rotation. `Update` works out the pose from the time gone by, not from the
 * last step, so a slow frame doesn't delay the arrival.
 */
#include "game/world/objects/Movement.h"

#include "engine/async/Time.h"
#include "game/world/objects/MapObjectPlace.h"

namespace Drovik {

using Engine::Clock, Engine::Time;

Movement::~Movement() {
    // Holds only a body that this move added; one that was there before is left alone.
    if (m_Rigidbody)
        m_Rigidbody->Destroy();
}

void Movement::SetTarget(const Pose& target, float speed) {
    constexpr float DegreesPerMetre = 1800;
    m_Start = {m_MapObject.GetPosition(), m_MapObject.Rotation};
    m_Target = target;
    m_StartTime = Time::Now(Clock::Real);

    // With a speed of 0 or less both durations are 0, so the first `Update` lands on the target
    // and returns false.
    const auto duration = [speed](float metres) { return speed > 0 ? metres / speed : 0; };
    m_PositionDuration = duration(Math::Distance(m_Start.Position, target.Position));
    // An angle is turned into metres so that the same speed applies: 90 degrees are 0.05 m, which
    // takes 0.025 s at speed 2.
    m_RotationDuration = duration(Math::Angle(m_Start.Rotation, target.Rotation) / DegreesPerMetre);
}

bool Movement::Update() {
    const auto time = static_cast<float>(Time::Now(Clock::Real) - m_StartTime);
    // Each half that has run its time keeps the exact target. The tests below also rule out a
    // division by a zero duration.
    Pose pose = m_Target;
    if (time < m_PositionDuration)
        pose.Position = Math::Lerp(m_Start.Position, m_Target.Position, time / m_PositionDuration);
    if (time < m_RotationDuration)
        pose.Rotation = Math::Slerp(m_Start.Rotation, m_Target.Rotation, time / m_RotationDuration);
    m_MapObject.SetPose(pose);

    const bool goesOn = time < std::max(m_PositionDuration, m_RotationDuration);
    // Tried on every frame of the move, since the scene object may appear only after it has begun.
    if (goesOn)
        CreateRigidbody();
    return goesOn;
}

void Movement::CreateRigidbody() {
    // One that is there is ours, a hinge's, or that of a move which ended in this frame.
    if (const auto object = m_MapObject.SceneObject; object && !object->Get<Engine::Rigidbody>()) {
        m_Rigidbody = object->Add<Engine::Rigidbody>();
        m_Rigidbody->SetKinematic(true);
    }
}

} // namespace Drovik
