/*
 * Drives the real page in a drawn window with real keys and clicks, and runs the client as a
 * process of its own. The page's tests act through User or a script and then wait with
 * RunUntilPage() until an expression holds, because page and game answer some frames later.
 * Several hide the menu first, so that keys reach the game. The process tests judge only what can
 * be seen from outside: the exit code, the output and the files left behind.
 */
#include "engine/platform/Preferences.h"
#include "game/core/Game.h"
#include "game/core/Settings.h"
#include "game/webview/WebViewSystem.h"
#include "tests/harness/GameTest.h"
#include "tests/support/Process.h"
#include "tests/support/UserInput.h"

#include <csignal>

namespace Drovik {
namespace {

using testing::HasSubstr;
using Testing::Process;
namespace User = Testing::User;

class RealPage : public Testing::DrawnGameTest {
protected:
    RealPage() : Testing::DrawnGameTest(glm::ivec2(480, 360)) {}

    // Scrolls the element into view before measuring it, since a click outside the window would
    // miss. The selector is put between single quotes, so it must not contain any, and it must
    // match an element.
    void Click(const std::string& selector) {
        const Json centre = ParseJson(
            Client().Evaluate(fmt::format("(r => [r.x + r.width / 2, r.y + r.height / 2])((e => (e.scrollIntoView(), "
                                          "e))(document.querySelector('{}')).getBoundingClientRect())",
                                          selector)));
        User::Click(As<int>(centre[0]), As<int>(centre[1]));
    }
};

TEST_F(RealPage, AFirstStartAsksDownloadsAndOpensAMenuWithWorkingSettings) {
    Launch(Servers.NewDataFolder()).RunUntilPage("document.body.innerText.includes('нужно загрузить')");
    User::TapKey("Return");
    Client().RunUntilLoaded();
    Client().RunUntilPage("byId('servers').innerText.includes('Песочница') && App.engine === 'wpe'");

    Click("#page-welcome [data-page=settings]");
    Client().RunUntilPage("byId('capacity').innerText === '21' && menu.page === 'settings'");
    // The fourth button stands for 3, as the values count from 0. The choice is first seen in the
    // draft, and Return then applies it.
    Click("#setting-graphicsQuality button:nth-child(4)");
    Client().RunUntilPage("settings.draft.graphicsQuality === 3");
    User::TapKey("Return");
    Client().RunUntilPage("byId('capacity').innerText === '62'");
    EXPECT_EQ(Settings::Current().FrameRate, 60);
    EXPECT_THAT(Files::Read(DataFolder() / "Preferences.json"), HasSubstr(R"("Settings.Resolution": 0.9,)"));
}

TEST_F(RealPage, TextCrossesTheBridgeIntactAndThePageLiesOverTheScene) {
    LaunchToMenu();
    // Each piece can break a script that is put together from text: quotes and the backslash in a
    // literal, line ends, U+2028, which older JavaScript also takes for a line end, and the tag
    // that closes a script.
    const std::string text = "Привет, 'мир' \"\\\n\r\u2028</script>";
    std::string echo;
    WebViewSystem::AddMessageEvent("echo", [&](const Json& message) { echo = Read<std::string>(message, "text"); });
    WebViewSystem::Run("send('echo', {{text: '{}'}})", text);
    RunUntil([&] { return !echo.empty(); });
    EXPECT_EQ(echo, text);

    const auto colorAt = [&](int x, int y) { return glm::u8vec3(Capture().At(x, y)); };
    // Half of 480 pixels is 240, so x = 10 lies on the magenta and x = 300 shows the scene beside
    // it.
    Client().Evaluate("document.body.innerHTML = '<p style=\"width:50vw;height:100vh;background:#f0f\">'");
    RunUntil([&] { return colorAt(10, 10) == glm::u8vec3(255, 0, 255); }, 0);
    const glm::u8vec3 scene = colorAt(300, 10);
    // The new style replaces the old one whole, so the width goes and the paragraph reaches x =
    // 300. Its alpha 0x80 is about one half: a scene of (100, 100, 100) becomes about (50, 178,
    // 50).
    Client().Evaluate("document.body.firstChild.style = 'height:100vh;background:#00ff0080'");
    RunUntil([&] { return colorAt(300, 10) != scene; }, 0);
    EXPECT_THAT(Vector3(colorAt(300, 10)), Testing::IsNear((Vector3(scene) + Vector3(0, 255, 0)) / 2.f, 3.f));
}

TEST_F(RealPage, TOpensTheChatUnlessItIsTypedIntoAField) {
    LaunchToMenu();
    Client().RunUntilPage("byId('nickname').value");
    Client().Evaluate("hideInterface('Menu')");
    // This key only opens the chat and must not land in it, or the field would read 't/q t'. The
    // later t is typed into the field and must stay there.
    User::Type("t");
    // Without the focus the next keys would go to the game instead of the field.
    RunUntil(WebViewSystem::InputFocused);
    User::Type("/q t");
    Client().RunUntilPage("byId('chat-input').value === '/q t'");
    User::TapKey("Return");
    RunUntil([] { return Engine::Scene::Current().IsQuitRequested(); });
}

TEST_F(RealPage, PlayWithoutANameSaysWhatIsMissing) {
    LaunchToMenu();
    Client().RunUntilPage("byId('nickname').value");
    // A lone space counts as no name.
    Client().Evaluate("byId('nickname').value = ' '; byId('play').click()");
    Client().RunUntilPage("!byId('nickname-hint').hidden && !byId('menu').hidden");
    // Typed without a click, so the refused start must have left the focus in the name's field.
    User::Type("A");
    Client().RunUntilPage("byId('nickname-hint').hidden");
}

TEST_F(RealPage, TheChatScrollsBackWhileTyping) {
    LaunchToMenu();
    Client().Evaluate("hideInterface('Menu'); for (let i = 0; i < 40; ++i) chat.add(`line ${i}`)");
    // One pixel of slack, because scrollTop may be a fraction. The whole is a call, so a "!" in
    // front negates its result.
    const std::string atEnd =
        "(lines => lines.scrollTop + lines.clientHeight >= lines.scrollHeight - 1)(byId('chat-lines'))";
    Client().RunUntilPage(atEnd);
    User::Type("t");
    RunUntil(WebViewSystem::InputFocused);
    User::TapKey("PageUp");
    Client().RunUntilPage("!" + atEnd);
    User::TapKey("Escape");
    Client().RunUntilPage(atEnd);
}

TEST_F(RealPage, TheVehicleHintMakesWayForTheObjectEditorsBar) {
    LaunchToMenu();
    Client().Evaluate("hideInterface('Menu'); hud.hasNearestVehicle = true");
    Client().RunUntilPage("!byId('hint').hidden");
    Client().Evaluate("showInterface('ObjectEditor')");
    Client().RunUntilPage("byId('object-editor') && byId('hint').hidden");
    // The flag is not set again: the hint must come back by itself when the bar goes.
    Client().Evaluate("hideInterface('ObjectEditor')");
    Client().RunUntilPage("!byId('object-editor') && !byId('hint').hidden");
}

TEST_F(RealPage, EscapeClosesTheMapWithoutPausingAndThePauseKeepsTheMapShut) {
    LaunchToMenu();
    // Counted after the page's own handlers have seen each key.
    Client().Evaluate("hideInterface('Menu'); menu.setPage('pause'); window.keys = [];"
                      "addEventListener('keydown', e => keys.push('+' + e.key));"
                      "addEventListener('keyup', e => keys.push('-' + e.key))");
    // Waits for the key's release, by which time the page has handled the whole press. The count
    // runs over the whole test, so the second Escape asks for 2.
    const auto tap = [&](const std::string& key, int count) {
        User::TapKey(key);
        Client().RunUntilPage(fmt::format("keys.filter(k => k === '-{}').length === {}", key, count));
    };
    tap("m", 1);
    EXPECT_EQ(Client().Evaluate("bigMap.mounted"), "true");
    // The first Escape is used up by the map; only the second, with no map open, brings the menu.
    tap("Escape", 1);
    EXPECT_EQ(Client().Evaluate("[bigMap.mounted, menu.mounted]"), "[false,false]");
    tap("Escape", 2);
    EXPECT_EQ(Client().Evaluate("menu.mounted"), "true");
    tap("m", 2);
    EXPECT_EQ(Client().Evaluate("bigMap.mounted"), "false");
}

TEST_F(RealPage, TheBigMapShowsTheCityFromAbove) {
    LaunchToMenu();
    Client().RunUntilPage("mapPicture.naturalWidth > 0");
    Client().Evaluate("hideInterface('Menu'); showInterface('Map')");
    // Across the middle of the window, the city's picture against the plain ground drawn without it.
    const auto row = [&] {
        std::vector<glm::u8vec3> pixels;
        const Engine::Screenshot picture = Capture();
        // Twenty points, from x = 120 to 196.
        for (int x = 120; x < 200; x += 4)
            pixels.emplace_back(picture.At(x, 70));
        return pixels;
    };
    std::vector<glm::u8vec3> withPicture;
    RunUntil([&] { return std::ranges::adjacent_find(withPicture = row(), std::not_equal_to()) != withPicture.end(); },
             0);
    Client().Evaluate("mapPicture.src = ''");
    // The map is drawn again only after the picture is known to be empty, or it could still be
    // drawn with it.
    Client().RunUntilPage("mapPicture.naturalWidth === 0");
    Client().Evaluate("bigMap.draw()");
    RunUntil([&] { return row() != withPicture; }, 0);
}

TEST(ClientProcess, BadArgumentsGiveOneLineAndAFailure) {
    const Testing::TempFolder folder;
    Files::Write(folder / "broken.json", "{\n");
    Files::Write(folder / "wrong.json", R"({"joinConstant": -1})");
    // An unknown option, a bad value, and a configuration that is absent, not JSON, or JSON with a
    // value that is refused.
    const std::vector<std::string> cases[]{{"rovodi", "--fast"},
                                           {"rovodi", "--size", "big"},
                                           {"rovodi", "--config", folder / "missing.json"},
                                           {"rovodi", "--config", folder / "broken.json"},
                                           {"rovodi", "--config", folder / "wrong.json"}};
    for (const auto& command : cases) {
        Process client(command);
        EXPECT_EQ(client.Wait(), 1) << command.back();
        // The expression must match the whole output, so a second line or a missing line end
        // fails.
        EXPECT_THAT(client.Output(), testing::MatchesRegex("rovodi: [^\n]+\n"));
    }
}

TEST(ClientProcess, SignalsQuitCleanlyAndLogsRotate) {
    Testing::TestSandbox servers;
    const Path folder = servers.InstalledDataFolder();
    Files::Write(folder / "Preferences.json", "{damaged");
    // Two runs are needed for the logs: the second moves the first one's log to Previous.txt. The
    // first run also sets the damaged preferences aside, so only its log may warn of them.
    for (const int signal : {SIGTERM, SIGINT}) {
        Process client(Testing::ClientCommand(folder));
        Testing::WaitFor([&] { return client.HasPrinted("Game loading finished"); });
        client.Signal(signal);
        EXPECT_EQ(client.Wait(), 0) << client.Output();
        // The next run uses the same folder, so the processes that the client started must be gone
        // too.
        Testing::WaitFor([&] { return client.Family().empty(); });
    }
    EXPECT_EQ(Files::Read(folder / "Preferences.json.damaged"), "{damaged");
    EXPECT_THAT(Files::Read(folder / "Logs/Previous.txt"),
                testing::ContainsRegex(R"(\[Warning\] \[[-0-9]+ [0-9:]+\] The preferences)"));
    EXPECT_THAT(Files::Read(folder / "Logs/Latest.txt"),
                testing::AllOf(HasSubstr("Starting the game v1.0.0\n\n"), testing::Not(HasSubstr("The preferences"))));
}

} // namespace
} // namespace Drovik
