#include "Vell/Async/Thread.h"

#include "Vell/Async/Detail/Resume.h"
#include "Vell/Async/Worker.h"
#include "Vell/Core/Exception.h"

namespace Vell {

void AutoResetEvent::Set() {
    {
        std::lock_guard lock(mutex_);
        set_ = true;
    }
    changed_.notify_one();
}

void AutoResetEvent::Reset() {
    std::lock_guard lock(mutex_);
    set_ = false;
}

bool AutoResetEvent::WaitOne(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    if (!changed_.wait_for(lock, timeout, [this] { return set_; })) return false;
    set_ = false;
    return true;
}

void AutoResetEvent::WaitOne() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return set_; });
    set_ = false;
}

Thread& Thread::operator=(Thread&& other) noexcept {
    if (this != &other) {
        if (thread_.joinable()) Detach();
        thread_ = std::move(other.thread_);
        done_ = std::move(other.done_);
    }
    return *this;
}

Thread::~Thread() {
    if (!thread_.joinable()) return;
    if (IsAlive())
        thread_.detach();
    else
        thread_.join();
}

void Thread::Start(std::function<void()> body) {
    if (IsAlive()) throw InvalidOperationError("The thread is running.");
    if (thread_.joinable()) thread_.join();
    auto done = std::make_shared<Done>();
    done_ = done;
    Detail::EnsureHooked();
    thread_ = std::thread([body = std::move(body), done] {
        try {
            body();
        } catch (...) {
            // The log belongs to the main thread: hand the failure over.
            PostToMainThread([failure = std::current_exception()] { std::rethrow_exception(failure); });
        }
        {
            std::lock_guard lock(done->mutex);
            done->finished = true;
        }
        done->changed.notify_all();
    });
}

bool Thread::IsAlive() const {
    if (!done_ || !thread_.joinable()) return false;
    std::lock_guard lock(done_->mutex);
    return !done_->finished;
}

bool Thread::Join(std::chrono::milliseconds timeout) {
    if (!thread_.joinable()) return true;
    {
        std::unique_lock lock(done_->mutex);
        if (!done_->changed.wait_for(lock, timeout, [this] { return done_->finished; })) return false;
    }
    thread_.join();
    return true;
}

void Thread::Join() {
    if (thread_.joinable()) thread_.join();
}

void Thread::Detach() {
    if (thread_.joinable()) thread_.detach();
}

}  // namespace Vell
