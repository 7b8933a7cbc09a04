/*
 * Records the call stack where an Error is made and turns exceptions into log entries. Capturing
 * stores only raw addresses; finding their modules waits until LogException or another caller asks
 * for the trace.
 */
#include "engine/base/Error.h"

#include "engine/base/Log.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <filesystem>
#include <memory>

namespace Drovik {

void Error::CaptureStack() {
    m_FrameCount = backtrace(m_Frames.data(), static_cast<int>(m_Frames.size()));
}

std::string Error::StackTrace() const {
    std::string trace;
    // Starts at 1 because frame 0 is CaptureStack itself.
    for (int i = 1; i < m_FrameCount; ++i) {
        Dl_info module{};
        if (dladdr(m_Frames[i], &module) == 0)
            continue;
        // Relative to where the module was loaded, so it stays the same from run to run:
        // 0x7f0000001234 in a module at 0x7f0000000000 gives 0x1234.
        const auto offset = static_cast<char*>(m_Frames[i]) - static_cast<char*>(module.dli_fbase);
        trace += fmt::format("  at {}+{:#x}\n", std::filesystem::path(module.dli_fname).filename().string(), offset);
    }
    return trace;
}

std::string TypeName(const std::type_info& type) {
    // The demangled name comes from malloc, hence free. It is null on failure, and the mangled
    // name is used.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           &std::free);
    return name ? name.get() : type.name();
}

void LogException(const std::exception_ptr& exception, std::source_location where) {
    const auto caught =
        fmt::format("  caught at {}:{}", std::filesystem::path(where.file_name()).filename().string(), where.line());
    try {
        // Rethrowing recovers the type. Error must be caught before std::exception, its base, or
        // its stack would be lost.
        std::rethrow_exception(exception);
    } catch (const Error& error) {
        Log::Write(Log::Type::Exception, error.what(), error.StackTrace() + caught);
    } catch (const std::exception& error) {
        Log::Write(Log::Type::Exception, error.what(), fmt::format("  {}\n{}", TypeName(typeid(error)), caught));
    } catch (...) {
        Log::Write(Log::Type::Exception, "Unknown exception", caught);
    }
}

} // namespace Drovik
