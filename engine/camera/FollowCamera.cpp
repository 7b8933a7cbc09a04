#include "engine/camera/FollowCamera.h"

#include "engine/math/Smoothing.h"
#include "engine/physics/Physics.h"

namespace Drovik::Engine {
namespace {

/// The gain is measured at this frame rate, and feels the same at any other.
constexpr float GainRate = 30;
/// Keeps the corners of the near clip plane out of walls.
constexpr float CameraRadius = 0.25f;
/// Seconds to back out once an obstacle is gone.
constexpr float ReleaseTime = 0.6f;

/// The part of a gap that is left after `deltaTime`, if a hundredth is left after `time`.
float Remaining(float time, float deltaTime) {
    return time > 0 ? std::pow(0.01f, deltaTime / time) : 0;
}

/// Pitch and yaw of its forward direction.
Vector2 HeadingOf(const Quaternion& rotation) {
    const Vector3 forward = rotation * Math::Forward;
    return Vector2(-std::asin(Math::Clamp(forward.y, -1, 1)), std::atan2(forward.x, forward.z)) * Math::Rad2Deg;
}

} // namespace

void FollowCamera::Axis::Turn(float input, bool eased, const OrbitSettings& settings, float deltaTime) {
    const float wanted = input * settings.Gain * GainRate;
    const float time = std::abs(wanted) < std::abs(Speed) ? settings.DecelerationTime : settings.AccelerationTime;
    Speed = eased ? Math::Lerp(wanted, Speed, Remaining(time, deltaTime)) : wanted;
    Angle += Speed * deltaTime;
}

void FollowCamera::Axis::Recenter(std::optional<float> target, const OrbitSettings& settings, float deltaTime) {
    if (target)
        Angle = Math::SmoothDampAngle(Angle, *target, RecenteringSpeed, settings.RecenteringTime, deltaTime);
    else
        RecenteringSpeed = 0;
}

void FollowCamera::TurnTo(const Quaternion& rotation) {
    const Vector2 heading = HeadingOf(rotation);
    m_Pitch = {heading.x};
    m_Yaw = {heading.y};
    m_PulledIn = 0;
}

void FollowCamera::Place(float deltaTime) {
    if (!Follow)
        return;
    UpdateOrbit(deltaTime);
    const Quaternion rotation = Math::Euler(m_Pitch.Angle, m_Yaw.Angle, 0);
    const Vector3 tracked = Follow->Position() + Follow->TransformDirection(TrackedOffset);
    const Vector3 back = rotation * -Math::Forward;

    m_PulledIn = std::max(Distance - FreeDistance(tracked, back), m_PulledIn * Remaining(ReleaseTime, deltaTime));
    Object().SetPose(tracked + back * std::max(Distance - m_PulledIn, 0.f), rotation);
}

void FollowCamera::UpdateOrbit(float deltaTime) {
    const LookInput look = InputEnabled && ReadInput ? ReadInput() : LookInput{};
    m_Yaw.Turn(look.Value.x, look.Eased, Orbit, deltaTime);
    m_Pitch.Turn(-look.Value.y, look.Eased, Orbit, deltaTime);

    std::optional<float> pitch, yaw;
    if (RecenterOn) {
        const Vector2 heading = HeadingOf(RecenterOn->Rotation());
        pitch = heading.x;
        yaw = heading.y;
    }
    m_Yaw.Recenter(yaw, Orbit, deltaTime);
    m_Pitch.Recenter(pitch, Orbit, deltaTime);

    m_Yaw.Angle = Math::DeltaAngle(0, m_Yaw.Angle);
    m_Pitch.Angle = Math::Clamp(m_Pitch.Angle, -MaxPitch, MaxPitch);
}

float FollowCamera::FreeDistance(const Vector3& from, const Vector3& direction) const {
    const QueryFilter filter{Obstacles, Triggers::Ignore};
    float distance = Distance;
    if (const auto hit = Physics::Cast(Sphere{from, CameraRadius}, direction, distance, filter))
        distance = hit->Distance;
    // The sphere misses a wall that it starts in.
    if (const auto hit = Physics::Raycast(from, direction, distance, filter))
        distance = std::max(hit->Distance - CameraRadius, 0.f);
    return distance;
}

} // namespace Drovik::Engine
