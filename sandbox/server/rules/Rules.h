#pragma once

#include "sandbox/server/GameServer.h"

/// What the sandbox's server does, one topic a file. A new topic is a function here and an entry in `All`.
namespace Drovik::Sandbox::Rules {

/// Auth key, join request, login and goodbye.
void Handshake(GameServer& server);
/// Who comes and goes; scores and pings.
void PlayersList(GameServer& server);
/// Lines and commands.
void Chat(GameServer& server);
/// Passes each sync record on to the other players, in its server form.
void SyncRelay(GameServer& server);

/// Lets clients in and in touch, and leaves the world empty: for tests that script the rest.
inline std::vector<Rule> Basic() {
    return {Handshake, PlayersList, Chat, SyncRelay};
}

inline std::vector<Rule> All() {
    return Basic();
}

/// A chat line from the server; `color` is RGBA.
Message ChatLine(std::string_view text, uint32_t color = 0xA9C4E4FF);

} // namespace Drovik::Sandbox::Rules
