#pragma once

#include "engine/scene/Component.h"
#include "game/voice/AudioPlaybackStream.h"

#include <map>
#include <vector>

namespace Drovik::Voice {

/// Plays the voices of the players that the server has given a stream, each from where its player stands. Enabled,
/// and so placing them each frame, while there is one. Main thread only.
class AudioPlayback final : public Engine::Component {
public:
    /// A server can't ask for more than this.
    static constexpr size_t MaxStreams = 1000;

    /// Logs if there is no sound output; then it plays nothing. `frameSize` is in samples.
    void Initialize(int32_t frequency, int32_t frameSize);
    bool IsInitialized() const { return m_Frequency > 0; }

    /// Throws if the player has one already, which then plays on, or if there are `MaxStreams`.
    void CreateStream(int32_t id);
    /// Decodes one packet and plays it, if the player has a stream.
    void PutStreamData(int32_t id, std::span<const uint8_t> packet);
    /// Does nothing for a player without one.
    void DeleteStream(int32_t id);
    /// `volume` 0..100 scales every stream; beyond is clamped.
    static void SetVolume(int32_t volume);

    /// Null for a player without one.
    AudioPlaybackStream* Stream(int32_t id) const;
    size_t StreamCount() const { return m_Streams.size(); }

private:
    void Update() override;

    int32_t m_Frequency = 0;               ///< Hz
    int32_t m_FrameSize = 0;               ///< samples
    std::vector<int16_t> m_DecodingBuffer; ///< one frame, that all streams share
    std::map<int32_t, std::unique_ptr<AudioPlaybackStream>> m_Streams;
};

} // namespace Drovik::Voice
