#pragma once

#include "engine/math/Vector.h"

namespace Drovik {

/// What the vehicle and the ground ask of a tyre in one step.
struct TireDemand {
    float Torque = 0;  ///< driving, signed; or braking, positive
    float Inertia = 0; ///< of all that spins with the wheel
    float Friction = 0;
    float Grip = 1; ///< of the ground
    float Drag = 0;
    float CorneringStiffness = 0; ///< newtons a radian of slip
    float RollingResistance = 0;
    float FinalInput = 0; ///< the share of the drive or the brake that is used
    bool IsBraking = false;
    bool IsHandBraking = false;
    bool TractionControl = false;
    bool BrakeAssist = false;
};

/// The tyre model: plain data and pure maths. Its 2D vectors lie in the contact plane, x sideways and y forward.
struct Tire {
    /// The angle between where the tyre points and where it goes, forwards or backwards: 0 to about π/2.
    static float CalculateSlipAngle(const Vector2& velocity);

    void RollInAir(const TireDemand& demand, float radius, float deltaTime);
    /// `load` is the suspension's, in newtons. Returns the force on the vehicle.
    Vector2 RollOnGround(const TireDemand& demand, float load, float radius, float deltaTime);

    /// What would keep the contact point still.
    Vector2 RigForce() const { return VelocityForce + SurfaceForce; }

    // Set before each step

    Vector2 Velocity;      ///< over the ground
    Vector2 VelocityForce; ///< half of what would stop that in one step
    Vector2 SurfaceForce;  ///< what holds a slow vehicle on a slope

    // Results

    Vector2 Force;
    Vector2 Slip; ///< m/s
    float SlipAngle = 0;
    float AngularVelocity = 0;
    float WheelSpin = 0;     ///< the part of `AngularVelocity` beyond rolling; it dies away
    float CounterTorque = 0; ///< what the drivetrain gets back

private:
    void ReturnTorque(float inertia, float radius);
};

} // namespace Drovik
