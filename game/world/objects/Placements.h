#pragma once

#include "engine/async/Task.h"

#include <string>

/// The static city; docs/content.md has the files' format.
namespace Drovik::Placements {

/// Hands the file's map objects and water planes to the world stream. The definitions must be loaded.
Engine::Task<> LoadFile(std::string name);

} // namespace Drovik::Placements
