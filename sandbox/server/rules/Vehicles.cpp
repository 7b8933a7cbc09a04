/*
 * Keeps the world's vehicles: parks the first ones, adds more at the /car command, follows them by
 * the sync packets and shows them to players who are near. Sync handlers store each new place
 * through `Track`, and `StreamAll` compares those places with the players on each tick. A
 * vehicle's `Viewers` links the two halves: `Stream` adds and removes ids there, and
 * `SendToViewers` reads them to pass on later changes.
 */
#include "engine/base/Numbers.h"
#include "sandbox/server/SyncRecords.h"
#include "sandbox/server/VehicleModels.h"
#include "sandbox/server/rules/Airstrip.h"
#include "sandbox/server/rules/Rules.h"
#include "sandbox/server/rules/Waterside.h"

#include <fmt/ranges.h>

namespace Drovik::Sandbox {
namespace {

using namespace VehicleModels;

constexpr VehicleId FirstId = 1000; ///< those below are left to tests
// Checked by /car alone; `AddVehicle` itself sets no limit.
constexpr size_t MostVehicles = 500;

/// Along the north and the east side of the square. A client lifts each onto the ground.
const Vehicle Parked[]{
    {Saloon, {-12, 63, 10.3f}, 180, 3, 1}, {Coupe, {-8, 63, 10.3f}, 180, 6, 0}, {Saloon, {8, 63, 10.3f}, 180, 2, 1},
    {Coupe, {12, 63, 10.3f}, 180, 86, 1},  {Truck, {63, 6, 10.3f}, 0, 7, 1},    {Trailer, {63, -5, 10.3f}, 0, 1, 7},
};

/// Beyond the distance at which its driver is shown, and within that at which a client has ground for it.
constexpr float StreamInDistance = 260, StreamOutDistance = 300;

// Between the two distances nothing changes: at 280 metres a viewer who has the vehicle keeps it,
// and one who hasn't isn't sent it. Without that gap a player moving about on the border would get
// it added and removed over and over. `insert` and `erase` report whether the set changed, so each
// message goes out once per crossing.
void Stream(GameServer& server, VehicleId id, Vehicle& vehicle, const Player& viewer) {
    const float distance = Math::Distance(vehicle.Position, viewer.Position);
    if (distance < StreamInDistance && vehicle.Viewers.insert(viewer.Id).second) {
        // The vehicle has to be added first, as the two messages after it refer to it by its id.
        server.Send(viewer.Id, Rules::VehicleAdd(id, vehicle));
        server.Send(viewer.Id, Rules::InitVehicle(id, vehicle));
        server.Send(viewer.Id, Rules::VehicleParams(id, vehicle));
    } else if (distance > StreamOutDistance && vehicle.Viewers.erase(viewer.Id) > 0) {
        server.Send(viewer.Id, Message(Rpc::WorldVehicleRemove).U16(id));
    }
}

void StreamAll(GameServer& server) {
    for (const Player* viewer : server.Players()) {
        // A skipped player's entry in `Viewers` stays as it was until the player is spawned again
        // or leaves.
        if (!viewer->IsSpawned || viewer->IsBot())
            continue;
        for (auto& [id, vehicle] : server.Vehicles)
            Stream(server, id, vehicle, *viewer);
    }
}

/// So that those who join later find it where it was left.
void Track(GameServer& server, VehicleId id, const Vector3& position, const Vector3& forward) {
    // Comparisons with NaN are false, so a vehicle at such a place would neither stream in nor
    // out.
    if (!Math::IsFinite(position) || !Math::IsFinite(forward))
        return;
    // The id comes from a client's packet; one that names no vehicle is ignored.
    if (const auto vehicle = server.Vehicles.find(id); vehicle != server.Vehicles.end()) {
        vehicle->second.Position = position;
        // Degrees, anticlockwise from north: forward (0, 1) gives 0, and (-1, 0) gives atan2(1,
        // 0), which is 90.
        vehicle->second.Angle = std::atan2(-forward.x, forward.y) * Math::Rad2Deg;
    }
}

/// The wire's rotations turn the other way round.
Vector3 ForwardOf(const Quaternion& rotation) {
    // (0, 1, 0) is the way a vehicle faces at angle 0, which is what `Track` measures from.
    return Math::Inverse(rotation) * Vector3(0, 1, 0);
}

std::optional<VehiclePlace> Beside(const Vector3& player) {
    if (!Math::IsFinite(player))
        return std::nullopt;
    return VehiclePlace{player + BesidePlayer, 0};
}

/// How a kind is put near a player, and what the player is told where it can't be.
struct Placing {
    VehicleKind Kind;
    std::string_view Where; ///< for the usage line; kinds put alike share it
    // An empty result makes `BringVehicle` show `Refusal`, if there is one, and add nothing.
    std::optional<VehiclePlace> (*Place)(const Vector3& player);
    std::string_view Refusal; ///< empty for a kind that is only ever refused for a player nowhere
    bool TakesOff;            ///< so that two can't be put on one spot
};

constexpr Placing Placings[]{
    {VehicleKind::Car, "машину рядом", Beside, "", false},
    {VehicleKind::Trailer, "машину рядом", Beside, "", false},
    {VehicleKind::Boat, "лодку на воду у причала или у берега", Waterside::BoatBerth,
     "Лодки спускают только на воду: подойдите к причалу или к берегу", false},
    {VehicleKind::Helicopter, "вертолёт на площадку аэродрома или на открытое место", Airstrip::HelicopterStand,
     "Вертолёту нужно ровное открытое место: встаньте посреди площади или подойдите к аэродрому", true},
    {VehicleKind::Aeroplane, "самолёт на взлётную полосу", Airstrip::AeroplaneStand,
     "Самолёт взлетает только с аэродрома к востоку от города: подойдите к нему", true},
};

/// Clear of what stands at an aircraft's start, in metres.
constexpr float StandClearance = 12;
constexpr std::string_view StandTaken = "Место для взлёта занято: уберите то, что там стоит";

// Every kind that `KindOf` can give needs a row in `Placings`, since the result of the search is
// dereferenced as it is.
const Placing& PlacingOf(VehicleKind kind) {
    return *std::ranges::find(Placings, kind, &Placing::Kind);
}

// Gathers the models of every kind whose row has this wording. Each id brings its own leading
// space, so the result can follow a colon directly.
std::string IdsPut(std::string_view where) {
    std::string ids;
    for (const VehicleModel& model : All) {
        if (PlacingOf(model.Kind).Where == where)
            ids += fmt::format(" {}", model.Id);
    }
    return ids;
}

std::string Usage() {
    std::vector<std::string> kinds;
    for (const Placing& placing : Placings) {
        const std::string listed = fmt::format("{}:{}", placing.Where, IdsPut(placing.Where));
        // Cars and trailers have the same wording, so their rows give identical text, and the
        // second is dropped here.
        if (std::ranges::find(kinds, listed) == kinds.end())
            kinds.push_back(listed);
    }
    return fmt::format("/car [МОДЕЛЬ] ставит {}", fmt::join(kinds, ", "));
}

bool IsTaken(const GameServer& server, const Vector3& place) {
    return std::ranges::any_of(server.Vehicles, [&](const auto& entry) {
        return Math::Distance(entry.second.Position, place) < StandClearance;
    });
}

void BringVehicle(GameServer& server, Player& player, std::string_view arguments) {
    // No argument means the saloon. Text that isn't a number becomes 0, which `KindOf` then judges
    // like any other model.
    const int32_t model = arguments.empty() ? Saloon : ParseNumber<int32_t>(arguments).value_or(0);
    const std::optional<VehicleKind> kind = KindOf(model);
    if (!kind)
        return server.Send(player.Id, Rules::ChatLine(Usage()));
    if (server.Vehicles.size() >= MostVehicles)
        return server.Send(player.Id, Rules::ChatLine("Машин и лодок уже слишком много"));
    const Placing& placing = PlacingOf(*kind);
    const std::optional<VehiclePlace> place = placing.Place(player.Position);
    if (!place) {
        if (!placing.Refusal.empty())
            server.Send(player.Id, Rules::ChatLine(placing.Refusal));
        return;
    }
    if (placing.TakesOff && IsTaken(server, place->Position))
        return server.Send(player.Id, Rules::ChatLine(StandTaken));
    // The count before adding serves as the first colour and wraps at 256: with 300 vehicles in
    // the world it is 44.
    Rules::AddVehicle(server, {model, place->Position, place->Angle, static_cast<uint8_t>(server.Vehicles.size())});
}

} // namespace

Message Rules::VehicleAdd(VehicleId id, const Vehicle& vehicle) {
    // `Zeros` counts in bits, hence the eightfold below.
    constexpr size_t InteriorAndDamageBytes = 12;
    return Message(Rpc::WorldVehicleAdd)
        .U16(id)
        .I32(vehicle.Model)
        .Vec(vehicle.Position)
        .F32(vehicle.Angle)
        .U8(vehicle.FirstColor)
        .U8(vehicle.SecondColor)
        .F32(1000)
        .Zeros(InteriorAndDamageBytes * 8);
}

VehicleId Rules::AddVehicle(GameServer& server, const Vehicle& vehicle) {
    // One above the highest id in use, as the map is sorted: after 1000 and 1004 comes 1005. Gaps
    // lower down aren't filled, so `emplace` always finds the id free.
    const VehicleId id = server.Vehicles.empty() ? FirstId : server.Vehicles.rbegin()->first + 1;
    Vehicle& added = server.Vehicles.emplace(id, vehicle).first->second;
    // A plate that the caller has set is kept.
    if (!added.Looks.LicensePlate)
        added.Looks.LicensePlate = PlateOf(id);
    return id;
}

// Writes the looks in the order in which they are read, with a flag or a count before whatever may
// be absent. Each window has a flag byte, followed by four colour bytes only if there is a tint:
// three bytes for the windows without one, fifteen with it.
Message Rules::InitVehicle(VehicleId id, const Vehicle& vehicle) {
    constexpr int WindowCount = 3;
    const VehicleLooks& looks = vehicle.Looks;
    Message message = Message(Custom::InitVehicle).I32(id).Zeros(16);
    for (int window = 0; window < WindowCount; ++window) {
        message.U8(looks.Tint ? 1 : 0);
        // The test of `Tint` in the condition keeps the loop from running, and so from
        // dereferencing it, when there is none.
        for (int shift = 24; looks.Tint && shift >= 0; shift -= 8)
            message.U8(static_cast<uint8_t>(*looks.Tint >> shift));
    }
    message.U8(looks.LicensePlate ? 1 : 0);
    if (const auto& plate = looks.LicensePlate)
        message.I32(plate->Design).Str32(plate->First).Str32(plate->Second);
    // The count has one byte, so no more than 255 parts can be told.
    message.U8(static_cast<uint8_t>(looks.Parts.size()));
    for (const int32_t part : looks.Parts)
        message.I32(part);
    return message;
}

Message Rules::VehicleParams(VehicleId id, const Vehicle& vehicle) {
    // The engine runs; there is no alarm, and doors, bonnet and boot are shut.
    return Message(Rpc::SetVehicleParamsEx).U16(id).U8(1).U8(vehicle.Looks.Lights ? 1 : 0).Zeros(4 * 8);
}

// `reach` shrinks to the distance of the best so far, so later vehicles must be at least as near.
// Of two equally near, the one with the higher id wins; with none in reach the result is empty.
std::optional<VehicleId> Rules::NearestVehicle(const GameServer& server, const Player& player, float reach) {
    std::optional<VehicleId> nearest;
    for (const auto& [id, vehicle] : server.Vehicles) {
        if (const float distance = Math::Distance(vehicle.Position, player.Position); distance <= reach) {
            nearest = id;
            reach = distance;
        }
    }
    return nearest;
}

void Rules::SendToViewers(GameServer& server, const Vehicle& vehicle, const Message& message) {
    for (const PlayerId viewer : vehicle.Viewers)
        server.Send(viewer, message);
}

void Rules::Vehicles(GameServer& server) {
    // Going through `AddVehicle` gives these their ids and plates: in an empty world, 1000 to
    // 1005.
    for (const Vehicle& vehicle : Parked)
        AddVehicle(server, vehicle);

    server.OnTick([&server](float) { StreamAll(server); });
    server.OnLeave([&server](Player& gone) {
        // An id left behind would make `insert` in `Stream` fail, and a later player with the same
        // id would never be sent the vehicle.
        for (auto& [id, vehicle] : server.Vehicles)
            vehicle.Viewers.erase(gone.Id);
    });
    for (const Rpc notice : {Rpc::EnterVehicle, Rpc::ExitVehicle}) {
        server.On(notice, [&server, notice](Player& player, Reader& in) {
            // The player's id is put in by the server, and the rest of the packet is passed on
            // unchanged.
            SendToViewers(server, player, Message(notice).U16(player.Id).Raw(in.Rest()));
        });
    }
    server.On(Packet::PassengerSync, [](Player& player, Reader& in) {
        in.Raw(12); // vehicle, seat, weapon, health, armour and controls
        // `StreamAll` measures from this position, so vehicles come and go for a passenger along
        // the ride.
        player.Position = in.Vec();
    });
    server.On(Packet::DriverSync, [&server](Player&, Reader& in) {
        const DriverRecord record = DriverRecord::Read(in);
        Track(server, record.VehicleId, record.Position, ForwardOf(record.Rotation));
    });
    server.On(Packet::TrailerSync, [&server](Player&, Reader& in) {
        const VehicleId id = in.U16();
        // Read into a local first: C++ leaves the order of evaluating arguments open, and the
        // position precedes the rotation in the packet.
        const Vector3 position = in.Vec();
        Track(server, id, position, ForwardOf(in.Quat()));
    });
    server.On(Packet::UnoccupiedSync, [&server](Player&, Reader& in) {
        const VehicleId id = in.U16();
        in.Raw(1 + 12); // seat, roll
        // The direction precedes the position here, the reverse of `Track`'s parameters, so it has
        // to be read beforehand.
        const Vector3 direction = in.Vec();
        Track(server, id, in.Vec(), direction);
    });
    server.OnCommand("/car", std::bind_front(BringVehicle, std::ref(server)), Usage());
}

} // namespace Drovik::Sandbox
