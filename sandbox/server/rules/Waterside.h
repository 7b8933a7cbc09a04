#pragma once

#include "sandbox/server/Vehicle.h"

/// Where a boat can be put in the town's sea. Places are in the wire's axes.
namespace Drovik::Sandbox::Waterside {

/// A boat's place on the water: its middle, at the water's height.
using Berth = VehiclePlace;

/// How far a player may be from a mooring for a boat to be put there, in metres.
constexpr float MooringReach = 300;

/// At the mooring nearest `player` if one is within reach, facing out along its pier. Else, if the player is on a
/// beach, a quay or in the sea, beside it as a car would be, though never nearer the shore than the deep water off the
/// quays' faces, facing out to sea. Else nothing. `player` is its position on the wire.
std::optional<Berth> BoatBerth(const Vector3& player);

} // namespace Drovik::Sandbox::Waterside
