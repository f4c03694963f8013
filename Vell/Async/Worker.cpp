/*
 * Carries work between the main thread and one background thread. PostToWorker queues jobs that
 * the worker runs in posting order, while PostToMainThread fills an inbox that RunPostedCalls
 * empties. Each queue has its own mutex, held only to move entries, not while a job or call runs.
 */
#include "Vell/Async/Worker.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "Vell/Core/Guard.h"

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
            // The first job starts the only thread; Loop blocks on the mutex until that job is
            // queued.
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
            // Runs unlocked, so a job may post another. An exception escaping here would terminate
            // the process; RunOnWorker's jobs catch their own.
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

struct Inbox {
    std::mutex mutex;
    std::vector<std::function<void()>> posted;
    std::vector<std::function<void()>> running;  // swapped in, so capacity is reused
};

Inbox& MainInbox() {
    static Inbox inbox;
    return inbox;
}

}  // namespace

void PostToWorker(std::function<void()> job) {
    Pool().Post(std::move(job));
}

void RunPostedCalls() {
    Inbox& inbox = MainInbox();
    {
        std::lock_guard lock(inbox.mutex);
        if (inbox.posted.empty()) return;
        // A call that posts another fills the fresh list, so the new one waits for the next pass.
        inbox.posted.swap(inbox.running);
    }
    for (std::function<void()>& call : inbox.running) Guard(call);
    inbox.running.clear();
}

void DropPostedCalls() {
    Inbox& inbox = MainInbox();
    // Declared outside the locked block, so closures are destroyed after unlocking and their
    // destructors may post without deadlock.
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(inbox.mutex);
        dropped.swap(inbox.posted);
    }
    inbox.running.clear();
}

}  // namespace Vell::Detail

namespace Vell {

void PostToMainThread(std::function<void()> call) {
    Detail::Inbox& inbox = Detail::MainInbox();
    std::lock_guard lock(inbox.mutex);
    inbox.posted.push_back(std::move(call));
}

}  // namespace Vell
