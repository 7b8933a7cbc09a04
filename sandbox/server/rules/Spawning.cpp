#include "engine/base/Numbers.h"
#include "sandbox/content/town/Layout.h"
#include "sandbox/server/rules/Rules.h"

namespace Drovik::Sandbox {
namespace {

constexpr int SkinCount = 5;

/// Along a spiral from the middle of the square, so that nobody is spawned inside another.
Vector3 PlaceOnSquare(int arrival) {
    constexpr int Places = 100;
    constexpr float Spacing = 2, GoldenAngle = 2.39996f;
    const auto place = static_cast<float>(arrival % Places);
    const float radius = Spacing * std::sqrt(place), angle = GoldenAngle * place;
    return {radius * std::cos(angle), radius * std::sin(angle), Town::GroundHeight};
}

void OnSpawned(GameServer& server, Player& player, Reader& in) {
    in.ExpectEnd();
    Rules::StreamOut(server, player); // the others get a new body in place of the corpse
    player.IsSpawned = true;
    player.Health = Player::FullHealth; // as the client sets it when it spawns
    player.Position = player.SpawnPoint + Vector3(0, 0, Player::HeightOffset);
    server.Send(player.Id, Message(Rpc::SetCameraBehindPlayer));
}

/// The client asks for its next spawn by itself, once it has lain there for a while.
void OnDeath(GameServer& server, Player& player, Reader& in) {
    in.Raw(3); // reason and killer
    in.ExpectEnd();
    player.Health = 0;
    Rules::SendToViewers(server, player, Message(Rpc::WorldPlayerDeath).U16(player.Id));
}

void ChangeSkin(GameServer& server, Player& player, std::string_view argument) {
    const int skin = ParseNumber<int>(argument).value_or(0);
    if (skin < 1 || skin > SkinCount)
        return server.Send(player.Id, Rules::ChatLine(fmt::format("/skin 1..{}", SkinCount)));
    player.Skin = skin;
    const Message change = Message(Rpc::SetPlayerSkin).I32(player.Id).I32(skin);
    server.Send(player.Id, change);
    Rules::SendToViewers(server, player, change);
}

} // namespace

void Rules::Spawn(GameServer& server, Player& player, const Vector3& feet) {
    player.SpawnPoint = feet;
    server.Send(player.Id, Message(Rpc::SetSpawnInfo).U8(0).I32(player.Skin).U8(0).Vec(feet).F32(0));
    server.Send(player.Id, Message(Rpc::RequestSpawn));
    if (player.IsBot())
        server.Receive(player, Message(Rpc::Spawn));
}

void Rules::Spawning(GameServer& server) {
    server.OnEnter([&server, arrivals = 0](Player& player) mutable {
        player.Skin = 1 + player.Id % SkinCount;
        if (server.Options().SpawnOnEntry && !player.IsBot())
            Spawn(server, player, PlaceOnSquare(arrivals++));
    });
    server.On(Rpc::Spawn, std::bind_front(OnSpawned, std::ref(server)));
    server.On(Rpc::Death, std::bind_front(OnDeath, std::ref(server)));
    server.OnCommand("/skin", std::bind_front(ChangeSkin, std::ref(server)),
                     fmt::format("/skin 1..{} — другая одежда", SkinCount));
    server.OnCommand(
        "/kill",
        [&server](Player& player, std::string_view) { server.Send(player.Id, Message(Rpc::SetPlayerHealth).F32(0)); },
        "/kill — упасть замертво и появиться снова");
}

} // namespace Drovik::Sandbox
