/*
 * Drives a web view with small pages written to a temporary folder and checks what comes back to
 * the game. Messages, page loads and failures are gathered as strings in one list, so a test can
 * compare their order as well as their content. Everything arrives while frames run, so the
 * helpers run frames until the awaited answer is there. The last tests send user input through the
 * window to see whether the page, a prompt or the game's actions receive it.
 */
#include "engine/input/Input.h"
#include "engine/platform/TextPrompt.h"
#include "engine/platform/WpeWebView.h"
#include "tests/support/Process.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UserInput.h"
#include "tests/support/WindowTest.h"

#include <csignal>

namespace Drovik::Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
namespace User = Testing::User;

class WebView : public Testing::WindowTest {
protected:
    WebView() {
        m_View->OnReceiveMessage.Subscribe([this](const std::string& text) { m_Events.push_back(text); });
        m_View->OnPageFinished.Subscribe([this](const std::string&) { m_Events.emplace_back("finished"); });
        m_View->OnPageFailed.Subscribe([this](int) { m_Events.emplace_back("failed"); });
        m_View->InputFocusChanged.Subscribe([this](Core::InputFocusType type) { m_Focus = type; });
    }

    std::string Write(const std::string& name, const std::string& html) {
        Files::Write(m_Folder / name, "<!doctype html><meta charset=utf-8>" + html);
        return "file://" + (m_Folder / name).string();
    }

    // Returns once the page has loaded and takes the "finished" event out of the list, so a test
    // starts with an empty one. Any other event during the load fails the check.
    void Open(const std::string& html) {
        m_View->LoadUrl(Write("index.html", html));
        EXPECT_THAT(TakeEvents(1), ElementsAre("finished"));
    }

    // Hands over all that has arrived, which can be more than was waited for, so comparing with
    // ElementsAre also catches surplus events.
    std::vector<std::string> TakeEvents(size_t atLeast) {
        RunUntil([&] { return m_Events.size() >= atLeast; });
        return std::exchange(m_Events, {});
    }

    // Waits for the result only and leaves the events in the list. Since answers come in order, it
    // also serves to wait for what earlier scripts have sent.
    std::string Evaluate(const std::string& script) {
        std::optional<std::string> result;
        m_View->ExecuteJavaScript(script, [&](const std::string& text) { result = text; });
        RunUntil([&] { return result.has_value(); });
        return *result;
    }

    Testing::TempFolder m_Folder;
    std::vector<std::string> m_Events;
    Core::InputFocusType m_Focus = Core::InputFocusType::None;
    // Declared last and so destroyed first, while the list and the focus that its handlers write
    // to still exist.
    std::unique_ptr<Core::IWebView> m_View = CreateWpeWebView();
};

TEST_F(WebView, CarriesMessagesScriptResultsAndConsoleLinesInOrder) {
    m_View->OnConsoleMessage.Subscribe([this](const std::string& line) { m_Events.push_back("console: " + line); });
    Open("");
    m_View->ExecuteJavaScript("wpe.postMessage('!a&1'); console.warn('x', 2); wpe.postMessage({type: 'b'})", nullptr);
    m_View->ExecuteJavaScript("missing()", nullptr);
    EXPECT_EQ(Evaluate("'fini' + 'shed'"), "finished");
    // Strings come back as they are, other values as JSON.
    EXPECT_EQ(Evaluate("({a: [1]})"), R"({"a":[1]})");
    EXPECT_THAT(m_Events, testing::IsSupersetOf<testing::Matcher<std::string>>({HasSubstr("missing")}));
    // The first three entries are the ones whose order matters; the error line from missing()
    // comes after them and is cut off here.
    m_Events.resize(3);
    EXPECT_THAT(m_Events, ElementsAre("!a&1", "console: x 2", R"({"type":"b"})"));
}

TEST_F(WebView, OnlyTheMainFrameOfTheAskedPageSpeaks) {
    Write("other.html",
          "<script>window.wpe?.postMessage('other'); webkit.messageHandlers.game.postMessage('Mother')</script>");
    Open("<iframe src=other.html></iframe><iframe srcdoc=\"<script>webkit.messageHandlers.game.postMessage('Mframe');"
         "wpe.postMessage('frame')</script>\"></iframe>");
    // The page tries to leave for other.html. The timer gives that 200 ms to happen, then the path
    // shows that the first page is still there. A "finished" or a message from a frame or from the
    // other page would be a second entry and fail the match.
    Evaluate("location.href = 'other.html'; setTimeout(() => wpe.postMessage(location.pathname), 200)");
    EXPECT_THAT(TakeEvents(1), ElementsAre(HasSubstr("index.html")));
}

TEST_F(WebView, AFailedOrReplacedPageIsNotReportedAsFinished) {
    for (const std::string address : {"file:///missing/index.html", "no address", "http://127.0.0.1:1/"}) {
        m_View->LoadUrl(address);
        EXPECT_THAT(TakeEvents(1), ElementsAre("failed")) << address;
        EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr("Could not load the page")));
    }
    // The second load starts before the first can finish, so Open must see one "finished" and no
    // failure for the page it replaced.
    m_View->LoadUrl(Write("first.html", ""));
    Open("<title>second</title>");
    EXPECT_EQ(Evaluate("document.title"), "second");
    EXPECT_THAT(m_Events, testing::IsEmpty());
}

TEST_F(WebView, LoadsItsPageAgainWhenItsProcessDies) {
    Open("");
    // Nothing calls LoadUrl after this, so the "finished" below can only come from the view
    // loading the page by itself.
    for (const int process : Testing::ChildProcesses("WPEWebProcess"))
        kill(process, SIGKILL);
    EXPECT_THAT(TakeEvents(1), ElementsAre("finished"));
    EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr("web process died")));
}

TEST_F(WebView, AFieldTakesTypingAwayFromTheActions) {
    int presses = 0;
    Input::Control("<Keyboard>/t").OnChanged.Subscribe([&] { ++presses; });
    Open("<input id=f style='position:fixed;inset:0;width:100px;height:50px' onchange='wpe.postMessage(value)'>"
         "<div style='position:fixed;inset:0 0 0 50%' ontouchstart=\"wpe.postMessage('touch')\"></div>");
    User::Click(20, 20);
    RunUntil([&] { return m_Focus == Core::InputFocusType::Text; });
    // Mixes alphabets, a space and a shifted character. Backspace removes the x, and Return makes
    // the field report its change.
    User::Type("tя !x");
    User::TapKey("Backspace");
    User::TapKey("Return");
    EXPECT_THAT(TakeEvents(1), ElementsAre("tя !"));
    // The typed text held a "t", but the field had the focus, so the action bound to that key saw
    // nothing.
    EXPECT_EQ(presses, 0);

    Evaluate("f.blur()");
    RunUntil([&] { return m_Focus == Core::InputFocusType::None; });
    User::Type("t");
    User::Touch(0.75f, 0.5f);
    EXPECT_THAT(TakeEvents(1), ElementsAre("touch"));
    // Without the focus the key reaches the action, which changes twice: on press and on release.
    EXPECT_EQ(presses, 2);
}

TEST_F(WebView, ANameTypedAndSentAtOnceArrivesWhole) {
    Open("<input id=f style='position:fixed;left:0;top:0;width:100px;height:50px'>"
         "<button style='position:fixed;left:200px;top:0;width:100px;height:50px' onclick='wpe.postMessage(f.value)'>");
    User::Click(20, 20);
    RunUntil([&] { return m_Focus == Core::InputFocusType::Text; });
    User::Type("Guest_of_the_square");
    // Just one frame between typing and the click: all 19 characters have to reach the field
    // before the button reads it.
    RunFrame();
    User::Click(250, 20);
    EXPECT_THAT(TakeEvents(1), ElementsAre("Guest_of_the_square"));
}

TEST_F(WebView, ThePromptEndsAsDoneOrCancelled) {
    for (const auto& [key, status] :
         {std::pair("Return", TextPrompt::Status::Done), {"Escape", TextPrompt::Status::Canceled}}) {
        const TextPrompt prompt("дя");
        User::TapKey("Backspace");
        User::Type("а");
        // The prompt is still open here and has to be visible near the window's lower right
        // corner.
        EXPECT_GT(Capture().At(300, 170).r, 200);
        User::TapKey(key);
        RunFrame();
        EXPECT_EQ(prompt.GetStatus(), status);
        // Backspace takes one whole letter, not one byte of it, and the edited text stays readable
        // after cancelling too.
        EXPECT_EQ(prompt.Text(), "да");
    }
}

} // namespace
} // namespace Drovik::Engine
