#include "sandbox/server/rules/Airstrip.h"

#include "sandbox/content/town/Layout.h"

namespace Drovik::Sandbox::Airstrip {
namespace {

using Town::Airfield;

constexpr float HalfLength = Airfield::Tiles * Airfield::TileLength / 2;
/// Of runway behind an aeroplane at its start, for its tail.
constexpr float BehindStart = 25;

/// From the helicopter's middle to the tip of its rotor, with room to walk round it.
constexpr float RotorClearance = 7;
/// East of the player, so that the rotor misses it.
constexpr Vector3 BesideHelicopter{RotorClearance + 2, 0, BesidePlayer.z};
/// A player's position is a metre above its feet; one this high above the ground is on something.
constexpr float PlayerHeight = 1, MostAboveGround = 1.5f;
/// A vehicle is put this high above the ground, for a client to lift onto it.
constexpr float Lifted = PlayerHeight + BesidePlayer.z;

const VehiclePlace RunwayStart{{Airfield::MiddleX, -Airfield::RunwayEnd + BehindStart, Town::GroundHeight + Lifted}, 0};
const VehiclePlace Helipad{
    {Airfield::HelipadX, Airfield::HelipadZ, Town::GroundHeight + Airfield::HelipadHeight + Lifted}, 0};

bool Near(const Vector3& player, const VehiclePlace& start) {
    return Math::IsFinite(player) && Math::Distance(Vector2(player), Vector2(start.Position)) <= StartReach;
}

/// Nothing stands on the square within `Town::ClearRadius` of the middle, nor anywhere on the airfield's platform.
bool OnOpenGround(const Vector3& player, const Vector3& place) {
    constexpr float SquareReach = Town::ClearRadius - RotorClearance;
    constexpr Vector2 AirfieldReach(Airfield::TileHalfWidth - RotorClearance, HalfLength - RotorClearance);
    const Vector2 onSquare = glm::abs(Vector2(place));
    const Vector2 onAirfield = glm::abs(Vector2(place) - Vector2(Airfield::MiddleX, 0));
    const bool open = std::max(onSquare.x, onSquare.y) <= SquareReach ||
                      (onAirfield.x <= AirfieldReach.x && onAirfield.y <= AirfieldReach.y);
    const float aboveGround = player.z - PlayerHeight - Town::GroundHeight;
    return open && std::abs(aboveGround) <= MostAboveGround;
}

} // namespace

std::optional<VehiclePlace> HelicopterStand(const Vector3& player) {
    if (Near(player, Helipad))
        return Helipad;
    const Vector3 place = player + BesideHelicopter;
    if (!Math::IsFinite(place) || !OnOpenGround(player, place))
        return std::nullopt;
    return VehiclePlace{place, 0};
}

std::optional<VehiclePlace> AeroplaneStand(const Vector3& player) {
    if (!Near(player, RunwayStart))
        return std::nullopt;
    return RunwayStart;
}

} // namespace Drovik::Sandbox::Airstrip
