/*
 * Runs the voice chat inside a headless game and feeds it the server's messages as bytes through
 * the network's dispatcher. Create and delete messages open and close one playback stream per
 * player, voice messages carry an id, a length and an Opus packet, and a volume message sets the
 * global level. What arrived is judged by the samples pushed to a stream. One test goes the other
 * way, from a pretend microphone through the talk button to the encoder.
 */
#include "game/voice/VoiceChat.h"

#include "Microphone.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Game.h"
#include "game/net/NetworkClient.h"
#include "game/players/PlayersPool.h"
#include "game/presentation/camera/MainCamera.h"
#include "tests/harness/HeadlessGame.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>

namespace Drovik::Testing {
namespace {

using namespace testing;
using Network::PacketData;
using Network::RPC_CustomType;
using Voice::AudioPlayback;
using Voice::VoiceChat;
namespace PushStreams = Engine::PushStreams;

/// The game up to its menu, with the server's messages about voices handed to it as they come off the wire.
class VoiceChatTest : public Test {
protected:
    // Drops what the start of the game logged, so that TearDown answers only for the test itself.
    // This needs m_Log to be declared before m_Game.
    VoiceChatTest() { m_Log.Take(); }
    void TearDown() override { EXPECT_THAT(m_Log.Take(), IsEmpty()); }

    static VoiceChat& Voice() { return *Game::Instance().Object().GetInChildren<VoiceChat>(); }
    static AudioPlayback& Playback() { return Voice().Playback(); }

    /// The server's message of that type.
    static void Receive(RPC_CustomType type, std::initializer_list<int32_t> fields,
                        std::span<const uint8_t> tail = {}) {
        PacketData data(type);
        for (const int32_t field : fields)
            data.Write(field);
        data.WriteBytes(tail);
        // The packet is turned back into plain bytes, so the dispatcher has to read the type and
        // the fields again as it would from the wire.
        Game::Network().Dispatch(data.ReadBytes(data.GetNumberOfBitsUsed() / 8));
    }

    static void Speak(int32_t id, std::span<const uint8_t> packet) {
        Receive(RPC_CustomType::VoiceChat, {id, static_cast<int32_t>(packet.size())}, packet);
    }

    LogCapture m_Log;
    HeadlessGame m_Game;
    const std::vector<uint8_t> m_Frame = EncodedFrame();
};

TEST_F(VoiceChatTest, StartsIdleAndListensOnlyWhileThereAreStreams) {
    ASSERT_FALSE(Playback().IsEnabled());
    EXPECT_FALSE(Voice().Record().IsEnabled());
    MainCamera& camera = Game::MainCamera();

    Receive(RPC_CustomType::AudioStreamCreate, {7});
    // The listener is moved to the camera by a frame, not by the message.
    m_Game.RunFrame();
    EXPECT_TRUE(Playback().IsEnabled());
    EXPECT_EQ(PushStreams::Listener().Position, camera.TargetPosition());
    EXPECT_EQ(Playback().Stream(7)->StreamHandle.Volume(), 5);

    Receive(RPC_CustomType::AudioStreamDelete, {7});
    Receive(RPC_CustomType::AudioStreamDelete, {8}); // which it never had
    EXPECT_FALSE(Playback().IsEnabled());
    const Vector3 elsewhere = camera.TargetPosition() + Vector3(0, 0, 40);
    // Puts the listener 40 units from the camera; had playback kept running without streams, the
    // next frame would have pulled it back.
    PushStreams::SetListener({.Position = elsewhere});
    m_Game.RunFrame();
    EXPECT_EQ(PushStreams::Listener().Position, elsewhere);

    Receive(RPC_CustomType::AudioStreamCreate, {7});
    m_Game.RunFrame();
    EXPECT_EQ(PushStreams::Listener().Position, camera.TargetPosition());
}

TEST_F(VoiceChatTest, ASecondStreamForOnePlayerFailsAndTheFirstPlaysOn) {
    Receive(RPC_CustomType::AudioStreamCreate, {7});
    Speak(7, m_Frame);
    const Voice::AudioPlaybackStream* first = Playback().Stream(7);
    // The error comes out through the dispatcher, and the stream that already plays must be
    // neither replaced nor stopped.
    EXPECT_THROW(Receive(RPC_CustomType::AudioStreamCreate, {7}), Error);
    EXPECT_EQ(Playback().Stream(7), first);
    EXPECT_EQ(Playback().StreamCount(), 1u);
    EXPECT_TRUE(first->StreamHandle.IsPlaying());
}

TEST_F(VoiceChatTest, TheLocalPlayersOwnVoicePlays) {
    // The player's own id gets no special treatment: the voice is decoded and played like
    // another's.
    const int32_t self = Players::PlayersPool::LocalPlayer().ID();
    Receive(RPC_CustomType::AudioStreamCreate, {self});
    Speak(self, m_Frame);
    EXPECT_EQ(Playback().Stream(self)->StreamHandle.SamplesPushed(), VoiceChat::FrameSize);
    EXPECT_TRUE(Playback().Stream(self)->StreamHandle.IsPlaying());
}

TEST_F(VoiceChatTest, VoiceThatIsNotOneWholePacketIsDropped) {
    Receive(RPC_CustomType::AudioStreamCreate, {7});
    const std::span<const uint8_t> frame = m_Frame;
    const std::vector<uint8_t> longer = [&] {
        // The message will still state the shorter length, so one byte is left over after the
        // packet.
        std::vector<uint8_t> bytes = m_Frame;
        bytes.push_back(0);
        return bytes;
    }();
    const std::vector<uint8_t> noise(m_Frame.size(), 0xff);
    const auto size = static_cast<int32_t>(frame.size());
    struct Case {
        const char* What;
        std::vector<int32_t> Fields;
        std::span<const uint8_t> Bytes;
    };
    // Each case breaks one thing: the stated length against the bytes that follow, the content,
    // the player's id, or the presence of a length. Stream 7 is checked after every one, so voice
    // for player 8 must not end up there either.
    for (const Case& bad : {Case{"cut short", {7, size}, frame.first(frame.size() - 1)},
                            {"followed by more", {7, size}, longer},
                            {"not Opus", {7, size}, noise},
                            {"of a negative length", {7, -size}, frame},
                            {"of a huge length", {7, INT32_MAX}, frame},
                            {"of no length", {7, 0}, {}},
                            {"for a player without a stream", {8, size}, frame},
                            {"without its length", {7}, {}}}) {
        // Built by hand because Receive takes an initializer list, and the cases keep their fields
        // in vectors.
        PacketData data(RPC_CustomType::VoiceChat);
        for (const int32_t field : bad.Fields)
            data.Write(field);
        data.WriteBytes(bad.Bytes);
        EXPECT_NO_THROW(Game::Network().Dispatch(data.ReadBytes(data.GetNumberOfBitsUsed() / 8))) << bad.What;
        EXPECT_EQ(Playback().Stream(7)->StreamHandle.SamplesPushed(), 0) << bad.What;
    }
    // A good packet after all the bad ones shows that they left the decoder usable.
    Speak(7, m_Frame);
    EXPECT_EQ(Playback().Stream(7)->StreamHandle.SamplesPushed(), VoiceChat::FrameSize);
}

TEST_F(VoiceChatTest, TheServersVolumeScalesEveryStream) {
    // The server sends a percentage, kept as hundredths of a percent: 50 becomes 5000. Values
    // outside 0 to 100 are held to the nearest end, so -1 gives 0 and INT32_MAX gives 10,000
    // instead of overflowing.
    for (const auto& [sent, kept] : {std::pair{50, 5000}, {0, 0}, {100, 10'000}, {-1, 0}, {INT32_MAX, 10'000}}) {
        Receive(RPC_CustomType::SetVoiceChatVolume, {sent});
        EXPECT_EQ(PushStreams::GlobalVolume(), kept) << sent;
    }
}

TEST_F(VoiceChatTest, WhileNotConnectedFramesAreEncodedAndDropped) {
    ASSERT_NE(Game::Network().State(), Network::NetworkState::Connected);
    Microphone mic;
    Engine::SceneObject& object = Engine::SceneObject::Create("Voice");
    // A second set of voice components beside the game's own, so that the recorder can be given
    // the pretend microphone.
    object.Add<Voice::AudioRecord>(mic.Opener());
    object.Add<Voice::AudioPlayback>();
    object.Add<VoiceChat>();
    Engine::InputAction& talk = Game::Controls().Main.VoiceChat;
    talk.Performed.Raise();
    mic.Hear(Sweep(2 * VoiceChat::FrameSize));
    // The extra byte makes the second frame count as more than waits; without it that frame would
    // stay in the buffer.
    mic.Waiting.push_back(0);
    m_Game.RunFrame();
    // One byte left means both frames were taken and encoded although there was no connection to
    // send them on, and TearDown requires that nothing was logged about it.
    EXPECT_EQ(mic.Waiting.size(), 1u);
    talk.Canceled.Raise();
    EXPECT_FALSE(mic.Playing);
}

} // namespace
} // namespace Drovik::Testing
