/*
 * Turns a JSON array into an extension packet that calls a function in the server's script, and
 * sends it reliably and in order. `SendEvent` drops any event but `ExecutePublic` without an
 * error. `BuildCall` writes the event, the function's name and a count, then hands each further
 * element to `WriteArgument`, which puts a one-character tag before the value.
 */
#include "game/net/Scripting.h"

#include "game/core/Game.h"
#include "game/net/NetworkClient.h"

namespace Drovik::Network::Scripting {
namespace {

/// An unsigned value, such as a colour, keeps its 32 bits.
int32_t ToCell(const Json& number) {
    // The sign picks the conversion: -1 goes through `int32_t`, while 4294967295 goes through
    // `uint32_t` and ends as the same 32 bits.
    return number.get<double>() < 0 ? As<int32_t>(number) : static_cast<int32_t>(As<uint32_t>(number));
}

void WriteArgument(PacketData& data, const Json& argument) {
    if (argument.is_string()) {
        data.Write('s');
        data.Write(argument.get<std::string>());
    } else if (argument.is_boolean()) {
        data.Write('b');
        data.Write(argument.get<bool>());
    } else if (argument.is_number_integer()) {
        data.Write('d');
        data.Write(ToCell(argument));
    } else if (argument.is_number_float()) {
        data.Write('f');
        data.Write(As<float>(argument));
    } else {
        throw Error("A scripting event cannot carry an argument of the kind {}", argument.type_name());
    }
}

} // namespace

void SendEvent(ScriptingEvent event, const Json& args) {
    if (event == ScriptingEvent::ExecutePublic)
        Game::Network().SendPacket(BuildCall(args), PacketPriority::HIGH_PRIORITY, PacketReliability::RELIABLE_ORDERED);
}

PacketData BuildCall(const Json& args) {
    if (!args.is_array() || args.empty())
        throw Error("A scripting event needs the name of a function");
    PacketData data(RPC_CustomType::ScriptingEvent);
    data.Write(static_cast<int32_t>(ScriptingEvent::ExecutePublic));
    data.Write(AsText(args.front()));
    // Counts the entries that follow, without the name: a name and three arguments make
    // `args.size()` 4 and the count 6.
    data.Write(static_cast<int32_t>(2 * (args.size() - 1))); // a tag and a value each
    for (size_t i = 1; i < args.size(); ++i)
        WriteArgument(data, args[i]);
    return data;
}

} // namespace Drovik::Network::Scripting
