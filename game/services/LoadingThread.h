#pragma once

#include "engine/scene/Component.h"
#include "game/services/F.h"

#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace Drovik {

namespace LoadingJobs {

/// A job with its type erased: `Run` on the worker keeps the outcome, `Deliver` on the main thread hands it on.
struct Queued {
    std::function<void()> Run;
    std::function<void()> Deliver;
};

void Enqueue(Queued job);

} // namespace LoadingJobs

/// Owns the one worker that runs queued jobs in order, and hands their outcomes to their callbacks on the main thread,
/// all that are ready once a frame. One belongs in the scene; it starts its worker when it starts and stops it for good
/// when it is disabled.
class LoadingThread final : public Engine::Component {
public:
    template <std::default_initializable T>
    struct Job {
        /// On the worker: it must not touch the scene. Required.
        std::function<T()> Action;
        std::function<void(T)> CallbackSuccess;
        std::function<void(const std::exception_ptr&)> CallbackError;
        /// After either of the other two; with `T{}` after a failure.
        std::function<void(T)> CallbackFinish;
    };

    /// From any thread. Jobs queued before the component starts wait for it; a job without an action is dropped.
    template <std::default_initializable T>
    static void RegisterJob(Job<T> job);

    static void TellThreadToExit();
    static bool ShouldThreadExit();

    static constexpr int StopTimeout = 7000; ///< milliseconds

private:
    void Start() override;
    void Update() override;
    void OnDisable() override;

    bool m_Started = false;
};

template <std::default_initializable T>
void LoadingThread::RegisterJob(Job<T> job) {
    if (!job.Action)
        return;
    struct Outcome {
        Job<T> Job;
        T Result{};
        std::exception_ptr Exception;
    };
    const auto outcome = std::make_shared<Outcome>(Outcome{.Job = std::move(job)});
    LoadingJobs::Enqueue({.Run =
                              [outcome] {
                                  try {
                                      outcome->Result = outcome->Job.Action();
                                  } catch (...) {
                                      outcome->Exception = std::current_exception();
                                  }
                              },
                          .Deliver =
                              [outcome] {
                                  const Job<T>& job = outcome->Job;
                                  if (outcome->Exception) {
                                      if (job.CallbackError)
                                          F::RunExceptionSafe([&] { job.CallbackError(outcome->Exception); });
                                      F::RunExceptionSafe([&] { std::rethrow_exception(outcome->Exception); });
                                  } else if (job.CallbackSuccess) {
                                      F::RunExceptionSafe([&] { job.CallbackSuccess(outcome->Result); });
                                  }
                                  if (job.CallbackFinish)
                                      F::RunExceptionSafe(
                                          [&] { job.CallbackFinish(outcome->Exception ? T{} : outcome->Result); });
                              }});
}

} // namespace Drovik
