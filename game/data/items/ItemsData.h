#pragma once

#include "game/data/items/ItemInfo.h"

/// The items and the groups that they share, by name.
namespace Drovik::ItemsData {

/// The loading step; it follows the definitions'.
Engine::Task<> Load();

/// Null for an unknown id.
const ItemInfo* Info(std::string_view id);

} // namespace Drovik::ItemsData
