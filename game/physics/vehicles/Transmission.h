#pragma once

#include "engine/async/Task.h"

namespace Drovik {

class WheeledVehiclePhysics;

namespace Drivetrain {

/// An automatic gearbox, and the last link of the chain engine, clutch, transmission, wheels. Torques are in N·m and
/// spins in rad/s. Gears change on the main thread between jobs; the rest runs in the vehicle's job.
class Transmission final : public Drovik::Engine::TaskOwner {
public:
    static constexpr int MinGears = 2;
    static constexpr int MaxGears = 32;

    explicit Transmission(WheeledVehiclePhysics& physics) : m_Physics(physics) {}

    /// -1 is reverse and 0 neutral.
    int Gear() const { return m_Gear; }
    /// From engine to wheels: negative in reverse, 0 in neutral.
    float GearRatio() const { return m_TotalGearRatio; }
    bool IsGearChanging() const { return m_IsGearChanging; }

    void SetInertia(float inertia) { m_Inertia = inertia; }
    void OnUpdateMaximumRPM(int rpm) { m_MaxRPM = static_cast<float>(rpm); }
    /// Spreads the forward gears so that the top one turns the engine at 80% at the vehicle's top speed.
    void SetupGears(int gears);
    /// Each step: chooses the gear.
    void GearBox();
    /// What the road speed would make of the engine's without any slip.
    float CalculateNoSlipRPM() const;

    /// As the engine feels them.
    float QueryInertia() const;
    float QueryAngularVelocity(float engineSpeed) const;
    /// Runs every wheel's tyre, and returns the torque that comes back.
    float Update(float torque, float inertia, float deltaTime);

private:
    int ChooseGear() const;
    Drovik::Engine::Task<> ChangeGear(int gear);
    void Engage(int gear);

    WheeledVehiclePhysics& m_Physics;
    float m_Inertia = 0.05f;
    float m_MaxRPM = 0;
    float m_FinalGearRatio = 2;
    int m_ForwardGears = MinGears;
    int m_Gear = 0;
    float m_TotalGearRatio = 0;
    bool m_IsGearChanging = false;
};

} // namespace Drivetrain
} // namespace Drovik
