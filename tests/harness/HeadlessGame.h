#pragma once

#include "app/StartupScene.h"
#include "game/core/Loader.h"
#include "tests/harness/PlayerTables.h"
#include "tests/support/FakeWebView.h"
#include "tests/support/ManualScene.h"
#include "tests/support/TempFolder.h"

namespace Drovik::Testing {

/// The client's start-up scene without a window, a page or a town, brought to the point where loading has finished.
/// Unlike `TestClient` it needs no servers and starts in moments, as the fuzzers need. Getting there logs the errors of
/// a client that has no distribution server.
class HeadlessGame : private TempFolder, public ManualScene {
public:
    explicit HeadlessGame(ClientConfig config = {}) {
        config.DataFolder = Root();
        LoadPlayerTables(*this);
        CreateStartupScene(std::move(config), [this] {
            auto page = std::make_unique<FakeWebView>();
            m_Page = page.get();
            return page;
        });
        RunFrame();
        RunFrame(); // in which the loading page finishes
        Loader::OnModuleLoaded("Main");
        Loader::OnModuleLoaded("WebView");
        TakeScripts();
    }

    /// Sends the game a message from the page.
    void Post(const std::string& message) { m_Page->Post(message); }

    /// What the game has run in the page since the last call.
    std::vector<std::string> TakeScripts() { return m_Page->TakeScripts(); }

    /// Runs frames until the game has run a script that contains `text`, and takes the scripts up to that one.
    std::vector<std::string> TakeScriptsUntil(std::string_view text, float frameTime = FrameTime) {
        std::vector<std::string>& scripts = m_Page->Scripts;
        const auto find = [&] {
            return std::ranges::find_if(scripts, [&](auto& s) { return s.find(text) != s.npos; });
        };
        RunUntil([&] { return find() != scripts.end(); }, frameTime);
        std::vector<std::string> taken(scripts.begin(), find() + 1);
        scripts.erase(scripts.begin(), find() + 1);
        return taken;
    }

private:
    Engine::Ref<FakeWebView> m_Page;
};

} // namespace Drovik::Testing
