/*
 * Drives the recorder with a pretend microphone and looks at the packets it hands to its callback.
 * Starting the record makes the stream play; each scene frame then takes whole frames of sound
 * from the waiting bytes, encodes them and passes them on. The tests count both the packets and
 * the bytes left behind, read the encoder's settings back, and cover a microphone or a coder that
 * can't be had.
 */
#include "game/voice/AudioRecord.h"

#include "Microphone.h"
#include "engine/scene/SceneObject.h"
#include "game/voice/AudioPlaybackStream.h"
#include "tests/support/SceneTest.h"

namespace Drovik::Testing {
namespace {

using Voice::AudioRecord;
namespace Opus = Voice::Opus;

class AudioRecordTest : public SceneTest {
protected:
    AudioRecordTest() {
        Record.Initialize(48'000, 4800, [this](const uint8_t* bytes, int32_t length) {
            Packets.emplace_back(bytes, bytes + length);
        });
    }

    // Declared before Record, because the opener made from it refers back to it.
    Microphone Mic;
    AudioRecord& Record = Engine::SceneObject::Create("Voice").Add<AudioRecord>(Mic.Opener());
    std::vector<std::vector<uint8_t>> Packets;
};

// A frame is 4800 samples of two bytes, 9600 bytes, and is taken only while more than that waits.
// Exactly 9600 therefore sends nothing, 9601 sends one packet and leaves 1 byte, and 19,201 sends
// two and again leaves 1.
TEST_F(AudioRecordTest, SendsEveryWholeFrameBeyondTheOneThatWaits) {
    Record.StartRecord();
    ASSERT_TRUE(Mic.Playing);
    int32_t error = 0;
    const Opus::Decoder decoder(Opus::DecoderCreate(48'000, 1, error));
    std::vector<int16_t> decoded(4800);
    // Bytes waiting, the packets that one frame sends, and the bytes left to wait.
    for (const auto& [waiting, sent, left] : {std::tuple{9600, 0, 9600}, {9601, 1, 1}, {19'201, 2, 1}}) {
        Mic.Waiting.clear();
        Mic.Hear(Sweep(static_cast<size_t>(waiting) / 2));
        // Halving 9601 gives 4800 samples, or 9600 bytes; the resize puts the odd byte back.
        Mic.Waiting.resize(static_cast<size_t>(waiting));
        Packets.clear();
        RunFrame();
        EXPECT_EQ(Packets.size(), static_cast<size_t>(sent)) << waiting;
        EXPECT_EQ(Mic.Waiting.size(), static_cast<size_t>(left)) << waiting;
        for (const std::vector<uint8_t>& packet : Packets) {
            EXPECT_LE(packet.size(), 512u);
            EXPECT_EQ(Opus::Decode(decoder.get(), packet.data(), static_cast<int32_t>(packet.size()), decoded.data(),
                                   4800, false),
                      4800);
        }
    }
}

TEST_F(AudioRecordTest, TheEncoderIsSetForVoice) {
    using enum Opus::Ctl;
    ASSERT_TRUE(Record.HasEncoder());
    for (const auto& [request, expected] : {std::pair{GetBitrateRequest, 20'000},
                                            {GetSignalRequest, Opus::SignalVoice},
                                            {GetComplexityRequest, 10},
                                            {GetVBRRequest, 1},
                                            {GetVBRConstraintRequest, 1},
                                            {GetDXTRequest, 1}}) {
        // No expected value is -1, so a request that writes nothing can't pass.
        int32_t value = -1;
        EXPECT_EQ(Opus::EncoderGet(Record.Encoder(), request, value), 0);
        EXPECT_EQ(value, expected) << static_cast<int>(request);
    }
}

TEST_F(AudioRecordTest, StoppingPausesTheMicrophoneAndTakesNoMore) {
    Record.StartRecord();
    Record.StopRecord();
    EXPECT_FALSE(Mic.Playing);
    EXPECT_FALSE(Record.IsEnabled());
    // These 19,202 bytes would make two packets if the recorder were still running.
    Mic.Hear(Sweep(9601));
    RunFrame();
    EXPECT_TRUE(Packets.empty());
    EXPECT_EQ(Mic.Waiting.size(), 2 * 9601u);
}

TEST(AudioRecordOpening, AMicrophoneMissingAtFirstIsOpenedByTheNextPress) {
    ManualScene scene;
    // The one failure is spent before the button is pressed, so the attempt made by StartRecord
    // succeeds.
    Microphone mic{.FailedOpens = 1};
    auto& record = Engine::SceneObject::Create("Voice").Add<AudioRecord>(mic.Opener());
    record.Initialize(48'000, 4800, {});
    EXPECT_FALSE(record.IsStreamCreated());
    record.StartRecord();
    EXPECT_TRUE(record.IsStreamCreated());
    EXPECT_TRUE(mic.Playing);
    EXPECT_TRUE(record.IsEnabled());
}

using OpusErrors = SceneTest;

/// Opus takes only a few rates; at another, neither coder can be made.
TEST_F(OpusErrors, ACoderThatCantBeMadeIsLoggedAndLeavesNothingToDo) {
    Microphone mic;
    auto& record = Engine::SceneObject::Create("Voice").Add<AudioRecord>(mic.Opener());
    int blocks = 0;
    // Opus accepts 8, 12, 16, 24 and 48 kHz; 44.1 kHz gets its bad-argument error, -1.
    record.Initialize(44'100, 4410, [&](const uint8_t*, int32_t) { ++blocks; });
    Voice::AudioPlaybackStream stream(44'100);
    EXPECT_THAT(TakeProblems(), testing::ElementsAre("Opus: Failed to create encoder (error: -1)",
                                                     "Opus: Failed to create decoder (error: -1)"));

    record.StartRecord();
    // One sample more than two frames at this rate, so a lack of sound isn't what keeps the
    // callback silent.
    mic.Hear(Sweep(2 * 4410 + 1));
    RunFrame();
    EXPECT_EQ(blocks, 0);
    std::vector<int16_t> decoding(4800);
    // A valid packet still gives a negative result, and nothing reaches the stream.
    EXPECT_LT(stream.PutData(EncodedFrame(), decoding), 0);
    EXPECT_EQ(stream.StreamHandle.SamplesPushed(), 0);
}

} // namespace
} // namespace Drovik::Testing
