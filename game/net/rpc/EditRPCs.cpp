/*
 * Carries object editing in both directions. The `RPCs` handlers start or stop an edit when the
 * server asks, and the `EditReports` functions send the outcome back. Both reports pass their
 * rotation through `WireAngles` and leave through `SendEdit`. The order of the writes is the
 * layout of the payload.
 */
#include "game/core/Game.h"
#include "game/net/NetworkClient.h"
#include "game/net/rpc/EditReports.h"
#include "game/net/rpc/RPCs.h"
#include "game/players/LocalPlayer.h"
#include "game/players/PlayersPool.h"
#include "game/services/Utils.h"
#include "game/world/objects/ObjectPool.h"

#include <glm/gtc/quaternion.hpp>

namespace Drovik::Network {
namespace {

constexpr float FullTurn = 360;      ///< degrees
constexpr float Gimbal = 0.9999999f; ///< beyond it the turn about z is a quarter, and x and y can't be told apart

void SendEdit(RPC_Type id, const PacketData& data) {
    // Sequenced delivery discards a report that arrives after a newer one, so an older placement
    // can't replace a later one.
    Game::Network().SendRPC(id, data, PacketPriority::HIGH_PRIORITY, PacketReliability::RELIABLE_SEQUENCED);
}

} // namespace

// Reads the angles out of the matrix Rx * Rz * Ry, where m(0, 1) is -sin z. The elements used for
// x and y each share the factor cos z, which `atan2` cancels as long as it isn't zero. A turn of
// 30 degrees about y gives m(0, 2) = 0.5 and m(0, 0) = 0.866, so y = 30.
Vector3 EditReports::WireAngles(const Quaternion& rotation) {
    const glm::mat3 columns = glm::mat3_cast(rotation);
    // glm indexes by column first; this lets the formulas below use the usual row and column.
    const auto m = [&](int row, int column) { return columns[column][row]; };
    Vector3 angles;
    // Rounding can push the element slightly past 1, for which `asin` would return NaN.
    angles.z = std::asin(Math::Clamp(-m(0, 1), -1.f, 1.f));
    if (std::abs(m(0, 1)) < Gimbal) {
        angles.x = std::atan2(m(2, 1), m(1, 1));
        angles.y = std::atan2(m(0, 2), m(0, 0));
    } else {
        // Here cos z is about zero and only x - y (z at 90) or x + y (z at -90) can be recovered.
        // All of it goes into x, which with y at zero gives the same rotation.
        angles.x = std::atan2(-m(1, 2), m(2, 2));
        angles.y = 0;
    }
    // Reverses the sense of the turn: 90 becomes 270 and then -90, while -90 becomes 450 and then
    // 90.
    return Vector3Ex::ToBiPolar(Vector3(FullTurn) - glm::degrees(angles));
}

void EditReports::SendObject(bool playerObject, uint16_t id, int32_t response, const Vector3& position,
                             const Quaternion& rotation) {
    PacketData data = PacketData::Create();
    data.Write(playerObject);
    data.Write(id);
    data.Write(response);
    data.WriteVector3(position);
    data.WriteVector3(WireAngles(rotation));
    SendEdit(RPC_Type::EditObject, data);
}

void EditReports::SendAttachedObject(const AttachedObjectReport& report) {
    PacketData data = PacketData::Create();
    data.Write(report.Response);
    data.Write(report.Index);
    data.Write(report.Model);
    data.Write(report.Bone);
    data.WriteVector3(report.Offset);
    data.WriteVector3(WireAngles(report.Rotation));
    data.WriteVector3(report.Scale);
    data.Write(int32_t{0});
    data.Write(int32_t{0});
    SendEdit(RPC_Type::EditAttachedObject, data);
}

void RPCs::CancelEdit(PacketData&) {
    // The message names no target, so both kinds of edit are stopped.
    if (Entities::PlayerAttachedObject* attached = Players::PlayersPool::LocalPlayer().EditingAttachedObject.Get())
        attached->StopEdit();
    if (MapObjectPlace* object = ObjectPool::EditingObject())
        object->StopEdit();
}

void RPCs::EditAttachedObject(PacketData& data) {
    const int32_t index = data.ReadInt32();
    Entities::PlayerAttachedObject* attached = Players::PlayersPool::LocalPlayer().GetAttachedObject(index);
    if (!attached)
        throw Error("The local player has nothing attached in slot {}", index);
    // An empty slot throws, but an object already on its way out is passed over quietly.
    if (!attached->IsBeingDestroyed())
        attached->StartEdit();
}

void RPCs::EditObject(PacketData& data) {
    const bool playerObject = data.ReadBool();
    MapObjectPlace* object = ObjectPool::Get(data.ReadUInt16());
    // An unknown id is ignored here, unlike an empty attachment slot, which throws.
    if (object && !object->IsDestroyed())
        object->StartEdit(playerObject);
}

} // namespace Drovik::Network
