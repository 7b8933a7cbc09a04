#pragma once

#include "engine/base/Json.h"
#include "game/net/PacketData.h"

/// Calls into the server's script.
namespace Drovik::Network::Scripting {

/// Sends `BuildCall(args)` if the event is `ExecutePublic`; the other events are only the server's to send.
void SendEvent(ScriptingEvent event, const Json& args);

/// The packet that calls a public function. `args` is an array: the function's name, then strings, booleans, integers
/// of 32 bits and floats. Throws on anything else.
PacketData BuildCall(const Json& args);

} // namespace Drovik::Network::Scripting
