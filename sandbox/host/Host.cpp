/*
 * Runs a game server beside the web server that tells clients where to find it. The listing is
 * rendered once, at construction, while the player count is taken afresh for each request.
 */
#include "sandbox/host/Host.h"

#include "sandbox/web/Publisher.h"

namespace Drovik::Sandbox {

Host::Host(const Path& folder, ServerOptions options)
    : m_ResourcesVersion(PublishedVersion(folder / "Android")), m_Game(std::move(options)), m_Web(folder) {
    // Needs all three members built, since the listing holds the version, the web server's address
    // and the game's port.
    m_Web.Route(ConfigPath, ToText(RemoteConfig(), 1));
    m_Web.Route("/rovodi.php/", [this](const WebServer::Request&) {
        return WebServer::Reply{ToText({{"qelt_new", m_Game.Players().size()}})};
    });
}

Json Host::RemoteConfig() const {
    Json entry{{"Android", {{"version", "1.0.0"}, {"resourcesVersion", m_ResourcesVersion}}}, {"cdn", m_Web.Address()}};
    entry["servers"][std::string(ServerId)] = {
        {"name", "Песочница"}, {"ip", "127.0.0.1"}, {"port", m_Game.Port()}, {"password", m_Game.Options().Password}};
    return {{"1.0.0", entry}};
}

Json Host::ClientConfig() const {
    Json config{{"serverAddress", m_Web.Address()}};
    config.update(m_Game.Keys().ToJson());
    return config;
}

} // namespace Drovik::Sandbox
