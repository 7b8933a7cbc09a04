/*
 * Keeps the clients' lists of players in step: a newcomer is announced to the others and told of
 * those already there, and a departure goes to everybody. Scores and pings are sent only when a
 * client asks, to that client alone.
 */
#include "sandbox/server/rules/Rules.h"

namespace Drovik::Sandbox {
namespace {

Message Introduction(const Player& player) {
    return Message(Rpc::ServerJoin).U16(player.Id).Zeros(40).Str8(player.Name);
}

} // namespace

void Rules::PlayersList(GameServer& server) {
    server.OnEnter([&server](Player& player) {
        server.Broadcast(Introduction(player), player.Id);
        for (const Player* other : server.Players()) {
            // The list can hold the newcomer too, who needs no introduction to itself.
            if (other != &player)
                server.Send(player.Id, Introduction(*other));
        }
    });

    server.OnLeave([&server](Player& player) { server.Broadcast(Message(Rpc::ServerQuit).U16(player.Id)); });

    server.On(Rpc::UpdateScoresAndPings, [&server](Player& asker, Reader& in) {
        in.ExpectEnd();
        Message table(Rpc::UpdateScoresAndPings);
        // One row a player, with no count before them.
        for (const Player* player : server.Players())
            table.U16(player->Id).I32(player->Score).U32(server.Ping(*player));
        server.Send(asker.Id, table);
    });
}

} // namespace Drovik::Sandbox
