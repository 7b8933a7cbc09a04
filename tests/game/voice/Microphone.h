/*
 * Supplies sound for the voice tests without a device. Hear appends samples as raw bytes to a
 * shared buffer, and the stream made by the opener drains that buffer from the front, so a test
 * can see at any time what still waits. The free functions make a known tone and an encoded packet
 * of it.
 */
#pragma once

#include "engine/base/Error.h"
#include "engine/base/Numbers.h"
#include "engine/math/Scalar.h"
#include "game/voice/AudioRecord.h"
#include "game/voice/Opus.h"

#include <cmath>
#include <cstring>

namespace Drovik::Testing {

/// A microphone that has heard whatever the test says into it.
struct Microphone {
    class Stream final : public Engine::RecordStream {
    public:
        explicit Stream(Microphone& owner) : m_Owner(owner) {}
        size_t BytesWaiting() const override { return m_Owner.Waiting.size(); }
        size_t Read(std::span<uint8_t> into) override {
            const size_t count = std::min(into.size(), m_Owner.Waiting.size());
            std::copy_n(m_Owner.Waiting.begin(), count, into.begin());
            m_Owner.Waiting.erase(m_Owner.Waiting.begin(), m_Owner.Waiting.begin() + static_cast<ptrdiff_t>(count));
            return count;
        }
        void Play() override { m_Owner.Playing = true; }
        void Pause() override { m_Owner.Playing = false; }

    private:
        Microphone& m_Owner;
    };

    /// Throws `FailedOpens` times before it opens.
    Voice::AudioRecord::Opener Opener() {
        // The opener and its streams hold on to this very object, so it must outlive them and stay
        // where it is.
        return [this](int) -> std::unique_ptr<Engine::RecordStream> {
            // The first comparison stops the count from dropping below zero: with 1, one call
            // throws and leaves 0, and later calls open.
            if (FailedOpens > 0 && FailedOpens-- > 0)
                throw Error("There is no microphone");
            return std::make_unique<Stream>(*this);
        };
    }

    void Hear(std::span<const int16_t> samples) {
        const size_t start = Waiting.size();
        Waiting.resize(start + samples.size_bytes());
        std::memcpy(Waiting.data() + start, samples.data(), samples.size_bytes());
    }

    std::vector<uint8_t> Waiting;
    bool Playing = false;
    int FailedOpens = 0;
};

/// A rising tone, at 48 kHz, that no delay but the right one matches.
inline std::vector<int16_t> Sweep(size_t count, float amplitude = 3000) {
    std::vector<int16_t> samples(count);
    double phase = 0;
    for (size_t i = 0; i < count; ++i) {
        // The pitch climbs from 300 Hz to nearly 1800 over 9600 samples, then starts again; at
        // sample 4800 it is 1050. Summing the phase avoids a jump in the wave when the pitch
        // changes.
        const double hertz = 300 + 1500 * static_cast<double>(i % 9600) / 9600;
        phase += 2 * Math::Pi * hertz / 48'000;
        samples[i] = RoundTo<int16_t>(amplitude * std::sin(phase));
    }
    return samples;
}

/// One Opus packet of a tenth of a second of the tone.
inline std::vector<uint8_t> EncodedFrame() {
    int32_t error = 0;
    const Voice::Opus::Encoder encoder(Voice::Opus::EncoderCreate(48'000, 1, Voice::Opus::ApplicationVoIP, error));
    std::vector<uint8_t> packet(512);
    const std::vector<int16_t> tone = Sweep(4800);
    // An encoding error is negative and becomes an empty packet here, instead of a huge size.
    packet.resize(
        static_cast<size_t>(std::max(0, Voice::Opus::Encode(encoder.get(), tone.data(), 4800, packet.data(), 512))));
    return packet;
}

} // namespace Drovik::Testing
