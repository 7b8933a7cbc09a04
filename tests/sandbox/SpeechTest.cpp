#include "tests/support/Speech.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Drovik::Testing {
namespace {

constexpr std::string_view Sentence = "Can you hear me on the square?";

std::vector<int16_t> Samples(const Path& file) {
    const std::string bytes = Files::Read(file);
    EXPECT_EQ(bytes.size() % sizeof(int16_t), 0u);
    std::vector<int16_t> samples(bytes.size() / sizeof(int16_t));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int16_t));
    return samples;
}

double RootMeanSquare(const std::vector<int16_t>& samples) {
    double sum = 0;
    for (const int16_t sample : samples)
        sum += double(sample) * sample;
    return samples.empty() ? 0 : std::sqrt(sum / double(samples.size()));
}

TEST(Speech, ASentenceBecomesAudibleSamplesAtTheRateAskedFor) {
    if (const std::optional<std::string> why = SpeechUnavailable())
        GTEST_SKIP() << *why;
    const TempFolder folder;
    Speak(Sentence, folder / "full.raw");
    Speak(Sentence, folder / "half.raw", MicrophoneRate / 2);
    const std::vector<int16_t> full = Samples(folder / "full.raw"), half = Samples(folder / "half.raw");

    // A short sentence takes a second or a few; only its rate changes how many samples it has.
    const double seconds = double(full.size()) / MicrophoneRate;
    EXPECT_GT(seconds, 0.8);
    EXPECT_LT(seconds, 8.0);
    EXPECT_NEAR(double(full.size()) / double(half.size()), 2.0, 0.01);
    // Speech, not silence nor a click: loud on the whole, and loud in most of its tenths of a second.
    EXPECT_GT(RootMeanSquare(full), 500);
    const size_t tenth = MicrophoneRate / 10;
    int voiced = 0, tenths = 0;
    for (size_t start = 0; start + tenth <= full.size(); start += tenth, ++tenths)
        voiced += RootMeanSquare({full.begin() + long(start), full.begin() + long(start + tenth)}) > 300;
    EXPECT_GT(voiced, tenths / 2);
    EXPECT_FALSE(std::filesystem::exists(folder / "full.raw.wav"));
}

TEST(Speech, AFailingProgramIsAnError) {
    if (const std::optional<std::string> why = SpeechUnavailable())
        GTEST_SKIP() << *why;
    const TempFolder folder;
    EXPECT_THROW(Speak(Sentence, folder / "missing" / "file.raw"), std::exception);
}

} // namespace
} // namespace Drovik::Testing
