/*
 * Connects incoming RPCs to their handlers. Registration walks a table of types and functions and
 * adds each function to the RakNetClient event for its type, then adds the handler of a custom
 * RPC, and last raises OnRegistration so that other systems can add theirs. Listeners must
 * therefore be in place before Registration runs. After that the handlers are reached through
 * RakNetClient, and nothing here takes part.
 */
#include "game/net/rpc/RPCs.h"

#include "engine/scene/SceneLocal.h"
#include "game/net/native/RakNetClient.h"

namespace Drovik::Network::RPCs {
namespace {

// One row for each RPC_Type with a built-in handler. The order of the rows has no meaning, but a
// type listed twice would have Add called for it twice. The functions share one signature, which
// is why those with nothing to read, such as RequestSpawn, still take a PacketData.
constexpr std::pair<RPC_Type, void (*)(PacketData&)> Handlers[]{
    {RPC_Type::WorldVehicleAdd, WorldVehicleAdd},
    {RPC_Type::WorldVehicleRemove, WorldVehicleRemove},
    {RPC_Type::EnterVehicle, OnEnterVehicle},
    {RPC_Type::ExitVehicle, OnExitVehicle},
    {RPC_Type::PutPlayerInVehicle, PutPlayerInVehicle},
    {RPC_Type::RemovePlayerFromVehicle, RemovePlayerFromVehicle},
    {RPC_Type::SetVehiclePos, SetVehiclePos},
    {RPC_Type::SetVehicleZAngle, SetVehicleZAngle},
    {RPC_Type::SetVehicleParamsEx, SetVehicleParamsEx},
    {RPC_Type::SetVehicleParamsForPlayer, SetVehicleParamsForPlayer},
    {RPC_Type::AttachTrailerToVehicle, AttachTrailerToVehicle},
    {RPC_Type::DetachTrailerFromVehicle, DetachTrailerFromVehicle},
    {RPC_Type::ScmEvent, ScmEvent},
    {RPC_Type::RemoveVehicleComponent, RemoveVehicleComponent},
    {RPC_Type::ClientMessage, OnClientMessage},
    {RPC_Type::Chat, Chat},
    {RPC_Type::ChatBubble, ChatBubble},
    {RPC_Type::ServerJoin, OnServerJoin},
    {RPC_Type::ServerQuit, OnServerQuit},
    {RPC_Type::PlayerInit, OnPlayerInit},
    {RPC_Type::UpdateScoresAndPings, UpdateScoresAndPings},
    {RPC_Type::CreateObject, CreateObject},
    {RPC_Type::SetObjectPos, SetObjectPos},
    {RPC_Type::SetObjectRot, SetObjectRot},
    {RPC_Type::MoveObject, MoveObject},
    {RPC_Type::StopObject, StopObject},
    {RPC_Type::DestroyObject, DestroyObject},
    {RPC_Type::CancelEdit, CancelEdit},
    {RPC_Type::EditAttachedObject, EditAttachedObject},
    {RPC_Type::EditObject, EditObject},
    {RPC_Type::CreatePickup, CreatePickup},
    {RPC_Type::DestroyPickup, DestroyPickup},
    {RPC_Type::Create3DTextLabel, Create3DTextLabel},
    {RPC_Type::Destroy3DTextLabel, Destroy3DTextLabel},
    {RPC_Type::SetCheckpoint, SetCheckpoint},
    {RPC_Type::DisableCheckpoint, DisableCheckpoint},
    {RPC_Type::SetRaceCheckpoint, SetRaceCheckpoint},
    {RPC_Type::DisableRaceCheckpoint, DisableRaceCheckpoint},
    {RPC_Type::WorldActorAdd, WorldActorAdd},
    {RPC_Type::WorldActorRemove, WorldActorRemove},
    {RPC_Type::SetCameraPos, SetCameraPos},
    {RPC_Type::SetSpectatePlayer, SetSpectatePlayer},
    {RPC_Type::SetSpectateVehicle, SetSpectateVehicle},
    {RPC_Type::SetCameraLookAt, SetCameraLookAt},
    {RPC_Type::SetCameraBehindPlayer, SetCameraBehindPlayer},
    {RPC_Type::InterpolateCamera, InterpolateCamera},
    {RPC_Type::SetPlayerTime, SetPlayerTime},
    {RPC_Type::SetWorldTime, SetWorldTime},
    {RPC_Type::SetPlayerMapIcon, SetPlayerMapIcon},
    {RPC_Type::RemovePlayerMapIcon, RemovePlayerMapIcon},
    {RPC_Type::WorldPlayerAdd, WorldPlayerAdd},
    {RPC_Type::WorldPlayerRemove, WorldPlayerRemove},
    {RPC_Type::WorldPlayerDeath, WorldPlayerDeath},
    {RPC_Type::SetPlayerSkin, SetPlayerSkin},
    {RPC_Type::SetPlayerColor, SetPlayerColor},
    {RPC_Type::ShowPlayerNameTag, ShowPlayerNameTag},
    {RPC_Type::ApplyAnimation, ApplyAnimation},
    {RPC_Type::SetPlayerAttachedObject, SetPlayerAttachedObject},
    {RPC_Type::ClearAnimations, ClearAnimations},
    {RPC_Type::SetSpawnInfo, SetSpawnInfo},
    {RPC_Type::RequestSpawn, RequestSpawn},
    {RPC_Type::ToggleSpectating, ToggleSpectating},
    {RPC_Type::SetPlayerPos, SetPlayerPos},
    {RPC_Type::SetPlayerFacingAngle, SetPlayerFacingAngle},
    {RPC_Type::SetPlayerHealth, SetPlayerHealth},
    {RPC_Type::SetPlayerArmour, SetPlayerArmour},
    {RPC_Type::SetPlayerInterior, SetPlayerInterior},
    {RPC_Type::TogglePlayerControllable, TogglePlayerControllable},
    {RPC_Type::ResetPlayerWeapons, ResetPlayerWeapons},
    {RPC_Type::GivePlayerWeapon, GivePlayerWeapon},
};

// Local to this file, so other systems can reach the event only through OnRegistration().
Engine::SceneLocal<Engine::Event<>> s_OnRegistration;

} // namespace

// Handlers are added to what is there already, so a second call would add every one of them again.
void Registration() {
    for (const auto& [id, handler] : Handlers)
        RakNetClient::OnRPC(id).Add(handler);
    // Stands outside the table because it is keyed by RPC_CustomType, which goes through
    // OnCustomRPC, and not by RPC_Type.
    RakNetClient::OnCustomRPC(RPC_CustomType::ScriptingEvent).Add(OnScriptingEvent);
    // Comes last, so that listeners add their handlers after the built-in ones.
    OnRegistration().Raise();
}

Engine::Event<>& OnRegistration() {
    // Callers get the held event itself, not a copy, so what they add to it is there when
    // Registration raises it.
    return *s_OnRegistration;
}

} // namespace Drovik::Network::RPCs
