/*
 * Applies the server's vehicle messages. Some handlers find the vehicle in VehiclesPool and act at
 * once, or do nothing if it isn't there. Color and component changes wait for the vehicle in a
 * coroutine, while switches and component removal go to VehicleManager by ID. Getting in and out
 * is left to the player's object. Headings on the wire run the other way from the client's, so
 * they are subtracted from 360.
 */
#include "engine/base/Log.h"
#include "game/data/definitions/DefinitionDatabase.h"
#include "game/net/rpc/RPCs.h"
#include "game/players/PlayersPool.h"
#include "game/vehicles/VehicleManager.h"
#include "game/vehicles/VehiclesPool.h"
#include "game/vehicles/controllers/Automobile.h"

namespace Drovik::Network {
namespace {

using namespace Vehicles;

// Can be suspended at the co_await after its caller has returned, so it takes plain values and no
// PacketData, which may be gone by then. The wait can end without a vehicle, and then nothing is
// painted.
Engine::Task<> Repaint(int id, uint8_t first, uint8_t second) {
    if (const auto vehicle = co_await VehiclesPool::GetWait(id, true)) {
        vehicle->Paint().SetFirstColor(first);
        vehicle->Paint().SetSecondColor(second);
    }
}

/// Only for a vehicle that the server has added already.
Engine::Task<> AddComponent(int id, int model) {
    if (const auto vehicle = co_await VehiclesPool::GetWait(id, true))
        vehicle->Mods().AddComponent(model);
}

} // namespace

// The braced list is evaluated from left to right, so the fields stand in wire order; moving one
// would misread those after it. A heading of 90 becomes 270. An unknown model is logged and
// creates nothing.
void RPCs::WorldVehicleAdd(PacketData& data) {
    const CreateVehicleParams params{.ID = data.ReadUInt16(),
                                     .Model = data.ReadInt32(),
                                     .Position = data.ReadVector3(),
                                     .Rotation = 360 - data.ReadFloat(),
                                     .FirstColor = data.ReadByte(),
                                     .SecondColor = data.ReadByte(),
                                     .Health = data.ReadFloat(),
                                     .Interior = data.ReadByte(),
                                     .DoorDamageStatus = data.ReadUInt32(),
                                     .PanelDamageStatus = data.ReadUInt32(),
                                     .LightDamageStatus = data.ReadByte(),
                                     .TireDamageStatus = data.ReadByte(),
                                     .AddSiren = data.ReadByte()};
    if (DefinitionDatabase::Get(params.Model))
        VehiclesPool::Create(params);
    else
        Log::Warning("Vehicle model not found: {}", params.Model);
}

void RPCs::WorldVehicleRemove(PacketData& data) {
    VehiclesPool::Remove(data.ReadUInt16());
}

void RPCs::OnEnterVehicle(PacketData& data) {
    auto* player = Players::PlayersPool::GetRemote(data.ReadUInt16());
    const uint16_t vehicle = data.ReadUInt16();
    // Only a byte of exactly 1 counts as true here, unlike the switches in SetVehicleParamsEx,
    // where any nonzero byte does.
    if (player)
        player->OnEnterVehicle(vehicle, data.ReadByte() == 1);
}

void RPCs::OnExitVehicle(PacketData& data) {
    if (auto* player = Players::PlayersPool::GetRemote(data.ReadUInt16()))
        player->RemoveFromVehicle(false);
}

void RPCs::PutPlayerInVehicle(PacketData& data) {
    // Read on its own, since two reads inside one call could run in either order and swap the
    // values.
    const uint16_t vehicle = data.ReadUInt16();
    Players::PlayersPool::LocalPlayer().PutInVehicle(vehicle, data.ReadByte());
}

void RPCs::RemovePlayerFromVehicle(PacketData&) {
    Players::PlayersPool::LocalPlayer().RemoveFromVehicle(false);
}

void RPCs::SetVehiclePos(PacketData& data) {
    if (BaseVehicle* vehicle = VehiclesPool::Get(data.ReadUInt16()))
        vehicle->SetPosition(data.ReadVector3(), false);
}

void RPCs::SetVehicleZAngle(PacketData& data) {
    if (const BaseVehicle* vehicle = VehiclesPool::Get(data.ReadUInt16()))
        vehicle->Rigidbody().SetRotation(Math::Euler(0, 360 - data.ReadFloat(), 0));
}

void RPCs::SetVehicleParamsEx(PacketData& data) {
    const uint16_t id = data.ReadUInt16();
    // Each call takes the next byte, so the calls must stay in wire order, with the skipped byte
    // between Lights and Doors.
    const auto flag = [&] { return data.ReadByte() != 0; };
    Vehicles::SpawnInfo switches{.Engine = flag(), .Lights = flag()};
    data.IgnoreBits(8); // the alarm
    switches.Doors = flag();
    switches.Bonnet = flag();
    switches.Boot = flag();
    // Goes by ID alone, without a lookup in VehiclesPool first.
    VehicleManager::SetSpawnInfo(id, switches);
}

void RPCs::SetVehicleParamsForPlayer(PacketData& data) {
    BaseVehicle* vehicle = VehiclesPool::Get(data.ReadUInt16());
    // Steps over the byte ahead of the door flag; without this the lock would be set from the
    // wrong one.
    data.IgnoreBits(8);
    if (vehicle)
        vehicle->IsDoorsLocked = data.ReadByte() != 0;
}

void RPCs::AttachTrailerToVehicle(PacketData& data) {
    // The trailer's ID comes first on the wire, then the car's.
    auto* trailer = VehiclesPool::Get<WheeledVehicle>(data.ReadUInt16());
    auto* car = VehiclesPool::Get<Automobile>(data.ReadUInt16());
    if (car && trailer)
        car->AttachTrailer(*trailer);
}

void RPCs::DetachTrailerFromVehicle(PacketData& data) {
    if (auto* car = VehiclesPool::Get<Automobile>(data.ReadUInt16()))
        car->DetachTrailer();
}

void RPCs::ScmEvent(PacketData& data) {
    data.IgnoreBits(16); // the player who caused it
    const ScmEvents event{data.ReadUInt32()};
    // These run from left to right, in wire order. Their meaning depends on the event: first and
    // second are two colors, cut to their low bytes (300 becomes 44), or first is a component's
    // model and second goes unused.
    const int32_t id = data.ReadInt32(), first = data.ReadInt32(), second = data.ReadInt32();
    if (event == ScmEvents::VehicleColor)
        Repaint(id, static_cast<uint8_t>(first), static_cast<uint8_t>(second));
    else if (event == ScmEvents::VehicleComponent)
        AddComponent(id, first);
}

void RPCs::RemoveVehicleComponent(PacketData& data) {
    const uint16_t id = data.ReadUInt16();
    VehicleManager::SetComponent(id, data.ReadUInt16(), true);
}

} // namespace Drovik::Network
