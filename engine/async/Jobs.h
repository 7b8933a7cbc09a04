#pragma once

#include "engine/async/Waits.h"
#include "engine/base/ScopeExit.h"

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string_view>

namespace Drovik::Engine {

/// Work on a worker thread. It must not touch the scene, a `Ref` or an event, and what it captures may be destroyed
/// on the worker. Dropping the handle lets it run on.
class Job {
public:
    Job() = default;
    explicit Job(std::function<void()> work);

    /// True also for an empty handle.
    bool IsDone() const;
    /// Blocks until the work is done, doing it here if no worker has begun; throws what the work threw.
    void Complete() const;

    struct State;

private:
    std::shared_ptr<State> m_State;
};

namespace Jobs {

/// Calls `work(begin, end)` for ranges of at most `batchSize` that cover 0..count, on the workers and the calling
/// thread, and returns when all are done. Throws the first failure.
void ParallelFor(size_t count, size_t batchSize, const std::function<void(size_t begin, size_t end)>& work);

/// How many threads share a `ParallelFor`, the caller included; 0 is one for each core. The pool grows to serve it.
void SetParallelism(unsigned threads);
/// What `SetParallelism` last set, or else what the environment's `DROVIK_JOBS` asked for at start.
unsigned Parallelism();

/// What a setting of the parallelism spells: a whole number up to `MaxParallelism`, where 0 is one for each core.
std::optional<unsigned> ParseParallelism(std::string_view text);
constexpr unsigned MaxParallelism = 256;

} // namespace Jobs

/// Runs `work(stop)` on a worker and resumes with its result. If the task is ended first, `stop` is requested and
/// the result dropped.
template <class Work, class Result = std::invoke_result_t<Work, std::stop_token>>
Task<Result> RunJob(Work work) {
    constexpr bool HasResult = !std::is_void_v<Result>;
    const auto result = std::make_shared<std::optional<std::conditional_t<HasResult, Result, bool>>>();
    std::stop_source stop;
    const ScopeExit requestStop([&] { stop.request_stop(); });

    const Job job([work = std::move(work), result, token = stop.get_token()]() mutable {
        if constexpr (HasResult)
            result->emplace(work(token));
        else
            work(token);
    });
    co_await WaitUntil([&] { return job.IsDone(); });
    job.Complete();
    if constexpr (HasResult)
        co_return std::move(**result);
}

/// The same for work that is too short to be worth stopping.
template <std::invocable Work>
auto RunJob(Work work) {
    return RunJob([work = std::move(work)](std::stop_token) mutable { return work(); });
}

} // namespace Drovik::Engine
