/*
 * Awaits the tasks one after another and keeps the first exception in list order, so that a
 * failure doesn't cut short the wait for the rest.
 */
#include "engine/async/Waits.h"

namespace Drovik::Engine {

Task<> WhenAll(std::vector<Task<>> tasks) {
    std::exception_ptr firstFailure;
    for (const Task<>& task : tasks) {
        try {
            co_await task;
        } catch (...) {
            if (!firstFailure)
                firstFailure = std::current_exception();
        }
    }
    if (firstFailure)
        std::rethrow_exception(firstFailure);
}

} // namespace Drovik::Engine
