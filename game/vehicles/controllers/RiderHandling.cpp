#include "game/vehicles/controllers/RiderHandling.h"

#include "engine/base/Log.h"

namespace Drovik::Vehicles {

bool AcceptsRiderHandling(const BaseVehicle& vehicle, const CommonVehicleHandling& handling) {
    using Handling = CommonVehicleHandling;
    constexpr std::pair<std::string_view, float Handling::*> Values[]{
        {"mass", &Handling::Mass},
        {"traction", &Handling::TractionMultiplier},
        {"acceleration", &Handling::EngineAcceleration},
        {"top gear's speed", &Handling::MaxGearVelocity},
        {"top speed", &Handling::MaxSpeedForward},
        {"braking", &Handling::BrakeDeceleration},
        {"steering lock", &Handling::SteeringLock},
        {"suspension force", &Handling::SuspensionForceLevel},
        {"suspension damping", &Handling::SuspensionDampingLevel},
    };
    for (const auto& [name, field] : Values) {
        if (const float value = handling.*field; !(std::isfinite(value) && value > 0)) {
            Log::Warning("Refused a handling for vehicle {}: its {} is {}", vehicle.ID, name, value);
            return false;
        }
    }
    return true;
}

} // namespace Drovik::Vehicles
