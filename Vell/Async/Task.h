#pragma once
#include <coroutine>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

#include "Vell/Async/Cancellation.h"
#include "Vell/Async/Detail/Link.h"
#include "Vell/Async/Detail/Resume.h"

// Vell::Task<T> is the engine's awaitable operation, a C++20 coroutine:
//
//   Vell::Task<int> LoadCount(Vell::Ref<Hud> hud, std::string key) {
//       co_await Vell::Delay(0.5f);
//       if (!hud.IsAlive()) co_return 0;   // check what you hold after each await
//       co_return Lookup(key);
//   }
//
// - It starts at once and runs synchronously to its first suspension.
// - It has no owner: dropping the Task handle lets it run on. It stops early only
//   through a CancellationToken given to its waits (OperationCanceled is thrown at
//   the await, so RAII cleanup runs in the task and in every awaiter).
// - Any number of coroutines may co_await it; a failure reaches every awaiter.
//   A failure nobody observes (handle dropped or Forget()) is logged once the
//   task has finished and its last handle is gone; a cancellation is not.
// - Take coroutine parameters BY VALUE: references and string_views dangle once
//   the caller's full expression ends, while the task still runs. A component's
//   task holds a Ref to it, never a raw `this`, across an await.
// - Everything runs on the main thread.

namespace Vell {

template <class T>
class Task;

namespace Detail {

enum class TaskStatus : unsigned char { Running, Succeeded, Faulted, Abandoned };

struct TaskAwaiterBase;

struct TaskStateBase {
    int refs = 0;
    TaskStatus status = TaskStatus::Running;
    bool observed = false;
    std::exception_ptr error;
    std::coroutine_handle<> frame;
    Link awaiters;                        // TaskAwaiterBase::node of each suspended awaiter
    BackLink<TaskStateBase> runningLink;  // in the registry of running tasks, for ResetForTest

    TaskStateBase();
    virtual ~TaskStateBase();
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;

    void AddRef() { ++refs; }
    void Release() {
        if (--refs == 0) delete this;
    }
    // Resumes every awaiter in the order they began waiting, the last one by
    // the transfer returned.
    std::coroutine_handle<> ResumeAwaiters() noexcept;
    // Throws the stored failure (marking it observed); no-op on success.
    void RethrowIfFailed();
};

template <class T>
struct TaskState final : TaskStateBase {
    std::optional<T> value;
};

template <>
struct TaskState<void> final : TaskStateBase {};

struct TaskAwaiterBase {
    TaskStateBase* state;
    CancellationToken token;
    BackLink<TaskAwaiterBase> node;  // in the task's list of awaiters
    CancelRegistration cancel;
    Resumer who;
    bool canceled = false;

    TaskAwaiterBase(TaskStateBase* s, CancellationToken t);
    ~TaskAwaiterBase();
    TaskAwaiterBase(const TaskAwaiterBase&) = delete;
    TaskAwaiterBase& operator=(const TaskAwaiterBase&) = delete;

    bool await_ready() const noexcept {
        return state->status != TaskStatus::Running || token.IsCancellationRequested();
    }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) {
        return Suspend(Resumer::Of(h));
    }
    bool Suspend(Resumer r);
    // Throws OperationCanceled (token) or the task's failure.
    void Check();
};

template <class T>
struct TaskAwaiter : TaskAwaiterBase {
    using TaskAwaiterBase::TaskAwaiterBase;
    // Every awaiter gets a copy; a move-only result goes to the first one.
    T await_resume() {
        Check();
        auto& v = *static_cast<TaskState<T>*>(state)->value;
        if constexpr (std::is_copy_constructible_v<T>)
            return v;
        else
            return std::move(v);
    }
};

template <>
struct TaskAwaiter<void> : TaskAwaiterBase {
    using TaskAwaiterBase::TaskAwaiterBase;
    void await_resume() { Check(); }
};

void RegisterRunning(TaskStateBase& state);
bool IsCanceledFailure(const std::exception_ptr& e);
[[noreturn]] void ThrowStillRunning();
[[noreturn]] void ThrowInvalidTask();

template <class T>
struct TaskPromiseBase : PromiseBase {
    TaskState<T>* state;

    TaskPromiseBase() : state(new TaskState<T>) { state->AddRef(); }
    ~TaskPromiseBase() {
        // Destroyed before finishing: only ResetForTest does that.
        if (state->status == TaskStatus::Running) state->status = TaskStatus::Abandoned;
        state->frame = {};
        state->runningLink.Unlink();
        state->Release();
    }
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;

    std::suspend_never initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            TaskStateBase* s = h.promise().state;
            s->AddRef();
            h.destroy();
            std::coroutine_handle<> next = s->ResumeAwaiters();
            s->Release();
            return next;
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }

    void unhandled_exception() noexcept {
        state->error = std::current_exception();
        state->status = TaskStatus::Faulted;
    }
};

template <class T>
struct TaskPromise : TaskPromiseBase<T> {
    Task<T> get_return_object();
    template <class U>
    void return_value(U&& v) {
        this->state->value.emplace(std::forward<U>(v));
        this->state->status = TaskStatus::Succeeded;
    }
};

template <>
struct TaskPromise<void> : TaskPromiseBase<void> {
    Task<void> get_return_object();
    void return_void() { state->status = TaskStatus::Succeeded; }
};

}  // namespace Detail

template <class T = void>
class [[nodiscard]] Task {
public:
    using promise_type = Detail::TaskPromise<T>;

    Task() = default;
    Task(const Task& o) : state_(o.state_) {
        if (state_) state_->AddRef();
    }
    Task(Task&& o) noexcept : state_(std::exchange(o.state_, nullptr)) {}
    Task& operator=(Task o) noexcept {
        std::swap(state_, o.state_);
        return *this;
    }
    ~Task() {
        if (state_) state_->Release();
    }

    bool IsValid() const { return state_ != nullptr; }
    bool IsCompleted() const { return state_ && state_->status != Detail::TaskStatus::Running; }
    bool IsSucceeded() const { return state_ && state_->status == Detail::TaskStatus::Succeeded; }
    bool IsFaulted() const {
        return state_ && (state_->status == Detail::TaskStatus::Faulted ||
                          state_->status == Detail::TaskStatus::Abandoned);
    }
    bool IsCanceled() const;

    // The result of a finished task (throws its failure; InvalidOperationError
    // while it runs). For code that is not a coroutine, such as tests.
    decltype(auto) Result() const;

    // Fire and forget: drops this handle; the task runs on and a failure is logged.
    void Forget() && { *this = Task(); }

    // Awaits this task, or ends the await with OperationCanceled when the token is
    // canceled first (the task itself runs on).
    Detail::TaskAwaiter<T> WithCancellation(CancellationToken token) const {
        return Detail::TaskAwaiter<T>(State(), std::move(token));
    }

    Detail::TaskAwaiter<T> operator co_await() const { return Detail::TaskAwaiter<T>(State(), {}); }

private:
    friend struct Detail::TaskPromise<T>;
    template <class U>
    friend Task<std::decay_t<U>> FromResult(U&& value);
    friend Task<void> CompletedTask();
    Detail::TaskState<T>* State() const {
        if (!state_) Detail::ThrowInvalidTask();
        return state_;
    }
    explicit Task(Detail::TaskState<T>* s) : state_(s) { state_->AddRef(); }
    Detail::TaskState<T>* state_ = nullptr;
};

// A finished task, for functions that complete at once.
template <class U>
Task<std::decay_t<U>> FromResult(U&& value) {
    auto* s = new Detail::TaskState<std::decay_t<U>>;
    s->value.emplace(std::forward<U>(value));
    s->status = Detail::TaskStatus::Succeeded;
    return Task<std::decay_t<U>>(s);
}
Task<void> CompletedTask();

namespace Detail {

template <class T>
Task<T> TaskPromise<T>::get_return_object() {
    this->state->frame = std::coroutine_handle<TaskPromise>::from_promise(*this);
    RegisterRunning(*this->state);
    return Task<T>(this->state);
}

inline Task<void> TaskPromise<void>::get_return_object() {
    state->frame = std::coroutine_handle<TaskPromise>::from_promise(*this);
    RegisterRunning(*state);
    return Task<void>(state);
}

}  // namespace Detail

template <class T>
bool Task<T>::IsCanceled() const {
    if (!state_) return false;
    if (state_->status == Detail::TaskStatus::Abandoned) return true;
    return state_->status == Detail::TaskStatus::Faulted && Detail::IsCanceledFailure(state_->error);
}

template <class T>
decltype(auto) Task<T>::Result() const {
    if (!state_) Detail::ThrowInvalidTask();
    if (state_->status == Detail::TaskStatus::Running) Detail::ThrowStillRunning();
    state_->RethrowIfFailed();
    if constexpr (std::is_void_v<T>)
        return;
    else
        return static_cast<const T&>(*state_->value);
}

}  // namespace Vell

// A trap of the compiler, not of Task: GCC 12 destroys twice the members of an
// aggregate temporary made inside a co_await operand (a lambda's captures, a
// braced struct's fields), whatever the promise, so
// `co_await WaitUntil([w = weakPtr] {...})` releases `w` twice. Name the lambda
// or the value first (`auto ready = [w] {...}; co_await WaitUntil(ready);`); a
// source check in the tests rejects both forms. A per-frame predicate points
// only at what outlives the wait.
