#pragma once

#include "engine/audio/PushStream.h"
#include "game/voice/Opus.h"

#include <span>

namespace Drovik::Players {
class Player;
}

namespace Drovik::Voice {

/// One player's voice: a decoder and the push stream that plays what it decodes, both released with it.
class AudioPlaybackStream {
public:
    /// Of the stream's own volume, where 1 is as decoded.
    static constexpr float Volume = 5;

    /// Logs if the decoder can't be made; then it plays nothing.
    explicit AudioPlaybackStream(int32_t frequency);

    /// Decodes one packet into `decodingBuffer`, of at most `frameSize` samples, and plays them. Returns the samples,
    /// or a negative error of the decoder, in which case it plays nothing.
    int32_t PutData(std::span<const uint8_t> packet, std::span<int16_t> decodingBuffer);
    /// Puts the voice at the player.
    void Update(const Players::Player& player);
    void Stop() { StreamHandle.Stop(); }

    Engine::PushStream StreamHandle;
    Opus::Decoder Decoder;
};

} // namespace Drovik::Voice
