#pragma once

/// The components that serve the whole world, on one object.
namespace Drovik::Systems {

void Create();

} // namespace Drovik::Systems
