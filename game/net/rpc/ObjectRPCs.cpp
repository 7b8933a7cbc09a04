/*
 * Applies the server's object messages to ObjectPool, which is keyed by the object's ID. The
 * handlers that place, turn, move or stop an object look it up first and do nothing for an unknown
 * ID. Positions are set through WorldStream, while rotation and movement are calls on the object
 * itself.
 */
#include "game/net/rpc/Fields.h"
#include "game/net/rpc/RPCs.h"
#include "game/world/objects/ObjectPool.h"
#include "game/world/stream/WorldStream.h"

namespace Drovik::Network {

void RPCs::CreateObject(PacketData& data) {
    CreateObjectParams params;
    params.ID = data.ReadUInt16();
    params.Model = data.ReadInt32();
    params.Position = data.ReadVector3();
    params.Rotation = ReadAngles(data);
    data.IgnoreBits(32 + 8); // the draw distance, and whether the camera collides with it
    params.AttachToVehicleID = data.ReadUInt16();
    params.AttachToObjectID = data.ReadUInt16();
    // True if either ID is set, and only then are the offset and angles read. It relies on NoID
    // having all its bits set: 0xFFFF & 0xFFFF stays 0xFFFF, while 0xFFFF & 12 is 12.
    if ((params.AttachToVehicleID & params.AttachToObjectID) != MapObjectPlace::NoID) {
        params.AttachOffset = data.ReadVector3();
        params.AttachRotation = ReadAngles(data);
    }
    // Frees the ID first, so that a second create message for it replaces the object.
    ObjectPool::Remove(params.ID);
    ObjectPool::Create(params);
}

void RPCs::SetObjectPos(PacketData& data) {
    if (MapObjectPlace* object = ObjectPool::Get(data.ReadUInt16()))
        WorldStream::SetItemPosition(object->shared_from_this(), data.ReadVector3());
}

void RPCs::SetObjectRot(PacketData& data) {
    if (MapObjectPlace* object = ObjectPool::Get(data.ReadUInt16()))
        object->SetRotation(ReadAngles(data));
}

void RPCs::MoveObject(PacketData& data) {
    MapObjectPlace* object = ObjectPool::Get(data.ReadUInt16());
    if (!object)
        return;
    const Vector3 start = data.ReadVector3();
    const Vector3 target = ReadPosition(data);
    const float speed = data.ReadFloat();
    const Vector3 angles = ReadAngles(data);

    // Puts the object at the server's start before it moves, wherever the local copy had got to.
    WorldStream::SetItemPosition(object->shared_from_this(), start);
    object->Move(target, Math::Euler(angles), speed);
}

void RPCs::StopObject(PacketData& data) {
    if (MapObjectPlace* object = ObjectPool::Get(data.ReadUInt16()))
        object->StopMove();
}

void RPCs::DestroyObject(PacketData& data) {
    ObjectPool::Remove(data.ReadUInt16());
}

} // namespace Drovik::Network
