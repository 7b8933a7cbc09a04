#include "game/services/TaskInvoker.h"

#include "game/services/F.h"
#include "game/services/PeriodicTimers.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace Drovik::TaskInvoker {
namespace {

struct Task {
    int TaskID = NoTask;
    std::function<void()> OnInvoke;
};

/// The plug-in is declared last so that, at exit, its timers stop before the list they look into goes.
struct State {
    std::mutex Mutex; ///< over `RunningTasks`, never held while a callback runs or a timer stops
    std::vector<Task> RunningTasks;
    std::unique_ptr<ITaskInvokerPlugin> Plugin; ///< main thread only
};

State& TheState() {
    static State state;
    return state;
}

ITaskInvokerPlugin& CreateTaskInvoker() {
    State& state = TheState();
    if (!state.Plugin)
        UsePlugin(std::make_unique<PeriodicTimers>());
    return *state.Plugin;
}

} // namespace

void UsePlugin(std::unique_ptr<ITaskInvokerPlugin> plugin) {
    plugin->SetOnInvoke(OnInvoked);
    TheState().Plugin = std::move(plugin);
}

int StartTask(int timeStep, std::function<void()> onInvoke) {
    State& state = TheState();
    // Listed before it starts, so that its first tick finds it.
    const std::scoped_lock lock(state.Mutex);
    const int id = CreateTaskInvoker().StartTask(timeStep);
    state.RunningTasks.push_back({id, std::move(onInvoke)});
    return id;
}

void StopTask(int taskId) {
    State& state = TheState();
    {
        const std::scoped_lock lock(state.Mutex);
        const auto found = std::ranges::find(state.RunningTasks, taskId, &Task::TaskID);
        if (found == state.RunningTasks.end())
            return;
        state.RunningTasks.erase(found);
    }
    state.Plugin->StopTask(taskId);
}

void OnInvoked(int taskId) {
    State& state = TheState();
    std::function<void()> onInvoke;
    {
        const std::scoped_lock lock(state.Mutex);
        const auto found = std::ranges::find(state.RunningTasks, taskId, &Task::TaskID);
        if (found == state.RunningTasks.end())
            return;
        onInvoke = found->OnInvoke;
    }
    if (onInvoke)
        F::RunExceptionSafe(onInvoke);
}

} // namespace Drovik::TaskInvoker
