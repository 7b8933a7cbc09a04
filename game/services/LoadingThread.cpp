#include "game/services/LoadingThread.h"

#include "engine/base/Log.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace Drovik {
namespace {

using Clock = std::chrono::steady_clock;

/// Shared by every `LoadingThread` of the process. A run is one worker from its start to its stop; jobs that a run
/// leaves behind are dropped with it, so that callbacks never reach a scene that has gone.
struct Queues {
    std::mutex Mutex;
    std::condition_variable Wake;
    std::condition_variable Ended;
    std::deque<LoadingJobs::Queued> Jobs;
    std::deque<std::function<void()>> Processed;
    std::atomic<bool> ShouldExit = false;
    uint64_t Run = 0; ///< counts the stops; a worker that outlived its stop sees it change
    bool WorkerEnded = true;
    std::thread Worker; ///< main thread only
};

/// Never destroyed, since a worker that didn't stop in time may still use it at exit.
Queues& TheQueues() {
    static auto* queues = new Queues;
    return *queues;
}

void ThreadFunction(uint64_t run) {
    Queues& queues = TheQueues();
    std::unique_lock lock(queues.Mutex);
    const auto stopped = [&] { return queues.ShouldExit || queues.Run != run; };
    while (true) {
        queues.Wake.wait(lock, [&] { return stopped() || !queues.Jobs.empty(); });
        if (stopped())
            break;
        LoadingJobs::Queued job = std::move(queues.Jobs.front());
        queues.Jobs.pop_front();
        lock.unlock();
        job.Run();
        job.Run = nullptr; // what the job holds is let go of on the main thread, after its delivery
        lock.lock();
        if (queues.Run == run)
            queues.Processed.push_back(std::move(job.Deliver));
    }
    if (queues.Run == run) {
        queues.WorkerEnded = true;
        queues.Ended.notify_all();
    }
}

} // namespace

void LoadingJobs::Enqueue(Queued job) {
    Queues& queues = TheQueues();
    const std::scoped_lock lock(queues.Mutex);
    queues.Jobs.push_back(std::move(job));
    queues.Wake.notify_one();
}

void LoadingThread::TellThreadToExit() {
    Queues& queues = TheQueues();
    const std::scoped_lock lock(queues.Mutex);
    queues.ShouldExit = true;
    queues.Wake.notify_all();
}

bool LoadingThread::ShouldThreadExit() {
    return TheQueues().ShouldExit;
}

void LoadingThread::Start() {
    Queues& queues = TheQueues();
    const std::scoped_lock lock(queues.Mutex);
    if (!queues.WorkerEnded) {
        Log::Error("A loading thread is already running");
        return;
    }
    queues.ShouldExit = false;
    queues.WorkerEnded = false;
    queues.Worker = std::thread(ThreadFunction, queues.Run);
    m_Started = true;
}

void LoadingThread::Update() {
    Queues& queues = TheQueues();
    while (true) {
        std::function<void()> deliver;
        {
            const std::scoped_lock lock(queues.Mutex);
            if (queues.Processed.empty())
                return;
            deliver = std::move(queues.Processed.front());
            queues.Processed.pop_front();
        }
        deliver();
    }
}

void LoadingThread::OnDisable() {
    if (!std::exchange(m_Started, false))
        return;
    const auto began = Clock::now();
    TellThreadToExit();
    Queues& queues = TheQueues();
    std::deque<LoadingJobs::Queued> dropped;
    std::deque<std::function<void()>> undelivered;
    std::unique_lock lock(queues.Mutex);
    const bool ended =
        queues.Ended.wait_for(lock, std::chrono::milliseconds(StopTimeout), [&] { return queues.WorkerEnded; });
    ++queues.Run;
    queues.WorkerEnded = true;
    dropped.swap(queues.Jobs);
    undelivered.swap(queues.Processed);
    std::thread worker = std::move(queues.Worker);
    lock.unlock();

    if (!ended) {
        worker.detach();
        Log::Error("Failed to stop loading thread");
        return;
    }
    worker.join();
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - began);
    Log::Info("Stopped loading thread in {} ms", elapsed.count());
}

} // namespace Drovik
