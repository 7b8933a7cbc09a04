#pragma once

#include "engine/math/Vector.h"

#include <string>

namespace Drovik::Sandbox {

enum class BodyKind { FourDoor, TwoDoor, Truck, Trailer };

/// Metres: heights from the ground, and z from the vehicle's middle.
struct Coachwork {
    BodyKind Kind;
    Vector3 Size;
    float WheelRadius, FrontAxle, RearAxle;
    float Sill, Waist; ///< the body's underside, and the lower edge of the windows

    // A trailer has no cabin. From front to back:
    float Cowl; ///< the foot of the windscreen, and the hinge of the front doors
    float RoofFront;
    float RoofBack; ///< the doors end here
    float Deck;     ///< the foot of the rear window
};

/// The model's file.
std::string BuildVehicle(std::string_view name, const Coachwork& shape);

} // namespace Drovik::Sandbox
