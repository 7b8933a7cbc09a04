#pragma once

#include "tests/harness/TestClient.h"
#include "tests/harness/TestSandbox.h"
#include "tests/support/WindowTest.h"

namespace Drovik::Testing {

/// A base that comes before the scene, so that servers and folders outlive the client.
struct WithSandbox {
    TestSandbox Servers;
};

/// The same, where the server's bots go about the town as soon as they are added.
struct WithLivelySandbox {
    TestSandbox Servers{{.Record = true, .SpawnOnEntry = true}};
};

/// A test of the whole game against the sandbox, on `Base`, which may give it a window.
template <class Base, PageKind Kind, class SandboxBase = WithSandbox>
class GameTestOn : protected SandboxBase, public Base {
protected:
    using Base::Base;

    /// Begins to load.
    TestClient& Launch(const Path& dataFolder) {
        m_DataFolder = dataFolder;
        return m_Client.emplace(*this, dataFolder, Kind);
    }

    /// With the resources in place, up to the server menu; `config` is laid over the client's configuration.
    void LaunchToMenu(const Json& config = Json::object()) {
        Launch(this->Servers.InstalledDataFolder("Test_Player", config)).RunUntilLoaded();
    }

    /// All the way to a player who has logged in; returns its id. From here on each frame pumps the game server, on the
    /// test's clock, so don't start its thread.
    Sandbox::PlayerId LaunchAndJoin(const Json& config = Json::object()) {
        LaunchToMenu(config);
        Sandbox::GameServer& server = this->Servers.Game();
        Engine::Scene::Current().On(Engine::Phase::Input).Subscribe([&server] {
            server.Pump(Engine::Time::UnscaledDeltaTime());
        });
        const Sandbox::PlayerId id = Client().Join(server);
        // Nothing answers the request that precedes a connection.
        for (const std::string& problem : this->TakeProblems())
            EXPECT_THAT(problem, testing::StartsWith("Failed to send connection request"));
        return id;
    }

    /// On to a player who has a body and stands there, in the client's axes. The clocks run meanwhile.
    Sandbox::PlayerId LaunchAndSpawn(const Vector3& feet = TestClient::MiddleOfSquare,
                                     const Json& config = Json::object()) {
        const Sandbox::PlayerId id = LaunchAndJoin(config);
        Client().Spawn(this->Servers.Game(), feet);
        return id;
    }

    TestClient& Client() { return m_Client.value(); }
    FakeWebView& Page() { return Client().Page(); }
    const Path& DataFolder() const { return m_DataFolder; }

private:
    Path m_DataFolder;
    std::optional<TestClient> m_Client;
};

/// Draws nothing and has no browser, so it is quick.
using GameTest = GameTestOn<SceneTest, PageKind::Fake>;
/// With a window in memory and the real page.
using DrawnGameTest = GameTestOn<WindowTest, PageKind::Real>;
/// With a window in memory but no browser: the picture is the world and the overlay, which the page would cover.
using PictureGameTest = GameTestOn<WindowTest, PageKind::Fake>;

} // namespace Drovik::Testing
