#include "engine/async/TaskState.h"

#include "engine/base/Error.h"

#include <array>
#include <utility>

namespace Drovik::Engine {
namespace {

std::array<ListNode, 3> s_Queues;
ListNode s_UnownedTasks;

ListNode& QueueHead(WaitQueue queue) {
    return s_Queues[static_cast<size_t>(queue)];
}

} // namespace

void TaskOwner::EndTasks() {
    TaskState::EndAll(m_Tasks);
}

Wait::Wait(WaitQueue queue) : m_Queue(&QueueHead(queue)) {}

Wait::Wait(TaskState& task) : m_Queue(&task.m_Waiters) {}

void Wait::Suspend(TaskState& task) {
    m_Task = &task;
    task.m_Suspended = true;
    if (task.m_CancelAtNextWait)
        task.Cancel(); // destroys this wait
    else
        m_Queue->Append(*this);
}

void Wait::Resume(WaitQueue queue) {
    Resume(QueueHead(queue));
}

void Wait::Resume(ListNode& queue) {
    // A resumed task may end others or wait again: those that it ends leave `due`, and new waits join `queue`.
    ListNode due;
    due.AppendAll(queue);
    while (due.IsLinked()) {
        auto& wait = static_cast<Wait&>(due.Next());
        if (!wait.IsOver()) {
            queue.Append(wait);
            continue;
        }
        wait.Unlink();
        wait.m_Task->m_Suspended = false;
        wait.m_Task->m_Frame.resume();
    }
}

TaskState::~TaskState() {
    if (!m_Failure || m_FailureTaken)
        return;
    try {
        std::rethrow_exception(m_Failure);
    } catch (const TaskCancelled&) {
        // Ending with what it awaited is no fault.
    } catch (...) {
        LogException(m_Failure);
    }
}

void TaskState::EndUnowned() {
    EndAll(s_UnownedTasks);
}

void TaskState::EndAll(ListNode& tasks) {
    while (tasks.IsLinked())
        static_cast<TaskState&>(tasks.Next()).Cancel();
}

void TaskState::Begin(std::coroutine_handle<> frame, const TaskOwner* owner) {
    m_Frame = frame;
    m_HasOwner = owner != nullptr;
    (owner ? owner->m_Tasks : s_UnownedTasks).Append(*this);
}

void TaskState::Finish() {
    const auto self = shared_from_this();
    FreeFrame();
    Wait::Resume(m_Waiters);
}

void TaskState::Cancel() {
    if (!IsRunning())
        return;
    if (!m_Suspended) {
        Unlink();
        m_CancelAtNextWait = true;
        return;
    }
    const auto self = shared_from_this();
    m_Failure = std::make_exception_ptr(TaskCancelled{});
    m_FailureTaken = true;
    FreeFrame();
    // Not at once: this may be the middle of a destruction that is about to end the waiters too.
    QueueHead(WaitQueue::Frame).AppendAll(m_Waiters);
}

void TaskState::FreeFrame() {
    Unlink();
    std::exchange(m_Frame, nullptr).destroy();
}

void TaskState::RethrowFailure() {
    m_FailureTaken = true;
    if (m_Failure)
        std::rethrow_exception(m_Failure);
}

} // namespace Drovik::Engine
