#pragma once

#include "engine/async/TaskState.h"

#include <optional>
#include <string_view>
#include <type_traits>
#include <variant>

namespace Drovik::Engine {

template <class T>
struct TaskResult final : TaskState {
    std::optional<std::conditional_t<std::is_void_v<T>, std::monostate, T>> Value;
};

/// A coroutine that starts at once and resumes on the main thread. Dropping the handle lets it run on, and then its
/// failure is logged. Several may await it.
///
/// A member function's task belongs to its object (a `TaskOwner`), as does that of a function whose first parameter
/// is a reference to one: when the owner goes, the frame is destroyed at its wait. A task without an owner ends with
/// the scene, or with the task that called and awaits it. Other parameters must be values, and a lambda
/// can't be a task, as its captures would not outlive the first wait.
template <class T = void>
class Task {
public:
    Task() = default;
    explicit Task(std::shared_ptr<TaskResult<T>> state) : m_State(std::move(state)) {}

    bool IsRunning() const { return m_State && m_State->IsRunning(); }

    /// Ends it at its present wait or, if it is executing, at its next.
    void Cancel() {
        if (m_State)
            m_State->Cancel();
    }

    /// The result of a task that is no longer running; throws its failure.
    T Result() const {
        m_State->RethrowFailure();
        if constexpr (std::is_copy_constructible_v<T>)
            return m_State->Value.value();
        else if constexpr (!std::is_void_v<T>)
            return std::move(m_State->Value.value());
    }

    auto operator co_await() const& { return Awaiter(*this); }
    auto operator co_await() && { return Awaiter(std::move(*this)); }

private:
    class Awaiter final : public Wait {
    public:
        explicit Awaiter(Task task) : Wait(*task.m_State), m_Awaited(std::move(task)) {}

        ~Awaiter() {
            constexpr int FrameAndThis = 2;
            if (!m_Awaited.m_State->HasOwner() && m_Awaited.m_State.use_count() == FrameAndThis)
                m_Awaited.Cancel();
        }

        T await_resume() { return m_Awaited.Result(); }

    private:
        bool IsOver() noexcept override { return !m_Awaited.IsRunning(); }

        Task m_Awaited;
    };

    std::shared_ptr<TaskResult<T>> m_State;
};

namespace Detail {

template <class T>
constexpr bool IsOwner = std::is_convertible_v<std::remove_reference_t<T>*, const TaskOwner*>;

template <class T>
struct PromiseResult {
    void return_value(T value) { Shared->Value.emplace(std::move(value)); }
    std::shared_ptr<TaskResult<T>> Shared = std::make_shared<TaskResult<T>>();
};

template <>
struct PromiseResult<void> {
    void return_void() { Shared->Value.emplace(); }
    std::shared_ptr<TaskResult<void>> Shared = std::make_shared<TaskResult<void>>();
};

template <class T>
class Promise : public PromiseResult<T> {
public:
    Promise() = default;

    template <class First>
    explicit Promise(First& first, auto&...) {
        if constexpr (IsOwner<First>)
            m_Owner = &first;
    }

    Task<T> get_return_object() {
        State().Begin(std::coroutine_handle<Promise>::from_promise(*this), m_Owner);
        return Task<T>(this->Shared);
    }

    std::suspend_never initial_suspend() { return {}; }
    void unhandled_exception() { State().Fail(std::current_exception()); }

    auto final_suspend() noexcept {
        struct Finisher : std::suspend_always {
            void await_suspend(std::coroutine_handle<Promise> frame) noexcept { frame.promise().State().Finish(); }
        };
        return Finisher{};
    }

    TaskState& State() { return *this->Shared; }

private:
    const TaskOwner* m_Owner = nullptr;
};

template <class T>
constexpr bool OutlivesWaits = !std::is_reference_v<T> && !std::is_same_v<std::remove_cv_t<T>, std::string_view>;

template <class First = int, class... Rest>
constexpr bool AreTaskParameters = (OutlivesWaits<First> || IsOwner<First>) && (OutlivesWaits<Rest> && ...);

} // namespace Detail
} // namespace Drovik::Engine

template <class T, class... Parameters>
struct std::coroutine_traits<Drovik::Engine::Task<T>, Parameters...> {
    static_assert(Drovik::Engine::Detail::AreTaskParameters<Parameters...>,
                  "A task takes its arguments by value, is no lambda, and is a member only of a TaskOwner");
    using promise_type = Drovik::Engine::Detail::Promise<T>;
};
