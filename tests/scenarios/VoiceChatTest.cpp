#include "game/voice/VoiceChat.h"

#include "engine/audio/PushStream.h"
#include "game/core/Game.h"
#include "game/net/NetworkClient.h"
#include "game/players/ActorTags.h"
#include "sandbox/content/town/Layout.h"
#include "sandbox/server/rules/Rules.h"
#include "tests/harness/PlayTest.h"
#include "tests/harness/RealClients.h"
#include "tests/harness/SpokenPackets.h"
#include "tests/support/Correlation.h"
#include "tests/support/Speech.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <cstring>

namespace Drovik::Sandbox {
namespace {

using namespace testing;
using Testing::AwaitPlaying;
using Testing::PageScript;
using Testing::Process;
using Testing::WaitFor;

constexpr int Rate = Testing::MicrophoneRate;
/// Correlations are worked out at a third of the rate, which keeps the whole of speech.
constexpr size_t Decimation = 3;
/// A sample of the heard output louder than this is voice, not the silence before it.
constexpr int16_t Audible = 300;

constexpr std::string_view Said = "Seven green boats sail past the old lighthouse before the storm";
constexpr std::string_view Unsaid = "Nobody answered the telephone in the cold kitchen that morning";

std::vector<int16_t> Samples(const std::string& bytes) {
    std::vector<int16_t> samples(bytes.size() / sizeof(int16_t));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int16_t));
    return samples;
}

std::string Bytes(std::span<const int16_t> samples) {
    return {reinterpret_cast<const char*>(samples.data()), samples.size_bytes()};
}

/// Root-mean-square of one channel (0 left, 1 right) of interleaved stereo.
double Rms(std::span<const int16_t> stereo, size_t channel) {
    double sum = 0;
    for (size_t i = channel; i < stereo.size(); i += 2)
        sum += double(stereo[i]) * stereo[i];
    return stereo.empty() ? 0 : std::sqrt(sum / (stereo.size() / 2.0));
}

/// Two real clients, each a process with the real page. Ann speaks into the microphone, which plays a file that a
/// voice has read; Boris plays what he hears into a file.
class VoiceBetweenClients : public Test {
protected:
    void SetUp() override {
        if (const auto missing = Testing::SpeechUnavailable())
            GTEST_SKIP() << *missing;
        Testing::Speak(Said, m_Folder / "said.raw");
        Testing::Speak(Unsaid, m_Folder / "unsaid.raw");
        m_Said = Samples(Files::Read(m_Folder / "said.raw"));
        // The sentence twice, with a pause between in which Ann moves.
        const std::vector<int16_t> pause(static_cast<size_t>(PauseSeconds * Rate));
        Files::Write(m_Folder / "microphone.raw", Bytes(m_Said) + Bytes(pause) + Bytes(m_Said));
        Files::Write(m_Folder / "quiet.raw", "");
        m_Server.Start();
    }

    Process Launch(std::string_view nickName, const Path& microphone, std::vector<std::string> extra = {}) {
        std::vector<std::string> command =
            Testing::ClientCommand(m_Servers.InstalledDataFolder(nickName, {{"autoLogin", {{"enabled", true}}}}));
        command.insert(command.end(), extra.begin(), extra.end());
        return Process(command, {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILEIN=" + microphone.string()});
    }

    void SpawnAt(PlayerId id, const Vector3& feet) {
        const auto lock = m_Server.Lock();
        Rules::Spawn(m_Server, *m_Server.Find(id), feet);
    }

    bool Sees(PlayerId viewer, PlayerId seen) {
        const auto lock = m_Server.Lock();
        const Player* player = m_Server.Find(seen);
        return player && player->IsSpawned && player->Viewers.contains(viewer);
    }

    /// Holds or lets go of the voice key on the client's on-screen button for it.
    void Talk(PlayerId id, bool held) {
        constexpr std::string_view Key = "<Keyboard>/u";
        m_Server.Send(id, PageScript(fmt::format("send('onScreenButtonCreate', {{controlPath: '{0}'}}); "
                                                 "window.wpe.postMessage('!onScreenControlTouch{1}&{0}')",
                                                 Key, held ? "Start" : "End")));
    }

    /// Interleaved stereo, as far as it has been written.
    std::vector<int16_t> Heard() const { return Samples(Files::Read(m_Folder / "heard.raw")); }

    /// Waits until `frames` sample frames have been heard; returns all of them.
    std::vector<int16_t> HearUntil(size_t frames) const {
        std::vector<int16_t> heard;
        WaitFor([&] { return (heard = Heard()).size() / 2 >= frames; });
        return heard;
    }

    static constexpr float PauseSeconds = 3;
    static constexpr float Apart = 6; ///< metres between the two, east and west

    Testing::TempFolder m_Folder;
    Testing::TestSandbox m_Servers{{.Record = true, .SpawnOnEntry = false}};
    GameServer& m_Server = m_Servers.Game();
    std::vector<int16_t> m_Said;
};

TEST_F(VoiceBetweenClients, WhatOneSaysTheOtherHearsFromWhereTheSpeakerStands) {
    Process annProcess = Launch("Ann", m_Folder / "microphone.raw");
    Process borisProcess = Launch("Boris", m_Folder / "quiet.raw", {"--sound-into", m_Folder / "heard.raw"});
    const PlayerId ann = AwaitPlaying(m_Server, "Ann"), boris = AwaitPlaying(m_Server, "Boris");

    // Boris faces north, so that Ann is on his right in the east and on his left in the west.
    const Vector3 middle(0, 0, Town::GroundHeight), east(Apart, 0, 0);
    SpawnAt(boris, middle);
    SpawnAt(ann, middle + east);
    WaitFor([&] { return Sees(boris, ann) && Sees(ann, boris); });

    const size_t before = Heard().size() / 2;
    Talk(ann, true);
    size_t onset = 0;
    WaitFor([&] {
        const std::vector<int16_t> heard = Heard();
        const auto loud = std::ranges::find_if(heard.begin() + static_cast<ptrdiff_t>(before * 2), heard.end(),
                                               [](int16_t sample) { return std::abs(sample) > Audible; });
        onset = static_cast<size_t>(loud - heard.begin()) / 2;
        return loud != heard.end();
    });

    // The first sentence from the east; Ann crosses to the west in the pause.
    const size_t moveAt = onset + m_Said.size() + Rate / 2;
    HearUntil(moveAt);
    m_Server.Send(ann, Message(Rpc::SetPlayerPos).Vec(middle - east + Vector3(0, 0, Player::HeightOffset)));
    const size_t pauseEnd = onset + m_Said.size() + static_cast<size_t>(PauseSeconds * Rate);
    const std::vector<int16_t> heard = HearUntil(pauseEnd + m_Said.size() + Rate);
    Talk(ann, false);

    const auto frames = [&](size_t first, size_t last) {
        return std::span(heard).subspan(first * 2, (std::min(last, heard.size() / 2) - first) * 2);
    };
    const auto fromEast = frames(before, moveAt), silence = frames(moveAt, pauseEnd - Rate / 2),
               fromWest = frames(pauseEnd - Rate / 2, heard.size() / 2);
    const std::vector<float> said = Testing::Downsampled(m_Said, Decimation);
    const std::vector<float> unsaid = Testing::Downsampled(Samples(Files::Read(m_Folder / "unsaid.raw")), Decimation);
    const auto match = [&](const std::vector<float>& sentence, std::span<const int16_t> stretch) {
        return Testing::CrossCorrelate(sentence, Testing::MonoDownsampled(stretch, Decimation)).Peak;
    };
    const double first = match(said, fromEast), second = match(said, fromWest), other = match(unsaid, fromEast),
                 quiet = match(said, silence);
    RecordProperty("first", fmt::format("{:.3f}", first));
    RecordProperty("second", fmt::format("{:.3f}", second));
    RecordProperty("other", fmt::format("{:.3f}", other));
    RecordProperty("silence", fmt::format("{:.3f}", quiet));
    EXPECT_GT(first, 0.5);
    EXPECT_GT(second, 0.5);
    EXPECT_LT(other, first / 2);
    EXPECT_LT(quiet, first / 2);

    const double eastLeft = Rms(fromEast, 0), eastRight = Rms(fromEast, 1);
    const double westLeft = Rms(fromWest, 0), westRight = Rms(fromWest, 1);
    RecordProperty("east", fmt::format("{:.0f}/{:.0f}", eastLeft, eastRight));
    RecordProperty("west", fmt::format("{:.0f}/{:.0f}", westLeft, westRight));
    EXPECT_GT(eastRight, 1.5 * eastLeft);
    EXPECT_GT(westLeft, 1.5 * westRight);

    for (Process* client : {&annProcess, &borisProcess})
        EXPECT_THAT(client->Output(), Not(AnyOf(HasSubstr("[Error]"), HasSubstr("[Exception]"))));
}

/// The whole game in this process, with the sandbox's server.
class VoiceInGame : public Testing::PlayTest {
protected:
    static Voice::VoiceChat& Chat() {
        return *Game::Instance().Object().FindChild("Voice Chat")->Get<Voice::VoiceChat>();
    }
};

TEST_F(VoiceInGame, AnotherPlayersVoiceShowsTheirMicrophoneWhileItComes) {
    LaunchAndSpawn(Testing::TestClient::MiddleOfSquare);
    // In front of the camera, which looks north.
    const Players::RemotePlayer& other = AddOther(MyPosition() + Vector3(0, 0, 4));
    const Engine::Ui::Element* tag = nullptr;
    RunUntil([&] {
        tag = other.Tags() ? other.Tags()->VisualElement() : nullptr;
        return tag && Chat().Playback().Stream(other.ID());
    });
    const Engine::Ui::Element* microphone = const_cast<Engine::Ui::Element*>(tag)->Find("Voice");
    ASSERT_NE(microphone, nullptr);
    EXPECT_FALSE(microphone->Visible);

    Server.Receive(*Server.Find(other.ID()), Message(Custom::VoiceChat).Raw(Testing::SpokenPackets(1).front()));
    RunUntil([&] { return microphone->Visible; });
    EXPECT_EQ(Chat().Playback().Stream(other.ID())->StreamHandle.SamplesPushed(), Voice::VoiceChat::FrameSize);
    // It goes once the voice has stopped for a while.
    RunFor(Players::ActorTags::VoiceHold * 2);
    EXPECT_FALSE(microphone->Visible);
}

TEST_F(VoiceInGame, TheVolumeCommandSetsTheGlobalVolumeOfVoices) {
    LaunchAndSpawn();
    ASSERT_EQ(Engine::PushStreams::GlobalVolume(), 10'000);
    Page().Post(R"({"type": "sendChatInput", "text": "/volume 50"})");
    RunUntil([] { return Engine::PushStreams::GlobalVolume() == 5000; });
}

/// Before the game connects, what the microphone records is encoded and goes nowhere.
TEST_F(VoiceInGame, WithoutAConnectionTheMicrophonesFramesAreEncodedAndDropped) {
    if (const auto missing = Testing::SpeechUnavailable())
        GTEST_SKIP() << *missing;
    const Testing::TempFolder folder;
    Testing::Speak(Said, folder / "said.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILEIN", (folder / "said.raw").c_str(), 1);
    LaunchToMenu();
    ASSERT_NE(Game::Network().State(), Network::NetworkState::Connected);

    // The encoder's range coder ends each frame in a state of its own, so a change of it is a frame encoded.
    constexpr auto FinalRange = static_cast<Voice::Opus::Ctl>(4031);
    const auto encoded = [] {
        int32_t range = 0;
        Voice::Opus::EncoderGet(Chat().Record().Encoder(), FinalRange, range);
        return range;
    };
    ASSERT_TRUE(Chat().Record().HasEncoder());
    Chat().StartRecord();
    int changes = 0;
    for (int32_t last = encoded(); changes < 5;) {
        RunUntil([&] { return encoded() != last; });
        last = encoded();
        ++changes;
    }
    Chat().StopRecord();
    EXPECT_FALSE(Chat().Record().IsEnabled());
    Server.Pump();
    EXPECT_FALSE(Server.Take(Custom::VoiceChat).has_value());
}

} // namespace
} // namespace Drovik::Sandbox
