/*
 * Synthesizes a wavering tone and encodes it frame by frame with Opus, giving packets for tests of
 * voice chat. One encoder serves the whole run and keeps its state between frames, so the packets
 * belong together in order. An Opus failure throws, and zero frames give an empty list.
 */
#pragma once

#include "engine/base/Error.h"
#include "engine/base/Numbers.h"
#include "game/voice/AudioRecord.h"
#include "game/voice/VoiceChat.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace Drovik::Testing {

/// `frames` tenths of a second of a voice-like tone whose pitch wanders, as the client's encoder makes them: one Opus
/// packet a frame, each as the server relays it.
inline std::vector<std::string> SpokenPackets(int frames) {
    using namespace Voice;
    constexpr int Rate = VoiceChat::Frequency, FrameSize = VoiceChat::FrameSize;
    constexpr double Loudness = 8000, LowHertz = 180, Wander = 120, WanderHertz = 3;
    int32_t error = 0;
    const Opus::Encoder encoder(Opus::EncoderCreate(Rate, 1, Opus::ApplicationVoIP, error));
    if (error != 0 || !encoder)
        throw Error("Opus: Failed to create encoder (error: {})", error);
    std::vector<std::string> packets;
    std::vector<int16_t> samples(FrameSize);
    std::vector<uint8_t> output(AudioRecord::MaxEncodedBytesSize);
    double phase = 0;
    for (int frame = 0; frame < frames; ++frame) {
        for (size_t i = 0; i < samples.size(); ++i) {
            // Counted from the first frame, not the current one, so the wander runs on smoothly
            // across packets.
            const double time = static_cast<double>(frame * FrameSize + static_cast<int>(i)) / Rate;
            // Summed sample by sample because the pitch changes: it swings between 180 - 120 = 60
            // and 180 + 120 = 300 Hz, three times a second.
            phase +=
                2 * std::numbers::pi * (LowHertz + Wander * std::sin(2 * std::numbers::pi * WanderHertz * time)) / Rate;
            samples[i] = RoundTo<int16_t>(Loudness * std::sin(phase));
        }
        const int32_t length =
            Opus::Encode(encoder.get(), samples.data(), FrameSize, output.data(), static_cast<int32_t>(output.size()));
        if (length <= 0)
            throw Error("Opus: Failed to encode (error: {})", length);
        // Copies just the bytes written, as the next frame reuses the buffer.
        packets.emplace_back(reinterpret_cast<const char*>(output.data()), static_cast<size_t>(length));
    }
    return packets;
}

} // namespace Drovik::Testing
