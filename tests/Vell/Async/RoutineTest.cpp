/*
 * Checks how a coroutine tied to an owner starts, advances by frames and ends. The tests start a
 * routine with a fake owner, step frames, and read the owner's log, in which a local object of the
 * routine records when the coroutine frame is destroyed. Stopping is tried through the owner's
 * flag, the handle and the owner's address. Further tests cover a task that outlives the routine
 * awaiting it, and what is logged when a routine fails or its wait is canceled.
 */
#include <memory>
#include <string>
#include <vector>

#include "Vell/Async/Routine.h"
#include "Vell/Async/Task.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Exception.h"
#include "Vell/Core/Log.h"
#include "tests/Support/EngineTest.h"

namespace Vell {
namespace {

// Stands in for a component: destroyed is a flag, its memory stays while held.
struct FakeOwner {
    bool destroyed = false;
    std::vector<std::string> log;
};

// The raw address is the key that StopAllRoutines is later given, and the callable answers whether
// the owner is alive. The lambda holds a shared pointer, so the flag can still be read after the
// owner counts as destroyed.
Owner OwnedBy(const std::shared_ptr<FakeOwner>& o) {
    return Owner{o.get(), [o] { return !o->destroyed; }};
}

// Its destructor writes to a log inside the owner. The coroutines that use it also take the owner
// as a shared pointer parameter, and parameters outlive locals in a coroutine frame, so the log
// still exists at that moment.
struct Held {
    std::vector<std::string>* log;
    ~Held() { log->push_back("released"); }
};

Routine Ticker(std::shared_ptr<FakeOwner> o) {
    Held held{&o->log};
    // There is no end condition, so the routine ends only by being stopped.
    for (int i = 0;; ++i) {
        o->log.push_back("tick " + std::to_string(i));
        co_await NextFrame();
    }
}

class RoutineTest : public Test::EngineTest {};

TEST_F(RoutineTest, RunsItsFirstStepAtStartThenOncePerFrame) {
    auto o = std::make_shared<FakeOwner>();
    RoutineHandle h = StartRoutine(OwnedBy(o), Ticker(o));
    // The first tick is there before any frame has been stepped.
    EXPECT_EQ(o->log, (std::vector<std::string>{"tick 0"}));
    Frames(2);
    EXPECT_EQ(o->log.back(), "tick 2");
    EXPECT_TRUE(h.IsRunning());
}

TEST_F(RoutineTest, StopsEveryWay) {
    struct Case {
        const char* name;
        void (*stop)(FakeOwner&, const RoutineHandle&);
    };
    const Case cases[] = {
        {"owner no longer alive", [](FakeOwner& o, const RoutineHandle&) { o.destroyed = true; }},
        {"by handle", [](FakeOwner&, const RoutineHandle& h) { h.Stop(); }},
        {"all of the owner", [](FakeOwner& o, const RoutineHandle&) { StopAllRoutines(&o); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The other owner's routine from the previous case is still running, so each case starts
        // from a reset engine.
        Engine::ResetForTest();
        auto o = std::make_shared<FakeOwner>();
        auto other = std::make_shared<FakeOwner>();
        RoutineHandle h = StartRoutine(OwnedBy(o), Ticker(o));
        StartRoutine(OwnedBy(other), Ticker(other));
        Frames(1);
        // By now ticks 0 and 1 are logged, from the start and from one frame. The two frames that
        // follow must add no tick for this owner, while the other one reaches tick 3.
        c.stop(*o, h);
        Frames(2);
        // Not resumed again; its locals were destroyed with the frame.
        EXPECT_EQ(o->log, (std::vector<std::string>{"tick 0", "tick 1", "released"}));
        EXPECT_FALSE(h.IsRunning());
        EXPECT_EQ(other->log.back(), "tick 3");  // another owner's routine runs on
    }
}

TEST_F(RoutineTest, NeverRunsForAnOwnerThatIsAlreadyGone) {
    auto o = std::make_shared<FakeOwner>();
    // The flag is set before the start, so the body never begins. Its local is never constructed,
    // and not even "released" is logged.
    o->destroyed = true;
    RoutineHandle h = StartRoutine(OwnedBy(o), Ticker(o));
    EXPECT_TRUE(o->log.empty());
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, StoppingItselfEndsAtItsNextAwait) {
    auto o = std::make_shared<FakeOwner>();
    // The lambda captures nothing and takes its state as parameters, because parameters are copied
    // into the coroutine frame while captures stay in the closure object.
    auto body = [](std::shared_ptr<FakeOwner> o) -> Routine {
        Held held{&o->log};
        co_await NextFrame();
        // Setting the flag does not interrupt the running step: the next line still logs, and the
        // stop takes effect at the await after it.
        o->destroyed = true;
        o->log.push_back("after owner died");
        co_await NextFrame();  // never resumes: the frame goes here
        o->log.push_back("unreachable");
    };
    StartRoutine(OwnedBy(o), body(o));
    Frames(1);
    EXPECT_EQ(o->log, (std::vector<std::string>{"after owner died", "released"}));
}

// A task started from the routine has no owner: it runs on after the routine
// stops and finds, after its await, that the object it holds is gone.
Task<> Save(std::shared_ptr<FakeOwner> o) {
    co_await Delay(1.0f);
    o->log.push_back(o->destroyed ? "task found owner gone" : "task saved");
}

// The task is handed out through the pointer so that the test can watch it. This happens in the
// routine's first step, inside StartRoutine.
Routine StartsTask(std::shared_ptr<FakeOwner> o, Task<>* started) {
    *started = Save(o);
    co_await *started;
    o->log.push_back("routine went on");
}

TEST_F(RoutineTest, TaskStartedFromARoutineOutlivesIt) {
    auto o = std::make_shared<FakeOwner>();
    Task<> task;
    StartRoutine(OwnedBy(o), StartsTask(o, &task));
    // Half of the task's one second has passed when the owner goes. The two frames after the stop
    // bring it to 1.0 s, where the task ends by itself.
    Frames(2, 0.25f);
    o->destroyed = true;
    StopAllRoutines(o.get());
    EXPECT_FALSE(task.IsCompleted());
    Frames(2, 0.25f);
    EXPECT_TRUE(task.IsSucceeded());
    EXPECT_EQ(o->log, (std::vector<std::string>{"task found owner gone"}));
}

// The task's end hands the routine to the resume loop, which checks its owner.
TEST_F(RoutineTest, AwaitingATaskItIsNotResumedOnceItsOwnerIsGone) {
    auto o = std::make_shared<FakeOwner>();
    Task<> task;
    StartRoutine(OwnedBy(o), StartsTask(o, &task));
    // Only the flag is set, with no call to StopAllRoutines, so the owner check alone must keep
    // the routine from going on. The delay ends in the fourth of the five frames.
    o->destroyed = true;
    Frames(5, 0.25f);
    EXPECT_TRUE(task.IsSucceeded());
    EXPECT_EQ(o->log, (std::vector<std::string>{"task found owner gone"}));
}

TEST_F(RoutineTest, FailureIsLoggedAndEndsItCancellationEndsItQuietly) {
    struct Case {
        const char* name;
        bool cancel;
        bool logged;
    };
    const Case cases[] = {{"failure", false, true}, {"canceled wait", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::ResetForTest();
        auto o = std::make_shared<FakeOwner>();
        CancellationTokenSource cts;
        auto body = [](std::shared_ptr<FakeOwner> o, CancellationToken token) -> Routine {
            Held held{&o->log};
            // With a canceled token this await throws, so the throw below is reached only in the
            // failure case.
            co_await NextFrame(token);
            throw InvalidOperationError("routine broke");
        };
        RoutineHandle h = StartRoutine(OwnedBy(o), body(o, cts.Token()));
        if (c.cancel) cts.Cancel();
        Frames(1);
        // Both texts are searched in both cases, so a cancellation that got logged would fail the
        // test too.
        EXPECT_EQ(Log::Contains(LogLevel::Exception, "routine broke") ||
                      Log::Contains(LogLevel::Exception, "canceled"),
                  c.logged);
        EXPECT_FALSE(h.IsRunning());
        EXPECT_EQ(o->log, (std::vector<std::string>{"released"}));
    }
}

}  // namespace
}  // namespace Vell
