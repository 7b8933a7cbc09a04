#pragma once

#include "sandbox/server/Vehicle.h"

/// Where an aircraft can be put: on the airfield east of the town, or a helicopter on open ground. Places are in the
/// wire's axes.
namespace Drovik::Sandbox::Airstrip {

/// How far a player may be from the helipad or the runway's start for an aircraft to be put there, in metres.
constexpr float StartReach = 150;

/// On the helipad when the player is near it; else east of the player if it stands on the open square or the
/// airfield, clear of everything by the rotor's reach. Else nothing.
std::optional<VehiclePlace> HelicopterStand(const Vector3& player);

/// At the start of the runway, facing along it, when the player is near there. Else nothing.
std::optional<VehiclePlace> AeroplaneStand(const Vector3& player);

} // namespace Drovik::Sandbox::Airstrip
