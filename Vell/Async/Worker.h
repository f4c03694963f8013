#pragma once
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

#include "Vell/Async/Task.h"
#include "Vell/Async/Waits.h"

namespace Vell {

namespace Detail {

// Runs the job on one of the engine's worker threads, in the order posted.
void PostToWorker(std::function<void()> job);

// Waits for a flag that a worker sets; polled in FramePhase::AfterUpdate.
struct WorkerWait final : PendingWait {
    std::shared_ptr<const std::atomic<bool>> done;
    WorkerWait(std::shared_ptr<const std::atomic<bool>> d, CancellationToken t)
        : PendingWait(WaitPhase::AfterUpdate, std::move(t)), done(std::move(d)) {}
    // Always resumes from the frame loop, so callers see one order however fast the work is.
    bool await_ready() const noexcept { return token.IsCancellationRequested(); }
    bool Poll() override { return done->load(std::memory_order_acquire); }
};

template <class R>
struct WorkerResult {
    std::atomic<bool> done{false};
    std::conditional_t<std::is_void_v<R>, bool, std::optional<R>> value{};
    std::exception_ptr error;
};

}  // namespace Detail

// Callable from any thread: runs `call` on the main thread in the next
// FramePhase::AfterUpdate, in the order posted (a failure is logged). This is how
// work on another thread hands results to main-thread state. The main thread
// must have used the asynchronous facilities once (starting a Thread or a
// RunOnWorker does), which hooks the frame. Calls still queued at ResetForTest
// are dropped.
void PostToMainThread(std::function<void()> call);

// Runs fn on a worker thread and finishes on the main thread, in the
// FramePhase::AfterUpdate after the work is done, with fn's result or failure.
// fn must not touch main-thread state. A canceled token ends the await with
// OperationCanceled at once; the work itself runs to its end and its result is
// dropped.
template <class F>
Task<std::invoke_result_t<F&>> RunOnWorker(F fn, CancellationToken token = {}) {
    using R = std::invoke_result_t<F&>;
    auto result = std::make_shared<Detail::WorkerResult<R>>();
    auto work = std::make_shared<F>(std::move(fn));
    Detail::PostToWorker([work, result] {
        try {
            if constexpr (std::is_void_v<R>)
                (*work)();
            else
                result->value.emplace((*work)());
        } catch (...) {
            result->error = std::current_exception();
        }
        result->done.store(true, std::memory_order_release);
    });
    co_await Detail::WorkerWait(std::shared_ptr<const std::atomic<bool>>(result, &result->done),
                                std::move(token));
    if (result->error) std::rethrow_exception(result->error);
    if constexpr (!std::is_void_v<R>) co_return std::move(*result->value);
}

}  // namespace Vell
