#pragma once

#include <functional>
#include <random>
#include <string>

namespace Drovik::Sandbox {

constexpr int SynthesisRate = 22050; ///< samples a second

/// A mono WAV file of `wave(seconds)`, which is called once for each sample, in order, and clipped to -1..1.
std::string SynthesizeWav(float seconds, const std::function<float(float time)>& wave);

float Sine(float hertz, float time);
/// A struck sound's loudness: 0 before time 0, then a quick rise and a fall to 1/e in every `lifetime`.
float Decay(float time, float lifetime);

/// Hiss that is dull above a frequency.
class Noise {
public:
    explicit Noise(float cutoffHertz);
    float Next();

private:
    std::minstd_rand m_Random;
    float m_Response;
    float m_Level = 0;
};

} // namespace Drovik::Sandbox
