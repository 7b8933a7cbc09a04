#include "game/net/rpc/RPCs.h"

#include "engine/scene/SceneLocal.h"
#include "game/net/native/RakNetClient.h"

namespace Drovik::Network::RPCs {
namespace {

constexpr std::pair<RPC_Type, void (*)(PacketData&)> Handlers[]{
    {RPC_Type::ClientMessage, OnClientMessage}, {RPC_Type::Chat, Chat},
    {RPC_Type::ServerJoin, OnServerJoin},       {RPC_Type::ServerQuit, OnServerQuit},
    {RPC_Type::PlayerInit, OnPlayerInit},       {RPC_Type::UpdateScoresAndPings, UpdateScoresAndPings},
    {RPC_Type::CreateObject, CreateObject},     {RPC_Type::SetObjectPos, SetObjectPos},
    {RPC_Type::SetObjectRot, SetObjectRot},     {RPC_Type::MoveObject, MoveObject},
    {RPC_Type::StopObject, StopObject},         {RPC_Type::DestroyObject, DestroyObject},
};

Engine::SceneLocal<Engine::Event<>> s_OnRegistration;

} // namespace

void Registration() {
    for (const auto& [id, handler] : Handlers)
        RakNetClient::OnRPC(id).Add(handler);
    RakNetClient::OnCustomRPC(RPC_CustomType::ScriptingEvent).Add(OnScriptingEvent);
    OnRegistration().Raise();
}

Engine::Event<>& OnRegistration() {
    return *s_OnRegistration;
}

} // namespace Drovik::Network::RPCs
