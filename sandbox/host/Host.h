#pragma once

#include "engine/base/Json.h"
#include "sandbox/server/GameServer.h"
#include "sandbox/web/WebServer.h"

namespace Drovik::Sandbox {

/// All that a client talks to: the distribution server, the content server and one game server.
class Host {
public:
    static constexpr std::string_view ServerId = "1";
    static constexpr const char* ConfigPath = "/projects/tevlor/main/info.json";

    /// `folder` is one that `rovodi-sandbox content` wrote. The game server is not started.
    explicit Host(const Path& folder, ServerOptions options = {});

    GameServer& Game() { return m_Game; }
    WebServer& Web() { return m_Web; }
    int ResourcesVersion() const { return m_ResourcesVersion; }

    /// What "info.json" says.
    Json RemoteConfig() const;
    /// A configuration file for a client of these servers.
    Json ClientConfig() const;

private:
    int m_ResourcesVersion;
    GameServer m_Game;
    WebServer m_Web;
};

} // namespace Drovik::Sandbox
