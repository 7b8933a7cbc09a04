#include "game/services/BuildLogs.h"

#include "game/core/Config.h"

#include <fmt/chrono.h>

namespace Drovik {

void BuildLogs::OnEnable() {
    const Path latest = Config::LogsPath() / "Latest.txt";
    if (std::filesystem::exists(latest))
        std::filesystem::rename(latest, Config::LogsPath() / "Previous.txt");
    m_Stream.emplace(File::Create(latest));
    m_Listener.emplace(std::bind_front(&BuildLogs::HandleLog, this));
}

void BuildLogs::OnDisable() {
    m_Listener.reset();
    m_Stream.reset();
}

void BuildLogs::HandleLog(std::string_view logString, std::string_view stackTrace, Log::Type type) {
    try {
        m_Stream->Write(fmt::format("[{}] [{:%F %T}] {}\n{}\n", Log::Name(type), fmt::localtime(std::time(nullptr)),
                                    logString, stackTrace));
    } catch (...) {
        // Neither a full disk nor a clock out of range may break whoever logs, and there is nowhere left to report it.
    }
}

} // namespace Drovik
