#include "game/services/TaskInvoker.h"

#include "engine/base/Error.h"
#include "game/services/PeriodicTimers.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Process.h"

#include <gmock/gmock.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace Drovik {
namespace {

using testing::ElementsAre;

/// Timers that tick only when the test says so.
class FakeTimers final : public ITaskInvokerPlugin {
public:
    explicit FakeTimers(std::vector<std::string>& calls) : m_Calls(calls) {}

    void SetOnInvoke(InvokeHandler) override {}
    int StartTask(int timeStep) override {
        m_Calls.push_back(fmt::format("start {}", timeStep));
        return m_NextId += 10;
    }
    void StopTask(int taskId) override { m_Calls.push_back(fmt::format("stop {}", taskId)); }

private:
    std::vector<std::string>& m_Calls;
    int m_NextId = 0;
};

TEST(TaskInvoker, TicksReachOnlyTheirTaskUntilItIsStopped) {
    std::vector<std::string> calls;
    TaskInvoker::UsePlugin(std::make_unique<FakeTimers>(calls));
    const int first = TaskInvoker::StartTask(100, [&] { calls.emplace_back("first"); });
    const int second = TaskInvoker::StartTask(250, [&] { calls.emplace_back("second"); });
    EXPECT_NE(first, second);

    TaskInvoker::OnInvoked(first);
    TaskInvoker::OnInvoked(12345);
    TaskInvoker::StopTask(first);
    TaskInvoker::StopTask(first);
    TaskInvoker::OnInvoked(first);
    TaskInvoker::OnInvoked(second);
    TaskInvoker::StopTask(second);
    EXPECT_THAT(calls, ElementsAre("start 100", "start 250", "first", "stop 10", "second", "stop 20"));
}

/// Counts the ticks of tasks on the desktop's own timers.
class TaskInvokerThreads : public testing::Test {
protected:
    TaskInvokerThreads() { TaskInvoker::UsePlugin(std::make_unique<PeriodicTimers>()); }

    int StartCounting(int& ticks, std::function<void()> alsoOnTick = {}) {
        return TaskInvoker::StartTask(1, [this, &ticks, alsoOnTick = std::move(alsoOnTick)] {
            {
                const std::scoped_lock lock(m_Mutex);
                ++ticks;
            }
            m_Ticked.notify_all();
            if (alsoOnTick)
                alsoOnTick();
        });
    }

    /// A minute is only there so that a broken timer fails the test instead of hanging it.
    void WaitFor(const int& ticks, int count) {
        std::unique_lock lock(m_Mutex);
        ASSERT_TRUE(m_Ticked.wait_for(lock, std::chrono::minutes(1), [&] { return ticks >= count; }));
    }

    int Read(const int& ticks) {
        const std::scoped_lock lock(m_Mutex);
        return ticks;
    }

    std::mutex m_Mutex;
    std::condition_variable m_Ticked;
};

TEST_F(TaskInvokerThreads, ATaskTicksUntilItIsStopped) {
    int stopped = 0, other = 0;
    const int id = StartCounting(stopped);
    WaitFor(stopped, 3);
    TaskInvoker::StopTask(id);
    const int ticksWhenStopped = Read(stopped);

    const int otherId = StartCounting(other);
    WaitFor(other, 3);
    TaskInvoker::StopTask(otherId);
    EXPECT_EQ(Read(stopped), ticksWhenStopped);
}

TEST_F(TaskInvokerThreads, ATaskMayStopItselfAndThrow) {
    Testing::LogCapture log;
    int self = 0, other = 0;
    int selfId = TaskInvoker::NoTask;
    {
        const std::scoped_lock lock(m_Mutex); // its first tick waits for its id
        selfId = StartCounting(self, [&] {
            TaskInvoker::StopTask(selfId);
            throw Error("tick");
        });
    }
    WaitFor(self, 1);
    const int otherId = StartCounting(other);
    WaitFor(other, 3);
    TaskInvoker::StopTask(otherId);
    EXPECT_EQ(Read(self), 1);
    // The tick is counted before it throws, so its exception may be logged after the other's ticks.
    std::vector<std::string> logged;
    Testing::WaitFor([&] {
        std::ranges::move(log.Take(), std::back_inserter(logged));
        return !logged.empty();
    });
    EXPECT_THAT(logged, ElementsAre("tick"));
}

} // namespace
} // namespace Drovik
