#pragma once

// The machinery under Task.h and Waits.h.

#include "engine/async/ListNode.h"
#include "engine/base/Ref.h"

#include <coroutine>
#include <exception>
#include <memory>

namespace Drovik::Engine {

class TaskState;

/// Base of a class with member functions that are tasks: they end with the object. If their locals touch its members
/// on the way out, its destructor begins with `EndTasks()`; for components the scene sees to that.
class TaskOwner : public Trackable {
protected:
    ~TaskOwner() { EndTasks(); }
    void EndTasks();

private:
    friend class TaskState;
    mutable ListNode m_Tasks;
};

/// Thrown at whoever awaits a task that was ended early. A task that lets it through ends without a log line.
struct TaskCancelled : std::exception {
    const char* what() const noexcept override { return "The task was cancelled"; }
};

/// The points of the frame at which tasks resume.
enum class WaitQueue { Frame, Step, EndOfStep };

/// Base of what a task can await. It lives in the task's frame, so ending the task also takes it off its queue.
class Wait : private ListNode {
public:
    bool await_ready() { return IsOver(); }

    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> frame) {
        Suspend(frame.promise().State());
    }

    /// Resumes the tasks of `queue` whose wait is over, in the order they began to wait.
    static void Resume(WaitQueue queue);

protected:
    explicit Wait(WaitQueue queue = WaitQueue::Frame);
    explicit Wait(TaskState& task);
    ~Wait() = default;

    /// Asked at once, and then whenever the queue is run.
    virtual bool IsOver() noexcept = 0;

private:
    friend class TaskState;

    void Suspend(TaskState& task);
    static void Resume(ListNode& queue);

    ListNode* m_Queue;
    TaskState* m_Task = nullptr;
};

/// What a task's frame and its handles share.
class TaskState : private ListNode, public std::enable_shared_from_this<TaskState> {
public:
    /// Logs a failure that nobody took.
    ~TaskState();

    /// Ends the tasks that have no owner; the scene does so when it closes.
    static void EndUnowned();

    void Begin(std::coroutine_handle<> frame, const TaskOwner* owner);
    void Fail(std::exception_ptr failure) { m_Failure = std::move(failure); }
    /// Frees the frame of a task that ran to its end, then resumes those that await it.
    void Finish();
    void Cancel();

    bool IsRunning() const { return bool(m_Frame); }
    bool HasOwner() const { return m_HasOwner; }
    void RethrowFailure();

private:
    friend class Wait;
    friend class TaskOwner;

    static void EndAll(ListNode& tasks);
    void FreeFrame();

    std::coroutine_handle<> m_Frame;
    ListNode m_Waiters;
    std::exception_ptr m_Failure;
    bool m_HasOwner = false;
    bool m_Suspended = false;
    bool m_CancelAtNextWait = false;
    bool m_FailureTaken = false;
};

} // namespace Drovik::Engine
