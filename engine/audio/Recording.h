#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace Drovik::Engine {

/// What a microphone has recorded, 16-bit mono samples, waiting to be taken. Main thread only.
class RecordStream {
public:
    virtual ~RecordStream() = default;

    /// Recorded and not yet read.
    virtual size_t BytesWaiting() const = 0;
    /// Takes up to `into.size()` bytes, the oldest first; returns how many.
    virtual size_t Read(std::span<uint8_t> into) = 0;
    /// Records on, keeping what waits.
    virtual void Play() = 0;
    virtual void Pause() = 0;
};

/// The system's recording, through SDL, for as long as it lives.
class RecordingDevice {
public:
    /// Throws if the system has no way to record.
    RecordingDevice();
    ~RecordingDevice();
    RecordingDevice(const RecordingDevice&) = delete;
    RecordingDevice& operator=(const RecordingDevice&) = delete;

    /// The default microphone at `rate` Hz, paused. Throws if there is none.
    std::unique_ptr<RecordStream> OpenDefault(int rate) const;
};

} // namespace Drovik::Engine
