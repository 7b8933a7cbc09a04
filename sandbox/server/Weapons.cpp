/*
 * Looks up the weapons a client can hold and the health a hit takes, from two constant tables that
 * are independent of each other.
 */
#include "sandbox/server/Weapons.h"

#include <algorithm>
#include <array>

namespace Drovik::Sandbox::Weapons {
namespace {

constexpr int32_t Melee = 1, Magazines = 200, CameraFilm = 36;

// Armoury dereferences Find for Bat and Colt45 without a test, so 5 and 22 must stay listed.
constexpr Kind Kinds[]{
    {0, Melee},      {1, Melee},      {3, Melee},      {4, Melee},      {5, Melee},       {8, Melee},
    {22, Magazines}, {23, Magazines}, {24, Magazines}, {25, Magazines}, {27, Magazines},  {29, Magazines},
    {30, Magazines}, {31, Magazines}, {33, Magazines}, {34, Magazines}, {43, CameraFilm},
};

/// By id, 0 to 43.
constexpr std::array<float, 44> HitDamage{
    5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5, 75, 0,  75, 0, 0, 0,
    25, 10, 45, 40, 10, 10, 10, 10, 10, 10, 20, 45, 45, 75, 75, 5, 70, 75, 0,  1, 5, 0,
};

} // namespace

std::span<const Kind> All() {
    return Kinds;
}

std::optional<Kind> Find(WeaponId id) {
    const auto* found = std::ranges::find(Kinds, id, &Kind::Id);
    return found != std::end(Kinds) ? std::optional(*found) : std::nullopt;
}

float Damage(WeaponId id) {
    // The sign test must come before the cast to size_t. Id 24 gives 45, and -1 or 44 gives 0. An
    // id that Find does not know can still hurt: 16 gives 75.
    return id >= 0 && static_cast<size_t>(id) < HitDamage.size() ? HitDamage[static_cast<size_t>(id)] : 0;
}

} // namespace Drovik::Sandbox::Weapons
