/*
 * Converts weapon numbers to item ids and back by scanning one small table, at compile time where
 * a constant is needed.
 */
#pragma once

#include <optional>
#include <string_view>

/// Between the protocol's weapon numbers and the items' ids.
namespace Drovik::WeaponConvertTable {

struct Row {
    int Index;
    std::string_view ID;
};

// The numbers have gaps: 22 gives "Colt45", but 2 has no row and gives nullopt. Numbers and ids
// must each stay unique, since the first match wins in either direction.
constexpr Row Rows[]{
    {0, "Fist"},           {1, "BrassKnuckles"}, {3, "Nightstick"}, {4, "Knife"},        {5, "Bat"},
    {8, "Katana"},         {22, "Colt45"},       {23, "Silenced"},  {24, "DesertEagle"}, {25, "Shotgun"},
    {27, "CombatShotgun"}, {29, "MP5"},          {30, "AK-47"},     {31, "M4"},          {33, "Rifle"},
    {34, "SniperRifle"},   {43, "Camera"},
};

constexpr std::optional<std::string_view> ToID(int index) {
    for (const Row& row : Rows) {
        if (row.Index == index)
            return row.ID;
    }
    return std::nullopt;
}

constexpr std::optional<int> ToIndex(std::string_view id) {
    for (const Row& row : Rows) {
        if (row.ID == id)
            return row.Index;
    }
    return std::nullopt;
}

} // namespace Drovik::WeaponConvertTable
