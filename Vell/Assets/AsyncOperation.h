#pragma once
#include <any>
#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "Vell/Async/Detail/Link.h"
#include "Vell/Async/Detail/Resume.h"
#include "Vell/Core/Exception.h"
#include "Vell/Core/Object.h"

namespace Vell {

enum class AsyncOperationStatus { None, Succeeded, Failed };

template <class T = void>
class AsyncOperationHandle;

namespace Detail {

// A coroutine suspended on an operation. It lives in the awaiting frame, so a
// frame that goes while it waits (a stopped routine, a task ended by a reset)
// unlinks it and the operation's end never resumes freed memory.
struct OperationWaiter : Link {
    Resumer who;
};

template <class T>
class OperationAwaiter;

}  // namespace Detail

// What a handle of T yields: a handle for engine objects, the value otherwise.
template <class T>
using OperationResult = std::conditional_t<std::is_base_of_v<Object, T>, Ref<T>, T>;

// One asynchronous catalog operation. The catalog counts references per
// operation: starting one holds a reference, Release gives one up, and when none
// is left the operation lets go of what it holds and every handle to it turns
// invalid. Completion handlers run in registration order; one added after the
// end runs inside the call that adds it.
class AsyncOperationBase : public std::enable_shared_from_this<AsyncOperationBase> {
public:
    virtual ~AsyncOperationBase();
    AsyncOperationBase(const AsyncOperationBase&) = delete;
    AsyncOperationBase& operator=(const AsyncOperationBase&) = delete;

    AsyncOperationStatus Status() const { return status_; }
    bool IsDone() const { return status_ != AsyncOperationStatus::None; }
    const std::string& Error() const { return error_; }
    std::type_index ResultType() const { return resultType_; }
    int ReferenceCount() const { return refs_; }
    int Version() const { return version_; }
    // A running download reports its progress here; others jump to 1 at the end.
    virtual float PercentComplete() const { return IsDone() ? 1.0f : 0.0f; }
    const std::string& DebugName() const { return debugName_; }

    // The result as an engine object (empty for value results or failures) and as a value.
    const Ref<Object>& ObjectResult() const { return object_; }
    const std::any& ValueResult() const { return value_; }

    void Acquire();
    void Release();

    // Ends the operation; a second call is ignored.
    void Complete(Ref<Object> object, std::any value, bool succeeded, std::string error);

    // Runs at once when done.
    void OnCompleted(std::function<void(AsyncOperationHandle<>)> handler);
    void OnDestroyed(std::function<void()> hook) { destroyHooks_.push_back(std::move(hook)); }

    // Waiters of `co_await handle`, resumed in order when the operation ends.
    void AddWaiter(Detail::OperationWaiter& waiter) { waiter.LinkBack(waiters_); }

protected:
    AsyncOperationBase(std::type_index resultType, std::string debugName);
    // Called once, when the last reference is released.
    virtual void Destroy() {}

private:
    template <class T>
    friend class AsyncOperationHandle;

    std::type_index resultType_;
    std::string debugName_;
    AsyncOperationStatus status_ = AsyncOperationStatus::None;
    std::string error_;
    Ref<Object> object_;
    std::any value_;
    int refs_ = 1;
    int version_ = 0;
    std::vector<std::function<void(AsyncOperationHandle<>)>> handlers_;
    std::vector<std::function<void()>> destroyHooks_;
    Detail::Link waiters_;  // Detail::OperationWaiter of each suspended awaiter
};

// An operation whose work lives elsewhere: its owner completes it. Custom
// operations derive from it and put their work in Execute, which the catalog
// calls when the operation is started.
class AsyncOperation : public AsyncOperationBase {
public:
    AsyncOperation(std::type_index resultType, std::string debugName)
        : AsyncOperationBase(resultType, std::move(debugName)) {}
    virtual void Execute() {}

    template <class T>
    void CompleteWith(const OperationResult<T>& result, bool succeeded, std::string error = {}) {
        if constexpr (std::is_base_of_v<Object, T>)
            Complete(result, {}, succeeded, std::move(error));
        else
            Complete({}, std::any(result), succeeded, std::move(error));
    }
};

namespace Detail {
std::string TypeName(const std::type_index& type);
}

// The untyped handle.
template <>
class AsyncOperationHandle<void> {
public:
    AsyncOperationHandle() = default;
    explicit AsyncOperationHandle(std::shared_ptr<AsyncOperationBase> op)
        : op_(std::move(op)), version_(op_ ? op_->Version() : 0) {}

    bool IsValid() const { return op_ && op_->Version() == version_ && op_->ReferenceCount() > 0; }
    AsyncOperationStatus Status() const { return Checked().Status(); }
    bool IsDone() const { return Checked().IsDone(); }
    std::string OperationException() const { return Checked().Error(); }
    float PercentComplete() const { return Checked().PercentComplete(); }
    Ref<Object> Result() const { return Checked().ObjectResult(); }
    std::type_index ResultType() const { return Checked().ResultType(); }

    void Completed(std::function<void(AsyncOperationHandle<>)> handler) const {
        Checked().OnCompleted(std::move(handler));
    }
    // Gives up this handle's reference; the handle (and its copies) may turn invalid.
    void Release() const { Checked().Release(); }
    // Takes one more reference, for a second owner.
    void Acquire() const { Checked().Acquire(); }

    // The typed view; fails when the operation was not started for T.
    template <class T>
    AsyncOperationHandle<T> Convert() const;

    AsyncOperationBase* Operation() const { return op_.get(); }
    const std::shared_ptr<AsyncOperationBase>& shared() const { return op_; }

    bool operator==(const AsyncOperationHandle& o) const { return op_ == o.op_ && version_ == o.version_; }

    // co_await yields the untyped result once the operation has ended.
    Detail::OperationAwaiter<void> operator co_await() const;

private:
    friend class Detail::OperationAwaiter<void>;
    Ref<Object> AwaitedResult() const { return op_ ? op_->ObjectResult() : Ref<Object>{}; }
    AsyncOperationBase& Checked() const {
        if (!IsValid()) throw InvalidOperationError("Attempting to use an invalid operation handle");
        return *op_;
    }
    std::shared_ptr<AsyncOperationBase> op_;
    int version_ = 0;
};

template <class T>
class AsyncOperationHandle {
public:
    using Value = OperationResult<T>;

    AsyncOperationHandle() = default;
    explicit AsyncOperationHandle(std::shared_ptr<AsyncOperationBase> op) : untyped_(std::move(op)) {}

    bool IsValid() const { return untyped_.IsValid(); }
    AsyncOperationStatus Status() const { return untyped_.Status(); }
    bool IsDone() const { return untyped_.IsDone(); }
    std::string OperationException() const { return untyped_.OperationException(); }
    float PercentComplete() const { return untyped_.PercentComplete(); }

    Value Result() const {
        const AsyncOperationBase* op = untyped_.Operation();
        if (!IsValid()) throw InvalidOperationError("Attempting to use an invalid operation handle");
        if constexpr (std::is_base_of_v<Object, T>) {
            return op->ObjectResult().template As<T>();
        } else {
            if (const Value* v = std::any_cast<Value>(&op->ValueResult())) return *v;
            return Value{};
        }
    }

    void Completed(std::function<void(AsyncOperationHandle<T>)> handler) const {
        untyped_.Completed([handler = std::move(handler)](AsyncOperationHandle<> h) {
            handler(AsyncOperationHandle<T>(h.shared()));
        });
    }
    void Release() const { untyped_.Release(); }
    void Acquire() const { untyped_.Acquire(); }

    const AsyncOperationHandle<>& Untyped() const { return untyped_; }
    operator AsyncOperationHandle<>() const { return untyped_; }
    bool operator==(const AsyncOperationHandle& o) const { return untyped_ == o.untyped_; }

    // co_await yields the result once the operation has ended (an empty one
    // when it was released meanwhile).
    Detail::OperationAwaiter<T> operator co_await() const;

private:
    friend class Detail::OperationAwaiter<T>;
    Value AwaitedResult() const {
        if (!untyped_.Operation() || !untyped_.Operation()->IsDone()) return Value{};
        if (!IsValid()) return Value{};
        return Result();
    }
    AsyncOperationHandle<> untyped_;
};

namespace Detail {

// What `co_await handle` suspends on; it keeps the operation alive while it waits.
template <class T>
class OperationAwaiter {
public:
    explicit OperationAwaiter(AsyncOperationHandle<T> handle) : handle_(std::move(handle)) {}
    OperationAwaiter(const OperationAwaiter&) = delete;
    OperationAwaiter& operator=(const OperationAwaiter&) = delete;

    bool await_ready() const { return handle_.IsDone(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        waiter_.who = Resumer::Of(h);
        if constexpr (std::is_void_v<T>)
            handle_.Operation()->AddWaiter(waiter_);
        else
            handle_.Untyped().Operation()->AddWaiter(waiter_);
    }
    auto await_resume() const { return handle_.AwaitedResult(); }

private:
    AsyncOperationHandle<T> handle_;
    OperationWaiter waiter_;  // after the handle: unlinked before the operation may go
};

}  // namespace Detail

inline Detail::OperationAwaiter<void> AsyncOperationHandle<void>::operator co_await() const {
    return Detail::OperationAwaiter<void>(*this);
}

template <class T>
Detail::OperationAwaiter<T> AsyncOperationHandle<T>::operator co_await() const {
    return Detail::OperationAwaiter<T>(*this);
}

template <class T>
AsyncOperationHandle<T> AsyncOperationHandle<void>::Convert() const {
    const AsyncOperationBase& op = Checked();
    if (op.ResultType() != std::type_index(typeid(T)))
        throw InvalidOperationError(
            "Failed to convert generic AsyncOperationHandle to AsyncOperationHandle<" +
            Detail::TypeName(typeid(T)) + ">.");
    return AsyncOperationHandle<T>(op_);
}

}  // namespace Vell
