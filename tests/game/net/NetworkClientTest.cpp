/*
 * Plays the client against the sandbox's server over a local connection, from the first attempt to
 * the goodbye. A test acts as the page by posting messages to the game, and reads back the scripts
 * the game runs on the page. On the other side it sends messages from the server and looks at the
 * payloads the server has recorded. The answers take their time, so tests wait for a certain
 * script or message. The game has to be created, mostly by Load or Join, before anything is posted
 * to it.
 */
#include "game/net/NetworkClient.h"

#include "game/core/Game.h"
#include "game/players/PlayersPool.h"
#include "sandbox/server/rules/Rules.h"
#include "tests/harness/HeadlessGame.h"
#include "tests/harness/Wire.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>

namespace Drovik::Network {
namespace {

using namespace testing;
using Sandbox::Custom;
using Sandbox::Message;
using Sandbox::Packet;
using Sandbox::Rpc;
using Testing::Bytes;
using Testing::Hex;
namespace PlayersPool = Players::PlayersPool;

// Escapes nothing, so the caller writes the text as it stands in the script, with its backslashes.
std::string ChatScript(std::string_view text, std::string_view color = "BEBEBE") {
    return fmt::format("interface('Hud').$refs['chat'].add('{}', '{}')", text, color);
}

/// The game against the sandbox's server, where a bot has the id 0 and the game's player gets 1.
class NetworkClientThreads : public Test {
protected:
    // The bot is added before the server starts, which gives it the id 0. The client's keys are
    // copied from the server so that the two agree.
    NetworkClientThreads() {
        m_Server.AddBot("Бот").Score = -5;
        m_Server.Start();
        const Sandbox::Credentials& keys = m_Server.Keys();
        m_Config = {.JoinConstant = keys.JoinConstant,
                    .ClientId = keys.ClientId,
                    .AuthKeys = {keys.AuthKeys.begin(), keys.AuthKeys.end()},
                    .DeviceSalt = keys.DeviceSalt};
    }

    // Fails a test that leaves a problem in the log, so a test that expects one has to take it
    // first.
    void TearDown() override { EXPECT_THAT(TakeProblems(), IsEmpty()); }

    std::vector<std::string> TakeProblems() {
        std::vector<std::string> problems = m_Log.Take();
        // A failed connection request is no problem here, since some tests bring it about.
        std::erase_if(problems, [](auto& line) { return line.starts_with("Failed to send connection request: "); });
        return problems;
    }

    // Drops whatever was logged while the game was created. A test that wants to see those lines
    // has to create the game itself.
    void Load() {
        m_Game.emplace(m_Config);
        m_Log.Take();
    }

    /// As a player does it from the menu.
    void StartGame(const std::string& nickName = "Ann", const std::string& password = "secret") {
        Game::MainInfo()["servers"]["1"] = {{"ip", "127.0.0.1"}, {"port", m_Server.Port()}, {"password", password}};
        m_Game->Post(ToText({{"type", "saveConnectInfo"}, {"server", "1"}, {"nickName", nickName}}));
        m_Game->Post(R"({"type": "startGame"})");
    }

    /// The game's clock stands still in these waits, so that the menu's counter keeps quiet.
    std::vector<std::string> Until(std::string_view text) { return m_Game->TakeScriptsUntil(text, 0); }

    std::vector<std::string> Join() {
        Load();
        StartGame();
        return Until("Добро пожаловать, Ann");
    }

    /// The scripts that these messages from the server bring about.
    std::vector<std::string> ScriptsAfter(std::initializer_list<Message> messages) {
        for (const Message& message : messages)
            m_Server.Send(1, message);
        // Marks the end: once its script has come, those of the messages sent before it are in the
        // list too. The marker's own script is then taken off.
        m_Server.Send(1, Sandbox::Rules::ChatLine("the end"));
        std::vector<std::string> scripts = Until("the end");
        scripts.pop_back();
        return scripts;
    }

    // Waits for the message and takes it from the record, so a second call with the same id gives
    // the next one.
    std::string Sent(Sandbox::MessageId id) {
        const std::string bytes = m_Server.Await(id).Payload;
        return Text::ToHex(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    }

    void Say(std::string_view text) { m_Game->Post(ToText({{"type", "sendChatInput"}, {"text", text}})); }

    // Members are destroyed from the last to the first: the game goes while the server still runs,
    // and the log outlives both and catches what they write on their way out.
    Testing::LogCapture m_Log;
    Sandbox::GameServer m_Server{{.Password = "secret", .MaxPlayers = 3, .Record = true}, Sandbox::Rules::Basic()};
    ClientConfig m_Config;
    std::optional<Testing::HeadlessGame> m_Game;
};

TEST_F(NetworkClientThreads, AStartGameWhileConnectingIsIgnored) {
    Load();
    StartGame();
    m_Game->Post(R"({"type": "startGame"})");
    // The scripts of the whole join are gathered here, so a second attempt would show its opening
    // line twice.
    const std::vector<std::string> scripts = Until("Добро пожаловать, Ann");
    EXPECT_EQ(std::ranges::count_if(
                  scripts, [](const std::string& script) { return script.find("Drovik Rovodi") != std::string::npos; }),
              1);
}

TEST_F(NetworkClientThreads, JoinsLogsInAndSaysGoodbye) {
    // The last count is 2 because the bot is counted along with Ann.
    EXPECT_THAT(Join(), ElementsAre(HasSubstr("Drovik Rovodi"),
                                    ChatScript(fmt::format("Подключение к 127.0.0.1:{}...", m_Server.Port())),
                                    ChatScript("Подключились. Присоединение к игре..."), "interface('Hud').info.id = 1",
                                    "interface('Hud').info.rovodi = 2", _));
    EXPECT_EQ(Game::Network().State(), NetworkState::Connected);
    EXPECT_EQ(PlayersPool::LocalPlayer().Object().Name(), "Ann");
    // Numbers are little-endian and a byte is two hex digits. The 2a is a length of 42 bytes,
    // hence .{84}, and in the login 20000000 is 32 bytes, hence .{64}, and 28000000 is 40, hence
    // .{80}. The patterns stand for bytes the test does not compare.
    EXPECT_THAT(Sent(Rpc::ClientJoin), MatchesRegex(Hex("d90f0000 01 03 416e6e .{8} 2a .{84} 08 302e332e372d5233")));
    EXPECT_THAT(Sent(Custom::Login), MatchesRegex(Hex("32000000 01 20000000 .{64} 28000000 .{80}")));

    // Destroying the game is what sends the goodbye, which has no payload.
    m_Game.reset();
    EXPECT_EQ(Sent(Packet::Goodbye), "");
}

TEST_F(NetworkClientThreads, ATakenNickNameIsToldInTheChat) {
    Load();
    StartGame("Бот");
    EXPECT_THAT(Until("Вы были отключены от сервера"),
                Contains(ChatScript("Недоступный NickName. Возможно, он уже используется на сервере")));
}

TEST_F(NetworkClientThreads, AFailedAttemptIsRepeated) {
    Load();
    StartGame("Ann", "wrong");
    Until("Не удалось подключиться к серверу. Повторяем подключение...");
    // The first Until has used up the scripts of the failed attempt, so this one line has to come
    // from the next.
    EXPECT_THAT(Until("Подключение к"), SizeIs(1));
    EXPECT_EQ(Game::Network().State(), NetworkState::Connecting);
}

TEST_F(NetworkClientThreads, AFullServerIsTriedAgainAfterASecondOfUnscaledTime) {
    // With the first bot these make three players, which is MaxPlayers, so the game finds no room
    // until one is kicked.
    m_Server.AddBot("Second");
    m_Server.AddBot("Third");
    Load();
    StartGame();
    Until("На сервере нет свободных мест. Повторяем подключение...");
    m_Server.Kick(2);
    // Stops scaled time, so a retry that waited on it would not come. Nothing may happen after 0.9
    // seconds, and 0.9 + 0.2 = 1.1 is past the second.
    Engine::Time::SetScale(0);
    m_Game->RunFor(0.9f);
    EXPECT_THAT(m_Game->TakeScripts(), IsEmpty());
    m_Game->RunFor(0.2f);
    Until("Добро пожаловать");
}

TEST_F(NetworkClientThreads, AnUnknownChallengeIsLoggedAndNotAnswered) {
    Join();
    // Takes the answer given during the join out of the record, so that the last check would find
    // only a new one.
    Sent(Packet::AuthKey);
    ScriptsAfter({Message(Packet::AuthKey).Str8("ABCDЯ"), Message(Packet::AuthKey)});
    // The first challenge is logged without its last letter, and the empty one as an empty line.
    EXPECT_THAT(TakeProblems(), ElementsAre("ABCD", ""));
    EXPECT_FALSE(m_Server.Take(Packet::AuthKey));
}

TEST_F(NetworkClientThreads, AMissingLibraryIsAnErrorAndNothingIsSent) {
    m_Config.NetworkLibrary = "/no/such.so";
    m_Game.emplace(m_Config);
    // Read straight from the log, because Load would have dropped this error.
    EXPECT_THAT(m_Log.Take(), Contains(StartsWith("Could not load the network library /no/such.so")));
    StartGame();
    // Chat without a connection must do no harm and log nothing, which TearDown checks.
    Say("hello");
    Until("Не удалось загрузить сетевую библиотеку");
}

TEST_F(NetworkClientThreads, ALostConnectionIsToldAndABadPacketSparesTheNext) {
    Join();
    // Two messages have unknown ids and two lack their contents, yet only the custom RPC 70 is
    // logged. ScriptsAfter returns only if the chat line behind them still arrives.
    EXPECT_THAT(
        ScriptsAfter({Message(Packet{30}), Message(Packet::SpectateSync), Message(Custom{63}), Message(Custom{70})}),
        IsEmpty());
    EXPECT_THAT(TakeProblems(), ElementsAre("There is no custom RPC 70"));

    // Handed to the dispatcher directly, while the real connection stays up. The chat tells of the
    // loss at once, but the state does not change within this call.
    Game::Network().Dispatch(Bytes("28 0000000000000000 21"));
    EXPECT_THAT(m_Game->TakeScripts(), ElementsAre(ChatScript("Потеряно соединение с сервером")));
    EXPECT_EQ(Game::Network().State(), NetworkState::Connected);
}

TEST_F(NetworkClientThreads, ChatInputGoesToTheServerUnlessItIsALocalCommand) {
    Join();
    // The empty line is not sent, and "/q" quits the game without going to the server. The space
    // before the next one makes it chat, and "/Q" is a server command because case matters. In the
    // last, the Cyrillic letter becomes the single byte ff, so the command is 4 bytes long.
    for (const auto line : {"", "/q", " /q", "/Q", "/я 1"})
        Say(line);
    EXPECT_TRUE(Engine::Scene::Current().IsQuitRequested());
    EXPECT_EQ(Sent(Rpc::Chat), Hex("03 202f71"));
    EXPECT_EQ(Sent(Rpc::ServerCommand), Hex("02000000 2f51"));
    EXPECT_EQ(Sent(Rpc::ServerCommand), Hex("04000000 2fff2031"));
    EXPECT_FALSE(m_Server.Take(Rpc::Chat));
}

TEST_F(NetworkClientThreads, ShowsTheLinesOfTheServerAndOfRemotePlayers) {
    Join();
    const auto from = [](uint16_t id) { return Message(Rpc::Chat).U16(id).Str32("it's ё"); };
    // The player's own line, from id 1, and that of the absent id 9 add nothing to the chat. Line
    // breaks and quotes are escaped in the script.
    EXPECT_THAT(ScriptsAfter({Message(Rpc::ClientMessage).U32(0x00AB00FF).Str32("a\nb"), from(0), from(1), from(9)}),
                ElementsAre(ChatScript("a\\nb", "00AB00FF"), ChatScript("Бот: {FFFFFF}it\\'s ё", "FFFFFFFF")));

    // The colour has an alpha of 0 but is written with FF, so the name stays visible.
    PlayersPool::GetRemote(0)->SetNameColor(Color(0x0A, 0x80, 0xFE, 0) / 255.f);
    EXPECT_THAT(ScriptsAfter({from(0)}), ElementsAre(EndsWith("'0A80FEFF')")));
}

TEST_F(NetworkClientThreads, KeepsThePlayersList) {
    Join();
    const auto joins = [](std::string_view name) { return Message(Rpc::ServerJoin).U16(7).Zeros(40).Str8(name); };
    const auto quits = [](uint16_t id) { return Message(Rpc::ServerQuit).U16(id); };
    const Engine::Ref<Players::Player> bot = PlayersPool::Get(0);

    m_Game->Post(R"({"type": "updatePlayers"})");
    // The score was set on the server before the join and arrives only after the page has asked
    // for an update.
    m_Game->RunUntil([&] { return bot->Score == -5; }, 0);

    // Each entry is an id, a score and a ping. Nobody has the id 9, and its entry must not keep 7
    // and 1 behind it from getting theirs.
    const Message scores =
        Message(Rpc::UpdateScoresAndPings).U16(9).I32(1).U32(2).U16(7).I32(3).U32(4).U16(1).I32(5).U32(6);
    // Ann and the bot are 2, Eve makes 3, and the bot's leaving makes 2 again. The second join
    // with the id 7 changes neither the count nor the name.
    EXPECT_THAT(ScriptsAfter({joins("\"Eve\""), joins("Twin"), quits(9), quits(0), scores}),
                ElementsAre("interface('Hud').info.rovodi = 3", "interface('Hud').info.rovodi = 2"));
    EXPECT_THAT(TakeProblems(), ElementsAre(StartsWith("RPC Exception: ")));
    // The reference becomes empty when the bot's object is gone.
    EXPECT_FALSE(bot);

    m_Game->Post(R"({"type": "updatePlayersList"})");
    // The count is 1 because the local player is listed apart from the others.
    EXPECT_THAT(m_Game->TakeScripts(),
                ElementsAre(R"(window.onUpdatePlayersList({"count":1,"local":{"id":1,"name":"Ann","score":5,"ping":6},)"
                            R"("players":[{"id":7,"name":"\"Eve\"","score":3,"ping":4}]}))"));
}

TEST_F(NetworkClientThreads, TheServerScriptsThePage) {
    Join();
    // Both strings are in every message, and the count tells how many of them are meant: with 1,
    // the second argument comes out empty.
    const auto event = [](int kind, uint8_t count) {
        return Message(Custom::ScriptingEvent).I32(kind).U8(count).Str32("a'b").Str32("c");
    };
    // Kind 4 opens an interface, 5 closes one and 2 runs its text as it is, without escaping the
    // quote. Kinds 0 and 7 bring about no script.
    EXPECT_THAT(
        ScriptsAfter({event(4, 2), event(4, 1), event(5, 2), event(2, 1), event(0, 2), event(7, 2)}),
        ElementsAre("openInterface('a\\'b', 'c')", "openInterface('a\\'b', '')", "closeInterface('a\\'b')", "a'b"));
}

TEST_F(NetworkClientThreads, ThePageCallsTheServersScriptOnceConnected) {
    const auto call = [&](int event, std::string_view args) {
        m_Game->Post(fmt::format(R"({{"type": "sendClientEvent", "event": {}, "args": {}}})", event, args));
    };
    Load();
    // Sent before there is a connection, so it is dropped. Its null is not logged either, as the
    // single problem at the end shows.
    call(0, R"(["Early", null])");
    StartGame();
    Until("Добро пожаловать");
    call(4, R"(["Other"])");
    call(0, R"(["Bad", null])");
    call(0, R"(["On", 17])");
    // The first event the server gets is "On", so neither the call with event 4 nor the one with a
    // null was sent. The number 17 goes out as 64, the letter d, and 11000000.
    EXPECT_EQ(Sent(Custom::ScriptingEvent), Hex("00000000 02000000 4f6e 02000000 64 11000000"));
    EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr("null")));
}

TEST_F(NetworkClientThreads, ThePageGetsThePositionInTheServersAxes) {
    Load();
    // The game's second coordinate is the server's third, so (10, 2.5, 30) is told as 10, 30, 2.5.
    // No connection is needed for this.
    PlayersPool::LocalPlayer().Object().SetPosition({10, 2.5f, 30});
    m_Game->Post(R"({"type": "requestUpdatePosition"})");
    EXPECT_THAT(m_Game->TakeScripts(), ElementsAre("window.onUpdateLocalPosition(10, 30, 2.5)"));
}

} // namespace
} // namespace Drovik::Network
