/*
 * Turns a sentence into raw samples with two command-line programs: one speaks it into a WAV file,
 * the other converts that to the wanted format. `SpeechUnavailable` looks for both on the path, so
 * a test can ask before it calls `Speak`.
 */
#include "Speech.h"

#include "Process.h"
#include "engine/base/Error.h"

#include <unistd.h>

namespace Drovik::Testing {
namespace {

constexpr const char* Voice = "espeak-ng";
constexpr const char* Converter = "sox";

bool OnPath(std::string_view program) {
    const char* path = std::getenv("PATH");
    for (std::string_view folders = path ? path : ""; !folders.empty();) {
        const std::string_view folder = folders.substr(0, folders.find(':'));
        // Also drops the colon, which the last folder lacks: "/bin:/opt" loses 5 characters, then
        // the 4 that remain.
        folders.remove_prefix(std::min(folders.size(), folder.size() + 1));
        if (!folder.empty() && access((Path(folder) / program).c_str(), X_OK) == 0)
            return true;
    }
    return false;
}

void Run(std::vector<std::string> command) {
    Process process(command);
    if (const int code = process.Wait(); code != 0)
        throw Error("{} failed with {}: {}", command[0], code, process.Output());
}

} // namespace

std::optional<std::string> SpeechUnavailable() {
    for (const char* program : {Voice, Converter}) {
        if (!OnPath(program))
            return fmt::format("{} is not installed (scripts/setup installs it)", program);
    }
    return std::nullopt;
}

void Speak(std::string_view sentence, const Path& file, int rate) {
    // The suffix is added to the whole name, "a.raw" giving "a.raw.wav", so the two files never
    // collide.
    const Path spoken = Path(file).concat(".wav");
    Run({Voice, "-w", spoken, std::string(sentence)});
    Run({Converter, spoken, "-r", std::to_string(rate), "-c", "1", "-b", "16", "-e", "signed-integer", "-L", "-t",
         "raw", file});
    std::filesystem::remove(spoken);
}

} // namespace Drovik::Testing
