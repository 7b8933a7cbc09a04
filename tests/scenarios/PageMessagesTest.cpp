/*
 * Drives the game through the messages its web page posts, and judges it by the scripts sent back,
 * the problems logged, and the preferences and files left on disk. A launch starts from a prepared
 * data folder and local web server, and waits until the menu has its settings. The scripts are
 * then taken, so later checks see just what their own messages caused. Most cases mix refused
 * input with a valid message, to show that a refusal leaves the earlier state working. The last
 * test needs no launch and checks how an entry is picked by version.
 */
#include "engine/platform/Preferences.h"
#include "game/core/Config.h"
#include "game/core/Game.h"
#include "game/core/Loader.h"
#include "game/core/Settings.h"
#include "game/services/Utils.h"
#include "game/webview/WebViewSystem.h"
#include "tests/harness/GameTest.h"

namespace Drovik {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

class Bridge : public Testing::GameTest {
protected:
    /// Returns the script that filled the menu.
    std::string LaunchWith(const Json& preferences, const Json& config = Json::object()) {
        // The preferences have to be on disk before the launch that reads them.
        const Path folder = Servers.InstalledDataFolder("", config);
        Files::Write(folder / "Preferences.json", ToText(preferences));
        Launch(folder);
        RunUntil([&] { return Page().CountScripts("settings/setSettings") > 0; }, 0);
        // The welcome page may be asked for before or after the menu is filled: that depends on how soon the online
        // count comes back.
        const std::vector<std::string> scripts = Page().TakeScripts();
        const auto menu =
            std::ranges::find_if(scripts, [](const std::string& s) { return s.find("menu/setServers") != s.npos; });
        return menu == scripts.end() ? "" : *menu;
    }

    // Posts a full set of settings with the given keys replaced. With customEnabled false, the
    // values for textures, distance and the like differ from the preset's on purpose, so a test
    // can tell which of the two won.
    void SaveSettings(const Json& changes) {
        Json settings =
            ParseJson(R"({"updateChannel": "main", "customEnabled": false, "graphicsQuality": 0, "maxFPS": 20,
            "drawDistance": 72.5, "resolution": 60, "texturesQuality": 2, "shadowsQuality": 0, "antiAliasing": 2,
            "postProcessing": true, "soundsVolume": 50, "vSync": false, "useJoystick": true, "useNativeKeyboard": false,
            "customInterfaces": false, "customInterfacesAddress": "it's"})");
        settings.update(changes);
        Page().Post(ToText({{"type", "saveSettings"}, {"settings", settings}}));
    }
};

TEST_F(Bridge, RoutesBothFormsAndSurvivesBadMessages) {
    LaunchWith(Json::object());
    std::vector<std::string> calls;
    WebViewSystem::AddTextMessageEvent("a",
                                       [&](auto parts) { calls.push_back(fmt::format("{}", fmt::join(parts, "|"))); });
    WebViewSystem::AddMessageEvent("a", [&](const Json& message) { calls.push_back(Read<std::string>(message, "v")); });
    // The text and JSON handlers above share the name "a" without clashing. This call both repeats
    // the JSON name and brings no handler; it throws, and the first handler stays in place, as the
    // calls below show.
    EXPECT_THROW(WebViewSystem::AddMessageEvent("a", nullptr), Error);

    // A valid message wrapped in 1000 packs is refused for its depth, so "deep" never reaches the
    // handler. The other three fail as broken JSON, as an array instead of an object, and inside
    // the handler, which misses "v". Each logs one problem.
    std::string deep = R"({"type": "a", "v": "deep"})";
    for (int i = 0; i < 1000; ++i)
        deep = R"({"type": "messagesPack", "messages": [)" + deep + "]}";
    for (const std::string& bad : {deep, std::string("{"), std::string("[]"), std::string(R"({"type": "a"})")})
        Page().Post(bad);
    EXPECT_THAT(TakeProblems(), SizeIs(4));

    // A text message is split at each ampersand, keeping its name with the mark and its empty
    // parts: "!a&1&&2" gives "!a", "1", "", "2". Packs may nest and are worked through in order,
    // so x comes before y.
    for (const char* message : {"!a&1&&2", "!", "!unknown", R"({"type": "unknown"})",
                                R"({"type": "messagesPack", "messages": [
                                    {"type": "messagesPack", "messages": [{"type": "a", "v": "x"}]}, {"type": "a", "v": "y"}]})"})
        Page().Post(message);
    EXPECT_THAT(calls, ElementsAre("!a|1||2", "x", "y"));
}

TEST_F(Bridge, AVisibleCursorReleasesThePlayActionsButNotTheChatKeys) {
    LaunchWith(Json::object());
    Engine::Input::Write("<Keyboard>/leftShift", 1);
    EXPECT_TRUE(Game::Controls().OnFoot.Jump.IsPressed());
    Page().Post(R"({"type": "setCursorStatus", "status": true})");
    // Shift is still held down here; it is the cursor that releases the jump.
    EXPECT_FALSE(Game::Controls().OnFoot.Jump.IsPressed());
    Engine::Input::Write("<Keyboard>/f7", 1);
    EXPECT_THAT(Page().TakeScripts(), ElementsAre("interface('Hud').chatStatus = false"));

    Page().Post(R"({"type": "setCursorStatus", "status": false})");
    RunFrame(0.02f);
    // Added after the frame, since pointer travel does not outlast the frame it belongs to.
    Engine::Input::Accumulate("<Pointer>/delta", {5, 0});
    EXPECT_NEAR(Game::Controls().Main.Look.ReadValue(), 25, 1e-3f);
}

TEST_F(Bridge, SettingsTakeAPresetOrCustomValuesAndRefuseBadOnes) {
    // Stored values that are out of range or of the wrong type must not stop the launch.
    LaunchWith({{"Settings.QualityLevel", 99}, {"Settings.Resolution", "text"}});
    EXPECT_EQ(Settings::Current().Capacity(), 21);

    SaveSettings(Json::object());
    // Level 0 without custom values overrides what was sent: drawDistance 72.5 becomes 20 and
    // maxFPS 20 becomes 30. Resolution, sound and the other settings outside the preset are kept,
    // and the apostrophe is escaped for the script.
    EXPECT_THAT(
        Page().TakeScripts(),
        ElementsAre(
            "App.$store.commit('settings/setSettings', {capacity: 8,customEnabled: false,graphicsQuality: 0,"
            "texturesQuality: 0,shadowsQuality: 0,antiAliasing: 0,maxFPS: 30,drawDistance: 20,postProcessing: false,"
            "resolution: 60,soundsVolume: 50,vSync: false,useJoystick: true,useNativeKeyboard: false,"
            "customInterfaces: false,customInterfacesAddress: 'it\\'s',updateChannel: 'main'})"));
    SaveSettings({{"customEnabled", true}});
    // Custom values now count, though maxFPS 20 is raised to 25. The page's antiAliasing 2 is
    // stored as 4.
    EXPECT_THAT(Page().TakeScripts(), ElementsAre(HasSubstr("antiAliasing: 2,maxFPS: 25,drawDistance: 72.5,")));
    EXPECT_EQ(Engine::Preferences::GetInt("Settings.AntiAliasing", 0), 4);

    const Path version = Config::ResourcesPath() / "resources_version.txt";
    // Each bad message also asks for the beta channel and, by default, turns customEnabled off.
    // Had any part of it been applied, the version file would be gone or CustomEnabled false.
    for (Json bad : {Json{{"graphicsQuality", 5}}, Json{{"antiAliasing", -1}}, Json{{"vSync", "yes"}},
                     Json{{"soundsVolume", 1e30}}}) {
        bad["updateChannel"] = "beta";
        SaveSettings(bad);
        EXPECT_THAT(TakeProblems(), SizeIs(1));
    }
    EXPECT_TRUE(Settings::Current().CustomEnabled && std::filesystem::exists(version));
    // A valid change of channel removes the version file.
    SaveSettings({{"updateChannel", "beta"}});
    EXPECT_FALSE(std::filesystem::exists(version));
}

TEST_F(Bridge, AControlsLayoutIsUnescapedOnlyIfItMustBe) {
    LaunchWith(Json::object());
    // The first text is already JSON, and unescaping it would break the quotes around "hi". The
    // second parses only once its backslashes are taken off.
    for (const auto& [sent, meant] :
         {std::pair(R"({"a": "say \"hi\""})", R"({"a":"say \"hi\""})"), {R"({\"b\": 1})", R"({"b":1})"}}) {
        Page().Post(ToText({{"type", "saveControlsSettings"}, {"settings", sent}}));
        EXPECT_EQ(ToText(Settings::Controls().value()), meant);
        EXPECT_EQ(ParseJson(Files::Read(Config::DataPath() / "Controls.json")), Settings::Controls());
    }
}

TEST_F(Bridge, TheMenuHidesTestServersAndOutlivesABadCounterAndAnUnknownServer) {
    Json config = Servers.RemoteConfig();
    config["1.0.0"]["servers"] = {{"T", {{"ip", "t"}}}, {"2", {{"ip", "two"}}}};
    Servers.Web().Route(Servers.ConfigPath, ToText(config));
    Servers.Web().Route("/rovodi.php/", "<html>");
    // Server T is left out of the list, so the stored choice of it falls back to '-1'. The
    // counter's HTML reply leaves its value empty without holding up the rest of the menu.
    EXPECT_EQ(LaunchWith({{"Server", "T"}, {"NickName", "O'Neil"}}),
              R"(App.$store.commit('menu/setServers', {"2":{"ip":"two"}});App.$store.commit('menu/setRovodi', );)"
              R"(App.$store.commit('menu/setNickName', 'O\'Neil');App.$store.commit('menu/setSelectedServer', '-1');)"
              "window.App.isDevelopment = false;");
    EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr("Failed to load rovodi.php.  Reason: ")));

    Page().Post(R"({"type": "saveConnectInfo", "server": 7, "nickName": "A"})");
    Page().Post(R"({"type": "startGame"})");
    EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr("no server \"7\"")));
    // Once the counter answers properly, a later request fills in the number without a restart.
    Servers.Web().Route("/rovodi.php/", R"({"qelt_new": 12})");
    RunFrame(5);
    RunUntil([&] { return Page().CountScripts("App.$store.commit('menu/setRovodi', 12);") == 1; }, 0);
}

TEST_F(Bridge, AFailedDevelopmentPageGivesWayToTheDownloadedOne) {
    const Path folder = Servers.InstalledDataFolder();
    Files::Write(folder / "Preferences.json", R"({"Settings.UseDevelopmentMode": 1, "Settings.UseRemoteWebView": 1,
                                                  "Settings.RemoteWebViewAddress": "http://dev/"})");
    // The address is broken after the launch but before the page has loaded, so the first load
    // fails.
    Launch(folder).Page().BrokenAddress = "http://dev/";
    Client().RunUntilLoaded();
    // The data folder's name contains " #1", which must be escaped in the address, or the # would
    // start a fragment. Despite two page loads, the page is told of the engine once.
    EXPECT_THAT(Page().Address, testing::EndsWith("%20%231/Assets/webview/index.html"));
    EXPECT_EQ(Page().CountScripts("window.onEngineInitialized()"), 1);
}

TEST_F(Bridge, PhotosAreUploadedAndUnsafeRequestsRefused) {
    LaunchWith(Json::object());
    // Echoes a header and the start of the second upload, so the final script proves what was
    // sent.
    Servers.Web().Route("/upload", [](const Sandbox::WebServer::Request& request) {
        return Sandbox::WebServer::Reply{
            fmt::format("{} '{}", request.Headers.find("X-Key")->second,
                        request.Uploads.size() == 2 ? request.Uploads[1].substr(0, 35) : "")};
    });
    const auto send = [&](const Json& changes) {
        Json message{{"type", "sendPhotos"},
                     {"url", Servers.Web().Address() + "/upload"},
                     {"requestType", "avatar"},
                     {"headers", {{"X-Key", 5}}},
                     {"files", {"app.js", "index.html"}}};
        // Replaces whole top-level keys: a changed "headers" drops X-Key rather than adding to it.
        message.update(changes);
        Page().Post(ToText(message));
    };
    // Refused in turn are a file address, a line break in a header, a path out of the folder, a
    // missing route and a link that reads as an option. The loop waits for each one's problem
    // before sending the next.
    for (const Json& bad :
         {Json{{"url", "file:///etc/passwd"}}, Json{{"headers", {{"A", "1\r\nB: 2"}}}},
          Json{{"files", {"../catalog_resources.hash"}}}, Json{{"url", Servers.Web().Address() + "/missing"}},
          Json{{"type", "openLink"}, {"link", "--help"}}}) {
        send(bad);
        RunUntil([&] { return !TakeProblems().empty(); }, 0);
    }
    EXPECT_THAT(Page().TakeScripts(), IsEmpty());

    send(Json::object());
    RunUntil([&] { return !Page().Scripts.empty(); }, 0);
    // The number 5 went out as header text, and index.html was uploaded under the name photo.png.
    // The cut at 35 characters ends right after "<!doctype".
    EXPECT_THAT(
        Page().Scripts,
        ElementsAre(R"(window.onSendPhotosResponse('avatar', 200, '5 \'photo:photo.png:image/png:<!doctype'))"));
}

TEST(RemoteConfig, TheFirstEntryThatIsNotNewerHolds) {
    const Json config = ParseJson(R"({"2.0.0": 2, "1.10": 110, "1.2.0": 12, "1.0.0": 1, "1.5": 15})");
    // Entries are tried in written order and parts compared as numbers. For 1.6, 1.10 is newer, so
    // 1.2.0 holds and the closer 1.5 behind it is never reached. For 1.2, 1.2.0 counts as newer,
    // which leaves 1.0.0.
    for (const auto& [version, entry] : {std::pair("1.6", 12), {"1.2", 1}, {"1.10.0", 110}, {"2.0.0", 2}})
        EXPECT_EQ(*Loader::GetVersionConfig(config, version), entry) << version;
    EXPECT_EQ(Loader::GetVersionConfig(config, "0.9"), nullptr);
    EXPECT_THROW(Loader::GetVersionConfig({{"1.x", 1}}, "1.0"), Error);
}

} // namespace
} // namespace Drovik
