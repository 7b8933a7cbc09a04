/*
 * Gives vehicles their number plates and lets players change them. A plate is worked out from the
 * vehicle's id until somebody sets a text; from then on the one stored in the vehicle's looks
 * counts. A change is stored first and then sent to those who see the vehicle.
 */
#include "engine/base/Text.h"
#include "sandbox/server/rules/Rules.h"

namespace Drovik::Sandbox {
namespace {

// Strings, not chars, since a Cyrillic letter takes two bytes in UTF-8.
constexpr std::string_view SeriesLetters[]{"А", "В", "Е", "К", "М", "Н", "О", "Р", "С", "Т", "У", "Х"};
constexpr std::string_view Region = "77";
/// Further than this from a player, in metres, a vehicle isn't the one it means.
constexpr float Reach = 12;
constexpr size_t MostCharacters = 12;
constexpr std::string_view PlateUsage = "/plate ТЕКСТ меняет номер машины, в которой вы сидите или у которой стоите";

/// Counts characters, not bytes, so that a Cyrillic text isn't cut inside a letter.
std::string FirstCharacters(std::string_view text, size_t count) {
    size_t end = 0;
    for (size_t characters = 0; end < text.size() && characters < count; ++characters) {
        // Takes a lead byte, then the continuation bytes (binary 10xxxxxx) after it. With a count
        // of 1, "А1" (D0 90 31) ends at 2 and keeps the whole letter.
        do
            ++end;
        while (end < text.size() && (static_cast<uint8_t>(text[end]) & 0xc0) == 0x80);
    }
    return std::string(text.substr(0, end));
}

void ChangePlate(GameServer& server, Player& player, std::string_view arguments) {
    const std::string text = FirstCharacters(Text::Trim(arguments), MostCharacters);
    if (text.empty())
        return server.Send(player.Id, Rules::ChatLine(PlateUsage));
    const std::optional<VehicleId> id = Rules::NearestVehicle(server, player, Reach);
    if (!id)
        return server.Send(player.Id, Rules::ChatLine("Рядом нет машины"));
    Vehicle& vehicle = server.Vehicles.at(*id);
    // A vehicle without a stored plate first gets its derived one, so that the design and the
    // region stay when only the text is replaced.
    VehicleLooks::Plate& plate = vehicle.Looks.LicensePlate ? *vehicle.Looks.LicensePlate
                                                            : vehicle.Looks.LicensePlate.emplace(Rules::PlateOf(*id));
    plate.First = text;
    Rules::SendToViewers(server, vehicle, Rules::LicensePlate(*id, plate));
}

} // namespace

// The id is written in base 12 for the letters, lowest digit first, and modulo 1000 for the
// number. Id 413 gives 5, 10 and 2, so Н413УЕ; id 7 gives Р007АА. Two ids share a text only if
// they differ by a multiple of 216000.
VehicleLooks::Plate Rules::PlateOf(VehicleId id) {
    constexpr int32_t Russian = 1;
    constexpr size_t Letters = std::size(SeriesLetters);
    return {Russian,
            fmt::format("{}{:03}{}{}", SeriesLetters[id % Letters], id % 1000, SeriesLetters[id / Letters % Letters],
                        SeriesLetters[id / (Letters * Letters) % Letters]),
            std::string(Region)};
}

Message Rules::LicensePlate(VehicleId id, const VehicleLooks::Plate& plate) {
    return Message(Custom::SetVehicleLicensePlate).I32(id).I32(plate.Design).Str32(plate.First).Str32(plate.Second);
}

void Rules::LicensePlates(GameServer& server) {
    server.OnCommand("/plate", std::bind_front(ChangePlate, std::ref(server)), std::string(PlateUsage));
}

} // namespace Drovik::Sandbox
