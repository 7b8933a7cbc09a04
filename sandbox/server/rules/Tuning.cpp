/*
 * Fits parts to a vehicle and tints its glass at the chat command of a player who sits in it.
 * Handlers for the sync packets share one map of who sits where: driver and passenger packets
 * write it, and an on-foot packet or leaving clears the entry. `Tune` and `Tint` look the player
 * up there, change the vehicle's `Looks` and tell its current viewers. `Rules::InitVehicle` reads
 * the same `Looks`, so a player who comes near later gets the change too.
 */
#include "engine/base/Numbers.h"
#include "sandbox/content/vehicles/TuningParts.h"
#include "sandbox/server/rules/Rules.h"

#include <fmt/ranges.h>

namespace Drovik::Sandbox {
namespace {

using TuningParts::Part;

constexpr int32_t WindowCount = 3; ///< the windscreen, the side windows and the rear window
constexpr std::string_view TintUsage =
    "/tint ЦВЕТ тонирует стёкла машины, в которой вы сидите: RRGGBBAA или RRGGBB в шестнадцатеричном виде; /tint off "
    "снимает тонировку";

/// Who sits in which vehicle.
using Seats = std::map<PlayerId, VehicleId>;

std::string TuneUsage() {
    std::vector<std::string_view> names;
    for (const Part& part : TuningParts::All)
        names.push_back(part.Name);
    return fmt::format("/tune ДЕТАЛЬ ставит деталь на машину, в которой вы сидите, а второй раз снимает её: {}",
                       fmt::join(names, ", "));
}

// An argument that parses as a number is looked up by id alone; other text must equal a part's
// name exactly. Null means that no part matches.
const Part* FindPart(std::string_view argument) {
    const std::optional<int32_t> id = ParseNumber<int32_t>(argument);
    const auto found = std::ranges::find_if(
        TuningParts::All, [&](const Part& part) { return id ? part.Id == *id : part.Name == argument; });
    return found == std::end(TuningParts::All) ? nullptr : &*found;
}

Message ComponentMessage(VehicleId vehicle, const Part& part, bool remove) {
    return Message(Custom::SetVehicleComponent).I32(vehicle).I32(part.Id).I32(remove ? 1 : 0);
}

const Part* PartOf(int32_t id) {
    const auto found = std::ranges::find(TuningParts::All, id, &Part::Id);
    return found == std::end(TuningParts::All) ? nullptr : &*found;
}

/// A part goes on in place of the one in its slot, and a second time comes off.
void Tune(GameServer& server, const Seats& seats, Player& player, std::string_view argument) {
    const Part* part = FindPart(argument);
    const auto seat = seats.find(player.Id);
    // The map may still name a vehicle that is gone, so the id is checked before `at`, which would
    // throw.
    if (!part || seat == seats.end() || !server.Vehicles.contains(seat->second))
        return server.Send(player.Id, Rules::ChatLine(TuneUsage()));
    Vehicle& vehicle = server.Vehicles.at(seat->second);
    std::vector<int32_t>& fitted = vehicle.Looks.Parts;
    // Counted before the erase below, which takes out this very part along with whatever else is
    // in its slot.
    const bool remove = std::ranges::count(fitted, part->Id) > 0;
    // Relies on every fitted id being in `TuningParts::All`, as those added here are, because
    // `PartOf` gives null for others.
    std::erase_if(fitted, [&](int32_t other) { return PartOf(other)->Slot == part->Slot; });
    if (!remove)
        fitted.push_back(part->Id);
    Rules::SendToViewers(server, vehicle, ComponentMessage(seat->second, *part, remove));
}

/// RGBA from "RRGGBBAA", or "RRGGBB" with the glass half clear.
std::optional<uint32_t> ParseTint(std::string_view text) {
    constexpr uint32_t HalfClear = 0x80;
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // `from_chars` stops at the first character that isn't a hex digit, so "12345G" is refused by
    // its end and not read as 12345. Empty text and overflow come back as errors.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    // "336699" is read as 0x336699, moves up a byte to 0x33669900 and ends as 0x33669980.
    if (text.size() == 6)
        return value << 8 | HalfClear;
    return text.size() == 8 ? std::optional(value) : std::nullopt;
}

void Tint(GameServer& server, const Seats& seats, Player& player, std::string_view argument) {
    const auto seat = seats.find(player.Id);
    const std::optional<uint32_t> color = ParseTint(argument);
    // "off" isn't hexadecimal, so it leaves `color` empty, and the empty value is what resets the
    // windows below.
    if (seat == seats.end() || !server.Vehicles.contains(seat->second) || (!color && argument != "off"))
        return server.Send(player.Id, Rules::ChatLine(TintUsage));
    Vehicle& vehicle = server.Vehicles.at(seat->second);
    vehicle.Looks.Tint = color;
    for (int32_t window = 0; window < WindowCount; ++window) {
        if (!color) {
            Rules::SendToViewers(server, vehicle,
                                 Message(Custom::ResetVehicleWindowColor).I32(seat->second).I32(window));
            continue;
        }
        Message message(Custom::SetVehicleWindowColor);
        message.I32(seat->second).I32(window);
        // Highest byte first: 0x33669980 goes out as 33, 66, 99, 80.
        for (const int shift : {24, 16, 8, 0})
            message.U8(static_cast<uint8_t>(*color >> shift));
        Rules::SendToViewers(server, vehicle, message);
    }
}

} // namespace

void Rules::Tuning(GameServer& server) {
    // The handlers outlive this call, so they hold the map together through the shared pointer.
    const auto seats = std::make_shared<Seats>();
    server.On(Packet::DriverSync,
              [seats](Player& player, Reader& in) { (*seats)[player.Id] = DriverRecord::Read(in).VehicleId; });
    server.On(Packet::PassengerSync, [seats](Player& player, Reader& in) { (*seats)[player.Id] = in.U16(); });
    server.On(Packet::OnFootSync, [seats](Player& player, Reader&) { seats->erase(player.Id); });
    server.OnLeave([seats](Player& gone) { seats->erase(gone.Id); });
    server.OnCommand(
        "/tune", [&server, seats](Player& player, std::string_view part) { Tune(server, *seats, player, part); },
        TuneUsage());
    server.OnCommand(
        "/tint", [&server, seats](Player& player, std::string_view color) { Tint(server, *seats, player, color); },
        std::string(TintUsage));
}

} // namespace Drovik::Sandbox
