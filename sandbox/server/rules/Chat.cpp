/*
 * Passes typed lines between players and runs their commands. A plain line goes to the others as a
 * chat message and a bubble, and back to its speaker as a server line. A command line is looked up
 * by its first word in the table that rules fill through OnCommand. The handlers keep nothing of
 * their own between calls.
 */
#include "engine/base/Text.h"
#include "sandbox/server/rules/Rules.h"

namespace Drovik::Sandbox {
namespace {

constexpr uint32_t White = 0xFFFFFFFF;

// Doubled braces in a format print as single ones, so "hi" from a player Ann comes back to her as
// "Ann: {FFFFFF}hi".
void Say(GameServer& server, Player& player, Reader& in) {
    const std::string text = in.Str8();
    in.ExpectEnd();
    server.Broadcast(Message(Rpc::Chat).U16(player.Id).Str32(text), player.Id);
    server.Broadcast(Rules::ChatBubble(player.Id, text), player.Id);
    // A client shows only other players' lines, so its own comes back as the server's.
    server.Send(player.Id, Rules::ChatLine(fmt::format("{}: {{FFFFFF}}{}", player.Name, text), White));
}

void RunCommand(GameServer& server, Player& player, Reader& in) {
    const std::string line = in.Str32();
    in.ExpectEnd();
    // Without a space, find gives npos and substr takes the whole line, which leaves an empty
    // argument. "/time 9" splits into "/time" and "9". The argument doesn't outlive the call, so a
    // handler that keeps it must copy it.
    const std::string_view name = std::string_view(line).substr(0, line.find(' '));
    if (const auto command = server.Commands().find(name); command != server.Commands().end())
        command->second(player, Text::Trim(std::string_view(line).substr(name.size())));
    else
        server.Send(player.Id, Rules::ChatLine(fmt::format("Нет команды {}. Список команд: /help", name)));
}

void ListCommands(GameServer& server, Player& player, std::string_view) {
    std::string list = "Команды: /q";
    // Commands without the slash are for tools, not for typing into the chat.
    for (const auto& [name, handler] : server.Commands())
        if (name.starts_with('/'))
            list += ' ' + name;
    server.Send(player.Id, Rules::ChatLine(list));
    for (const auto& [name, help] : server.CommandHelp())
        server.Send(player.Id, Rules::ChatLine(help));
}

} // namespace

Message Rules::ChatLine(std::string_view text, uint32_t color) {
    return Message(Rpc::ClientMessage).U32(color).Str32(text);
}

Message Rules::ChatBubble(PlayerId speaker, std::string_view text) {
    constexpr float DrawDistance = 25; // metres
    constexpr int32_t Duration = 6000; // milliseconds
    return Message(Rpc::ChatBubble).U16(speaker).U32(White).F32(DrawDistance).I32(Duration).Str8(text);
}

void Rules::Chat(GameServer& server) {
    // bind_front stores its arguments by value; std::ref makes it hold this very server.
    server.On(Rpc::Chat, std::bind_front(Say, std::ref(server)));
    server.On(Rpc::ServerCommand, std::bind_front(RunCommand, std::ref(server)));
    server.OnCommand("/help", std::bind_front(ListCommands, std::ref(server)));
    server.OnEnter([&server](Player& player) {
        server.Send(player.Id, ChatLine(fmt::format("Добро пожаловать, {}! Список команд: /help", player.Name)));
    });
}

} // namespace Drovik::Sandbox
