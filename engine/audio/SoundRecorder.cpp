#include "engine/audio/SoundRecorder.h"

#include "engine/async/Time.h"
#include "engine/audio/Audio.h"
#include "engine/base/Error.h"
#include "engine/base/Numbers.h"

#include <cerrno>
#include <cstring>

namespace Drovik::Engine {
namespace {

/// At most this much is rendered in one go, so that a long stall doesn't ask for one huge block.
constexpr int64_t LongestBlock = Audio::LoopbackRate / 4; ///< sample frames

} // namespace

SoundRecorder::SoundRecorder(const Path& file) : m_File(std::fopen(file.c_str(), "wb")) {
    if (!m_File)
        throw Error("Can't write the sound into {}: {}", file.string(), std::strerror(errno));
    Audio::OpenLoopback();
    Audio::Render(0); // throws if the loopback couldn't be opened
    m_Start = Time::SystemSource();
}

SoundRecorder::~SoundRecorder() {
    std::fclose(m_File);
}

void SoundRecorder::CatchUp() {
    const auto due = static_cast<int64_t>((Time::SystemSource() - m_Start) * Audio::LoopbackRate);
    std::vector<int16_t> samples;
    while (m_Written < due) {
        const int64_t frames = std::min(due - m_Written, LongestBlock);
        const std::vector<Vector2> block = Audio::Render(static_cast<int>(frames));
        samples.clear();
        for (const Vector2& frame : block) {
            for (const float value : {frame.x, frame.y})
                samples.push_back(RoundTo<int16_t>(std::clamp(value, -1.f, 1.f) * INT16_MAX));
        }
        std::fwrite(samples.data(), sizeof(int16_t), samples.size(), m_File);
        m_Written += frames;
    }
    std::fflush(m_File);
}

} // namespace Drovik::Engine
