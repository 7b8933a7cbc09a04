#pragma once

#include "tests/harness/TestSandbox.h"
#include "tests/support/Process.h"

namespace Drovik::Testing {

/// A script for a client's page to run, sent by the server.
inline Sandbox::Message PageScript(std::string_view script) {
    return Sandbox::Message(Sandbox::Custom::ScriptingEvent).I32(2).U8(1).Str32(script);
}

/// Waits until the client of that nickname has logged in and plays; returns its id.
inline Sandbox::PlayerId AwaitEntry(Sandbox::GameServer& server, std::string_view nickName) {
    std::optional<Sandbox::PlayerId> id;
    WaitFor([&] {
        const auto lock = server.Lock();
        if (const Sandbox::Player* player = server.Find(nickName); player && player->At == Sandbox::Stage::Playing)
            id = player->Id;
        return id.has_value();
    });
    return *id;
}

} // namespace Drovik::Testing
