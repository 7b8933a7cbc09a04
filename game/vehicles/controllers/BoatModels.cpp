/*
 * Holds the per-model constants that Boat reads while starting, and looks them up by name. Each
 * tuning points at an array of propulsion entries, one per engine; these arrays and the tunings
 * are static, so the references and spans handed out stay valid for the whole run.
 */
#include "game/vehicles/controllers/BoatModels.h"

#include <limits>

namespace Drovik::Vehicles::BoatModels {
namespace {

// NaN never equals anything, itself included, so a reader must test for it with std::isnan and not
// with ==.
constexpr float Keep = std::numeric_limits<float>::quiet_NaN();

// Just a thrust point: with the part names left null, the boat makes the rudder and shows no
// spinning propeller.
constexpr Propulsion ReeferEngines[]{{{0, -1.55f, -3.5f}}};
constexpr Propulsion DinghyEngines[]{
    {{0.3f, -0.35f, -1},
     "Frames/boat_hi/boat_rearflap_right",
     "Frames/boat_hi/boat_rearflap_right",
     "Frames/boat_hi/boat_rearflap_right/moving_prop",
     "static_prop"},
    {{-0.3f, -0.35f, -1},
     "Frames/boat_hi/boat_rearflap_left",
     "Frames/boat_hi/boat_rearflap_left",
     "Frames/boat_hi/boat_rearflap_left/moving_prop2",
     "static_prop2"},
};
// Both engines push along the first rudder; the second only swings.
constexpr Propulsion JetmaxEngines[]{
    {{0.3f, -1.25f, -4}, "Frames/rudder", "Frames/rudder", "Frames/rudder/move_prop", "static_prop"},
    {{-0.3f, -1.25f, -4}, "Frames/rudder", "Frames/rudder2", "Frames/rudder2/move_prop2", "static_prop2"},
};

// Fields left out take the defaults of Tuning: "reefer" weighs 3500 kg and has a roll torque of
// 65000.
const Tuning Tunings[]{
    {.Name = "reefer",
     .Engines = ReeferEngines,
     .MaxThrust = 27500,
     .MaxSpeed = 35,
     .RudderMaxAngle = 12,
     .RudderSpeed = 100,
     .OffsetY = Keep,
     .OffsetZ = 0},
    {.Name = "dinghy",
     .Engines = DinghyEngines,
     .MaxThrust = 12500,
     .MaxSpeed = 35,
     .RudderMaxAngle = 10,
     .RudderSpeed = 100,
     .RollTorque = 1500,
     .PitchTorque = 7500,
     .StabilizationAngle = 25,
     .DepthOffset = 0.425f,
     .ImpactDisplacement = 5,
     .DisplacementIncline = 0.1f,
     .AngularDrag = 1.25f,
     .BaseMass = 2250,
     .OffsetY = -0.1f,
     .OffsetZ = -0.1f},
    {.Name = "jetmax",
     .Engines = JetmaxEngines,
     .MaxThrust = 20000,
     .MaxSpeed = 42,
     .RudderMaxAngle = 20,
     .RudderSpeed = 200,
     .RollTorque = 45000,
     .PitchTorque = 30000,
     .DepthOffset = 0.55f,
     .Displacement = 35,
     .ImpactDisplacement = 10,
     .DisplacementIncline = -0.1f,
     .BaseMass = 2500,
     .OffsetY = Keep,
     .OffsetZ = -1.66f},
};
const Tuning Unknown{.Name = "", .OffsetY = Keep, .OffsetZ = 0};

} // namespace

// The match is exact and case-sensitive, so "Dinghy" gets Unknown, which floats but has no
// engines.
const Tuning& Find(std::string_view name) {
    const auto* found = std::ranges::find(Tunings, name, &Tuning::Name);
    return found == std::end(Tunings) ? Unknown : *found;
}

} // namespace Drovik::Vehicles::BoatModels
