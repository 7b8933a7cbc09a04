#pragma once

#include "engine/base/Files.h"

#include <memory>
#include <string>
#include <vector>

namespace Drovik::Engine {

/// A sound in memory, as an asset. It has one channel, since every source has a place in the world.
class AudioClip {
public:
    static std::shared_ptr<AudioClip> Decode(const Path& file);

    /// Throws if there are no samples, or the rate makes no sense.
    AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate);

    const std::string& Name() const { return m_Name; }
    std::span<const int16_t> Samples() const { return m_Samples; }
    int SampleRate() const { return m_SampleRate; }
    /// In seconds.
    float Length() const { return static_cast<float>(m_Samples.size()) / m_SampleRate; }

private:
    std::string m_Name;
    std::vector<int16_t> m_Samples;
    int m_SampleRate;
};

} // namespace Drovik::Engine
