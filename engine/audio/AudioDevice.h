#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/math/Vector.h"

#include <map>
#include <optional>

namespace Drovik::Engine {

/// OpenAL's device and context. It must outlive its voices.
class AudioDevice {
public:
    enum class Kind { System, Loopback };

    /// Throws if it can't be opened.
    explicit AudioDevice(Kind kind);
    ~AudioDevice();

    std::vector<Vector2> Render(int frames);

    /// OpenAL's copy of a clip, made on first use.
    unsigned BufferOf(const std::shared_ptr<const AudioClip>& clip);
    /// Frees the copies of the clips that are gone.
    void FreeUnusedBuffers();

private:
    struct Native;
    using ClipKey = std::weak_ptr<const AudioClip>;

    std::unique_ptr<Native> m_Native;
    std::map<ClipKey, unsigned, std::owner_less<>> m_Buffers;
    Kind m_Kind;
};

/// One sound that the device is mixing.
class Voice {
public:
    struct Settings {
        Vector3 Direction; ///< from the listener, in its frame
        float Gain = 1;
        float Pitch = 1;
        float Spread = 0;
        bool Loop = false;
        float HighGain = 1; ///< what a low-pass filter lets through of the highs, 0..1; 1 is no filter
    };

    /// Starts `time` seconds into the clip.
    Voice(unsigned buffer, double time, const Settings& settings);
    ~Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    void Apply(const Settings& settings);
    /// Seconds into the clip; nothing once it has ended.
    std::optional<double> Time() const;

private:
    unsigned m_Source = 0;
    unsigned m_Filter = 0; ///< made when it is first filtered
};

} // namespace Drovik::Engine
