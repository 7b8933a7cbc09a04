#pragma once

#include "game/net/PacketData.h"
#include "game/players/abilities/AnimationPlaybackParams.h"

#include <optional>

// Fields that many RPCs have, in the client's terms. One that is no usable number or place throws.
namespace Drovik::Network {

float ReadFinite(PacketData& data);
Vector3 ReadPosition(PacketData& data);
/// Of a person, whose position on the wire is a metre higher.
Vector3 ReadFeet(PacketData& data);
/// A yaw; the server's angles turn the other way.
float ReadFacing(PacketData& data);
/// Euler angles.
Vector3 ReadAngles(PacketData& data);
/// Nothing for the name "null".
std::optional<Players::AnimationPlaybackParams> ReadAnimation(PacketData& data);

} // namespace Drovik::Network
