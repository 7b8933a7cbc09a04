/*
 * Keeps one time of day for the whole server, in minutes since midnight, starting at 18:00. It
 * stands still until /time sets it, which tells everyone at once; a player who enters later gets
 * the current value.
 */
#include "engine/base/Numbers.h"
#include "sandbox/server/rules/Rules.h"

namespace Drovik::Sandbox {
namespace {

constexpr int MinutesPerHour = 60;

// Minute 1110 goes out as 18 and 30.
Message TimeMessage(int minutes) {
    return Message(Rpc::SetPlayerTime)
        .U8(static_cast<uint8_t>(minutes / MinutesPerHour))
        .U8(static_cast<uint8_t>(minutes % MinutesPerHour));
}

} // namespace

void Rules::Clock(GameServer& server) {
    // Both handlers outlive this function and must see the same value, so they share its
    // ownership.
    const auto minutes = std::make_shared<int>(18 * MinutesPerHour);
    server.OnEnter([&server, minutes](Player& player) { server.Send(player.Id, TimeMessage(*minutes)); });
    server.OnCommand(
        "/time",
        [&server, minutes](Player& player, std::string_view argument) {
            const std::optional<float> hours = ParseNumber<float>(argument);
            if (!hours || *hours < 0 || *hours >= 24) {
                server.Send(player.Id, ChatLine("/time ЧАС, от 0 до 23.9: солнце встаёт в 9 и садится в 21"));
                return;
            }
            *minutes = FloorTo(*hours * MinutesPerHour);
            server.Broadcast(TimeMessage(*minutes));
        },
        "/time ЧАС — время суток для всех, от 0 до 23.9");
}

} // namespace Drovik::Sandbox
