#pragma once

#include "engine/math/Rotation.h"

#include <cstdint>

/// What the object editor tells the server. Vectors are in the client's axes; the wire swaps them.
namespace Drovik::Network::EditReports {

/// As the server takes a turn: the Euler angles of the order x, z, y, each taken from 360 and put into -180..180.
Vector3 WireAngles(const Quaternion& rotation);

/// RPC 117, for a server object; the rotation is its world one.
void SendObject(bool playerObject, uint16_t id, int32_t response, const Vector3& position, const Quaternion& rotation);

struct AttachedObjectReport {
    int32_t Response = 0;
    int32_t Index = 0; ///< the slot
    int32_t Model = 0;
    int32_t Bone = 0; ///< the server's number for it
    /// On the bone.
    Vector3 Offset;
    Quaternion Rotation;
    Vector3 Scale{1};
};

/// RPC 116, for an object on the local player.
void SendAttachedObject(const AttachedObjectReport& report);

} // namespace Drovik::Network::EditReports
