#include "Microphone.h"
#include "engine/audio/Audio.h"
#include "engine/scene/SceneObject.h"
#include "game/voice/AudioPlaybackStream.h"
#include "game/voice/AudioRecord.h"
#include "tests/support/SceneTest.h"

namespace Drovik::Testing {
namespace {

/// The best normalised correlation of `heard` with `said`, over delays of up to `maxDelay` samples.
float Correlation(std::span<const float> said, std::span<const float> heard, size_t maxDelay) {
    float best = 0;
    const size_t window = said.size();
    for (size_t delay = 0; delay <= maxDelay && delay + window <= heard.size(); ++delay) {
        double product = 0, saidEnergy = 0, heardEnergy = 0;
        for (size_t i = 0; i < window; ++i) {
            product += said[i] * heard[delay + i];
            saidEnergy += said[i] * said[i];
            heardEnergy += heard[delay + i] * heard[delay + i];
        }
        if (saidEnergy > 0 && heardEnergy > 0)
            best = std::max(best, static_cast<float>(product / std::sqrt(saidEnergy * heardEnergy)));
    }
    return best;
}

using VoiceRoundTrip = SceneTest;

TEST_F(VoiceRoundTrip, VoiceComesThroughTheCodecAndTheDeviceAsItWasSaid) {
    constexpr size_t Frame = 4800, Frames = 4;
    Engine::Audio::OpenLoopback();
    Microphone mic;
    std::vector<std::vector<uint8_t>> packets;
    auto& record = Engine::SceneObject::Create("Voice").Add<Voice::AudioRecord>(mic.Opener());
    record.Initialize(48'000, Frame,
                      [&](const uint8_t* bytes, int32_t length) { packets.emplace_back(bytes, bytes + length); });
    record.StartRecord();
    const std::vector<int16_t> said = Sweep(Frame * Frames);
    mic.Hear(said);
    mic.Waiting.push_back(0); // so that the last frame is more than waits
    RunFrame();
    ASSERT_EQ(packets.size(), Frames);

    Voice::AudioPlaybackStream stream(48'000);
    std::vector<int16_t> decoding(Frame);
    for (const std::vector<uint8_t>& packet : packets)
        EXPECT_EQ(stream.PutData(packet, decoding), static_cast<int32_t>(Frame));
    Engine::PushStreams::Apply(); // the listener and the stream both stand at the origin

    std::vector<float> heard;
    for (const Vector2& frame : Engine::Audio::Render(Frame * Frames))
        heard.push_back(frame.x);
    // The second and third frames, against what was heard within 20 ms of them.
    std::vector<float> middle;
    for (size_t i = Frame; i < 3 * Frame; ++i)
        middle.push_back(said[i] / 32768.f);
    EXPECT_GT(Correlation(middle, std::span(heard).subspan(Frame), 960), 0.8f);
}

} // namespace
} // namespace Drovik::Testing
