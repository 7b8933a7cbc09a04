#pragma once

#include "engine/math/Vector.h"

#include <span>
#include <string_view>

namespace Drovik::Vehicles::BoatModels {

struct Propulsion {
    Vector3 ThrustPoint;
    const char* Turner = nullptr; ///< the part that the engine's push turns with, below the vehicle; none: its rudder
    const char* Rudder = nullptr; ///< the part that its rudder swings; none: one that the boat makes
    const char* Propeller = nullptr;  ///< the part that spins, if the model shows one
    const char* StaticProp = nullptr; ///< a still propeller below the turner, hidden while the model moves its own
};

/// How one model drives and floats. Engines come in pairs, right first.
struct Tuning {
    std::string_view Name;
    std::span<const Propulsion> Engines;
    float MaxThrust = 0, MaxSpeed = 0;             ///< newtons of each engine, m/s
    float RudderMaxAngle = 0, RudderSpeed = 0;     ///< degrees, degrees a second
    float RollTorque = 65000, PitchTorque = 42500; ///< N·m
    float StabilizationAngle = 20;                 ///< degrees
    float DepthOffset = 0.975f, Displacement = 30, ImpactDisplacement = 7.5f, DisplacementIncline = 0.05f;
    float AngularDrag = 1.5f;
    float BaseMass = 3500;          ///< kg
    float OffsetY = 0, OffsetZ = 0; ///< metres of centre of mass; NaN keeps the handling's
};

/// The one of that name, or the tuning of a model without engines.
const Tuning& Find(std::string_view name);

/// The model part that carries a single engine's rudder, which the boat makes.
inline constexpr const char* MadeRudderParent = "Frames/boat_hi";

} // namespace Drovik::Vehicles::BoatModels
