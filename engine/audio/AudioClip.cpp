/*
 * Turns a sound file into 16-bit mono samples in memory. Decode opens the file, reads it block by
 * block as floats, averages the channels of each frame, and hands the result to the constructor,
 * which checks it.
 */
#include "engine/audio/AudioClip.h"

#include "engine/base/Error.h"
#include "engine/base/Numbers.h"

#include <sndfile.h>

#include <numeric>

namespace Drovik::Engine {
namespace {

constexpr int MaxSampleRate = 384'000;
constexpr int MaxChannels = 8;
// Counted after mixing to mono: 28.8 million, which is ten minutes at 48 kHz but twenty at 24 kHz.
constexpr size_t MaxSamples = 48'000 * 60 * 10;
constexpr size_t BlockFrames = 4096;

/// libsndfile keeps the outcome of an opening in globals.
std::mutex s_Opening;

std::unique_ptr<SNDFILE, decltype(&sf_close)> Open(const Path& file, SF_INFO& info) {
    // Held over sf_strerror too, since with a null handle it reads those globals.
    const std::scoped_lock lock(s_Opening);
    SNDFILE* sound = sf_open(file.c_str(), SFM_READ, &info);
    if (!sound)
        throw Error("Can't read the sound {}: {}", file.string(), sf_strerror(nullptr));
    return {sound, &sf_close};
}

} // namespace

std::shared_ptr<AudioClip> AudioClip::Decode(const Path& file) {
    SF_INFO info{};
    const auto sound = Open(file, info);
    if (info.channels < 1 || info.channels > MaxChannels)
        throw Error("The sound {} has {} channels", file.string(), info.channels);

    // Read until the data ends: the length in the header may lie.
    std::vector<int16_t> samples;
    std::vector<float> block(BlockFrames * info.channels);
    for (sf_count_t frames = 0; (frames = sf_readf_float(sound.get(), block.data(), BlockFrames)) > 0;) {
        if (samples.size() + frames > MaxSamples)
            throw Error("The sound {} is too long", file.string());
        for (auto frame = block.begin(); frames-- > 0; frame += info.channels) {
            const double mean = std::accumulate(frame, frame + info.channels, 0.) / info.channels;
            // Left 0.5 and right -0.25 average 0.125, stored as 0.125 * 32768 = 4096.
            samples.push_back(RoundTo<int16_t>(mean * -std::numeric_limits<int16_t>::min()));
        }
    }
    // The loop stops alike at the end of the data and at an error; this tells them apart.
    if (sf_error(sound.get()) != SF_ERR_NO_ERROR)
        throw Error("The sound {} is damaged: {}", file.string(), sf_strerror(sound.get()));
    return std::make_shared<AudioClip>(file.stem().string(), std::move(samples), info.samplerate);
}

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate)
    : m_Name(std::move(name)), m_Samples(std::move(samples)), m_SampleRate(sampleRate) {
    // Length divides by the rate, and a looping source takes its time modulo the length, so
    // neither may be 0.
    if (m_Samples.empty() || sampleRate < 1 || sampleRate > MaxSampleRate)
        throw Error("The sound {} has {} samples at {} Hz", m_Name, m_Samples.size(), sampleRate);
}

} // namespace Drovik::Engine
