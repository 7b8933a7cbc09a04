#pragma once

#include "sandbox/content/toolkit/ResourceTree.h"

namespace Drovik::Sandbox {

/// "Peds/man" gives "Assets/Models/Peds/man.glb".
std::string ModelAddress(std::string_view path);
std::string CollisionAddress(std::string_view category, std::string_view folder, std::string_view name);
/// "ped/walk" gives "Assets/Animations/Common/ped/walk.anim".
std::string ClipAddress(std::string_view name);

/// The definitions file of that name, listed in the main data file.
Json& DefinitionsFile(ResourceTree& tree, const std::string& name);
/// Requires the model of every definition so far, and the collision of those that name one.
void RequireDefinedModels(ResourceTree& tree);

/// The placement file of that name, listed in the main data file.
Json& PlacementFile(ResourceTree& tree, const std::string& name);

} // namespace Drovik::Sandbox
