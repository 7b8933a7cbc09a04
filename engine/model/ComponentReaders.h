#pragma once

#include "engine/model/ModelResources.h"

namespace Drovik::Engine {

/// The steps that give the nodes their renderers and the components of their extras, in an order in which each finds
/// what it refers to. The loader's own; not for use outside this folder.
std::vector<Model::Step> ReadComponents(ModelResources& resources, std::span<const int> nodes);

} // namespace Drovik::Engine
