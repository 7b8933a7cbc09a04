/*
 * Checks the server against clients, first with one in-process client and a fake-free view of its
 * page scripts, then with two real client processes whose traffic passes through a lossy proxy.
 * The two-client test steers each page by sending it scripts, and reads results back by having the
 * page call the server with JSON. Nearly everything is polled with WaitFor, because lost or
 * delayed datagrams make the moment of arrival unpredictable. The fixture must route clients to
 * the proxy before any is launched.
 */
#include "tests/harness/GameTest.h"
#include "tests/harness/RealClients.h"
#include "tests/support/LossyProxy.h"
#include "tests/support/Process.h"

#include <gmock/gmock.h>

namespace Drovik::Sandbox {
namespace {

using namespace testing;
using Testing::Process;
using Testing::WaitFor;

using Testing::PageScript;
using Joined = Testing::GameTest;

TEST_F(Joined, TheServerGreetsAndAnswersCommands) {
    Servers.Game().AddBot("Bot");
    EXPECT_EQ(LaunchAndJoin(), 1);
    EXPECT_EQ(Page().CountScripts("Добро пожаловать, Test_Player"), 1u);

    // The unknown command goes first, so once the reply to /help is in the page, the reply to
    // /nothing can be counted without another wait.
    Page().Post(R"({"type": "sendChatInput", "text": "/nothing 1"})");
    Page().Post(R"({"type": "sendChatInput", "text": "/help"})");
    RunUntil([&] { return Page().CountScripts("Команды: /q ") > 0; }, 0);
    EXPECT_EQ(Page().CountScripts("Нет команды /nothing."), 1u);
}

/// Real clients, each a process with the real page, that reach the server over a bad network.
class Join : public Test {
protected:
    Join() {
        Testing::RouteClientsTo(m_Servers, m_Proxy.Port());
        m_Server.Start();
    }

    Process Launch(std::string_view nickName) { return Testing::LaunchLoggingIn(m_Servers, nickName); }
    PlayerId AwaitEntry(std::string_view nickName) { return Testing::AwaitPlaying(m_Server, nickName); }

    /// The value of an expression in a player's page. Question and answer both cross the network.
    Json Ask(PlayerId player, std::string_view expression) {
        // The expression is evaluated in the page and comes back as a string of JSON inside a
        // scripting event; the integer ahead of that string is read only to get past it.
        m_Server.Send(player, PageScript(fmt::format("callServer(JSON.stringify({}))", expression)));
        Reader answer(m_Server.Await(Custom::ScriptingEvent, player));
        answer.I32();
        return ParseJson(answer.Str32());
    }

    std::vector<std::string> ChatLines(PlayerId player, std::string_view speaker) {
        auto lines =
            As<std::vector<std::string>>(Ask(player, "[...byId('chat-lines').children].map(line => line.textContent)"));
        // Dropping other lines lets each speaker's order be checked alone, however the two
        // speakers' lines interleave.
        std::erase_if(lines, [&](const std::string& line) { return !line.starts_with(speaker); });
        return lines;
    }

    std::string ListedNames(PlayerId player) {
        return AsText(Ask(player, "[...byId('players-rows').children].map(row => row.cells[1].textContent).join()"));
    }

    // Members are built in this order, and each needs the one before: the reference points into
    // the servers, and the proxy takes the game server's port.
    Testing::TestSandbox m_Servers{{.Password = "secret", .Record = true}};
    GameServer& m_Server = m_Servers.Game();
    Testing::LossyProxy m_Proxy{m_Server.Port()};
};

TEST_F(Join, TwoClientsMeetAndChatOverABadNetwork) {
    Process annProcess = Launch("Ann"), borisProcess = Launch("Борис");
    const PlayerId ann = AwaitEntry("Ann"), boris = AwaitEntry("Борис");

    // Each says many lines at once; both hear all of them, once and in order.
    constexpr size_t LineCount = 30;
    // One script holds the whole loop, so all 30 lines leave the page in a burst.
    for (const PlayerId speaker : {ann, boris})
        m_Server.Send(speaker,
                      PageScript(fmt::format(
                          "for (let i = 0; i < {}; ++i) send('sendChatInput', {{text: `<b>ёж' ${{i}}`}})", LineCount)));
    for (const std::string speaker : {"Ann: ", "Борис: "}) {
        std::vector<std::string> said;
        while (said.size() < LineCount)
            said.push_back(fmt::format("{}<b>ёж' {}", speaker, said.size()));
        for (const PlayerId listener : {ann, boris}) {
            std::vector<std::string> heard;
            // Waiting for at least 30 lines, not exactly 30, lets a duplicate end the wait and
            // then show up in the comparison.
            WaitFor([&] { return (heard = ChatLines(listener, speaker)).size() >= LineCount; });
            EXPECT_EQ(heard, said);
        }
    }

    // Sequenced messages may be lost, but never go backwards.
    Ask(ann, "window.seen = []");
    int next = 0;
    std::vector<int> seen;
    // Each try sends 50 more numbers and keeps counting from the last, so every number is new. Ten
    // arrivals are enough, since losses are allowed.
    WaitFor([&] {
        for (int burst = 0; burst < 50; ++burst) {
            m_Server.Send(ann, PageScript(fmt::format("seen.push({})", next++)).Via(Delivery::Sequenced));
            m_Server.Pump(); // a datagram each, for the proxy to shuffle
        }
        return (seen = As<std::vector<int>>(Ask(ann, "seen"))).size() >= 10;
    });
    // Finds a neighbour pair that doesn't rise: 3, 5, 9 passes, while 3, 5, 5 and 3, 5, 4 fail.
    EXPECT_EQ(std::ranges::adjacent_find(seen, std::greater_equal()), seen.end()) << PrintToString(seen);

    m_Server.Broadcast(PageScript("showInterface('Players')"));
    // Each client lists its own player first, hence the two orders.
    WaitFor([&] { return ListedNames(ann) == "Ann,Борис" && ListedNames(boris) == "Борис,Ann"; });

    m_Server.Send(boris, PageScript("send('sendChatInput', {text: '/q'})"));
    EXPECT_EQ(borisProcess.Wait(), 0) << borisProcess.Output();
    WaitFor([&] { return ListedNames(ann) == "Ann"; });
    EXPECT_THAT(annProcess.Output(), Not(AnyOf(HasSubstr("[Error]"), HasSubstr("[Exception]"))));
}

} // namespace
} // namespace Drovik::Sandbox
