#pragma once

#include <cstdint>
#include <optional>
#include <span>

// The protocol's weapons as the server knows them: which numbers the client has items for, and what a hit deals.
namespace Drovik::Sandbox::Weapons {

using WeaponId = int32_t;

constexpr WeaponId Fist = 0, Bat = 5, Colt45 = 22;

struct Kind {
    WeaponId Id;
    int32_t DefaultAmmo; ///< what "/gun ID" gives without a count
};

/// Those the client can hold, by id.
std::span<const Kind> All();
std::optional<Kind> Find(WeaponId id);

/// Health that one hit takes; 0 for an id beyond the table.
float Damage(WeaponId id);

} // namespace Drovik::Sandbox::Weapons
