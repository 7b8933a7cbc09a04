#pragma once

#include <fmt/format.h>

#include <functional>
#include <string_view>

/// The log. Safe on any thread.
namespace Drovik::Log {

enum class Type { Error, Assert, Warning, Log, Exception };

std::string_view Name(Type type);

void Write(Type type, std::string_view message, std::string_view stackTrace = {});

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(Type::Log, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(Type::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(Type::Error, fmt::format(format, std::forward<Args>(args)...));
}

/// Whether messages also go to stderr; they do by default.
void SetEcho(bool echo);

/// Receives every message while it lives, on the thread that logs, one message at a time. It must not log.
class Listener {
public:
    using Handler = std::function<void(std::string_view message, std::string_view stackTrace, Type type)>;

    explicit Listener(Handler handler);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

private:
    Handler m_Handler;
};

} // namespace Drovik::Log
