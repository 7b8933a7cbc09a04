#pragma once

#include <functional>
#include <memory>

namespace Drovik {

/// The platform's periodic timers, which tick apart from the frame loop.
class ITaskInvokerPlugin {
public:
    using InvokeHandler = std::function<void(int taskId)>;

    virtual ~ITaskInvokerPlugin() = default;

    /// Called on every tick, on the timer's own thread. Set before the first task starts.
    virtual void SetOnInvoke(InvokeHandler onInvoke) = 0;
    /// `timeStep` is in milliseconds. Returns the task's id.
    virtual int StartTask(int timeStep) = 0;
    /// Once it returns, the task ticks no more, unless it is stopped from its own tick.
    virtual void StopTask(int taskId) = 0;
};

/// Background tasks: callbacks that the platform's timers call periodically, on their own threads, also while frames
/// don't run. A callback must only do what is safe off the main thread; its exceptions are logged.
namespace TaskInvoker {

constexpr int NoTask = -1;

/// `timeStep` is in milliseconds. Returns the id to stop it with.
int StartTask(int timeStep, std::function<void()> onInvoke);
/// An unknown id is ignored.
void StopTask(int taskId);
/// A tick of the task with that id; an unknown one is ignored.
void OnInvoked(int taskId);

/// Replaces the platform's timers before any task has started; their ticks go to `OnInvoked`.
void UsePlugin(std::unique_ptr<ITaskInvokerPlugin> plugin);

} // namespace TaskInvoker
} // namespace Drovik
