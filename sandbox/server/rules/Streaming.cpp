/*
 * Decides who sees whom. Four times a second at most, spawned players are compared in pairs by
 * distance, and `Viewers` of the one seen records the outcome. Other rules send through that set,
 * so it has to match what the clients were told: an add or remove message goes with a change to
 * it, and the server's streaming hooks are called after.
 */
#include "sandbox/server/rules/Rules.h"

namespace Drovik::Sandbox {
namespace {

// In metres. They differ so that a player at the edge doesn't flicker.
constexpr float StreamInDistance = 200, StreamOutDistance = 230;
constexpr float CheckInterval = 0.25f; ///< seconds

constexpr uint32_t NameColors[]{0xFFFFFFFF, 0xFFD27FFF, 0x9FE0A0FF, 0x9FCBFFFF, 0xFFA8C5FF};

Message Appearance(const Player& player) {
    Message message = Message(Rpc::WorldPlayerAdd).U16(player.Id).U8(0).I32(player.Skin).Vec(player.Position).F32(0);
    return message.U32(NameColors[player.Id % std::size(NameColors)]).U8(0).Bit(true);
}

// Between the two distances nothing changes: at 210 m a viewer who has the player keeps it, and
// one who hasn't doesn't get it. The results of `insert` and `erase` make sure that a message goes
// out only on a real change.
void Stream(GameServer& server, Player& player, const Player& viewer) {
    const float distance = Math::Distance(player.Position, viewer.Position);
    if (distance < StreamInDistance && player.Viewers.insert(viewer.Id).second) {
        server.Send(viewer.Id, Appearance(player));
        server.StreamedIn(player, viewer.Id);
    } else if (distance > StreamOutDistance && player.Viewers.erase(viewer.Id) > 0) {
        server.Send(viewer.Id, Message(Rpc::WorldPlayerRemove).U16(player.Id));
        server.StreamedOut(player, viewer.Id);
    }
}

void StreamAll(GameServer& server) {
    // A copy of the list, so filtering it doesn't touch the server's.
    std::vector<Player*> spawned = server.Players();
    std::erase_if(spawned, [](const Player* player) { return !player->IsSpawned; });
    for (const Player* viewer : spawned) {
        if (viewer->IsBot())
            continue;
        for (Player* player : spawned) {
            // Spectators aren't shown to others but still act as viewers.
            if (player != viewer && !player->IsSpectating)
                Stream(server, *player, *viewer);
        }
    }
}

} // namespace

void Rules::SendToViewers(GameServer& server, const Player& player, const Message& message) {
    for (const PlayerId viewer : player.Viewers)
        server.Send(viewer, message);
}

void Rules::StreamOut(GameServer& server, Player& player) {
    // Must come before the exchange, which empties the set that this send goes through.
    SendToViewers(server, player, Message(Rpc::WorldPlayerRemove).U16(player.Id));
    for (const PlayerId viewer : std::exchange(player.Viewers, {}))
        server.StreamedOut(player, viewer);
}

void Rules::Streaming(GameServer& server) {
    server.OnTick([&server, wait = 0.f](float seconds) mutable {
        // Starting from 0, the first tick checks at once. Overrun isn't carried over: with 0.1 s
        // ticks a check comes on every third, 0.3 s apart.
        if ((wait -= seconds) > 0)
            return;
        wait = CheckInterval;
        StreamAll(server);
    });
    server.OnLeave([&server](Player& gone) {
        // Both ways: those who saw it lose it, and it loses those it saw.
        for (const PlayerId viewer : gone.Viewers)
            server.StreamedOut(gone, viewer);
        for (Player* player : server.Players()) {
            if (player->Viewers.erase(gone.Id) > 0)
                server.StreamedOut(*player, gone.Id);
        }
    });
}

} // namespace Drovik::Sandbox
