#include "engine/base/Log.h"

#include <array>
#include <cstdio>
#include <mutex>
#include <vector>

namespace Drovik::Log {
namespace {

struct Outputs {
    std::mutex Mutex;
    std::vector<const Listener::Handler*> Handlers;
    bool Echo = true;
};

/// Never destroyed, so that other statics can log from their destructors.
Outputs& TheOutputs() {
    static auto* outputs = new Outputs;
    return *outputs;
}

} // namespace

std::string_view Name(Type type) {
    static constexpr std::array Names{"Error", "Assert", "Warning", "Log", "Exception"};
    return Names[static_cast<size_t>(type)];
}

void Write(Type type, std::string_view message, std::string_view stackTrace) {
    Outputs& outputs = TheOutputs();
    const std::scoped_lock lock(outputs.Mutex);
    if (outputs.Echo) {
        const auto line = fmt::format("[{}] {}\n{}{}", Name(type), message, stackTrace, stackTrace.empty() ? "" : "\n");
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    for (const auto* handler : outputs.Handlers)
        (*handler)(message, stackTrace, type);
}

void SetEcho(bool echo) {
    const std::scoped_lock lock(TheOutputs().Mutex);
    TheOutputs().Echo = echo;
}

Listener::Listener(Handler handler) : m_Handler(std::move(handler)) {
    const std::scoped_lock lock(TheOutputs().Mutex);
    TheOutputs().Handlers.push_back(&m_Handler);
}

Listener::~Listener() {
    const std::scoped_lock lock(TheOutputs().Mutex);
    std::erase(TheOutputs().Handlers, &m_Handler);
}

} // namespace Drovik::Log
