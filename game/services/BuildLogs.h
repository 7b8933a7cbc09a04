#pragma once

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/scene/Component.h"

#include <optional>

namespace Drovik {

/// While enabled, writes every log message to "Latest.txt"; the last run's file is kept as "Previous.txt".
class BuildLogs final : public Engine::Component {
private:
    void OnEnable() override;
    void OnDisable() override;

    /// On the thread that logs, under the log's lock.
    void HandleLog(std::string_view logString, std::string_view stackTrace, Log::Type type);

    std::optional<File> m_Stream;
    std::optional<Log::Listener> m_Listener;
};

} // namespace Drovik
