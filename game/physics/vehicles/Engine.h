#pragma once

#include "engine/base/Event.h"
#include "game/physics/vehicles/Transmission.h"

namespace Drovik::Drivetrain {

/// Passes torque on up to the point at which it slips.
class Clutch {
public:
    explicit Clutch(Drivetrain::Transmission& transmission) : m_Transmission(transmission) {}

    Drivetrain::Transmission& Transmission() const { return m_Transmission; }
    void SetInertia(float inertia);
    /// `peakPower` is in kW.
    void UpdateSlipTorque(int peakRPM, float peakPower);

    float QueryInertia() const { return m_Inertia + m_Transmission.QueryInertia(); }
    /// Returns the torque that comes back.
    float Update(float torque, float deltaTime);

private:
    Drivetrain::Transmission& m_Transmission;
    float m_Inertia = 0.1f;
    float m_SlipTorque = 0;
};

/// A vehicle's motor. Its power grows with its speed, so its torque is the same throughout.
class Engine {
public:
    explicit Engine(Clutch& clutch) : m_Clutch(clutch) {}

    /// Also sets those of the clutch and the transmission.
    void SetInertia(float inertia);
    /// Also resets it to idling.
    void SetMaximumRPM(int rpm);
    void SetPower(float kilowatts);

    int MaxEngineRPM() const { return m_MaxEngineRPM; }
    /// Its speed as a share of the limiter's, 0..1.
    float Load() const { return m_PercentRPM; }
    float ThrottlePosition() const { return m_ThrottlePosition; }
    bool RevLimiterActive() const { return m_RevLimiterActive; }

    /// One step of the whole drivetrain and the tyres, in the vehicle's job.
    void Update(float deltaTime, float throttle);
    /// On the main thread, after the job.
    void RaiseEvents();

    Drovik::Engine::Event<> OnRevLimiterActivate;

private:
    float CalculateGeneratedTorque() const;
    void UpdateRevLimiter(float deltaTime);

    Clutch& m_Clutch;
    float m_MaxPower = 600;
    float m_Inertia = 0.15f;
    int m_MaxEngineRPM = 0;
    float m_AngularVelocity = 0;
    float m_IdleAngularVelocity = 0;
    float m_RevLimiterAngularVelocity = 0;
    float m_ThrottlePosition = 0;
    float m_PercentRPM = 0;
    float m_RevLimiterTime = 0; ///< seconds left
    bool m_RevLimiterActive = false;
    bool m_RevLimiterEngaged = false; ///< since the last `RaiseEvents`
};

} // namespace Drovik::Drivetrain
