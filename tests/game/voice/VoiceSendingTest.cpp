/*
 * Sends sound from a test microphone through a logged-in game to a running sandbox server, and
 * checks what arrives there. The fixture starts the server first, since the game needs its port
 * and keys, then logs in and waits for the greeting. The test fills the microphone by hand, runs
 * frames and collects the voice packets that the server has recorded.
 */
#include "Microphone.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Game.h"
#include "game/voice/VoiceChat.h"
#include "sandbox/server/GameServer.h"
#include "sandbox/server/rules/Rules.h"
#include "tests/harness/HeadlessGame.h"

#include <gmock/gmock.h>

namespace Drovik::Testing {
namespace {

using namespace testing;

/// The game logged in to the sandbox's server, which keeps what it is sent.
class VoiceSendingThreads : public Test {
protected:
    VoiceSendingThreads() {
        m_Server.Start();
        const Sandbox::Credentials& keys = m_Server.Keys();
        m_Game.emplace(ClientConfig{.JoinConstant = keys.JoinConstant,
                                    .ClientId = keys.ClientId,
                                    .AuthKeys = {keys.AuthKeys.begin(), keys.AuthKeys.end()},
                                    .DeviceSalt = keys.DeviceSalt});
        Game::MainInfo()["servers"]["1"] = {{"ip", "127.0.0.1"}, {"port", m_Server.Port()}, {"password", ""}};
        m_Game->Post(ToText({{"type", "saveConnectInfo"}, {"server", "1"}, {"nickName", "Ann"}}));
        m_Game->Post(R"({"type": "startGame"})");
        m_Game->TakeScriptsUntil("Добро пожаловать, Ann", 0);
    }

    Sandbox::GameServer m_Server{{.Record = true}, Sandbox::Rules::Basic()};
    // Optional because it can be built only with the keys of a started server. Declared after the
    // server, so it is destroyed while the server still exists.
    std::optional<HeadlessGame> m_Game;
};

TEST_F(VoiceSendingThreads, EachWholeFrameGoesToTheServerAsOnePacket) {
    Microphone mic;
    Engine::SceneObject& object = Engine::SceneObject::Create("Voice");
    object.Add<Voice::AudioRecord>(mic.Opener());
    object.Add<Voice::AudioPlayback>();
    Voice::VoiceChat& voice = object.Add<Voice::VoiceChat>();
    voice.StartRecord();

    mic.Hear(Sweep(2 * Voice::VoiceChat::FrameSize));
    mic.Waiting.push_back(0); // 19201 bytes
    m_Game->RunFrame();
    // The single byte past the second frame must stay with the microphone, since it does not fill
    // a third.
    EXPECT_EQ(mic.Waiting.size(), 1u);

    // The network library sends on its own time, so frames go on until both have come; none comes after them.
    std::vector<std::string> payloads;
    const auto take = [&] {
        while (std::optional<Sandbox::Message> message = m_Server.Take(Sandbox::Custom::VoiceChat))
            payloads.push_back(message->Payload);
        return payloads.size() >= 2;
    };
    m_Game->RunUntil(take);
    // Gives a wrongly sent third packet time to arrive, so that the last take would push the count
    // over two.
    m_Game->RunFor(0.25f);
    take();
    ASSERT_EQ(payloads.size(), 2u);
    for (const std::string& payload : payloads)
        EXPECT_THAT(payload.size(), AllOf(Gt(0u), Le(512u)));
}

} // namespace
} // namespace Drovik::Testing
