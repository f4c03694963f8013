/*
 * Tests the primitives that cross threads: an event that lets one waiter through, a thread that
 * can be joined with a time limit, and work run on a worker whose result returns to a task on the
 * main thread. It also checks that callbacks and failures from other threads wait until the main
 * thread steps a frame. Results written off the main thread are read only after a join or after
 * the task has ended.
 */
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "Vell/Async/Thread.h"
#include "Vell/Async/Worker.h"
#include "Vell/Core/Exception.h"
#include "Vell/Core/Log.h"
#include "tests/Support/EngineTest.h"

namespace Vell {
namespace {

using namespace std::chrono_literals;

TEST(AutoResetEventTest, LetsOneWaitThroughPerSet) {
    AutoResetEvent e;
    EXPECT_FALSE(e.WaitOne(0ms));
    // Two sets in a row leave the event open just once, so the second wait below times out.
    e.Set();
    e.Set();  // not counted
    EXPECT_TRUE(e.WaitOne(0ms));
    EXPECT_FALSE(e.WaitOne(1ms));  // closed again: the time-out ends the wait
    e.Set();
    e.Reset();
    EXPECT_FALSE(e.WaitOne(0ms));
}

TEST(ThreadTest, StopsCooperativelyOrTimesOut) {
    std::atomic<bool> stop{false};
    AutoResetEvent wake;
    Thread worker([&] {
        while (!stop.load()) wake.WaitOne(std::chrono::hours(1));
    });
    EXPECT_TRUE(worker.IsAlive());
    // The flag has to be set before the event. In the reverse order the worker could wake, still
    // read false and go back to waiting for up to an hour. A Set that comes before the worker
    // waits is not lost, because the event stays open.
    stop = true;
    wake.Set();
    EXPECT_TRUE(worker.Join(std::chrono::seconds(30)));
    EXPECT_FALSE(worker.IsAlive());

    AutoResetEvent release;
    // This thread ends only after release is set, so the short join must time out, and starting it
    // again while it runs must throw.
    Thread stuck([&] { release.WaitOne(); });
    EXPECT_FALSE(stuck.Join(1ms));  // the caller gets control back
    EXPECT_TRUE(stuck.IsAlive());
    EXPECT_THROW(stuck.Start([] {}), InvalidOperationError);
    release.Set();
    stuck.Join();
    EXPECT_FALSE(stuck.IsAlive());
}

class RunOnWorkerTest : public Test::EngineTest {
protected:
    // Steps empty frames until the task ends (bounded by a wall-clock guard).
    template <class T>
    static void StepUntilDone(const Task<T>& t) {
        // If the task never ends, the loop gives up after 30 s and the caller's own checks fail
        // instead of the test hanging.
        const auto give_up = std::chrono::steady_clock::now() + 30s;
        while (!t.IsCompleted() && std::chrono::steady_clock::now() < give_up) {
            Engine::Step(0.0f);
            std::this_thread::yield();
        }
    }
};

struct Where {
    std::thread::id worker;
    std::thread::id resumed;
    FramePhase phase = FramePhase::Count;
};

// The work stores its thread id through the pointer before its result is handed back, so the main
// thread reads it only after the await. The pointed-to object must outlive the task.
Task<int> Compute(Where* where) {
    const int v = co_await RunOnWorker([where] {
        where->worker = std::this_thread::get_id();
        return 6 * 7;
    });
    where->resumed = std::this_thread::get_id();
    where->phase = Engine::CurrentPhase();
    co_return v;
}

TEST_F(RunOnWorkerTest, WorksOffTheMainThreadAndResumesOnIt) {
    Where where;
    Task<int> t = Compute(&where);
    EXPECT_FALSE(t.IsCompleted());  // never finishes inside the call
    StepUntilDone(t);
    EXPECT_EQ(t.Result(), 42);
    EXPECT_NE(where.worker, std::this_thread::get_id());
    EXPECT_EQ(where.resumed, std::this_thread::get_id());
    EXPECT_EQ(where.phase, FramePhase::AfterUpdate);
}

TEST_F(RunOnWorkerTest, FailureAndCancellationReachTheAwaiter) {
    Task<void> failing = RunOnWorker([] { throw FormatError("bad digest"); });
    StepUntilDone(failing);
    EXPECT_THROW(failing.Result(), FormatError);

    // Shared: the work may still be waking up when the test ends.
    auto release = std::make_shared<AutoResetEvent>();
    CancellationTokenSource cts;
    Task<int> slow = RunOnWorker(
        [release] {
            release->WaitOne();
            return 1;
        },
        cts.Token());
    cts.Cancel();
    // The task ends at once although its work is still blocked on the event; cancellation does not
    // wait for the worker.
    EXPECT_TRUE(slow.IsCanceled());
    // Lets the blocked work finish, since nothing else would wake it.
    release->Set();
}

class HandOverTest : public Test::EngineTest {};

TEST_F(HandOverTest, ThreadsHandWorkAndFailuresToTheMainThread) {
    std::thread::id ranOn;
    FramePhase phase = FramePhase::Count;
    Thread t([&] {
        PostToMainThread([&] {
            ranOn = std::this_thread::get_id();
            phase = Engine::CurrentPhase();
        });
        throw FormatError("worker broke");
    });
    // After the join both the posted callback and the failure have been handed over, so a single
    // frame is enough to deliver them.
    t.Join();
    EXPECT_FALSE(Log::Contains(LogLevel::Exception, "worker broke"));  // never logged off the main thread
    Frames(1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(phase, FramePhase::AfterUpdate);
    EXPECT_TRUE(Log::Contains(LogLevel::Exception, "worker broke"));
}

}  // namespace
}  // namespace Vell
