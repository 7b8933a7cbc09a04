#pragma once

#include <fmt/format.h>

#include <array>
#include <exception>
#include <source_location>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace Drovik {

/// What our code throws: a formatted message and the call stack of the throw.
class Error : public std::runtime_error {
public:
    template <class... Args>
    explicit Error(fmt::format_string<Args...> format, Args&&... args)
        : std::runtime_error(fmt::format(format, std::forward<Args>(args)...)) {
        CaptureStack();
    }

    /// One "module+offset" a line, as llvm-symbolizer takes them.
    std::string StackTrace() const;

private:
    void CaptureStack();

    std::array<void*, 12> m_Frames{};
    int m_FrameCount = 0;
};

std::string TypeName(const std::type_info& type);

void LogException(const std::exception_ptr& exception, std::source_location where = std::source_location::current());

/// Runs other code's callback: an exception is logged and goes no further. Returns whether it ran through.
template <class Callback>
bool Guard(Callback&& callback, std::source_location where = std::source_location::current()) {
    try {
        std::forward<Callback>(callback)();
        return true;
    } catch (...) {
        LogException(std::current_exception(), where);
        return false;
    }
}

} // namespace Drovik
