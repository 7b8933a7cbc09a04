#pragma once

#include "engine/base/Event.h"
#include "game/net/PacketData.h"

/// The built-in handlers of the server's RPCs, one file for each topic. A new one is declared here and listed in
/// RPCs.cpp.
///
/// A handler reads its fields in wire order, all of them before it waits for anything; those beyond the end read as
/// zero. It drops, without a word, a message that names something unknown. It catches nothing: the caller logs.
namespace Drovik::Network::RPCs {

/// Installs the handlers, then raises `OnRegistration`. Call it once.
void Registration();
/// The moment for other systems to add their handlers to `RakNetClient`'s tables.
Engine::Event<>& OnRegistration();

// Login and the players list
void OnPlayerInit(PacketData& data);
void OnServerJoin(PacketData& data);
void OnServerQuit(PacketData& data);
void UpdateScoresAndPings(PacketData& data);

// Server objects
void CreateObject(PacketData& data);
void SetObjectPos(PacketData& data);
void SetObjectRot(PacketData& data);
void MoveObject(PacketData& data);
void StopObject(PacketData& data);
void DestroyObject(PacketData& data);

// The object editor
void CancelEdit(PacketData& data);
void EditAttachedObject(PacketData& data);
void EditObject(PacketData& data);

// Pickups, labels, checkpoints and actors
void CreatePickup(PacketData& data);
void DestroyPickup(PacketData& data);
void Create3DTextLabel(PacketData& data);
void Destroy3DTextLabel(PacketData& data);
void SetCheckpoint(PacketData& data);
void DisableCheckpoint(PacketData& data);
void SetRaceCheckpoint(PacketData& data);
void DisableRaceCheckpoint(PacketData& data);
void WorldActorAdd(PacketData& data);
void WorldActorRemove(PacketData& data);

// Vehicles
enum class ScmEvents : uint32_t { PaintJob = 1, VehicleComponent = 2, VehicleColor = 3 };
void WorldVehicleAdd(PacketData& data);
void WorldVehicleRemove(PacketData& data);
void OnEnterVehicle(PacketData& data);
void OnExitVehicle(PacketData& data);
void PutPlayerInVehicle(PacketData& data);
void RemovePlayerFromVehicle(PacketData& data);
void SetVehiclePos(PacketData& data);
void SetVehicleZAngle(PacketData& data);
void SetVehicleParamsEx(PacketData& data);
void SetVehicleParamsForPlayer(PacketData& data);
void AttachTrailerToVehicle(PacketData& data);
void DetachTrailerFromVehicle(PacketData& data);
void ScmEvent(PacketData& data);
void RemoveVehicleComponent(PacketData& data);

// The camera and the clock
void SetCameraPos(PacketData& data);
void SetSpectatePlayer(PacketData& data);
void SetSpectateVehicle(PacketData& data);
void SetCameraLookAt(PacketData& data);
void SetCameraBehindPlayer(PacketData& data);
void InterpolateCamera(PacketData& data);
void SetPlayerTime(PacketData& data);
void SetWorldTime(PacketData& data);

// Map icons
void SetPlayerMapIcon(PacketData& data);
void RemovePlayerMapIcon(PacketData& data);

// Any player
void WorldPlayerAdd(PacketData& data);
void WorldPlayerRemove(PacketData& data);
void WorldPlayerDeath(PacketData& data);
void SetPlayerSkin(PacketData& data);
void SetPlayerColor(PacketData& data);
void ShowPlayerNameTag(PacketData& data);
void ApplyAnimation(PacketData& data);
void SetPlayerAttachedObject(PacketData& data);
void ClearAnimations(PacketData& data);

// The local player
void SetSpawnInfo(PacketData& data);
void RequestSpawn(PacketData& data);
void ToggleSpectating(PacketData& data);
void SetPlayerPos(PacketData& data);
void SetPlayerFacingAngle(PacketData& data);
void SetPlayerHealth(PacketData& data);
void SetPlayerArmour(PacketData& data);
void SetPlayerInterior(PacketData& data);
void TogglePlayerControllable(PacketData& data);
void ResetPlayerWeapons(PacketData& data);
void GivePlayerWeapon(PacketData& data);

// Chat and the page
void OnClientMessage(PacketData& data);
void Chat(PacketData& data);
void ChatBubble(PacketData& data);
void OnScriptingEvent(PacketData& data);

} // namespace Drovik::Network::RPCs
