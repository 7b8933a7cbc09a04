#include "game/vehicles/controllers/FlightHandling.h"

#include "engine/base/Log.h"

namespace Drovik::Vehicles {
namespace {

// Far beyond any real aircraft: these only keep the forces, which scale with the mass, finite.
constexpr float LeastMass = 1, MostMass = 1e6f;         ///< kg
constexpr float FarthestCenter = 100;                   ///< metres from the model's origin
constexpr float LeastTopSpeed = 1, MostTopSpeed = 1e4f; ///< km/h

bool Within(float value, float least, float most) {
    return value >= least && value <= most; // false for NaN
}

} // namespace

bool IsFlyableHandling(const CommonVehicleHandling& handling, uint16_t vehicleId, bool needsTopSpeed) {
    const char* fault = !Within(handling.Mass, LeastMass, MostMass)                       ? "mass"
                        : !Within(Math::Length(handling.CenterOfMass), 0, FarthestCenter) ? "centre of mass"
                        : needsTopSpeed && !Within(handling.MaxGearVelocity, LeastTopSpeed, MostTopSpeed) ? "top speed"
                                                                                                          : nullptr;
    if (fault)
        Log::Warning("Refused a handling for vehicle {}: its {} is out of range", vehicleId, fault);
    return !fault;
}

} // namespace Drovik::Vehicles
