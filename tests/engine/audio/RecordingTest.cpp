/*
 * Plays a file of known samples through SDL's disk driver into a recording stream and expects the
 * stream to hand back the start of that file, sample for sample.
 */
#include "engine/audio/Recording.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace Drovik::Testing {
namespace {

using namespace Engine;

/// SDL's disk driver plays a file into the microphone at about real time.
TEST(Recording, TakesWhatTheMicrophoneHeardInOrder) {
    TempFolder folder;
    constexpr int Rate = 48'000;
    std::vector<int16_t> heard(Rate / 5);
    // A ramp that wraps past 32767 (sample 4682 would be 32774 and becomes -32762), so a lost,
    // doubled or shifted block shows in the comparison.
    for (size_t i = 0; i < heard.size(); ++i)
        heard[i] = static_cast<int16_t>(i * 7);
    const Path file = folder.Root() / "mic.raw";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(heard.data()), static_cast<std::streamsize>(heard.size() * 2));
    // Set before the device is opened, since SDL picks its driver from the environment as its
    // audio starts.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILEIN", file.c_str(), 1);

    RecordingDevice device;
    const std::unique_ptr<RecordStream> microphone = device.OpenDefault(Rate);
    EXPECT_EQ(microphone->BytesWaiting(), 0u); // paused
    microphone->Play();
    constexpr size_t Wanted = 9600;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // 9600 bytes are 4800 samples, a tenth of a second; the deadline keeps a silent device from
    // hanging the test.
    while (microphone->BytesWaiting() < Wanted && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();

    std::vector<int16_t> taken(Wanted / 2);
    ASSERT_EQ(microphone->Read({reinterpret_cast<uint8_t*>(taken.data()), Wanted}), Wanted);
    EXPECT_TRUE(std::equal(taken.begin(), taken.end(), heard.begin()));
    microphone->Pause();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILEIN");
}

} // namespace
} // namespace Drovik::Testing
