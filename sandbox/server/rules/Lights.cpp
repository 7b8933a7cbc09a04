#include "sandbox/server/rules/Rules.h"

namespace Drovik::Sandbox {
namespace {

constexpr float Reach = 8; ///< metres from the player to the vehicle whose lights it switches

/// The nearest vehicle within reach, the one that the player sits in included.
std::optional<VehicleId> NearestVehicle(GameServer& server, const Player& player) {
    std::optional<VehicleId> nearest;
    float nearestDistance = Reach;
    for (const auto& [id, vehicle] : server.Vehicles) {
        if (const float distance = Math::Distance(vehicle.Position, player.Position); distance <= nearestDistance) {
            nearest = id;
            nearestDistance = distance;
        }
    }
    return nearest;
}

} // namespace

void Rules::Lights(GameServer& server) {
    const auto lit = std::make_shared<std::set<VehicleId>>();
    server.OnCommand(
        "/lights",
        [&server, lit](Player& player, std::string_view) {
            const std::optional<VehicleId> id = NearestVehicle(server, player);
            if (!id) {
                server.Send(player.Id, ChatLine("Рядом нет машины"));
                return;
            }
            const bool on = !lit->contains(*id);
            if (on)
                lit->insert(*id);
            else
                lit->erase(*id);
            // Engine running, as the vehicles are given to clients; no alarm, doors, bonnet or boot.
            const Message params = Message(Rpc::SetVehicleParamsEx).U16(*id).U8(1).U8(on ? 1 : 0).Zeros(4 * 8);
            for (const PlayerId viewer : server.Vehicles.at(*id).Viewers)
                server.Send(viewer, params);
            server.Send(player.Id, ChatLine(on ? "Фары включены" : "Фары выключены"));
        },
        "/lights: включить или выключить фары ближайшей машины");
}

} // namespace Drovik::Sandbox
