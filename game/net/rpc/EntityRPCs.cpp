#include "game/net/rpc/Fields.h"
#include "game/net/rpc/RPCs.h"
#include "game/world/entities/ActorsPool.h"
#include "game/world/entities/Checkpoint.h"
#include "game/world/entities/PickupPool.h"
#include "game/world/entities/Text3DLabelPool.h"

namespace Drovik::Network {

using namespace Entities;

void RPCs::CreatePickup(PacketData& data) {
    CreatePickupParams params;
    params.ID = data.ReadInt32();
    params.Model = data.ReadInt32();
    data.IgnoreBits(32); // its type, which matters only to the server
    params.Position = ReadPosition(data);
    PickupPool::Create(params);
}

void RPCs::DestroyPickup(PacketData& data) {
    PickupPool::Remove(data.ReadInt32());
}

void RPCs::Create3DTextLabel(PacketData& data) {
    constexpr size_t MaxLength = 4096;
    CreateText3DParams params;
    params.ID = data.ReadUInt16();
    params.Color = data.ReadUInt32();
    params.Position = ReadPosition(data);
    params.Distance = data.ReadFloat();
    params.TestLOS = data.ReadByte() == 1;
    data.IgnoreBits(32); // a player and a vehicle; a label stays where it is whatever they name
    params.Text = data.DecodeString(MaxLength);
    Text3DLabelPool::Create(params);
}

void RPCs::Destroy3DTextLabel(PacketData& data) {
    Text3DLabelPool::Remove(data.ReadUInt16());
}

void RPCs::SetCheckpoint(PacketData& data) {
    const Vector3 position = ReadPosition(data);
    Checkpoint::SetSimple(position, ReadFinite(data));
}

void RPCs::DisableCheckpoint(PacketData&) {
    Checkpoint::HideSimple();
}

void RPCs::SetRaceCheckpoint(PacketData& data) {
    data.IgnoreBits(8); // its look
    const Vector3 position = ReadPosition(data);
    data.IgnoreBits(96); // where the next one is
    Checkpoint::SetRace(position, ReadFinite(data));
}

void RPCs::DisableRaceCheckpoint(PacketData&) {
    Checkpoint::HideRace();
}

void RPCs::WorldActorAdd(PacketData& data) {
    const CreateActorParams params{
        .ID = data.ReadUInt16(), .Skin = data.ReadInt32(), .Position = ReadFeet(data), .Rotation = ReadFacing(data)};
    // Above them are the NPCs, whose messages and damage reports would reach this actor instead.
    if (params.ID >= Actor::FirstNpcID)
        throw Error("Actor id {} is out of range", params.ID);
    ActorsPool::Create(params);
}

void RPCs::WorldActorRemove(PacketData& data) {
    ActorsPool::Remove(data.ReadUInt16());
}

} // namespace Drovik::Network
