#pragma once

#include "game/services/TaskInvoker.h"

#include <map>
#include <mutex>
#include <thread>

namespace Drovik {

/// The desktop's timers: a thread for each task, which ticks every period until the task is stopped. A tick that is
/// late is not made up for.
class PeriodicTimers final : public ITaskInvokerPlugin {
public:
    ~PeriodicTimers() override;

    void SetOnInvoke(InvokeHandler onInvoke) override;
    int StartTask(int timeStep) override;
    void StopTask(int taskId) override;

private:
    void Tick(int taskId) const;

    mutable std::mutex m_Mutex;
    InvokeHandler m_OnInvoke;
    std::map<int, std::jthread> m_Timers;
    int m_NextId = 0;
};

} // namespace Drovik
