#pragma once

#include "engine/async/Task.h"
#include "engine/base/Files.h"

/// Maps asset addresses to files. Addresses resolve only here, ignoring case, so one that comes from outside can't
/// name a file of its own choice. Main thread only.
namespace Drovik::Engine::Catalog {

/// Loads "catalog_X.json" given "catalog_X.hash", which holds its MD5. The catalogue is an object from address to
/// path, relative to its own folder. Of two that have an address, the one loaded first holds.
Task<> Load(Path hashFile);

void Add(std::string_view address, Path file);

/// Null for an unknown address.
const Path* Locate(std::string_view address);

} // namespace Drovik::Engine::Catalog
