/*
 * Turns a wheel's torque, load and motion into the force its tyre puts on the ground and the
 * torque it hands back to the drivetrain. `RollInAir` and `RollOnGround` are the two alternatives
 * for a step, and both end in `ReturnTorque`, which needs the new `Force` and `AngularVelocity`.
 * `WheelSpin`, the speed beyond plain rolling, carries over between steps on the ground.
 */
#include "game/physics/vehicles/Tire.h"

namespace Drovik {
namespace {

constexpr float MaxSlipAngle = 0.2617994f; ///< 15 degrees; beyond it the sideways force grows no more
constexpr float MaxWheelSpin = 100;        ///< rad/s
constexpr float AssistedGripShare = 0.98f;
constexpr float LockedSpinKept = 0.8f; ///< each step

} // namespace

float Tire::CalculateSlipAngle(const Vector2& velocity) {
    const float angle = std::abs(std::atan2(velocity.x, velocity.y));
    // Folds backward travel onto forward: 2.36 rad becomes 0.78. The rounded constants can leave
    // it just below zero, hence the caller's `abs`.
    return angle > 1.57f ? 3.14f - angle : angle;
}

void Tire::RollInAir(const TireDemand& demand, float radius, float deltaTime) {
    Force = {0, demand.Torque / radius};
    Slip = {};
    // Full input keeps 80% of the spin each step, none keeps 95%.
    if (demand.IsBraking || demand.IsHandBraking)
        AngularVelocity *= (1 - demand.FinalInput) * 0.15f + LockedSpinKept;
    else
        AngularVelocity += Force.y / demand.Inertia * deltaTime;
    ReturnTorque(demand.Inertia, radius);
}

Vector2 Tire::RollOnGround(const TireDemand& demand, float load, float radius, float deltaTime) {
    const bool atRest = Math::SqrLength(Velocity) < 1e-10f;
    Slip = atRest ? Vector2(0.001f) : Vector2(Velocity.x, Velocity.y - AngularVelocity * radius);
    SlipAngle = CalculateSlipAngle(Velocity);

    const float grip = demand.Friction * load * demand.Grip;
    float wanted = demand.Torque / radius;
    const bool assisted = demand.IsBraking ? demand.BrakeAssist && !demand.IsHandBraking : demand.TractionControl;
    if (assisted && std::abs(wanted) > grip)
        wanted = Math::Sign(wanted) * AssistedGripShare * grip;

    const float cornering = std::min(std::abs(SlipAngle), MaxSlipAngle) * demand.CorneringStiffness;
    Force.x = SurfaceForce.x - Math::Sign(Slip.x) * std::min(cornering, std::abs(VelocityForce.x));
    // Braking torque is a magnitude here: it only bounds the force, whose direction comes from
    // `VelocityForce.y`, so it mustn't be negative.
    Force.y = demand.IsBraking
                  ? Math::Clamp(VelocityForce.y, -wanted, wanted) + Math::Clamp(SurfaceForce.y, -grip, grip)
                  : wanted;

    // The friction circle. What the ground can't take spins a driven wheel up, or locks a hand-braked one.
    bool locked = false;
    if (const float sqrForce = Math::SqrLength(Force); sqrForce > 0.05f && grip < std::sqrt(sqrForce)) {
        // With a grip of 3000 N and a force of (3000, 4000), 5000 N long, 0.6 is held, leaving
        // (1800, 2400).
        const float held = grip / std::sqrt(sqrForce);
        if (!demand.IsBraking && !demand.IsHandBraking)
            WheelSpin =
                Math::Clamp(WheelSpin + wanted * (1 - held) / demand.Inertia * deltaTime, -MaxWheelSpin, MaxWheelSpin);
        locked = demand.IsHandBraking;
        Force *= held;
    }

    if (locked) {
        AngularVelocity *= LockedSpinKept;
    } else {
        WheelSpin = Math::MoveTowards(WheelSpin, 0, grip / demand.Inertia * deltaTime);
        // Unless locked, the wheel follows the ground speed, so only `WheelSpin` can make it slip.
        AngularVelocity = Velocity.y / radius + WheelSpin;
    }
    ReturnTorque(demand.Inertia, radius);

    // Drag grows with the square of the speed and goes only into the returned force, so `Force`
    // stays the tyre's own.
    const float drag = demand.Drag + (demand.IsBraking ? demand.RollingResistance : 0);
    return Force - Velocity * (drag * grip * Math::Length(Velocity) * 0.001f);
}

void Tire::ReturnTorque(float inertia, float radius) {
    // The limit shrinks with the wheel's speed, so a standing wheel returns no torque.
    const float limit = std::abs(AngularVelocity) * inertia;
    CounterTorque = Math::Clamp(-Force.y * radius, -limit, limit);
}

} // namespace Drovik
