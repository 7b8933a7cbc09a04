#pragma once

#include "tests/harness/TestSandbox.h"
#include "tests/support/Process.h"

namespace Drovik::Testing {

/// A script for a client's page to run, sent by the server.
inline Sandbox::Message PageScript(std::string_view script) {
    return Sandbox::Message(Sandbox::Custom::ScriptingEvent).I32(2).U8(1).Str32(script);
}

/// Has the sandbox's remote configuration send clients to `port`, such as a proxy's, in place of the game server's.
void RouteClientsTo(TestSandbox& sandbox, uint16_t port);
/// The real client, in a data folder of its own, logging in by itself under that nickname. `environment` as `Process`.
Process LaunchLoggingIn(TestSandbox& sandbox, std::string_view nickName,
                        const std::vector<std::string>& environment = {});
/// Waits until the player of that nickname has come into the game; its id.
Sandbox::PlayerId AwaitPlaying(Sandbox::GameServer& server, std::string_view nickName);

} // namespace Drovik::Testing
