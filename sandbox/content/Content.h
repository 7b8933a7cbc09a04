#pragma once

#include "engine/base/Files.h"

namespace Drovik::Sandbox {

class ResourceTree;

/// Adds every asset of the sandbox, for generators that add more before the tree is written. Throws if a definition's
/// model or a named clip is missing.
void AddContent(ResourceTree& tree);

/// Writes every asset of the sandbox and "catalog_resources.json" with its ".hash": the same bytes each time.
/// Throws, before it writes anything, if a definition's model or a named clip is missing.
void GenerateContent(const Path& resourcesFolder);

} // namespace Drovik::Sandbox
