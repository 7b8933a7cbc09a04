#pragma once

#include "engine/base/Files.h"

#include <optional>
#include <string>

namespace Drovik::Testing {

/// The rate of the microphone that the client records from, in Hz.
constexpr int MicrophoneRate = 48000;

/// Why `Speak` can't work here, if it can't: a speech program or a sound converter is missing.
std::optional<std::string> SpeechUnavailable();

/// A voice reads the sentence into a file of bare samples, mono signed 16-bit little-endian at `rate` Hz: what the
/// disk capture driver of SDL plays into a recording. Throws if either program fails.
void Speak(std::string_view sentence, const Path& file, int rate = MicrophoneRate);

} // namespace Drovik::Testing
