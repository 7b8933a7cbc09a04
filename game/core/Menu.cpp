#include "game/core/Menu.h"

#include "engine/base/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/SceneLocal.h"
#include "game/core/AutoLogin.h"
#include "game/core/Game.h"
#include "game/core/Settings.h"
#include "game/net/NetworkClient.h"
#include "game/players/PlayersPool.h"
#include "game/services/Utils.h"
#include "game/webview/WebViewSystem.h"

namespace Drovik::Menu {
namespace {

namespace Preferences = Engine::Preferences;
using Engine::Task;
using Code = WebViewSystem::Code;

constexpr float RovodiRefreshTime = 5; ///< seconds
constexpr std::string_view NoServer = "-1";

struct State : Engine::Trackable {
    Engine::Ref<IntervalEvent> UpdateRovodiInterval;
    bool GameStarted = false;
};

Engine::SceneLocal<State> s_State;

bool IsHidden(std::string_view server) {
    return (server == "T" || server == "L") && !Settings::Current().UseDevelopmentMode;
}

/// The online count as a script expression, or nothing.
Task<std::string> GetRovodi() {
    try {
        const Json reply = ParseJson(co_await Utils::WebClient().GetText(Config::ServerAddress() + "/rovodi.php/"));
        co_return ToText(Member(reply, "qelt_new"));
    } catch (const std::exception& error) {
        Log::Error("Failed to load rovodi.php.  Reason: {}", error.what());
    }
    co_return "";
}

Task<> UpdateRovodi() {
    const std::string online = co_await GetRovodi();
    WebViewSystem::Run("App.$store.commit('menu/setRovodi', {});", Code{online});
}

Task<> SendMenuData() {
    Json servers = Json::object();
    for (const auto& server : ObjectMember(Game::MainInfo(), "servers").items()) {
        if (!IsHidden(server.key()))
            servers[server.key()] = server.value();
    }
    const std::string online = co_await GetRovodi();
    const std::string selected = Preferences::GetString("Server", NoServer);
    WebViewSystem::Run("App.$store.commit('menu/setServers', {});App.$store.commit('menu/setRovodi', {});"
                       "App.$store.commit('menu/setNickName', '{}');App.$store.commit('menu/setSelectedServer', '{}');"
                       "window.App.isDevelopment = {};",
                       servers, Code{online}, Preferences::GetString("NickName", ""),
                       IsHidden(selected) ? NoServer : selected, Settings::Current().UseDevelopmentMode);
    UpdateSettings();
}

void ShowWelcome() {
    WebViewSystem::ExecuteJavaScript("interface('Menu').setPage('welcome');showInterface('Menu');");
}

/// A page that was loaded again has forgotten everything.
void Restore() {
    SendMenuData();
    if (!s_State->GameStarted)
        ShowWelcome();
}

void SaveConnectInfo(const Json& message) {
    const std::string server = AsText(Member(message, "server")), nickName = AsText(Member(message, "nickName"));
    Preferences::SetString("Server", server);
    Preferences::SetString("NickName", nickName);
    Preferences::Save();
}

void StartGame() {
    if (s_State->GameStarted)
        return; // the connection is already being made
    const std::string id = Preferences::GetString("Server", NoServer);
    const Json* server = FindMember(ObjectMember(Game::MainInfo(), "servers"), id);
    if (!server) {
        Log::Error("Can't start the game: there is no server \"{}\"", id);
        ShowWelcome();
        return;
    }

    const std::string host = AsText(Member(*server, "ip"));
    const auto port = ParseNumber<uint16_t>(AsText(Member(*server, "port")));
    if (!port)
        throw Error("The server \"{}\" has no valid port", id);
    const Json* password = FindMember(*server, "password");

    Intervals::Remove(s_State->UpdateRovodiInterval);
    s_State->GameStarted = true;
    Game::StartGame();
    Game::Network().Connect(host, *port, password ? AsText(*password) : "", Preferences::GetString("NickName", ""));
}

Json Describe(const Players::Player& player, const std::string& name) {
    return {{"id", player.ID()}, {"name", name}, {"score", player.Score}, {"ping", player.Ping}};
}

void UpdatePlayersList(const Json&) {
    Json players = Json::array();
    for (const auto& [id, player] : Players::PlayersPool::Items())
        players.push_back(Describe(*player, player->Object().Name()));
    const Json list{{"count", players.size()},
                    {"local", Describe(Players::PlayersPool::LocalPlayer(), Game::Network().NickName())},
                    {"players", players}};
    WebViewSystem::Run("window.onUpdatePlayersList({})", list);
}

/// Asks the server for fresh scores and pings, which the page gets with its next list.
void UpdatePlayers(const Json&) {
    using namespace Network;
    Game::Network().SendRPC(RPC_Type::UpdateScoresAndPings, PacketData::Create(), PacketPriority::MEDIUM_PRIORITY,
                            PacketReliability::RELIABLE);
}

} // namespace

Task<> Load() {
    WebViewSystem::AddMessageEvent("updatePlayersList", UpdatePlayersList);
    WebViewSystem::AddMessageEvent("updatePlayers", UpdatePlayers);
    co_await SendMenuData();
}

void Open() {
    WebViewSystem::AddMessageEvent("saveConnectInfo", SaveConnectInfo);
    WebViewSystem::AddMessageEvent("startGame", [](const Json&) { StartGame(); });
    WebViewSystem::OnMainPageReloaded().Subscribe(*s_State, Restore);
    ShowWelcome();

    if (auto* autoLogin = Game::Instance().Object().Get<AutoLogin>(); autoLogin && autoLogin->Values.Enabled) {
        autoLogin->ProcessLogin();
        StartGame();
    }
    s_State->UpdateRovodiInterval = Intervals::Create(RovodiRefreshTime, [] { UpdateRovodi(); });
}

void UpdateSettings() {
    const Settings::Options& options = Settings::Current();
    WebViewSystem::Run(
        "App.$store.commit('settings/setSettings', {{capacity: {},customEnabled: {},graphicsQuality: {},"
        "texturesQuality: {},shadowsQuality: {},antiAliasing: {},maxFPS: {},drawDistance: {},"
        "postProcessing: {},resolution: {},soundsVolume: {},vSync: {},useJoystick: {},"
        "useNativeKeyboard: {},customInterfaces: {},customInterfacesAddress: '{}',updateChannel: '{}'}})",
        options.Capacity(), options.CustomEnabled, options.QualityLevel, options.TexturesQuality,
        options.ShadowsQuality, options.AntiAliasingIndex(), options.FrameRate,
        options.DrawDistance / Settings::MaxDrawDistance * 100, options.PostProcessing, options.Resolution * 100,
        options.SoundsVolume * 100, options.VSync, options.UseJoystick, options.UseNativeKeyboard,
        options.UseRemoteWebView, options.RemoteWebViewAddress, options.UpdateChannel);
    if (const auto& controls = Settings::Controls())
        WebViewSystem::Run("App.$store.commit('settings/setSettings', {{controls: {}}})", Code{ToText(*controls, 2)});
}

} // namespace Drovik::Menu
