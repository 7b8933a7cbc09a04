/*
 * Switches the lights of the nearest vehicle within reach on /lights, shows the change to those
 * who see the vehicle and confirms it to the player.
 */
#include "sandbox/server/rules/Rules.h"

namespace Drovik::Sandbox {
namespace {

constexpr float Reach = 8; ///< metres from the player to the vehicle whose lights it switches

} // namespace

void Rules::Lights(GameServer& server) {
    server.OnCommand(
        "/lights",
        [&server](Player& player, std::string_view) {
            const std::optional<VehicleId> id = NearestVehicle(server, player, Reach);
            if (!id) {
                server.Send(player.Id, ChatLine("Рядом нет машины"));
                return;
            }
            // A reference, so that the switch changes the server's own vehicle. It must come
            // before VehicleParams, which builds the message from that vehicle.
            Vehicle& vehicle = server.Vehicles.at(*id);
            vehicle.Looks.Lights = !vehicle.Looks.Lights;
            SendToViewers(server, vehicle, VehicleParams(*id, vehicle));
            server.Send(player.Id, ChatLine(vehicle.Looks.Lights ? "Фары включены" : "Фары выключены"));
        },
        "/lights: включить или выключить фары ближайшей машины");
}

} // namespace Drovik::Sandbox
