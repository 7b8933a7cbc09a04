/*
 * Checks a handling record and turns it into the settings of a wheeled body's physics.
 * FindUnusableValue has to come first: the formulas behind ApplyHandling divide by the
 * acceleration and the suspension travel without testing them, and rely on its limits.
 * ApplyHandling then sets the mass, gears, engine and brakes, and leaves the springs for last, as
 * they are sized from each wheel's sprung mass.
 */
#include "game/vehicles/handling/WheeledHandling.h"

namespace Drovik {
namespace {

float Travel(const CommonVehicleHandling& handling) {
    return handling.SuspensionUpperLimit - handling.SuspensionLowerLimit;
}

void ApplySuspension(const CommonVehicleHandling& handling, WheeledVehiclePhysics& physics) {
    // With all the bias on one axle, the other would have no spring at all.
    const float bias = Math::Clamp(handling.SuspensionBiasBetweenFrontAndRear, 0.01f, 0.99f);
    for (WheelPhysics* wheel : physics.Wheels()) {
        const float mass = wheel->SprungMass();
        // A sprung mass of 350, a force level of 1 and a travel of 0.5 give 350 * 45 * 1 / 0.5 =
        // 31500, before the bias shares it out by the wheel's position.
        const float rate = mass * 45 * handling.SuspensionForceLevel / Travel(handling);
        wheel->ChangeSpring(Travel(handling), -handling.SuspensionLowerLimit,
                            WheeledVehiclePhysics::GetBalancedValue(rate, bias, wheel->PositionRatio), mass * 9);
    }
    physics.UpdateWheelsForceDistance();
}

} // namespace

// Reports the first value out of range, in the table's order. The name is a view of a string
// literal, so it outlives the table.
std::optional<std::string_view> FindUnusableValue(const CommonVehicleHandling& handling) {
    struct Limit {
        std::string_view Name;
        float Value, Min, Max;
    };
    // Far beyond any real vehicle: these only keep divisors off zero and products finite.
    constexpr float Tiny = 1e-3f, Huge = 1e6f;
    const Limit limits[]{
        {"mass", handling.Mass, Tiny, Huge},
        {"suspension travel", Travel(handling), Tiny, 100},
        {"lower suspension limit", handling.SuspensionLowerLimit, -100, 100},
        {"suspension force", handling.SuspensionForceLevel, Tiny, 1000},
        {"suspension bias", handling.SuspensionBiasBetweenFrontAndRear, -Huge, Huge},
        {"acceleration", handling.EngineAcceleration, Tiny, Huge},
        {"top gear's speed", handling.MaxGearVelocity, 1, Huge},
        {"top speed", handling.MaxSpeedForward, Tiny, Huge},
        {"traction", handling.TractionMultiplier, 0, 1000},
        {"traction bias", handling.TractionBias, -Huge, Huge},
        {"braking", handling.BrakeDeceleration, 0, Huge},
        {"brake bias", handling.BrakeBias, -Huge, Huge},
        {"steering lock", handling.SteeringLock, 0, 360},
    };
    for (const Limit& limit : limits) {
        // Negating the range test refuses NaN as well, for which both comparisons are false. The
        // bounds themselves pass: a traction of 0 is usable, a mass of 0 isn't.
        if (!(limit.Value >= limit.Min && limit.Value <= limit.Max))
            return limit.Name;
    }
    return std::nullopt;
}

void ApplyHandling(const CommonVehicleHandling& handling, const Vector3& bodySize, WheeledVehiclePhysics& physics) {
    physics.SetInertia(handling.Mass / handling.EngineAcceleration / 500);
    // The record's own CenterOfMass isn't used here. A body 1.4 high with a travel of 0.4 gets
    // 0.07 - 0.06 = 0.01 as the second value.
    physics.SetCenterOfMass(0.525f, 0.05f * bodySize.y - 0.15f * Travel(handling));
    physics.SetMass(handling.Mass);
    physics.SetMaxSpeed(handling.MaxGearVelocity);
    physics.SetupGears(handling.NumberOfGears);
    physics.SetDriveType(handling.DriveType);
    physics.SetTraction(1);
    physics.SetInertia(bodySize);
    if (Drivetrain::Engine* engine = physics.Engine()) {
        // A mass of 1500 and a gear velocity of 200 give 100; an acceleration of 10 then adds a
        // fifth, for 120.
        const float power = handling.Mass * handling.MaxGearVelocity / 3000;
        engine->SetPower(power + power * handling.EngineAcceleration / 50);
    }

    physics.SteeringLimitRatio = 1;
    physics.TireFriction = handling.TractionMultiplier * 2.5f;
    physics.TireFrictionBalance = Math::Clamp01(handling.TractionBias);
    physics.MaxSteerAngle = handling.SteeringLock;
    physics.AntiRoll = 0.05f * bodySize.y + 0.2f;
    physics.BrakeBalance = handling.BrakeBias;
    physics.MaxBrakeForce = handling.Mass * handling.BrakeDeceleration * 0.75f;
    // Builds on the brake force set just above: 11250 there becomes 16875 here.
    physics.MaxHandBrakeForce = physics.MaxBrakeForce * 1.5f;
    physics.MaxSpeedForward = handling.MaxSpeedForward;
    ApplySuspension(handling, physics);
}

} // namespace Drovik
