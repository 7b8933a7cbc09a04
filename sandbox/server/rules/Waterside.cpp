#include "sandbox/server/rules/Waterside.h"

#include "sandbox/content/town/Ground.h"

namespace Drovik::Sandbox::Waterside {
namespace {

/// A tile's heights are from the ground's.
constexpr float SeaHeight = Town::GroundHeight + Town::SeaLevel;
/// From the origin to the street along the shore, across the land's square.
constexpr float LandReach = (Town::BlockReach + 0.5f) * Town::TileSize;
/// Out from the middle of the shore: the beach begins at the foot of the bank.
constexpr float BeachStart = Town::BankFoot;
/// Out from the middle of the shore: clear of the quays' faces by more than half the longest boat.
constexpr float DeepWater = Town::QuayEdge + 8;
/// The piers run south, out from the south quays.
constexpr float AlongPier = 180;

Vector3 OnWire(const Vector3& client) {
    return {client.x, client.z, client.y};
}

const Vector3 Moorings[]{OnWire(Town::BoatMooring)};

struct FromShore {
    float Out;        ///< metres seawards of the middle of the shore's tiles
    Vector2 Seawards; ///< the way straight out
};

/// The shore's tiles run along each side of the land's square, and round its corners about the corners of the land.
FromShore MeasureFromShore(const Vector2& place) {
    const Vector2 beyondLand = glm::abs(place) - LandReach;
    const Vector2 signs(place.x < 0 ? -1 : 1, place.y < 0 ? -1 : 1);
    if (beyondLand.x > 0 && beyondLand.y > 0)
        return {Math::Length(beyondLand) - Town::TileEdge, Math::Normalize(beyondLand) * signs};
    if (beyondLand.x >= beyondLand.y)
        return {beyondLand.x - Town::TileEdge, {signs.x, 0}};
    return {beyondLand.y - Town::TileEdge, {0, signs.y}};
}

float AngleOf(const Vector2& forward) {
    return std::atan2(-forward.x, forward.y) * Math::Rad2Deg;
}

std::optional<Berth> AtMooring(const Vector2& player) {
    const Vector3* nearest = nullptr;
    float nearestDistance = MooringReach;
    for (const Vector3& mooring : Moorings) {
        if (const float distance = Math::Distance(player, Vector2(mooring)); distance <= nearestDistance)
            nearest = &mooring, nearestDistance = distance;
    }
    if (!nearest)
        return std::nullopt;
    return Berth{*nearest, AlongPier};
}

std::optional<Berth> OffShore(const Vector2& player) {
    if (MeasureFromShore(player).Out < BeachStart)
        return std::nullopt;
    Vector2 place = player + Vector2(BesidePlayer);
    const FromShore shore = MeasureFromShore(place);
    if (shore.Out < DeepWater)
        place += shore.Seawards * (DeepWater - shore.Out);
    return Berth{{place, SeaHeight}, AngleOf(shore.Seawards)};
}

} // namespace

std::optional<Berth> BoatBerth(const Vector3& player) {
    if (!Math::IsFinite(player))
        return std::nullopt;
    const Vector2 place(player);
    if (auto berth = AtMooring(place))
        return berth;
    return OffShore(place);
}

} // namespace Drovik::Sandbox::Waterside
