/*
 * Picks a gear from road speed and pedals, and carries torque and inertia between the engine's
 * side and the wheels. SetupGears needs the wheels and m_MaxRPM to be there first. On the main
 * thread GearBox chooses a gear, and Engage stores it together with its total ratio. The job
 * converts with that one number: torque is multiplied by it towards the wheels and divided by it
 * on the way back, while inertia goes by its square. In neutral it is 0, so the divisions by it
 * are skipped.
 */
#include "game/physics/vehicles/Transmission.h"

#include "game/physics/vehicles/WheeledVehiclePhysics.h"
#include "game/services/Utils.h"

namespace Drovik::Drivetrain {
namespace {

constexpr float GearShiftingDelay = 0.35f;                   ///< seconds
constexpr float UpShiftShare = 0.7f, DownShiftShare = 0.3f;  ///< of the engine's top speed
constexpr float FirstGearRatio = 4, ReverseGearRatio = -2;   ///< the top gear's is 1
constexpr float PedalThreshold = 0.05f, RollingSpeed = 0.5f; ///< the latter in km/h

} // namespace

void Transmission::SetupGears(int gears) {
    const float radius = m_Physics.Wheels().at(0)->Radius;
    const float topWheelRPM = Utils::AngularVelocityToRPM(m_Physics.MaxSpeedForward / KmhPerMps / radius);
    m_FinalGearRatio = m_MaxRPM / topWheelRPM / 1.25f;
    m_ForwardGears = std::clamp(gears, MinGears, MaxGears);
    Engage(std::min(m_Gear, m_ForwardGears));
}

void Transmission::Engage(int gear) {
    // Falls from 1 in first to 0 in the top gear, and its square shapes the ratio: with 5 gears,
    // third has 0.5 and so 0.25 * 3 + 1 = 1.75. The count is never below 2, which keeps the
    // divisor above 0.
    const float belowTop = 1 - static_cast<float>(gear - 1) / static_cast<float>(m_ForwardGears - 1);
    const float ratio = gear > 0 ? belowTop * belowTop * (FirstGearRatio - 1) + 1 : gear < 0 ? ReverseGearRatio : 0;
    m_Gear = gear;
    m_TotalGearRatio = ratio * m_FinalGearRatio;
}

void Transmission::GearBox() {
    if (const int gear = m_IsGearChanging ? m_Gear : ChooseGear(); gear != m_Gear)
        ChangeGear(gear);
}

int Transmission::ChooseGear() const {
    const float throttle = std::abs(m_Physics.ThrottleInput), brake = m_Physics.BrakeInput, speed = m_Physics.Speed();
    if (m_Gear == 0)
        return std::max(throttle, brake) <= PedalThreshold ? 0 : throttle >= brake ? 1 : -1;
    if (m_Gear < 0)
        return speed < RollingSpeed && throttle < PedalThreshold ? 0 : m_Gear;
    if (speed <= RollingSpeed)
        return throttle < PedalThreshold ? 0 : m_Gear;

    const float rpm = CalculateNoSlipRPM();
    // The gap between the two shares prevents hunting: with 5 gears, a shift at 70% from first (4)
    // to second (2.69) lands near 47%, well above the 30% for going down.
    if (m_Gear < m_ForwardGears && rpm >= UpShiftShare * m_MaxRPM)
        return m_Gear + 1;
    return m_Gear >= 2 && rpm <= DownShiftShare * m_MaxRPM ? m_Gear - 1 : m_Gear;
}

Drovik::Engine::Task<> Transmission::ChangeGear(int gear) {
    // Has to be compared before Engage overwrites m_Gear. Only a shift up to second or higher
    // takes time; the new ratio applies during the delay, and GearBox holds the gear until it
    // ends.
    m_IsGearChanging = gear >= 2 && gear > m_Gear;
    Engage(gear);
    if (m_IsGearChanging)
        co_await Utils::Delay(GearShiftingDelay);
    m_IsGearChanging = false;
}

float Transmission::CalculateNoSlipRPM() const {
    float spin = 0;
    for (const WheelPhysics* wheel : m_Physics.Wheels())
        spin += m_Physics.Speed() / KmhPerMps / wheel->Radius;
    return Utils::AngularVelocityToRPM(spin / static_cast<float>(m_Physics.Wheels().size())) * m_TotalGearRatio;
}

float Transmission::QueryInertia() const {
    if (m_TotalGearRatio == 0)
        return m_Inertia;
    float wheels = 0;
    for (const WheelPhysics* wheel : m_Physics.DriveWheels())
        wheels += wheel->BaseInertia();
    // To the engine, the wheels count for less by the square of the ratio: 1.8 kg·m² behind a
    // ratio of 6 adds 0.05.
    return m_Inertia + wheels / (m_TotalGearRatio * m_TotalGearRatio);
}

float Transmission::QueryAngularVelocity(float engineSpeed) const {
    if (m_TotalGearRatio == 0)
        return engineSpeed;
    float spin = 0;
    for (const WheelPhysics* wheel : m_Physics.DriveWheels())
        spin += wheel->Tire().AngularVelocity / static_cast<float>(m_Physics.DriveWheels().size());
    return spin * m_TotalGearRatio;
}

float Transmission::Update(float torque, float inertia, float deltaTime) {
    const float ratio = m_TotalGearRatio;
    if (ratio != 0)
        inertia = ratio * ratio * (m_Inertia + inertia);
    const auto driven = static_cast<float>(std::max<size_t>(1, m_Physics.DriveWheels().size()));

    float counterTorque = 0;
    for (WheelPhysics* wheel : m_Physics.Wheels()) {
        if (wheel->CanDrive) {
            m_Physics.ComputeTireForces(*wheel, ratio * torque / driven, inertia / driven, deltaTime);
            counterTorque += wheel->Tire().CounterTorque;
        } else {
            m_Physics.ComputeTireForces(*wheel, 0, wheel->BaseInertia(), deltaTime);
        }
    }
    return ratio == 0 ? torque : counterTorque / ratio;
}

} // namespace Drovik::Drivetrain
