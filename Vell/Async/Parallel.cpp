/*
 * Spreads the indices of one call over the calling thread and helper threads that sleep between
 * calls. A call publishes its job under a mutex and wakes the helpers; then caller and helpers
 * draw indices from one shared atomic counter until it passes the count. The caller returns only
 * when all indices are done and no helper is still inside the job. Calls that are nested, narrow
 * or find the pool busy loop on their own thread instead.
 */
#include "Vell/Async/Parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace Vell {
namespace {

constexpr std::size_t kMaxWidth = 8;

std::size_t DefaultWidth() {
    const unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when the count is unknown; that becomes 1, so calls run
    // inline.
    return std::clamp<std::size_t>(cores == 0 ? 1 : cores, 1, kMaxWidth);
}

std::atomic<std::size_t> g_width{0};  // 0: the default

// Set while this thread runs pool work, so that a nested call goes inline before it can touch
// running_, which its own thread may already hold.
thread_local bool t_inBody = false;

class Pool {
public:
    ~Pool() { Stop(); }

    void Stop() {
        // No call is running while the helpers are stopped.
        std::lock_guard run(running_);
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        // mutex_ is released by now, because each helper needs it to wake and see stopping_;
        // joining while holding it would deadlock.
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
        threads_.clear();
        std::lock_guard lock(mutex_);
        // Cleared after the joins so that helpers started by a later Run do not exit at once.
        stopping_ = false;
        active_ = 0;
    }

    // False when another call holds the pool; the caller then runs inline.
    bool Run(std::size_t count, Detail::ParallelBody body, std::size_t helpers) {
        std::unique_lock run(running_, std::try_to_lock);
        if (!run.owns_lock()) return false;
        {
            std::unique_lock lock(mutex_);
            // A helper that woke too late for the last call may still be
            // leaving it; it must not see this call's indices with that body.
            finished_.wait(lock, [&] { return active_ == 0; });
            // Helpers are added only when a call needs more than exist. A new one blocks on mutex_
            // until the job below is complete, then sees a generation other than its initial 0 and
            // joins in.
            while (threads_.size() < helpers) {
                const std::size_t id = threads_.size();
                threads_.emplace_back([this, id] { Loop(id); });
            }
            body_ = body;
            count_ = count;
            helpers_ = helpers;
            // Relaxed order is enough: helpers read the job under mutex_, which also makes this
            // reset visible to them.
            next_.store(0, std::memory_order_relaxed);
            done_ = 0;
            errorIndex_ = SIZE_MAX;
            error_ = nullptr;
            ++generation_;
        }
        wake_.notify_all();
        t_inBody = true;
        // The caller works too, so the job finishes even if no helper wakes in time.
        const std::size_t mine = Work(body, count);
        t_inBody = false;
        std::exception_ptr error;
        {
            std::unique_lock lock(mutex_);
            done_ += mine;
            // Waits for every index and for every helper to leave the job, as
            // the body dies when this returns.
            finished_.wait(lock, [&] { return done_ == count_ && active_ == 0; });
            error = std::move(error_);
        }
        if (error) std::rethrow_exception(error);
        return true;
    }

private:
    void Loop(std::size_t id) {
        std::uint64_t seen = 0;
        for (;;) {
            Detail::ParallelBody body;
            std::size_t count;
            {
                std::unique_lock lock(mutex_);
                // Comparing generations makes a helper take each job at most once and ignore
                // spurious wakes. Ids from helpers_ upward sit out: with helpers_ = 2, only 0 and
                // 1 join.
                wake_.wait(lock, [&] { return stopping_ || (generation_ != seen && id < helpers_); });
                if (stopping_) return;
                seen = generation_;
                body = body_;
                count = count_;
                // Counted under the same lock that copied the body, so Run cannot return between
                // the copy and the count.
                ++active_;
            }
            t_inBody = true;
            const std::size_t mine = Work(body, count);
            t_inBody = false;
            {
                std::lock_guard lock(mutex_);
                done_ += mine;
                --active_;
            }
            finished_.notify_all();
        }
    }

    std::size_t Work(Detail::ParallelBody body, std::size_t count) {
        std::size_t ran = 0;
        for (;;) {
            // Each index goes to one thread. Every participant overshoots once, so the counter
            // ends above count, and a late helper gets no index and never calls the old body.
            const std::size_t i = next_.fetch_add(1, std::memory_order_relaxed);
            if (i >= count) return ran;
            try {
                body.call(body.object, i);
            } catch (...) {
                std::lock_guard lock(mutex_);
                // Keeps the lowest failing index whatever the timing: if 7 fails before 3, 3
                // replaces it.
                if (i < errorIndex_) {
                    errorIndex_ = i;
                    error_ = std::current_exception();
                }
            }
            ++ran;
        }
    }

    std::mutex running_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::vector<std::thread> threads_;
    Detail::ParallelBody body_{};
    std::size_t count_ = 0;
    std::size_t helpers_ = 0;
    std::atomic<std::size_t> next_{0};
    std::size_t done_ = 0;
    std::size_t active_ = 0;
    std::uint64_t generation_ = 0;
    std::size_t errorIndex_ = SIZE_MAX;
    std::exception_ptr error_;
    bool stopping_ = false;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

void RunInline(std::size_t count, Detail::ParallelBody body) {
    std::exception_ptr error;
    for (std::size_t i = 0; i < count; ++i) {
        try {
            body.call(body.object, i);
        } catch (...) {
            // Indices ascend here, so the first exception caught is already the lowest.
            if (!error) error = std::current_exception();
        }
    }
    if (error) std::rethrow_exception(error);
}

}  // namespace

namespace Detail {

void RunParallel(std::size_t count, ParallelBody body) {
    // No more threads than indices: a count of 3 at width 8 uses the caller and two helpers. A
    // count of 0 ends in an empty inline loop.
    const std::size_t width = std::min(ParallelWidth(), count);
    if (width <= 1 || t_inBody || !ThePool().Run(count, body, width - 1)) RunInline(count, body);
}

}  // namespace Detail

std::size_t ParallelWidth() {
    const std::size_t set = g_width.load(std::memory_order_relaxed);
    return set == 0 ? DefaultWidth() : set;
}

void SetParallelWidth(std::size_t threads) {
    // Values above kMaxWidth are cut to it; 0 is stored as it is and read back as the default.
    g_width.store(std::min(threads, kMaxWidth), std::memory_order_relaxed);
}

void StopParallelHelpers() {
    ThePool().Stop();
}

}  // namespace Vell
