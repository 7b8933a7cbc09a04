#pragma once

#include "engine/base/Error.h"

#include <utility>

namespace Drovik {

/// Runs a callback when the scope ends, which for a task includes being ended at a wait.
template <class Callback>
class [[nodiscard]] ScopeExit {
public:
    explicit ScopeExit(Callback callback) : m_Callback(std::move(callback)) {}
    ~ScopeExit() { Guard(m_Callback); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    Callback m_Callback;
};

} // namespace Drovik
