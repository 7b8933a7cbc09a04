#pragma once

#include "engine/base/Files.h"

namespace Drovik::Sandbox {

/// The fonts and pictures that the main page has the game draw, with the catalogue that names them.
void AddPageAssets(const Path& resources);

} // namespace Drovik::Sandbox
