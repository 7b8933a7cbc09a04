/*
 * Runs the game's start-up scene in the test's process and steps it until awaited things have
 * happened. Waiting for the network rests on a marker: the server sends an RPC of no meaning
 * behind its real messages, and once the client has counted it, those before it have been handled.
 * Joining registers the counter, so it must come before spawning or catching up.
 */
#include "tests/harness/TestClient.h"

#include "app/StartupScene.h"
#include "engine/platform/WpeWebView.h"
#include "game/core/Loader.h"
#include "game/net/native/RakNetClient.h"
#include "game/players/PlayersPool.h"
#include "sandbox/server/rules/Rules.h"

namespace Drovik::Testing {
namespace {

/// An RPC that means nothing to the game, sent behind what is waited for.
constexpr uint8_t Marker = 254;

} // namespace

TestClient::TestClient(ManualScene& scene, const Path& dataFolder, PageKind page) : m_Scene(scene) {
    ClientConfig config = ClientConfig::Load(dataFolder / "config.json");
    config.DataFolder = dataFolder;
    // Captures this client, so it must stay where it is. The fake page is remembered only when one
    // is made; joining later tells the two kinds apart by that.
    CreateStartupScene(std::move(config), [this, page]() -> std::unique_ptr<Core::IWebView> {
        if (page == PageKind::Real)
            return Engine::CreateWpeWebView();
        auto fake = std::make_unique<FakeWebView>();
        m_FakePage = fake.get();
        return fake;
    });
    // Shares ownership of the flag, so the subscription may outlive this client.
    Loader::OnLoadingFinished().Subscribe([loaded = m_Loaded] { *loaded = true; });
    m_Scene.RunFrame(0);
}

void TestClient::RunUntilLoaded() {
    m_Scene.RunUntil([this] { return IsLoaded(); }, 0);
}

Sandbox::PlayerId TestClient::Join(Sandbox::GameServer& server) {
    Network::RakNetClient::OnRPC(Network::RPC_Type{Marker}).Add([count = m_MarkerCount](auto&) { ++*count; });
    server.OnEnter(
        [&server](Sandbox::Player& player) { server.Send(player.Id, Sandbox::Message(Sandbox::Rpc{Marker})); });

    if (m_FakePage)
        m_FakePage->Post(R"({"type": "startGame"})");
    else
        Evaluate("send('startGame'); hideInterface('Menu'); interface('Menu').setPage('pause')");
    m_Scene.RunUntil([&] { return *m_MarkerCount > 0; }, 0);
    return Players::PlayersPool::LocalPlayer().ID();
}

void TestClient::Spawn(Sandbox::GameServer& server, const Vector3& feet) {
    const Players::LocalPlayer& player = Players::PlayersPool::LocalPlayer();
    Sandbox::Player& known = *server.Find(player.ID());
    // The server's axes have y and z exchanged: the default feet {0, 10, 0} become {0, 0, 10}.
    Sandbox::Rules::Spawn(server, known, {feet.x, feet.z, feet.y});
    // Waits for both sides: the client's body has started, and the server counts the player as
    // spawned.
    m_Scene.RunUntil([&] { return player.IsStarted() && known.IsSpawned; });
    CatchUp(server);
    m_Scene.RunFor(0.5f);
}

void TestClient::CatchUp(Sandbox::GameServer& server) {
    server.Send(Players::PlayersPool::LocalPlayer().ID(), Sandbox::Message(Sandbox::Rpc{Marker}));
    // Compares with the count at the start, since earlier markers stay counted: from 3, it waits
    // for 4.
    m_Scene.RunUntil([this, before = *m_MarkerCount] { return *m_MarkerCount > before; }, 0);
}

std::string TestClient::Evaluate(const std::string& script) {
    // Shared with the callback, which may still come after a wait that failed.
    const auto result = std::make_shared<std::optional<std::string>>();
    WebViewSystem::ExecuteJavaScript(script, [result](const std::string& text) { *result = text; });
    m_Scene.RunUntil([&] { return result->has_value(); }, 0);
    return **result;
}

void TestClient::RunUntilPage(const std::string& condition) {
    // While the page is still being built, a condition that throws counts as false. It must be an
    // expression, as it is wrapped in a call.
    const std::string script = fmt::format("try {{ Boolean({}) }} catch {{ false }}", condition);
    m_Scene.RunUntil([&] { return Evaluate(script) == "true"; });
}

} // namespace Drovik::Testing
