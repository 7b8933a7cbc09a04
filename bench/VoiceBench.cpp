#include "bench/Bench.h"
#include "bench/RunningCrowd.h"
#include "engine/async/Time.h"
#include "engine/audio/Audio.h"
#include "engine/base/Numbers.h"
#include "game/core/Game.h"
#include "game/voice/VoiceChat.h"
#include "tests/harness/SpokenPackets.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <cstdlib>
#include <numbers>
#include <thread>

namespace Drovik::Bench {
namespace {

using namespace Sandbox;
using Voice::VoiceChat;

constexpr int Rate = VoiceChat::Frequency;
constexpr int FrameSize = VoiceChat::FrameSize;
constexpr int RenderedPerFrame = static_cast<int>(Engine::Audio::LoopbackRate * RunningCrowd::FrameTime);
/// Of full scale: what is louder in the output is a burst of the microphone's, not the silence between.
constexpr float Audible = 0.05f;

Voice::VoiceChat& Chat() {
    return *Game::Instance().Object().FindChild("Voice Chat")->Get<VoiceChat>();
}

/// The others stand round the player on two rings, nearer than the distance within which a voice is at its loudest.
OnFootRecord StandingRound(PlayerId id, float /*time*/) {
    const float radius = 2.5f + 1.5f * static_cast<float>(id % 2), angle = 0.7f * static_cast<float>(id);
    return {.Position = {Vector2(std::sin(angle), std::cos(angle)) * radius, 11}};
}

/// Runs the crowd's frames until each of its others has a voice stream on the client.
void AwaitStreams(RunningCrowd& crowd, size_t count) {
    constexpr int MostFrames = 600;
    for (int frame = 0; Chat().Playback().StreamCount() < count; ++frame) {
        if (frame == MostFrames)
            throw Error("{} of {} voice streams after {} frames", Chat().Playback().StreamCount(), count, frame);
        crowd.Frame();
    }
}

std::vector<Player*> Others(GameServer& server, PlayerId me) {
    std::vector<Player*> others;
    for (Player* player : server.Players()) {
        if (player->Id != me)
            others.push_back(player);
    }
    return others;
}

Message VoiceOf(std::string_view packet) {
    return Message(Custom::VoiceChat).Raw(packet);
}

/// Milliseconds from the first sample of a frame entering the microphone to its first sample leaving the mixer, the
/// median of several. The microphone is SDL's disk capture, which plays a file in at its rate from the moment that
/// recording starts: silence, with a burst of tone at the start of a frame every second. The player's client records,
/// encodes and sends it; the server relays it back as the voice of another player who stands beside it; the client
/// decodes it into that player's stream and the loopback device renders it. Frames run at 30 a second of the system's
/// clock, the server works between them, and the device renders, after each, what is due by then; a burst has left
/// the mixer when the render that holds its first loud sample returns.
double MouthToEarMilliseconds() {
    constexpr int Bursts = 7;
    const Testing::TempFolder folder;
    std::vector<int16_t> microphone(static_cast<size_t>(Rate) * (Bursts + 2));
    for (int burst = 1; burst <= Bursts; ++burst) {
        for (int i = 0; i < FrameSize; ++i)
            microphone[static_cast<size_t>(burst * Rate + i)] =
                RoundTo<int16_t>(12'000 * std::sin(2 * std::numbers::pi * 1000 * i / Rate));
    }
    Files::Write(folder / "microphone.raw",
                 {reinterpret_cast<const char*>(microphone.data()), microphone.size() * sizeof(int16_t)});
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILEIN", (folder / "microphone.raw").c_str(), 1);

    RunningCrowd crowd(1, Testing::TestClient::MiddleOfSquare, StandingRound);
    Engine::Audio::OpenLoopback();
    AwaitStreams(crowd, 1);
    GameServer& server = crowd.Server();
    Player& other = *Others(server, crowd.Me()).front();
    server.On(Custom::VoiceChat, [&](Player& from, Reader& in) {
        if (from.Id == crowd.Me())
            server.Receive(other, VoiceOf(in.Rest()));
    });

    using Clock = std::chrono::steady_clock;
    const auto frameTime =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(RunningCrowd::FrameTime));
    Chat().StartRecord();
    const double start = Engine::Time::SystemSource();
    std::vector<double> delays;
    int64_t rendered = 0, quiet = 0;
    bool inBurst = false;
    for (auto tick = Clock::now(); std::ssize(delays) < Bursts;) {
        if (Engine::Time::SystemSource() > start + Bursts + 5)
            throw Error("{} of {} bursts were heard", delays.size(), Bursts);
        crowd.Frame();
        const auto due = static_cast<int64_t>((Engine::Time::SystemSource() - start) * Engine::Audio::LoopbackRate);
        const std::vector<Vector2> block = Engine::Audio::Render(static_cast<int>(due - rendered));
        const double now = Engine::Time::SystemSource();
        rendered = due;
        for (const Vector2& sample : block) {
            const bool loud = std::max(std::abs(sample.x), std::abs(sample.y)) > Audible;
            if (loud && !inBurst)
                delays.push_back(now - (start + static_cast<double>(delays.size() + 1)));
            inBurst = loud || (inBurst && ++quiet < Engine::Audio::LoopbackRate / 4);
            quiet = loud ? 0 : quiet;
        }
        std::this_thread::sleep_until(tick += frameTime);
    }
    Chat().StopRecord();
    std::ranges::sort(delays);
    return delays[delays.size() / 2] * 1000;
}

/// The median client frame while 50 others close by all talk at once, over the median while they stand silent, in
/// one run with their voice streams open throughout; `drawn`, the frames are drawn at 720p, as a player's are. Each
/// talker's packets come at the rate of speech, one a tenth of a second, a third of them in each frame, and the client
/// decodes them, pushes them to their streams, places the streams and shows the talkers' microphones. The loopback
/// device renders a frame's share after each frame, outside the time taken, as a device's own thread would. The
/// server's work isn't counted.
double CrowdRatio(bool drawn) {
    constexpr size_t Talkers = 50;
    constexpr int Turns = 6, FramesEach = 60, Settling = 15, FramesAPacket = 3;
    RunningCrowd crowd(Talkers, Testing::TestClient::MiddleOfSquare, StandingRound);
    if (drawn)
        crowd.OpenWindow({1280, 720});
    Engine::Audio::OpenLoopback();
    AwaitStreams(crowd, Talkers);
    const std::vector<std::string> packets = Testing::SpokenPackets(15);
    const std::vector<Player*> talkers = Others(crowd.Server(), crowd.Me());

    std::vector<double> talking, silent;
    for (int turn = 0; turn < Turns; ++turn) {
        for (const bool talk : {false, true}) {
            for (int frame = 0; frame < FramesEach; ++frame) {
                for (size_t i = 0; talk && i < talkers.size(); ++i) {
                    if (std::cmp_equal(i % FramesAPacket, frame % FramesAPacket))
                        crowd.Server().Receive(*talkers[i],
                                               VoiceOf(packets[(i + frame / FramesAPacket) % packets.size()]));
                }
                const double seconds = crowd.Frame();
                Engine::Audio::Render(RenderedPerFrame);
                if (frame >= Settling)
                    (talk ? talking : silent).push_back(seconds);
            }
        }
    }
    for (const Player* talker : talkers) {
        const Voice::AudioPlaybackStream* stream = Chat().Playback().Stream(talker->Id);
        if (!stream || stream->StreamHandle.SamplesPushed() == 0)
            throw Error("{} was never heard", talker->Name);
    }
    const auto median = [](std::vector<double>& seconds) {
        std::ranges::sort(seconds);
        return seconds[seconds.size() / 2];
    };
    return median(talking) / median(silent);
}

void VoiceChatFigures() {
    ReportAtMost("voice.mouth_to_ear_ms", MouthToEarMilliseconds(), 250);
    ReportAtMost("voice.crowd_ratio", CrowdRatio(true), 1.2);
    // The same without drawing: what decoding and placing 50 voices costs against the frame's other work.
    ReportFigure("voice.crowd_ratio_undrawn", CrowdRatio(false));
}

const Benchmark s_Voice("voice", VoiceChatFigures);

} // namespace
} // namespace Drovik::Bench
