/*
 * At the end of each physics step, sweeps the body along its velocity and sets the global step
 * length to the time until the hit, within fixed bounds. Disabling cancels the loop and puts the
 * default length back.
 */
#include "game/physics/ReliableRigidbodyCollision.h"

#include "engine/async/Waits.h"
#include "game/core/Settings.h"

namespace Drovik {
namespace {

using Settings::DefaultFixedTimestep;

constexpr float TunnellingSpeed = 15; ///< m/s
constexpr float ExtraReach = 0.01f;
constexpr float ShortestStep = 0.01f;
constexpr float LongestStep = 0.03f;

} // namespace

void ReliableRigidbodyCollision::OnEnable() {
    m_Rigidbody = Object().Get<Engine::Rigidbody>();
    m_Watch = WatchSteps();
}

void ReliableRigidbodyCollision::OnDisable() {
    m_Watch.Cancel();
    Engine::Time::SetFixedDeltaTime(DefaultFixedTimestep);
}

/// A step's length is settled before it begins, so the look ahead comes at the end of the one before.
Engine::Task<> ReliableRigidbodyCollision::WatchSteps() {
    while (true) {
        co_await Engine::EndOfStep();
        Engine::Time::SetFixedDeltaTime(SafeStepLength());
    }
}

float ReliableRigidbodyCollision::SafeStepLength() const {
    const Vector3 velocity = m_Rigidbody ? m_Rigidbody->Velocity() : Vector3();
    const float speed = Math::Length(velocity);
    // Also covers a missing body: its speed counts as 0, so the sweep below is never reached
    // without one.
    if (speed < TunnellingSpeed)
        return DefaultFixedTimestep;
    const auto hit = m_Rigidbody->SweepTest(velocity, speed * DefaultFixedTimestep + ExtraReach);
    // At 30 m/s, a hit 0.45 m ahead gives 0.45 / 30 = 0.015 s.
    return Math::Clamp(hit ? hit->Distance / speed : DefaultFixedTimestep, ShortestStep, LongestStep);
}

} // namespace Drovik
