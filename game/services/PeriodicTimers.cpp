/*
 * Runs each periodic task on a thread of its own, which sleeps until the next due time and then
 * calls the shared handler with the task's id. One mutex guards the handler, the ids and the map
 * of threads. It is released before a handler runs or a thread is joined, since `Tick` takes it
 * too and a join under it could deadlock.
 */
#include "game/services/PeriodicTimers.h"

#include "engine/base/Log.h"

#include <chrono>
#include <condition_variable>

namespace Drovik {
namespace {

constexpr int ShortestTimeStep = 1; ///< milliseconds, so that a bad period doesn't spin a core

} // namespace

PeriodicTimers::~PeriodicTimers() {
    std::map<int, std::jthread> timers;
    {
        const std::scoped_lock lock(m_Mutex);
        timers.swap(m_Timers);
    }
    // Each thread is stopped and joined as it goes.
}

void PeriodicTimers::SetOnInvoke(InvokeHandler onInvoke) {
    const std::scoped_lock lock(m_Mutex);
    m_OnInvoke = std::move(onInvoke);
}

int PeriodicTimers::StartTask(int timeStep) {
    using namespace std::chrono;
    const milliseconds period(std::max(timeStep, ShortestTimeStep));
    const std::scoped_lock lock(m_Mutex);
    const int id = m_NextId++;
    m_Timers.emplace(id, std::jthread([this, id, period](std::stop_token stop) {
                         // Shared with no other thread; the wait just needs a lock to work with.
                         std::mutex mutex;
                         std::condition_variable_any wake;
                         auto next = steady_clock::now() + period;
                         while (true) {
                             {
                                 std::unique_lock lock(mutex);
                                 // The condition is never true, so the wait ends at the due time
                                 // or on a stop request, which wakes it early.
                                 if (wake.wait_until(lock, stop, next, [] { return false; }), stop.stop_requested())
                                     return;
                             }
                             Tick(id);
                             // Counted from the due time, not from now, so that small delays don't
                             // add up. With a period of 100, a tick due at 100 that ends at 250
                             // leaves 200 in the past, and the next is due at 350.
                             next += period;
                             if (const auto now = steady_clock::now(); next < now)
                                 next = now + period;
                         }
                     }));
    return id;
}

void PeriodicTimers::StopTask(int taskId) {
    std::jthread timer;
    {
        const std::scoped_lock lock(m_Mutex);
        const auto found = m_Timers.find(taskId);
        if (found == m_Timers.end())
            return;
        timer = std::move(found->second);
        m_Timers.erase(found);
    }
    // Needed for the detached case, where no destructor asks the thread to stop. Otherwise `timer`
    // joins on leaving the function.
    timer.request_stop();
    // From its own tick it can't wait for itself; it ends once the tick returns.
    if (timer.get_id() == std::this_thread::get_id())
        timer.detach();
}

void PeriodicTimers::Tick(int taskId) const {
    InvokeHandler handler;
    {
        const std::scoped_lock lock(m_Mutex);
        // Copied, so that the handler may itself start or stop tasks.
        handler = m_OnInvoke;
    }
    if (handler)
        handler(taskId);
    else
        Log::Warning("Task was invoked from TaskInvoker but there is no callback registered to OnInvoke event");
}

} // namespace Drovik
