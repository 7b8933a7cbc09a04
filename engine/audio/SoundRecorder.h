#pragma once

#include "engine/base/Files.h"

#include <cstdio>

namespace Drovik::Engine {

/// Plays the scene's sound into a file instead of a device, at the pace of the system's clock, so that what is heard
/// can be examined afterwards: bare samples, stereo signed 16-bit little-endian at `Audio::LoopbackRate`, left first.
/// Written as it goes, so the file may be read while the game runs. Main thread only.
class SoundRecorder {
public:
    /// Opens the loopback device; throws if it can't, or if the file can't be written.
    explicit SoundRecorder(const Path& file);
    ~SoundRecorder();
    SoundRecorder(const SoundRecorder&) = delete;
    SoundRecorder& operator=(const SoundRecorder&) = delete;

    /// Renders every sample due since it was made. Call once a frame.
    void CatchUp();
    /// Sample frames written so far.
    int64_t Written() const { return m_Written; }

private:
    std::FILE* m_File = nullptr;
    double m_Start = 0; ///< system seconds
    int64_t m_Written = 0;
};

} // namespace Drovik::Engine
