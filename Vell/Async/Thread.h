#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace Vell {

// A wait handle that lets one waiter through per Set and then closes again.
class AutoResetEvent {
public:
    explicit AutoResetEvent(bool initiallySet = false) : set_(initiallySet) {}

    void Set();
    void Reset();
    // Waits until set (consuming it); false when the time-out passed first.
    bool WaitOne(std::chrono::milliseconds timeout);
    void WaitOne();

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool set_;
};

// A worker thread. There is no abort: a caller asks the body to stop (a flag and
// an event it waits on), then Join with a time-out; when that passes the thread
// can be left to end on its own (Detach). A failure escaping the body ends it and
// is logged on the main thread at the next frame.
// Destroying a Thread that still runs detaches it.
class Thread {
public:
    Thread() = default;
    explicit Thread(std::function<void()> body) { Start(std::move(body)); }
    Thread(Thread&&) noexcept = default;
    Thread& operator=(Thread&& other) noexcept;
    ~Thread();

    // Throws InvalidOperationError while a previous body still runs.
    void Start(std::function<void()> body);
    // Started and its body has not returned yet.
    bool IsAlive() const;
    // Whether the body returned within the time-out (then the thread is joined).
    bool Join(std::chrono::milliseconds timeout);
    void Join();
    void Detach();

private:
    struct Done {
        std::mutex mutex;
        std::condition_variable changed;
        bool finished = false;
    };
    std::thread thread_;
    std::shared_ptr<Done> done_;
};

}  // namespace Vell
