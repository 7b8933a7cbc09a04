#include "engine/audio/PushStream.h"

#include "engine/audio/Audio.h"
#include "engine/base/Numbers.h"
#include "tests/support/SceneTest.h"

namespace Drovik::Testing {
namespace {

using namespace Engine;

class PushStreamTest : public SceneTest {
protected:
    static constexpr int Rate = Audio::LoopbackRate;
    static constexpr float Hertz = 480;

    /// A tenth of a second of a tone, as a voice would bring it.
    static std::vector<int16_t> Tone() {
        std::vector<int16_t> samples(Rate / 10);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = RoundTo<int16_t>(3000 * std::sin(2 * Math::Pi * Hertz * static_cast<float>(i) / Rate));
        return samples;
    }

    /// The root mean square, left and right, of the next twentieth of a second.
    static Vector2 Level() {
        const std::vector<Vector2> output = Audio::Render(Rate / 20);
        Vector2 sum(0);
        for (const Vector2& frame : output)
            sum += frame * frame;
        return glm::sqrt(sum / static_cast<float>(output.size()));
    }
};

TEST_F(PushStreamTest, IsHeardFromWhereItStandsAtItsVolumes) {
    Audio::OpenLoopback();
    PushStream stream(Rate);
    stream.Set3D({3, 0, 0}, {}, {});
    PushStreams::SetListener({.Position = {0, 0, 0}, .Front = Math::Forward, .Top = Math::Up});
    for (int block = 0; block < 4; ++block)
        stream.Push(Tone());
    stream.Play();
    PushStreams::Apply();
    Audio::Render(Rate / 100); // lets the change of gain settle
    const Vector2 east = Level();
    EXPECT_GT(east.y, 0.02f);
    EXPECT_GT(east.y, 3 * east.x);

    // Turned to the south, the east is on the left; a louder stream and a quieter scale cancel out.
    PushStreams::SetListener({.Front = -Math::Forward, .Top = Math::Up});
    stream.SetVolume(2);
    PushStreams::SetGlobalVolume(5000);
    PushStreams::Apply();
    Audio::Render(Rate / 100);
    const Vector2 west = Level();
    EXPECT_NEAR(west.x, east.y, 0.1f * east.y);
    EXPECT_GT(west.x, 3 * west.y);

    stream.Stop();
    Audio::Render(Rate / 100);
    EXPECT_LT(Level().x, 1e-4f);
}

TEST_F(PushStreamTest, RunsDryAndPlaysOnWhenFedAgain) {
    Audio::OpenLoopback();
    PushStream stream(Rate);
    stream.Push(Tone());
    stream.Play();
    PushStreams::Apply();
    Audio::Render(Rate / 5); // longer than what it had
    EXPECT_LT(Level().x, 1e-4f);
    EXPECT_TRUE(stream.IsPlaying());

    stream.Push(Tone());
    EXPECT_GT(Level().x, 0.01f);
}

TEST_F(PushStreamTest, WithoutADeviceTakesSamplesInSilence) {
    PushStream stream(Rate);
    stream.Push(Tone());
    stream.Play();
    PushStreams::Apply();
    EXPECT_EQ(stream.SamplesPushed(), Rate / 10);
    EXPECT_NO_THROW(PushStreams::CheckOutput());

    // Once a device comes, it is heard in it.
    Audio::OpenLoopback();
    stream.Push(Tone());
    PushStreams::Apply();
    EXPECT_GT(Level().x, 0.01f);
}

TEST_F(PushStreamTest, GlobalVolumeIsKeptWithinItsRange) {
    EXPECT_EQ(PushStreams::GlobalVolume(), 10'000);
    for (const auto& [asked, kept] : {std::pair{5000, 5000}, {-3, 0}, {20'000, 10'000}}) {
        PushStreams::SetGlobalVolume(asked);
        EXPECT_EQ(PushStreams::GlobalVolume(), kept) << asked;
    }
}

} // namespace
} // namespace Drovik::Testing
