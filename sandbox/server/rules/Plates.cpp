#include "engine/base/Text.h"
#include "sandbox/server/rules/Rules.h"

namespace Drovik::Sandbox {
namespace {

/// The design numbers that clients know.
enum class PlateDesign : int32_t { RU = 1 };

struct Plate {
    PlateDesign Design = PlateDesign::RU;
    std::string First;
    std::string Second;
};

/// Each vehicle's plate, and the clients that were told it since they last had the vehicle streamed in.
struct PlateRecord {
    Plate Shown;
    std::set<PlayerId> Told;
};

using Plates = std::map<VehicleId, PlateRecord>;

constexpr std::string_view SeriesLetters[]{"А", "В", "Е", "К", "М", "Н", "О", "Р", "С", "Т", "У", "Х"};
constexpr std::string_view Region = "77";
/// Further than this from a player, in metres, a vehicle isn't the one it means.
constexpr float Reach = 12;
constexpr size_t MostCharacters = 12;
constexpr std::string_view PlateUsage = "/plate ТЕКСТ меняет номер машины, в которой вы сидите или у которой стоите";

/// A letter, three digits and two letters, the same for a vehicle each time.
Plate PlateOf(VehicleId id) {
    constexpr size_t Letters = std::size(SeriesLetters);
    return {PlateDesign::RU,
            fmt::format("{}{:03}{}{}", SeriesLetters[id % Letters], id % 1000, SeriesLetters[id / Letters % Letters],
                        SeriesLetters[id / (Letters * Letters) % Letters]),
            std::string(Region)};
}

Message PlateMessage(VehicleId id, const Plate& plate) {
    return Message(Custom::SetVehicleLicensePlate)
        .I32(id)
        .I32(static_cast<int32_t>(plate.Design))
        .Str32(plate.First)
        .Str32(plate.Second);
}

/// Tells every client that has a vehicle streamed in its plate once, and again after it streamed out and back in.
void TellViewers(GameServer& server, Plates& plates) {
    for (auto& [id, vehicle] : server.Vehicles) {
        PlateRecord& record = plates.try_emplace(id, PlateRecord{PlateOf(id), {}}).first->second;
        std::erase_if(record.Told, [&](PlayerId viewer) { return !vehicle.Viewers.contains(viewer); });
        for (const PlayerId viewer : vehicle.Viewers) {
            if (record.Told.insert(viewer).second)
                server.Send(viewer, PlateMessage(id, record.Shown));
        }
    }
    std::erase_if(plates, [&](const auto& entry) { return !server.Vehicles.contains(entry.first); });
}

/// The vehicle that the player sits in or stands by.
std::optional<VehicleId> NearestVehicle(const GameServer& server, const Player& player) {
    std::optional<VehicleId> nearest;
    float best = Reach;
    for (const auto& [id, vehicle] : server.Vehicles) {
        if (const float distance = Math::Distance(vehicle.Position, player.Position); distance < best) {
            best = distance;
            nearest = id;
        }
    }
    return nearest;
}

/// Counts characters, not bytes, so that a Cyrillic text isn't cut inside a letter.
std::string FirstCharacters(std::string_view text, size_t count) {
    size_t end = 0;
    for (size_t characters = 0; end < text.size() && characters < count; ++characters) {
        do
            ++end;
        while (end < text.size() && (static_cast<uint8_t>(text[end]) & 0xc0) == 0x80);
    }
    return std::string(text.substr(0, end));
}

void ChangePlate(GameServer& server, Plates& plates, Player& player, std::string_view arguments) {
    const std::string text = FirstCharacters(Text::Trim(arguments), MostCharacters);
    if (text.empty())
        return server.Send(player.Id, Rules::ChatLine(PlateUsage));
    const std::optional<VehicleId> id = NearestVehicle(server, player);
    if (!id)
        return server.Send(player.Id, Rules::ChatLine("Рядом нет машины"));
    PlateRecord& record = plates.try_emplace(*id, PlateRecord{PlateOf(*id), {}}).first->second;
    record.Shown.First = text;
    server.Broadcast(PlateMessage(*id, record.Shown));
    record.Told = server.Vehicles.at(*id).Viewers;
}

} // namespace

void Rules::LicensePlates(GameServer& server) {
    auto plates = std::make_shared<Plates>();
    server.OnTick([&server, plates](float) { TellViewers(server, *plates); });
    server.OnCommand(
        "/plate",
        [&server, plates](Player& player, std::string_view arguments) {
            ChangePlate(server, *plates, player, arguments);
        },
        std::string(PlateUsage));
}

} // namespace Drovik::Sandbox
