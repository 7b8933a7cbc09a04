/*
 * Runs game clients as processes of their own and follows them from the server's side. A client
 * logs in by itself from its data folder, and polling the server by nickname tells when it plays.
 */
#include "tests/harness/RealClients.h"

namespace Drovik::Testing {

void RouteClientsTo(TestSandbox& sandbox, uint16_t port) {
    Json config = sandbox.RemoteConfig();
    config.front()["servers"].front()["port"] = port;
    sandbox.Web().Route(Sandbox::Host::ConfigPath, ToText(config));
}

Process LaunchLoggingIn(TestSandbox& sandbox, std::string_view nickName, const std::vector<std::string>& environment) {
    return Process(ClientCommand(sandbox.InstalledDataFolder(nickName, {{"autoLogin", {{"enabled", true}}}})),
                   environment);
}

Sandbox::PlayerId AwaitPlaying(Sandbox::GameServer& server, std::string_view nickName) {
    std::optional<Sandbox::PlayerId> id;
    WaitFor([&] {
        // Taken afresh for each poll and released at its end, with the id copied out under it.
        const auto lock = server.Lock();
        if (const Sandbox::Player* player = server.Find(nickName); player && player->At == Sandbox::Stage::Playing)
            id = player->Id;
        return id.has_value();
    });
    return *id;
}

} // namespace Drovik::Testing
