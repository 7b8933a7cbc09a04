/*
 * Samples a function of time into a WAV file of 16-bit mono PCM, and offers a tone, an envelope
 * and filtered noise to build such functions from. Noise carries its level from call to call and
 * is tuned to SynthesisRate, so it should be asked once per sample.
 */
#include "sandbox/content/toolkit/Synthesis.h"

#include "engine/base/Numbers.h"
#include "engine/math/Scalar.h"
#include "sandbox/content/toolkit/Bytes.h"

namespace Drovik::Sandbox {

std::string SynthesizeWav(float seconds, const std::function<float(float)>& wave) {
    constexpr uint16_t Pcm = 1, Channels = 1, SampleSize = 2, SampleBits = 16;
    // 36 is what follows the RIFF size field before the samples: 4 bytes for "WAVE", 24 for the
    // format chunk and 8 for the data chunk's header.
    constexpr uint32_t FormatSize = 16, HeaderSize = 36, Rate = SynthesisRate;
    const uint32_t count = RoundTo<uint32_t>(seconds * Rate);

    std::string file = "RIFF" + BytesOf(HeaderSize + count * SampleSize) + "WAVEfmt " +
                       BytesOf(FormatSize, Pcm, Channels, Rate, Rate * SampleSize, SampleSize, SampleBits) + "data" +
                       BytesOf(count * SampleSize);
    for (uint32_t i = 0; i < count; ++i)
        file += BytesOf(RoundTo<int16_t>(wave(static_cast<float>(i) / Rate) * INT16_MAX));
    return file;
}

float Sine(float hertz, float time) {
    return std::sin(2 * Math::Pi * hertz * time);
}

float Decay(float time, float lifetime) {
    constexpr float RiseTime = 0.002f; // a jump would click
    return time < 0 ? 0 : Math::Clamp01(time / RiseTime) * std::exp(-time / lifetime);
}

// The share of the way to each new random value that the level moves in one sample. A cutoff of
// 1000 Hz gives about 0.25; a lower one gives less and so a duller sound.
Noise::Noise(float cutoffHertz) : m_Response(1 - std::exp(-2 * Math::Pi * cutoffHertz / SynthesisRate)) {}

float Noise::Next() {
    // Remainders of 0 to 2000 become -1 to 1 in steps of 0.001. The generator starts from its
    // default seed, so each new Noise repeats the same sequence.
    const float white = static_cast<float>(m_Random() % 2001) / 1000 - 1;
    m_Level = Math::Lerp(m_Level, white, m_Response);
    return m_Level;
}

} // namespace Drovik::Sandbox
