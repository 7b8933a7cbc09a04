#pragma once

#include "game/world/objects/LightsCulling.h"

/// The components that serve the whole world, on one object.
namespace Drovik::Systems {

void Create();

/// Throws before `Create`.
Drovik::LightsCulling& LightsCulling();

} // namespace Drovik::Systems
