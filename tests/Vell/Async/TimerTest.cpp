/*
 * Verifies timers driven by stepped frames: when loops fire on game or real time, how a one-shot
 * reports progress and pauses, and how timers end by hand or with their owner. Callbacks that
 * cancel, start timers or throw are covered as well. Expected values are frame numbers, and steps
 * of 0.125 s keep the sums exact. Since timers advance only with a frame, a timer started between
 * frames first fires in the next one at the earliest.
 */
#include <memory>
#include <string>
#include <vector>

#include "Vell/Async/Timer.h"
#include "Vell/Core/Exception.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "tests/Support/EngineTest.h"

namespace Vell {
namespace {

class TimerTest : public Test::EngineTest {};

// Frames (of 0.125 s each) in which a looping timer fired.
std::vector<int> LoopFrames(float duration, TimeKind time, float timeScale, int frames) {
    // The reset makes the frame count start over, so the recorded numbers are relative to this
    // call. It comes before the time scale is set so that it cannot undo it.
    Engine::ResetForTest();
    Time::timeScale = timeScale;
    std::vector<int> fired;
    Timer::Start(
        duration, [&] { fired.push_back(Time::frameCount); }, TimerSettings().Loop().On(time));
    for (int i = 0; i < frames; ++i) Engine::Step(0.125f);
    return fired;
}

TEST_F(TimerTest, LoopingTimerTicksOnItsClock) {
    struct Case {
        const char* name;
        float duration;
        TimeKind time;
        float timeScale;
        std::vector<int> frames;
    };
    // With 0.3 s the periods end at 0.3, 0.6 and 0.9 s, and the first frames to reach them are 3
    // (0.375 s), 5 (0.625 s) and 8 (1.0 s). Starting again from zero at each tick would give 3 and
    // 6 instead. With 0.05 s at least two periods end in each frame, but the callback runs once. A
    // duration of 0 still needs its clock to move, so it never fires on game time at scale 0.
    const Case cases[] = {
        {"game time at 1", 0.5f, TimeKind::Scaled, 1.0f, {4, 8}},
        {"game time at 2", 0.5f, TimeKind::Scaled, 2.0f, {2, 4, 6, 8}},
        {"game time at 0", 0.5f, TimeKind::Scaled, 0.0f, {}},
        {"real time at 0", 0.5f, TimeKind::Realtime, 0.0f, {4, 8}},
        {"real time at 2", 0.5f, TimeKind::Realtime, 2.0f, {4, 8}},
        {"0.3 s keeps its phase", 0.3f, TimeKind::Realtime, 1.0f, {3, 5, 8}},
        {"duration 0 every frame", 0.0f, TimeKind::Realtime, 0.0f, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"duration 0 game time at 0", 0.0f, TimeKind::Scaled, 0.0f, {}},
        {"shorter than a frame: no replay", 0.05f, TimeKind::Realtime, 1.0f, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LoopFrames(c.duration, c.time, c.timeScale, 8), c.frames);
    }
}

TEST_F(TimerTest, OneShotFiresOnceAfterUpdatesThatCanPause) {
    std::vector<std::string> log;
    Timer t = Timer::Start(
        0.5f, [&] { log.push_back("done@" + std::to_string(Time::frameCount)); },
        TimerSettings().OnUpdate([&](float e) { log.push_back(std::to_string(e).substr(0, 4)); }));
    Frames(2, 0.125f);
    t.Pause();
    Frames(3, 0.125f);
    EXPECT_TRUE(t.IsPaused());
    t.Resume();
    Frames(4, 0.125f);
    // Texts are cut to four characters, so 0.125 reads "0.12". Frames 3 to 5 are paused and add
    // nothing; frames 6 and 7 bring 0.375 and 0.5, with the last update logged before the end
    // callback. Frames 8 and 9 show that it does not fire again.
    EXPECT_EQ(log, (std::vector<std::string>{"0.12", "0.25", "0.37", "0.50", "done@7"}));
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TimerTest, CancelledByHandOrWithItsOwner) {
    struct Case {
        const char* name;
        void (*cancel)(const Timer&, bool& ownerAlive, int& key);
    };
    const Case cases[] = {
        {"by hand", [](const Timer& t, bool&, int&) { t.Cancel(); }},
        {"owner gone", [](const Timer&, bool& alive, int&) { alive = false; }},
        {"all of the owner", [](const Timer&, bool&, int& key) { Timer::CancelAll(&key); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::ResetForTest();
        // Only the addresses of the two keys matter, as the identity that CancelAll matches.
        int key = 0;
        int otherKey = 0;
        bool alive = true;
        int fired = 0;
        int otherFired = 0;
        Timer t = Timer::Start(
            0.0f, [&] { ++fired; }, TimerSettings().Loop().OwnedBy({&key, [&] { return alive; }}));
        // This owner has a key but no alive check, and its timer must run through all three frames
        // in each case.
        Timer::Start(
            0.0f, [&] { ++otherFired; }, TimerSettings().Loop().OwnedBy({&otherKey, {}}));
        Frames(1);
        c.cancel(t, alive, key);
        Frames(2);
        EXPECT_EQ(fired, 1);
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(otherFired, 3);
    }
}

TEST_F(TimerTest, CallbacksMayCancelAndStartTimers) {
    int fired = 0;
    Timer self;
    Timer started;
    // The callback reads both handles by reference. It first runs in a frame, after this
    // assignment, so self is already valid there.
    self = Timer::Start(
        0.0f,
        [&] {
            ++fired;
            self.Cancel();
            started = Timer::Start(0.0f, [&] { fired += 10; });
        },
        TimerSettings().Loop());
    Frames(1);
    EXPECT_EQ(fired, 1);
    EXPECT_NE(self, started);  // the cancelled record is not reused inside its own pass
    EXPECT_TRUE(started.IsActive());
    Frames(2);
    // The timer started in frame 1 does not fire in that frame. It adds its 10 once in frame 2,
    // and the cancelled loop adds nothing more.
    EXPECT_EQ(fired, 11);
}

TEST_F(TimerTest, FailingCallbackIsLoggedAndTheLoopGoesOn) {
    int fired = 0;
    Timer::Start(
        0.0f,
        [&] {
            ++fired;
            throw InvalidOperationError("tick failed");
        },
        TimerSettings().Loop());
    Frames(2);
    // The throw in the first frame neither ends the loop nor leaves Frames, so the second frame
    // fires again.
    EXPECT_EQ(fired, 2);
    EXPECT_TRUE(Log::Contains(LogLevel::Exception, "tick failed"));
}

}  // namespace
}  // namespace Vell
