/*
 * Checks the object that runs a cron schedule on its own worker thread: construction, starting and
 * stopping, firing and handler bookkeeping. A context carries the object and its schedules, and
 * the test drives Start and Stop while the events report back. Time is pinned, so the trigger
 * times are known, but the threads are real. Results therefore cross over through atomics and
 * events, with time limits on the waits.
 */
#include "Oru/Core/Cron/CronObject.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Vell/Core/DeviceClock.h"
#include "Vell/Core/Exception.h"
#include "tests/Support/EngineTest.h"

namespace Oru::Core::Cron {
namespace {

using namespace std::chrono_literals;
using Vell::Lang::DateTime;

class CronObjectTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The zone is fixed because the expected trigger is written as a plain date and time, and
        // would otherwise depend on the machine.
        Vell::Lang::DeviceTimeZone::Set("UTC");
        // 2024-03-15 12:00:00; pinned so the worker's "now" is known.
        Vell::DeviceClock::PinUnixMilliseconds(1'710'504'000'000);
    }

    // Builds a context that the constructor accepts; tests then remove one part to see that part
    // refused.
    static std::shared_ptr<CronObjectDataContext> Context(const char* expression = "* * * * * *") {
        auto context = std::make_shared<CronObjectDataContext>();
        context->Object = std::make_shared<int>(7);
        context->CronSchedules.push_back(CronSchedule::Parse(expression));
        return context;
    }
};

TEST_F(CronObjectTest, RefusesAnIncompleteContext) {
    EXPECT_THROW(CronObject(nullptr), Vell::ArgumentNullError);
    auto noObject = Context();
    noObject->Object = nullptr;
    auto noSchedule = Context();
    noSchedule->CronSchedules.clear();
    // One part is missing per case, so the message has to name exactly that part.
    for (const auto& [context, message] : {std::pair{noObject, "cronObjectDataContext.Object"},
                                           std::pair{noSchedule, "cronObjectDataContext.CronSchedules"}}) {
        try {
            CronObject object(context);
            ADD_FAILURE() << message;
        } catch (const Vell::ArgumentError& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }
}

// A call that changes nothing returns false and raises no event. Two of the starts and two of the
// stops return true, which is why both counters end at 2.
TEST_F(CronObjectTest, StartAndStopReportWhetherTheyChangedAnything) {
    CronObject cron(Context("0 0 0 1 1 *"));
    int started = 0, stopped = 0;
    cron.OnStarted.Add([&](CronObject&) { ++started; });
    cron.OnStopped.Add([&](CronObject&) { ++stopped; });

    EXPECT_FALSE(cron.Stop());
    EXPECT_TRUE(cron.Start());
    EXPECT_FALSE(cron.Start());
    EXPECT_TRUE(cron.Stop());
    EXPECT_FALSE(cron.Stop());
    EXPECT_TRUE(cron.Start());  // a stopped object starts again
    EXPECT_TRUE(cron.Stop());
    EXPECT_EQ(started, 2);
    EXPECT_EQ(stopped, 2);
}

TEST_F(CronObjectTest, FiresOnItsWorkerAndRecordsTheTrigger) {
    // The default last trigger lies in year 1, so the first match is overdue and fires at once.
    CronObject cron(Context());
    Vell::AutoResetEvent fired;
    // Written on the worker and read on the test thread, hence atomic. It is stored before the
    // event is set, so the value is in place once the wait returns.
    std::atomic<bool> onWorker{false};
    const auto mainThread = std::this_thread::get_id();
    cron.OnCronTrigger.Add([&](CronObject& sender) {
        onWorker = std::this_thread::get_id() != mainThread && &sender == &cron;
        fired.Set();
    });
    ASSERT_TRUE(cron.Start());
    // The limit keeps a worker that never fires from hanging the run; normally the wait ends long
    // before it.
    ASSERT_TRUE(fired.WaitOne(30s));
    EXPECT_TRUE(onWorker);
    // Read from this thread while the worker may be writing it.
    const auto giveUp = std::chrono::steady_clock::now() + 30s;
    // The handler signals from inside the trigger, possibly before the time has been recorded, so
    // the test polls until the value leaves its default.
    while (cron.LastTrigger() == DateTime::MinValue() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::yield();
    // The recorded time is the pinned current time, not the long overdue match that caused the
    // firing.
    EXPECT_EQ(cron.LastTrigger(), DateTime(2024, 3, 15, 12, 0, 0));
    EXPECT_TRUE(cron.Stop());
}

// Stop is called on the worker itself, so joining that thread there would deadlock. The call must
// still count as the one that stopped the object: the next Stop returns false, and the object can
// be started again.
TEST_F(CronObjectTest, HandlerMayStopItsOwnObject) {
    CronObject cron(Context());
    Vell::AutoResetEvent stopped;
    std::atomic<bool> result{false};
    cron.OnCronTrigger.Add([&](CronObject& sender) {
        result = sender.Stop();  // must not wait for itself
        stopped.Set();
    });
    ASSERT_TRUE(cron.Start());
    ASSERT_TRUE(stopped.WaitOne(30s));
    EXPECT_TRUE(result);
    EXPECT_FALSE(cron.Stop());
    EXPECT_TRUE(cron.Start());
    EXPECT_TRUE(cron.Stop());
}

// Two threads add and remove 500 handlers apiece on one event. The cron object is never started,
// so no worker takes part. If the list were damaged by the overlap, the handler added afterwards
// could be missing or a leftover could remain.
TEST_F(CronObjectTest, HandlersRemovedConcurrentlyAreNotLost) {
    CronObject cron(Context());
    CronEvent& event = cron.OnCronTrigger;
    std::thread other([&] {
        for (int i = 0; i < 500; ++i) event.Remove(event.Add([](CronObject&) {}));
    });
    for (int i = 0; i < 500; ++i) event.Remove(event.Add([](CronObject&) {}));
    // Joined before the final handler is added. From here on a single thread is at work, so a
    // plain int is enough for the count.
    other.join();
    int calls = 0;
    event.Add([&](CronObject&) { ++calls; });
    event.Raise(cron);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace Oru::Core::Cron
