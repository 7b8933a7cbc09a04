/*
 * Lets a player watch another player or a vehicle. Both commands find a target and end in `Watch`,
 * which takes the spectator out of the others' sight, moves its position to the target and
 * switches the client over. From then on the client's spectating records move that position, and
 * streaming follows it; these records aren't passed on to anybody.
 */
#include "engine/base/Numbers.h"
#include "sandbox/server/rules/Rules.h"

namespace Drovik::Sandbox {
namespace {

constexpr size_t ControlsBytes = 6; ///< of a spectating record, before its position
constexpr float VehicleReach = 200; ///< metres: how far `/spectatecar` alone looks for a vehicle to watch

Message Toggle(bool on) {
    return Message(Rpc::ToggleSpectating).U8(on ? 1 : 0);
}

/// Hides the spectator from everyone and has the world stream in around what it watches.
void Watch(GameServer& server, Player& spectator, const Vector3& where, const Message& target) {
    // Needed only on the way in: streaming skips spectators, so one who changes targets has no
    // viewers left to tell.
    if (!spectator.IsSpectating)
        Rules::StreamOut(server, spectator);
    spectator.IsSpectating = true;
    // Set at once, so that the next streaming pass already measures from the target rather than
    // from where the player stood.
    spectator.Position = where;
    server.Send(spectator.Id, Toggle(true));
    server.Send(spectator.Id, target);
}

void SpectatePlayer(GameServer& server, Player& player, std::string_view argument) {
    // A bare "/spectate" leaves the mode only for somebody who is in it; otherwise it goes on to
    // the search below.
    if (argument == "off" || (argument.empty() && player.IsSpectating)) {
        // Clearing the flag is enough to be seen again: the next streaming pass counts the player
        // in, if it is spawned.
        player.IsSpectating = false;
        server.Send(player.Id, Toggle(false));
        return;
    }
    // By number, or by name as the players list shows it.
    const std::optional<int> id = ParseNumber<int>(argument);
    // Whatever parses as a number is taken as an id and isn't tried as a name.
    const Player* named = id ? nullptr : server.Find(argument);
    // A name is looked up a second time by id, so that both ways accept only players who have
    // entered.
    const Player* target = id      ? server.FindEntered(static_cast<PlayerId>(*id))
                           : named ? server.FindEntered(named->Id)
                                   : nullptr;
    if (!target) {
        server.Send(player.Id,
                    Rules::ChatLine("/spectate ИГРОК: номер или имя того, кто в игре; /spectate off — вернуться"));
        return;
    }
    Watch(server, player, target->Position, Message(Rpc::SetSpectatePlayer).U16(target->Id));
}

void SpectateVehicle(GameServer& server, Player& player, std::string_view argument) {
    // Vehicles carry numbers that nothing shows, so alone the command takes the nearest one.
    const std::optional<VehicleId> nearest = Rules::NearestVehicle(server, player, VehicleReach);
    std::optional<int> id = ParseNumber<int>(argument);
    // Text that isn't a number leaves `id` empty, even with a vehicle near, and so leads to the
    // usage line; only an empty argument picks the nearest.
    if (argument.empty() && nearest)
        id = *nearest;
    const auto vehicle = id ? server.Vehicles.find(static_cast<VehicleId>(*id)) : server.Vehicles.end();
    if (vehicle == server.Vehicles.end()) {
        // The nearest vehicle's number is offered as an example; with none in reach the phrase is
        // left out.
        const std::string example = nearest ? fmt::format(", ближайшая: {}", *nearest) : "";
        server.Send(player.Id, Rules::ChatLine(fmt::format(
                                   "/spectatecar [МАШИНА]: номер машины{}, без номера — ближайшая; /spectate off — "
                                   "вернуться",
                                   example)));
        return;
    }
    Watch(server, player, vehicle->second.Position, Message(Rpc::SetSpectateVehicle).U16(vehicle->first));
}

} // namespace

void Rules::Spectating(GameServer& server) {
    server.On(Packet::SpectateSync, [](Player& player, Reader& in) {
        in.Raw(ControlsBytes);
        const Vector3 position = in.Vec();
        in.ExpectEnd();
        // Records that arrive after "/spectate off" are read but ignored. A position that isn't
        // finite is dropped too, and the last good one stays.
        if (player.IsSpectating && Math::IsFinite(position))
            player.Position = position;
    });
    server.OnCommand("/spectate", std::bind_front(SpectatePlayer, std::ref(server)),
                     "/spectate ИГРОК — смотреть за игроком (номер или имя), /spectate off — вернуться");
    server.OnCommand("/spectatecar", std::bind_front(SpectateVehicle, std::ref(server)),
                     "/spectatecar [МАШИНА] — смотреть за машиной, без номера — за ближайшей");
}

} // namespace Drovik::Sandbox
