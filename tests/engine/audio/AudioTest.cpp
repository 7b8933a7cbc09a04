/*
 * Plays generated tones, renders the mix into memory and measures its loudness and pitch for each
 * ear. A test opens the loopback first, places sources around a listener at the origin, and
 * compares one measurement with another after a change. Each measurement advances game time and
 * rendered sound by the same quarter of a second, which keeps the sources' clocks and the output
 * in step. The tests without a loopback cover timing when there is no device, and the reading of
 * sound and mixer files.
 */
#include "engine/audio/Audio.h"

#include "engine/assets/Asset.h"
#include "engine/assets/Catalog.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Numbers.h"
#include "tests/support/Obstacles.h"
#include "tests/support/SceneTest.h"
#include "tests/support/TempFolder.h"

namespace Drovik::Testing {
namespace {

using namespace Engine;

class Sound : public SceneTest {
protected:
    // As many samples as the rate make exactly one second. At 441 Hz a wave takes 50 samples, so
    // the loop joins without a click. The highest tone used, 9000 Hz, stays below half the rate.
    static constexpr int ToneRate = 22'050;
    static constexpr float Hertz = 441;

    struct Heard {
        Vector2 Level; ///< root mean square, left and right
        float Hertz = 0;
    };

    /// Plays one second of a tone.
    AudioSource& PlayAt(const Vector3& position, bool loop = true, float hertz = Hertz) {
        std::vector<int16_t> samples(ToneRate);
        for (int i = 0; i < ToneRate; ++i)
            samples[i] = RoundTo<int16_t>(8000 * std::sin(2 * Math::Pi * hertz * i / ToneRate));
        auto& source = ObjectAt(position).Add<AudioSource>();
        source.SetClip(std::make_shared<AudioClip>("Tone", samples, ToneRate));
        source.Loop = loop;
        // Rolloff curves are read at distance / MaxDistance, so 50 metres stand at 0.5 on the
        // curve.
        source.MaxDistance = 100;
        source.Play();
        return source;
    }

    /// A quarter of a second, of which the first half lets changes fade in.
    Heard Listen() {
        constexpr int Frames = Audio::LoopbackRate / 8;
        RunFrame(0.25f);
        // The output of the first eighth of a second is thrown away, so changes that fade in don't
        // blur the measurement.
        Audio::Render(Frames);
        const std::vector<Vector2> output = Audio::Render(Frames);
        Heard heard;
        for (int i = 1; i < Frames; ++i) {
            heard.Level += output[i] * output[i] / float{Frames};
            // Counts the waves of the left ear by their upward crossings of zero. The window is an
            // eighth of a second, so each counts for 8 Hz. That is also the resolution: 441 Hz
            // comes out as 440 or 448, hence tolerances of 10.
            heard.Hertz += output[i - 1].x < 0 && output[i].x >= 0 ? 8 : 0;
        }
        heard.Level = glm::sqrt(heard.Level);
        return heard;
    }

    SceneObject& Ears = ObjectAt({}).Add<AudioListener>().Object();
};

TEST_F(Sound, EastIsOnTheRightUntilTheListenerTurns) {
    Audio::OpenLoopback();
    // Straight to the right of a listener facing north. After the half turn the same source is on
    // the left, so the ears must swap.
    PlayAt({10, 0, 0});
    const Vector2 facingNorth = Listen().Level;
    EXPECT_GT(facingNorth.y, 3 * facingNorth.x);
    Ears.SetRotation(Math::Euler(0, 180, 0));
    const Vector2 facingSouth = Listen().Level;
    EXPECT_GT(facingSouth.x, 3 * facingSouth.y);
}

TEST_F(Sound, RolloffVolumesAndPitchHaveTheirEffect) {
    Audio::OpenLoopback();
    AudioSource& source = PlayAt({0, 0, 5});
    source.Rolloff = Curve::Linear({{0.1f, 1}, {0.5f, 0.4f}, {1, 0}});
    // At 5 of 100 metres the curve is still before its first key and gives full volume, so this
    // level serves as the unit for the ratios below.
    const Heard near = Listen();
    EXPECT_GT(near.Level.x, 0.05f);
    EXPECT_NEAR(near.Hertz, Hertz, 10);

    source.Object().SetPosition({0, 0, 50});
    EXPECT_NEAR(Listen().Level.x / near.Level.x, 0.4f, 0.01f);
    source.Volume = 0.5f;
    Audio::SetMasterVolume(0.5f);
    source.Pitch = 2;
    const Heard far = Listen();
    // The curve gives 0.4 here, and the source's and the master volume halve it twice: 0.4 * 0.5 *
    // 0.5 = 0.1.
    EXPECT_NEAR(far.Level.x / near.Level.x, 0.1f, 0.01f);
    EXPECT_NEAR(far.Hertz, 2 * Hertz, 10);

    source.Object().Destroy();
    EXPECT_LT(Listen().Level.x, 1e-4f);
}

TEST_F(Sound, ALowPassFilterSoftensTheHighsOnlyAndOnlyWhileItIsOn) {
    Audio::OpenLoopback();
    constexpr float High = 9000; // Hz
    AudioSource& low = PlayAt({0, 0, 5});
    AudioSource& high = PlayAt({0, 0, -5}, true, High);
    // Both sources play all the time and only the volumes decide which one is measured. The swap
    // further down exchanges their roles.
    high.Volume = 0;
    const float lowLevel = Listen().Level.x;
    auto& lowFilter = low.Object().Add<AudioLowPassFilter>();
    // With its default cutoff the filter must leave the 441 Hz tone almost untouched.
    EXPECT_GT(Listen().Level.x / lowLevel, 0.95f);
    lowFilter.SetEnabled(false);

    std::swap(low.Volume, high.Volume);
    const Heard unfiltered = Listen();
    EXPECT_NEAR(unfiltered.Hertz, High, 50);
    auto& highFilter = high.Object().Add<AudioLowPassFilter>();
    // The cutoff is now far below the 9000 Hz of this tone, which must lose more than 60 percent
    // of its level.
    highFilter.CutoffFrequency = 1000;
    EXPECT_LT(Listen().Level.x / unfiltered.Level.x, 0.4f);
    highFilter.SetEnabled(false);
    EXPECT_GT(Listen().Level.x / unfiltered.Level.x, 0.95f);
}

TEST_F(Sound, AOneShotEndsOnTimeHeardOrNot) {
    Audio::OpenLoopback();
    // The second source is five times as far away as its MaxDistance, so it can't be heard, yet
    // its time must run on like the other's.
    const AudioSource &heard = PlayAt({0, 0, 5}, false), &unheard = PlayAt({0, 0, 500}, false);
    // Four measurements of a quarter second use up the whole tone, and the one after them must be
    // silent.
    for (int quarter = 0; quarter < 4; ++quarter) {
        EXPECT_GT(Listen().Level.x, 0.05f);
        EXPECT_TRUE(heard.IsPlaying() && unheard.IsPlaying());
    }
    EXPECT_LT(Listen().Level.x, 1e-4f);
    RunFrame();
    EXPECT_FALSE(heard.IsPlaying() || unheard.IsPlaying());
}

TEST_F(Sound, TheLoudestIsHeardAmongMoreSourcesThanVoices) {
    Audio::OpenLoopback();
    // A faint source near the edge of its range lends its clip to the crowd, so all of them share
    // the same samples.
    const auto clip = PlayAt({-99.8f, 0, 0}).Clip();
    for (int i = 0; i < 300; ++i) {
        auto& murmur = ObjectAt({-499, 0, 0}).Add<AudioSource>();
        murmur.SetClip(clip);
        murmur.Play();
    }
    Listen();
    // The near source starts last, when 301 others are already playing. If voices went to whoever
    // came first, it would stay silent.
    PlayAt({5, 0, 0});
    EXPECT_GT(Listen().Level.y, 0.1f);
}

TEST_F(Sound, WithoutADeviceThereIsOneWarningAndSourcesKeepTime) {
    // Leaves OpenAL Soft without a driver, so opening fails even on a machine that has sound. It
    // must be set before the device is opened.
    setenv("ALSOFT_DRIVERS", "none", 1);
    Audio::OpenDevice();
    const AudioSource& source = PlayAt({}, false);
    // Nothing is rendered here, so the one second of the clip is measured by the frames alone:
    // still playing at 0.9, over at 1.1.
    RunFor(0.9f);
    EXPECT_TRUE(source.IsPlaying());
    RunFor(0.2f);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_THAT(TakeProblems(), testing::ElementsAre(testing::HasSubstr("without sound")));
}

TEST_F(Sound, AStereoFileIsMixedDownAndABadOneIsAWarning) {
    using namespace std::string_literals;
    // Two frames at 8 kHz, under a header that claims two gigabytes.
    const std::string wave = "RIFF\x2c\0\0\0WAVEfmt \x10\0\0\0\1\0\2\0\x40\x1f\0\0\0\x7d\0\0\4\0\x10\0"
                             "data\0\0\0\x7f\0\x10\0\x30\0\xf0\0\xf0"s;
    const TempFolder folder;
    // Registers the file under its own name before loading it, and returns shared ownership, so
    // the clip outlives the temporary handle. The result is null if the load failed.
    const auto load = [&](const std::string& name, std::string_view bytes) {
        Files::Write(folder / name, bytes);
        Catalog::Add(name, folder / name);
        return Asset<AudioClip>::Load(name).Complete().Share();
    };

    const auto clip = load("Good.wav", wave);
    ASSERT_TRUE(clip);
    EXPECT_THAT(std::vector(clip->Samples().begin(), clip->Samples().end()), testing::ElementsAre(0x2000, -0x1000));
    // Two frames give two samples and not four, and the length follows from the data that is
    // there, not from the size claimed in the header.
    EXPECT_FLOAT_EQ(clip->Length(), 2.f / 8000);
    // The first cut ends within the header, the second right after it with no samples left. Each
    // gives an empty result and one warning.
    EXPECT_FALSE(load("Cut.wav", wave.substr(0, 30)));
    EXPECT_FALSE(load("Empty.wav", wave.substr(0, 44)));
    EXPECT_EQ(TakeProblems().size(), 2);
}

TEST_F(Sound, AMixerGroupAndTheGroupsItIsInSetItsSourcesVolumesPitchesAndHighs) {
    Audio::OpenLoopback();
    AudioSource& source = PlayAt({0, 0, 5});
    const Heard direct = Listen();
    const auto outer = std::make_shared<AudioMixerGroup>("Vehicles");
    const auto inner = std::make_shared<AudioMixerGroup>("Engine", outer);
    source.OutputAudioMixerGroup = inner;
    // Groups with their default settings must not change the sound, so the ratios below come from
    // the settings alone.
    EXPECT_NEAR(Listen().Level.x / direct.Level.x, 1, 0.02f);

    outer->Volume = 0.5f;
    inner->Expose("Load", AudioMixerGroup::Setting::Volume);
    inner->Expose("Rev", AudioMixerGroup::Setting::Pitch);
    EXPECT_TRUE(inner->SetFloat("Load", 0.5f));
    EXPECT_TRUE(inner->SetFloat("Rev", 2));
    const Heard grouped = Listen();
    // The outer group's volume and the inner one's exposed volume multiply: 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(grouped.Level.x / direct.Level.x, 0.25f, 0.02f);
    EXPECT_NEAR(grouped.Hertz, 2 * Hertz, 10);
    // A name that isn't exposed, or a value that isn't finite, changes nothing.
    EXPECT_FALSE(inner->SetFloat("Pitch", 3));
    // The refused value must not be stored either: the earlier 2 is still there when read back.
    EXPECT_FALSE(inner->SetFloat("Rev", std::nanf("")));
    EXPECT_EQ(inner->GetFloat("Rev"), 2);
    // Pitch is a setting of the group, but only the names given to Expose can be looked up, and
    // here that name is "Rev".
    EXPECT_EQ(inner->GetFloat("Pitch"), std::nullopt);

    // Volumes and pitch go back to 1, so that the last comparison shows the effect of the high
    // gain alone.
    outer->Volume = inner->Volume = inner->Pitch = 1;
    inner->Expose("Muffle", AudioMixerGroup::Setting::HighGain);
    source.Object().Destroy();
    // A tone of 9000 Hz replaces the low one, as a cut of the highs would hardly show at 441 Hz.
    AudioSource& high = PlayAt({0, 0, 5}, true, 9000);
    high.OutputAudioMixerGroup = inner;
    const float clear = Listen().Level.x;
    inner->SetFloat("Muffle", 0.1f);
    EXPECT_LT(Listen().Level.x / clear, 0.4f);
}

TEST_F(Sound, AMixerGroupIsReadFromItsFile) {
    const TempFolder folder;
    Files::Write(folder / "Engine.mixer", R"({"Volume": 0.5, "Pitch": 40, "Exposed": {"OffLoad": "HighGain"}})");
    Files::Write(folder / "Bad.mixer", R"({"Exposed": {"OffLoad": "Reverb"}})");
    const auto group = AudioMixerGroup::Decode(folder / "Engine.mixer");
    // The file's content has no name; the group takes it from the file name without the extension.
    EXPECT_EQ(group->Name(), "Engine");
    EXPECT_EQ(group->Volume, 0.5f);
    EXPECT_EQ(group->Pitch, 10) << "kept within the pitch that a source can have";
    EXPECT_TRUE(group->SetFloat("OffLoad", 0.3f));
    EXPECT_EQ(group->HighGain, 0.3f);
    // The exposed name refers to a setting that doesn't exist, which makes decoding throw and not
    // skip the entry.
    EXPECT_THROW(AudioMixerGroup::Decode(folder / "Bad.mixer"), Error);
}

} // namespace
} // namespace Drovik::Testing
