/*
 * Turns one player's Opus packets into sound: `PutData` decodes a packet into a buffer lent by the
 * caller, queues the samples and starts playback, while `Update` moves the source to the player's
 * body. Without a decoder the object still exists, but it refuses packets.
 */
#include "game/voice/AudioPlaybackStream.h"

#include "engine/base/Log.h"
#include "engine/math/Rotation.h"
#include "engine/scene/SceneObject.h"
#include "game/players/Player.h"

namespace Drovik::Voice {

AudioPlaybackStream::AudioPlaybackStream(int32_t frequency) : StreamHandle(frequency) {
    StreamHandle.SetVolume(Volume);
    int32_t error = 0;
    Decoder.reset(Opus::DecoderCreate(frequency, 1, error));
    if (error != 0 || !Decoder) {
        Decoder.reset();
        Log::Error("Opus: Failed to create decoder (error: {})", error);
    }
}

int32_t AudioPlaybackStream::PutData(std::span<const uint8_t> packet, std::span<int16_t> decodingBuffer) {
    constexpr int32_t NoDecoder = -1;
    // An empty packet must stop here, because libopus takes missing data for a lost packet and
    // would make up sound to fill the gap.
    if (!Decoder || packet.empty() || packet.size() > Opus::MaxPacketBytes)
        return NoDecoder;
    const int32_t samples = Opus::Decode(Decoder.get(), packet.data(), static_cast<int32_t>(packet.size()),
                                         decodingBuffer.data(), static_cast<int32_t>(decodingBuffer.size()), false);
    if (samples <= 0)
        return samples;
    // The buffer is shared and may be longer than this packet's sound, so just the decoded part is
    // queued; the rest may hold another player's samples.
    StreamHandle.Push(decodingBuffer.first(static_cast<size_t>(samples)));
    StreamHandle.Play();
    return samples;
}

void AudioPlaybackStream::Update(const Players::Player& player) {
    const Engine::SceneObject& body = player.Object();
    StreamHandle.Set3D(body.Position(), Math::EulerAngles(body.Rotation()), Vector3(0));
}

} // namespace Drovik::Voice
