#pragma once

#include "engine/audio/Recording.h"
#include "engine/scene/Component.h"
#include "game/voice/Opus.h"

#include <functional>
#include <vector>

namespace Drovik::Voice {

/// Records the microphone while enabled and hands on each full frame, encoded. Main thread only.
class AudioRecord final : public Engine::Component {
public:
    /// The encoded bytes of one frame and their count; valid during the call.
    using BlockRecordedEvent = std::function<void(const uint8_t* bytes, int32_t length)>;
    /// Opens a microphone at a rate in Hz; throws if there is none.
    using Opener = std::function<std::unique_ptr<Engine::RecordStream>(int rate)>;

    static constexpr int32_t MaxEncodedBytesSize = 512;

    /// Without an opener, it records the system's default microphone.
    explicit AudioRecord(Opener open = {}) : m_Open(std::move(open)) {}

    /// Logs and does nothing more if recording can't be had. `frameSize` is in samples.
    void Initialize(int32_t frequency, int32_t frameSize, BlockRecordedEvent callback);
    /// Opens the microphone if it isn't yet, and records into the queue from where it paused.
    void StartRecord();
    /// Stops recording, keeping what waits.
    void StopRecord();
    /// Takes one frame from the queue, encodes it and hands it on.
    void SendBlock();

    bool IsStreamCreated() const { return m_StreamCreated; }
    bool HasEncoder() const { return bool(m_Encoder); }
    /// Null before `Initialize`, or if it failed.
    OpusEncoder* Encoder() const { return m_Encoder.get(); }

private:
    void Update() override;

    /// Whether a whole frame was there to take.
    bool TakeBlock();
    void CreateStream();
    void CreateEncoder();

    Opener m_Open;
    std::optional<Engine::RecordingDevice> m_Device;
    std::unique_ptr<Engine::RecordStream> m_Stream;
    bool m_StreamCreated = false;
    Opus::Encoder m_Encoder;
    std::vector<uint8_t> m_EncodedBytes; ///< `MaxEncodedBytesSize`, once there is an encoder
    std::vector<uint8_t> m_Buffer;       ///< one frame of 16-bit samples
    size_t m_BlockSize = 0;              ///< bytes
    int32_t m_FrameSize = 0;             ///< samples
    int32_t m_Frequency = 0;             ///< Hz
    BlockRecordedEvent m_Callback;
};

} // namespace Drovik::Voice
