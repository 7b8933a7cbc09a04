/*
 * Steps a motor coupled through a clutch to a transmission. Each `Update` reads the speed and
 * inertia downstream, finds the torque that pulls both sides toward one speed, sends torque down
 * through the clutch and integrates what comes back. The maximum revolutions must be set before
 * the first step, since the idle and limiter speeds that bound the result derive from them. A step
 * only latches the limiter's engagement, which `RaiseEvents` announces later.
 */
#include "game/physics/vehicles/Engine.h"

#include "game/services/Utils.h"

namespace Drovik::Drivetrain {
namespace {

constexpr float LossPercent = 0.35f;
constexpr float IdleShare = 0.15f;
constexpr float OverRevShare = 1.05f;
constexpr float RevLimiterCutoffDuration = 0.03f;

float PowerToTorque(float angularVelocity, float kilowatts) {
    return kilowatts * 1000 / (std::abs(angularVelocity) < 1 ? 1 : angularVelocity);
}

} // namespace

void Clutch::SetInertia(float inertia) {
    m_Inertia = inertia;
    m_Transmission.SetInertia(0.5f * inertia);
}

void Clutch::UpdateSlipTorque(int peakRPM, float peakPower) {
    // Eight times the torque at peak revolutions: 600 kW at 6000 rpm (628 rad/s) is about 955 N·m,
    // so the limit is about 7640. Both `SetPower` and `SetMaximumRPM` refresh it, so they may come
    // in either order.
    m_SlipTorque = 8 * PowerToTorque(Utils::RPMToAngularVelocity(static_cast<float>(peakRPM)), peakPower);
}

float Clutch::Update(float torque, float deltaTime) {
    const float slipped = Utils::ClampWithRemainder(torque, m_SlipTorque);
    return slipped + Math::Clamp(m_Transmission.Update(torque, m_Inertia, deltaTime), -m_SlipTorque, m_SlipTorque);
}

void Engine::SetInertia(float inertia) {
    m_Inertia = inertia;
    m_Clutch.SetInertia(0.4f * inertia);
}

void Engine::SetMaximumRPM(int rpm) {
    m_MaxEngineRPM = rpm;
    m_IdleAngularVelocity = Utils::RPMToAngularVelocity(Math::Round(static_cast<float>(rpm) * IdleShare));
    m_RevLimiterAngularVelocity = Utils::RPMToAngularVelocity(static_cast<float>(rpm));
    m_AngularVelocity = m_IdleAngularVelocity;
    m_Clutch.Transmission().OnUpdateMaximumRPM(rpm);
    m_Clutch.UpdateSlipTorque(rpm, m_MaxPower);
}

void Engine::SetPower(float kilowatts) {
    m_MaxPower = kilowatts;
    m_Clutch.UpdateSlipTorque(m_MaxEngineRPM, kilowatts);
}

void Engine::Update(float deltaTime, float throttle) {
    const Transmission& transmission = m_Clutch.Transmission();
    const float drivetrainInertia = m_Clutch.QueryInertia();
    const float drivetrainSpeed = transmission.QueryAngularVelocity(m_AngularVelocity);
    m_ThrottlePosition = transmission.IsGearChanging() ? 0 : std::abs(throttle);

    // The reaction is the torque that would bring the engine to their common speed within this step.
    const float inertia = drivetrainInertia + m_Inertia;
    // With inertias of 0.6 at 200 rad/s and 0.2 at 400, the common speed is 250; over 0.02 s the
    // reaction is -150 * 0.2 / 0.02 = -1500 N·m.
    const float commonSpeed = (drivetrainInertia * drivetrainSpeed + m_Inertia * m_AngularVelocity) / inertia;
    const float reaction = (commonSpeed - m_AngularVelocity) * m_Inertia / deltaTime;
    const float generated = CalculateGeneratedTorque();
    const float returned = m_Clutch.Update(generated - reaction, deltaTime);

    m_AngularVelocity += (generated + returned + reaction) / inertia * deltaTime;
    // The floor keeps the motor from stalling; the ceiling lies above the limiter's speed, so the
    // limiter can still trip.
    m_AngularVelocity =
        Math::Clamp(m_AngularVelocity, m_IdleAngularVelocity, OverRevShare * m_RevLimiterAngularVelocity);
    m_PercentRPM = Math::InverseLerp(0, m_RevLimiterAngularVelocity, m_AngularVelocity);
    UpdateRevLimiter(deltaTime);
}

float Engine::CalculateGeneratedTorque() const {
    const float available = m_MaxPower * m_PercentRPM;
    const float loss =
        available * Math::Clamp01(m_ThrottlePosition + 0.5f) * LossPercent * (m_RevLimiterActive ? 0.25f : 1);
    // At full throttle with the limiter inactive, 1.35 - 0.35 leaves all the available power; a
    // closed throttle gives -0.5 * 0.35 = -0.175 of it, which is engine braking.
    return PowerToTorque(m_AngularVelocity, available * (1 + LossPercent) * m_ThrottlePosition - loss);
}

void Engine::UpdateRevLimiter(float deltaTime) {
    if (m_RevLimiterActive) {
        m_RevLimiterTime -= deltaTime;
        // The step that ends the cutoff doesn't test the speed, so the limiter can trip again from
        // the next step at the earliest.
        m_RevLimiterActive = m_RevLimiterTime >= 0;
    } else if (m_AngularVelocity >= m_RevLimiterAngularVelocity) {
        m_RevLimiterActive = m_RevLimiterEngaged = true;
        m_RevLimiterTime = RevLimiterCutoffDuration;
    }
}

void Engine::RaiseEvents() {
    if (std::exchange(m_RevLimiterEngaged, false))
        OnRevLimiterActivate.Raise();
}

} // namespace Drovik::Drivetrain
