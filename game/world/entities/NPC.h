#pragma once

/// The server's NPC extension. An NPC is an actor whose id lies above those of the plain actors.
namespace Drovik::Entities::NPC {

/// Must come before the RPCs are registered.
void Initialize();

} // namespace Drovik::Entities::NPC
