/*
 * Covers eager coroutine tasks and the waits they can suspend on. The first group records the
 * phase and frame in which a task continues after frame waits, delays and polled conditions. The
 * next group looks at tasks awaiting tasks: results, long chains, the order of awaiters, and
 * failures that are delivered, logged when nobody takes them, or gathered by WhenAll. The last
 * group cancels waits through tokens and resets the engine with frames still suspended. Time moves
 * only when a test steps frames, so frame numbers and elapsed seconds are exact.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Vell/Async/Task.h"
#include "Vell/Async/Waits.h"
#include "Vell/Async/WhenAll.h"
#include "Vell/Core/Exception.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "tests/Support/EngineTest.h"

namespace Vell {
namespace {

using Test::EngineTest;

// The defaults mean that the task never continued; the delay test relies on -1 for that.
struct Resumed {
    FramePhase phase = FramePhase::Count;
    int frame = -1;
};

// Where and when the task continued after its await.
Task<> Record(std::function<Detail::FrameWait()> wait, std::shared_ptr<Resumed> out) {
    co_await wait();
    out->phase = Engine::CurrentPhase();
    out->frame = Time::frameCount;
}

class TaskWaitTest : public EngineTest {};

// Awaited between frames, each wait resumes in its phase of the next frame.
// Awaited during an update, the end of frame comes later in the same frame while
// the others need the next frame even when their phase is still to come.
TEST_F(TaskWaitTest, FrameWaitsResumeInTheirPhase) {
    struct Case {
        const char* name;
        std::function<Detail::FrameWait()> wait;
        FramePhase phase;
        // The frame in which a wait begun during the update of frame 1 continues.
        int frameFromUpdate;
    };
    const Case cases[] = {
        {"NextFrameStart", [] { return NextFrameStart(); }, FramePhase::FrameStart, 2},
        {"NextFrame", [] { return NextFrame(); }, FramePhase::AfterUpdate, 2},
        {"EndOfFrame", [] { return EndOfFrame(); }, FramePhase::EndOfFrame, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::ResetForTest();
        auto between = std::make_shared<Resumed>();
        Task<> t = Record(c.wait, between);
        EXPECT_FALSE(t.IsCompleted());
        Frames(1);
        EXPECT_TRUE(t.IsSucceeded());
        EXPECT_EQ(between->phase, c.phase);
        EXPECT_EQ(between->frame, 1);

        Engine::ResetForTest();
        auto during = std::make_shared<Resumed>();
        Task<> u;
        // The callback runs in each frame, and the IsValid check lets only the first one start the
        // task.
        const int id = Engine::AddPhaseCallback(FramePhase::Update, 0, [&] {
            if (!u.IsValid()) u = Record(c.wait, during);
        });
        Frames(2);
        // The callback refers to locals of this iteration, so it has to be removed before they go
        // away.
        Engine::RemovePhaseCallback(id);
        EXPECT_EQ(during->phase, c.phase);
        EXPECT_EQ(during->frame, c.frameFromUpdate);
    }
}

Task<> Wait(std::function<Detail::DelayWait()> wait, std::shared_ptr<Resumed> out) {
    co_await wait();
    out->phase = Engine::CurrentPhase();
    out->frame = Time::frameCount;
}

TEST_F(TaskWaitTest, DelaysCountScaledOrRealTime) {
    struct Case {
        const char* name;
        bool realtime;
        float timeScale;
        int frame;  // frames of 0.25 s until a 1 s delay ends; -1: never (in 12)
    };
    // At scale 2 a frame of 0.25 s counts as 0.5 s, so the 1 s delay ends in frame 2. At scale 0
    // game time stands still and only the real-time delay ends, in frame 4.
    const Case cases[] = {
        {"scaled at 1", false, 1.0f, 4}, {"scaled at 2", false, 2.0f, 2}, {"scaled at 0", false, 0.0f, -1},
        {"real at 0", true, 0.0f, 4},    {"real at 2", true, 2.0f, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::ResetForTest();
        Time::timeScale = c.timeScale;
        auto out = std::make_shared<Resumed>();
        Task<> t = Wait([&] { return c.realtime ? DelayRealtime(1.0f) : Delay(1.0f); }, out);
        // Quarters of a second add up exactly in floating point, so the frame in which the delay
        // ends does not depend on rounding.
        Frames(12, 0.25f);
        EXPECT_EQ(out->frame, c.frame);
        if (c.frame > 0) {
            EXPECT_EQ(out->phase, FramePhase::AfterUpdate);
        }
    }
}

TEST_F(TaskWaitTest, WaitUntilHoldsAtOnceOrIsPolledInAfterUpdate) {
    int polls = 0;
    bool open = true;
    auto out = std::make_shared<Resumed>();
    // The comma operator counts the call first and then returns the gate's state.
    auto gate = [&] { return ++polls, open; };
    auto waiter = [](std::function<bool()> g, std::shared_ptr<Resumed> o) -> Task<> {
        co_await WaitUntil(std::move(g));
        o->phase = Engine::CurrentPhase();
        o->frame = Time::frameCount;
    };
    Task<> now = waiter(gate, out);
    EXPECT_TRUE(now.IsSucceeded());  // no suspension when it holds already
    EXPECT_EQ(polls, 1);

    open = false;
    polls = 0;
    Task<> later = waiter(gate, out);
    Frames(3);
    EXPECT_EQ(polls, 4);  // once at the await, then once per frame
    open = true;
    Frames(1);
    EXPECT_TRUE(later.IsSucceeded());
    EXPECT_EQ(out->phase, FramePhase::AfterUpdate);
    // Three frames with the gate closed and one with it open. The first waiter stepped no frame,
    // and its record is overwritten here.
    EXPECT_EQ(out->frame, 4);
}

TEST_F(TaskWaitTest, FailingPredicateFailsTheTask) {
    bool fail = false;
    auto waiter = [](bool* f) -> Task<> {
        co_await WaitUntil([f]() -> bool { return *f ? throw FormatError("bad gate") : false; });
    };
    Task<> t = waiter(&fail);
    // The predicate gives false at the await, so the task suspends, and it throws only when polled
    // during the frame. The exception must end up in the task and not come out of Frames.
    fail = true;
    Frames(1);
    ASSERT_TRUE(t.IsFaulted());
    EXPECT_THROW(t.Result(), FormatError);
}

// ---- composition ----

Task<int> Twice(Task<int> inner) {
    co_return 2 * co_await inner;
}

Task<int> ValueLater(int v) {
    co_await NextFrame();
    co_return v;
}

Task<int> FailLater(std::string text) {
    // Suspending first makes the failure happen while a frame is stepped, not inside the call that
    // starts the task.
    co_await NextFrame();
    throw InvalidOperationError(text);
}

class TaskTest : public EngineTest {};

TEST_F(TaskTest, IsEagerAndAwaitable) {
    int steps = 0;
    auto body = [](int* s) -> Task<int> {
        ++*s;
        co_await NextFrame();
        ++*s;
        co_return 21;
    };
    Task<int> inner = body(&steps);
    EXPECT_EQ(steps, 1);  // ran to its first await inside the call
    Task<int> outer = Twice(inner);
    // One frame finishes both tasks: the inner one returns 21, and the outer one goes on in the
    // same frame and doubles it.
    Frames(1);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(outer.Result(), 42);
    EXPECT_EQ(Twice(FromResult(4)).Result(), 8);  // a finished task needs no frame
}

Task<int> OneMore(Task<int> inner) {
    const int v = co_await inner;
    co_return v + 1;
}

// Each finished task hands the one awaiting it to the loop that resumed it, so
// a chain as long as this one does not overflow the stack.
TEST_F(TaskTest, ALongChainOfAwaitingTasksCompletes) {
    constexpr int kLinks = 100000;
    std::vector<Task<int>> chain;
    chain.reserve(kLinks + 1);
    chain.push_back(ValueLater(0));
    // Each new task runs up to its await of the previous one and suspends there, so building the
    // chain does not nest calls. The first link gives 0 and each of the others adds 1, which makes
    // the last result equal to kLinks.
    for (int i = 0; i < kLinks; ++i) chain.push_back(OneMore(chain.back()));
    Frames(1);
    ASSERT_TRUE(chain.back().IsSucceeded());
    EXPECT_EQ(chain.back().Result(), kLinks);
}

// Awaiters of a task that ends inside a call (here a cancellation) have all
// run, in the order they began waiting, when the call returns.
TEST_F(TaskTest, AwaitersOfAnEndedTaskRunInOrderBeforeTheCallThatEndedItReturns) {
    CancellationTokenSource stop;
    auto waitForever = [](CancellationToken t) -> Task<int> {
        // The predicate never holds, so the token is the only way out of this wait.
        co_await WaitUntil([] { return false; }, t);
        co_return 0;
    };
    Task<int> inner = waitForever(stop.Token());
    std::vector<int> order;
    auto note = [](Task<int> t, int id, std::vector<int>* out) -> Task<> {
        try {
            co_await t;
        } catch (const OperationCanceled&) {
            out->push_back(id);
        }
    };
    Task<> first = note(inner, 1, &order);
    Task<> second = note(inner, 2, &order);
    // The third awaiter sits one task further away: the cancellation first ends OneMore, which
    // does not catch it, and then reaches note. It must still arrive last and before Cancel
    // returns.
    Task<> last = note(OneMore(inner), 3, &order);
    stop.Cancel();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    // The exception was caught inside note, so the awaiting task itself succeeds.
    EXPECT_TRUE(last.IsSucceeded());
}

TEST_F(TaskTest, FailureReachesEveryAwaiter) {
    Task<int> failing = FailLater("broken");
    std::vector<std::string> seen;
    auto awaiter = [](Task<int> t, std::vector<std::string>* out) -> Task<> {
        try {
            co_await t;
        } catch (const InvalidOperationError& e) {
            out->push_back(e.what());
        }
    };
    Task<> a = awaiter(failing, &seen);
    Task<> b = awaiter(failing, &seen);
    Frames(1);
    // This await throws at once, without a frame, which is why the third entry is there already.
    // The same failure can thus be delivered many times.
    Task<> late = awaiter(failing, &seen);  // awaiting a finished task
    EXPECT_EQ(seen, (std::vector<std::string>{"broken", "broken", "broken"}));
    EXPECT_FALSE(Log::Contains(LogLevel::Exception, "broken"));
}

// A failure counts as lost once no handle is left that could still be awaited. In the first two
// cases that is so when the task fails, and the log has it after one frame. In the third the test
// holds the handle, so the entry appears only when that handle is dropped.
TEST_F(TaskTest, UnobservedFailureIsLogged) {
    struct Case {
        const char* name;
        void (*start)(Task<int>& kept);
    };
    const Case cases[] = {
        {"handle dropped while running", [](Task<int>&) { (void)FailLater("lost one"); }},
        {"forgotten", [](Task<int>&) { FailLater("lost one").Forget(); }},
        {"handle dropped after the failure", [](Task<int>& kept) { kept = FailLater("lost one"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::ResetForTest();
        Task<int> kept;
        c.start(kept);
        EXPECT_FALSE(Log::Contains(LogLevel::Exception, "lost one"));
        Frames(1);
        // A held handle may still be awaited: nothing is lost yet.
        EXPECT_EQ(Log::Contains(LogLevel::Exception, "lost one"), !kept.IsValid());
        // Drops the last handle in the third case; in the other two it was empty anyway.
        kept = Task<int>();
        EXPECT_TRUE(Log::Contains(LogLevel::Exception, "lost one"));
    }
}

TEST_F(TaskTest, WhenAllWaitsForEveryTaskThenRethrowsTheFirstFailure) {
    // The second task is finished before the others, yet the results come in the order of the
    // input.
    Task<std::vector<int>> all = WhenAll(std::vector<Task<int>>{ValueLater(1), FromResult(2), ValueLater(3)});
    EXPECT_FALSE(all.IsCompleted());
    Frames(1);
    EXPECT_EQ(all.Result(), (std::vector<int>{1, 2, 3}));

    int after = 0;
    auto slow = [](int* a) -> Task<> {
        co_await NextFrame();
        co_await NextFrame();
        ++*a;
    };
    auto fail = []() -> Task<> {
        co_await NextFrame();
        throw FormatError("first");
    };
    // The failing task ends in frame 1 and the slow one in frame 2. Rethrowing early would leave
    // the slow task running with nobody waiting for it.
    Task<> mixed = WhenAll(std::vector<Task<>>{fail(), slow(&after)});
    Frames(1);
    EXPECT_FALSE(mixed.IsCompleted());  // the failure waits for the slow one
    Frames(1);
    EXPECT_EQ(after, 1);
    EXPECT_THROW(mixed.Result(), FormatError);
}

// ---- cancellation ----

struct Held {
    std::vector<std::string>* log;
    std::string name;
    ~Held() { log->push_back("released " + name); }
};

Task<> HoldAcrossDelay(std::vector<std::string>* log, CancellationToken token) {
    Held held{log, "inner"};
    // Ten seconds is far more than the tests step, so the line below is reached only if the wait
    // ends wrongly.
    co_await Delay(10.0f, token);
    log->push_back("inner went on");
}

Task<> AwaitHolder(std::vector<std::string>* log, Task<> inner) {
    Held held{log, "outer"};
    try {
        co_await inner;
    } catch (const OperationCanceled&) {
        log->push_back("outer saw canceled");
        // Passing the exception on makes this task end as canceled too. The local is released as
        // the exception leaves the body, hence after the "outer saw canceled" entry.
        throw;
    }
}

TEST_F(TaskTest, CancelEndsTheWaitWithOperationCanceledAndReleasesWhatWasHeld) {
    std::vector<std::string> log;
    CancellationTokenSource cts;
    Task<> inner = HoldAcrossDelay(&log, cts.Token());
    Task<> outer = AwaitHolder(&log, inner);
    Frames(2);
    EXPECT_TRUE(log.empty());
    cts.Cancel();
    // All of this happens inside Cancel, with no frame stepped. The inner task's locals are gone
    // before the outer task continues.
    EXPECT_EQ(log, (std::vector<std::string>{"released inner", "outer saw canceled", "released outer"}));
    EXPECT_TRUE(inner.IsCanceled());
    EXPECT_TRUE(outer.IsCanceled());
    EXPECT_THROW(outer.Result(), OperationCanceled);
    Frames(1);
    EXPECT_FALSE(Log::Contains(LogLevel::Exception, "canceled"));  // cancellation is not a lost failure
}

Task<> AwaitAll(CancellationToken t) {
    std::vector<Task<int>> tasks;
    tasks.push_back(ValueLater(1));
    // The gathered task takes no token itself, so the one given to WhenAll has to end the wait.
    co_await WhenAll(std::move(tasks), t);
}

TEST_F(TaskTest, EveryWaitKindTakesAToken) {
    struct Case {
        const char* name;
        std::function<Task<>(CancellationToken)> start;
    };
    const Case cases[] = {
        {"NextFrameStart", [](CancellationToken t) -> Task<> { co_await NextFrameStart(t); }},
        {"NextFrame", [](CancellationToken t) -> Task<> { co_await NextFrame(t); }},
        {"EndOfFrame", [](CancellationToken t) -> Task<> { co_await EndOfFrame(t); }},
        {"Delay", [](CancellationToken t) -> Task<> { co_await Delay(1.0f, t); }},
        {"DelayRealtime", [](CancellationToken t) -> Task<> { co_await DelayRealtime(1.0f, t); }},
        {"WaitUntil", [](CancellationToken t) -> Task<> { co_await WaitUntil([] { return false; }, t); }},
        {"a task", [](CancellationToken t) -> Task<> { co_await ValueLater(1).WithCancellation(t); }},
        {"WhenAll", AwaitAll},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CancellationTokenSource pending;
        Task<> t = c.start(pending.Token());
        // No frame is stepped between start and cancel, so none of the waits can have finished
        // normally.
        pending.Cancel();
        EXPECT_TRUE(t.IsCanceled());

        CancellationTokenSource early;
        early.Cancel();
        // The token is canceled before the start, so the task has already ended when the call
        // returns.
        EXPECT_TRUE(c.start(early.Token()).IsCanceled());  // no suspension at all
    }
}

TEST_F(TaskTest, ResetDestroysSuspendedFramesWithoutResumingThem) {
    std::vector<std::string> log;
    // A default token, which no source can cancel, leaves the reset as the only thing that ends
    // the wait.
    Task<> inner = HoldAcrossDelay(&log, {});
    Task<> outer = AwaitHolder(&log, inner);
    Engine::ResetForTest();
    // Both holders log their release, so a size of 2 leaves no room for "outer saw canceled": the
    // outer body was destroyed, not resumed with an exception.
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(std::count(log.begin(), log.end(), "inner went on"), 0);
    EXPECT_TRUE(outer.IsCanceled());
    Frames(1);  // nothing pending any more
    EXPECT_EQ(log.size(), 2u);
}

}  // namespace
}  // namespace Vell
