#pragma once

#include "engine/async/Task.h"
#include "engine/async/Time.h"

#include <vector>

namespace Drovik::Engine {

/// Waits until `predicate()` holds, tested at once and then each frame. With a time-out it yields whether it held.
template <class Predicate>
class [[nodiscard]] WaitUntil final : public Wait {
public:
    explicit WaitUntil(Predicate predicate) : m_Predicate(std::move(predicate)) {}
    WaitUntil(Predicate predicate, float timeout, Clock clock = Clock::Scaled)
        : m_Predicate(std::move(predicate)), m_Deadline(Time::Now(clock) + timeout), m_Clock(clock) {}

    bool await_resume() const {
        if (m_Failure)
            std::rethrow_exception(m_Failure);
        return m_Held;
    }

private:
    bool IsOver() noexcept override {
        try {
            m_Held = static_cast<bool>(m_Predicate());
        } catch (...) {
            m_Failure = std::current_exception();
        }
        return m_Held || m_Failure || (m_Deadline && Time::Now(m_Clock) >= *m_Deadline);
    }

    Predicate m_Predicate;
    std::optional<double> m_Deadline;
    Clock m_Clock = Clock::Scaled;
    std::exception_ptr m_Failure;
    bool m_Held = false;
};

/// Resumes after the updates of the next frame.
inline auto NextFrame() {
    return WaitUntil([frame = Time::FrameCount()] { return Time::FrameCount() > frame; });
}

inline auto Delay(float seconds, Clock clock = Clock::Scaled) {
    return WaitUntil([clock, end = Time::Now(clock) + seconds] { return Time::Now(clock) >= end; });
}

/// Resumes the next time its queue is run.
class [[nodiscard]] QueueWait final : public Wait {
public:
    explicit QueueWait(WaitQueue queue) : Wait(queue) {}
    bool await_ready() const { return false; }
    void await_resume() const {}

private:
    bool IsOver() noexcept override { return true; }
};

/// Resumes in a physics step, after the step callbacks and before the simulation.
inline QueueWait NextStep() {
    return QueueWait(WaitQueue::Step);
}

/// Resumes at the end of a physics step, after its contacts and triggers.
inline QueueWait EndOfStep() {
    return QueueWait(WaitQueue::EndOfStep);
}

/// Waits for every task, then throws the first failure among them.
Task<> WhenAll(std::vector<Task<>> tasks);

} // namespace Drovik::Engine
