#pragma once

#include "game/core/Settings.h"

namespace Drovik::Settings {

/// Hands the graphics options to the renderer and, if there is one, the main camera.
void ApplyGraphics(const Options& options);

} // namespace Drovik::Settings
