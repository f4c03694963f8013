#include "Vell/Async/Worker.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace Vell::Detail {
namespace {

class WorkerPool {
public:
    ~WorkerPool() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        // Jobs still queued at exit are dropped; the running one ends first.
        for (std::thread& t : threads_) t.join();
    }

    void Post(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            if (threads_.empty()) threads_.emplace_back([this] { Loop(); });
            jobs_.push_back(std::move(job));
        }
        changed_.notify_one();
    }

private:
    void Loop() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                if (stopping_) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            job();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

WorkerPool& Pool() {
    static WorkerPool pool;
    return pool;
}

}  // namespace

void PostToWorker(std::function<void()> job) {
    Pool().Post(std::move(job));
}

}  // namespace Vell::Detail
