#pragma once

#include "game/core/Settings.h"

/// The options' two outside forms: preferences and the page's message.
namespace Drovik::Settings {

/// A stored value that is out of range gives way to the default.
Options LoadOptions();
void StoreOptions(const Options& options);

/// `options` with the page's values; throws if one is missing or out of range.
Options ReadOptions(const Json& page, Options options);

} // namespace Drovik::Settings
