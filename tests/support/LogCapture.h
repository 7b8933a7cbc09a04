#pragma once

#include "engine/base/Log.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Drovik::Testing {

/// Collects the warnings, errors and exceptions that are logged while it lives.
class LogCapture {
public:
    /// The messages since the last call.
    std::vector<std::string> Take() {
        const std::scoped_lock lock(m_Mutex);
        return std::exchange(m_Problems, {});
    }

private:
    std::mutex m_Mutex;
    std::vector<std::string> m_Problems;
    Log::Listener m_Listener{[this](std::string_view message, std::string_view, Log::Type type) {
        const std::scoped_lock lock(m_Mutex);
        if (type != Log::Type::Log)
            m_Problems.emplace_back(message);
    }};
};

} // namespace Drovik::Testing
