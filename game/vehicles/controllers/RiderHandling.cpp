/*
 * Checks a handling's values against a table and refuses it at the first one that is unusable, so
 * the warning names one value even if several are bad.
 */
#include "game/vehicles/controllers/RiderHandling.h"

#include "engine/base/Log.h"

namespace Drovik::Vehicles {

bool AcceptsRiderHandling(const BaseVehicle& vehicle, const CommonVehicleHandling& handling) {
    using Handling = CommonVehicleHandling;
    struct Value {
        std::string_view Name;
        float Handling::* Field;
        bool MayBeZero; ///< a damping of 0 leaves the springs undamped, which is soft but sound
    };
    // Each row pairs the name for the log with a pointer to the field, so a further value to check
    // needs only a row here.
    constexpr Value Values[]{
        {"mass", &Handling::Mass, false},
        {"traction", &Handling::TractionMultiplier, false},
        {"acceleration", &Handling::EngineAcceleration, false},
        {"top gear's speed", &Handling::MaxGearVelocity, false},
        {"top speed", &Handling::MaxSpeedForward, false},
        {"braking", &Handling::BrakeDeceleration, false},
        {"steering lock", &Handling::SteeringLock, false},
        {"suspension force", &Handling::SuspensionForceLevel, false},
        {"suspension damping", &Handling::SuspensionDampingLevel, true},
    };
    for (const auto& [name, field, mayBeZero] : Values) {
        // Infinity and NaN fail the first test. A mass of 0 is refused and a damping of 0 passes,
        // but a damping of -1 doesn't.
        if (const float value = handling.*field; !(std::isfinite(value) && (value > 0 || (mayBeZero && value == 0)))) {
            Log::Warning("Refused a handling for vehicle {}: its {} is {}", vehicle.ID, name, value);
            return false;
        }
    }
    return true;
}

} // namespace Drovik::Vehicles
