/*
 * Checks how coroutines started on a component end together with it, while a task they started
 * carries on. Blinker supplies the coroutines and records their progress in its own fields, which
 * the tests read between frames. Destroy takes effect at the end of a frame, whereas the other
 * ways of ending a routine act at once, and the expected tick counts rest on that difference.
 */
#include <gtest/gtest.h>

#include "Vell/Async/Routine.h"
#include "Vell/Async/Task.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Log.h"
#include "tests/Support/EngineTest.h"

namespace Vell {
namespace {

class Blinker : public Behaviour {
public:
    int ticks = 0;
    Task<> saved;
    std::string taskSaw;

    // Static with a handle as parameter: the coroutine's frame keeps its own copy of the handle,
    // where a member coroutine would keep a bare this.
    static Routine Tick(Ref<Blinker> self) {
        for (;;) {
            ++self->ticks;
            co_await NextFrame();
        }
    }
    // The task holds a handle, not the component's memory, across its await.
    static Task<> Save(Ref<Blinker> self) {
        co_await NextFrame();
        co_await NextFrame();
        // The write goes through the handle even when the component is destroyed; the test's own
        // handle then reads the result.
        self->taskSaw = self.IsAlive() ? "alive" : "gone";
    }
    static Routine StartsTask(Ref<Blinker> self) {
        self->saved = Save(self);
        // If the object goes during this wait, the routine is dropped here and the tick below
        // never happens.
        co_await self->saved;
        ++self->ticks;
    }
};

class ComponentRoutineTest : public Test::EngineTest {};

TEST_F(ComponentRoutineTest, RoutinesStopWithTheirObjectWaysOfGoing) {
    // The first step and two frames give 3 ticks before the end. The deferred destroy lets one
    // more frame tick, hence 4, and the rest stay at 3.
    struct Case {
        const char* name;
        void (*end)(const Ref<Blinker>&);
        int lastTicks;
    } cases[] = {
        // A deferred destroy leaves the object alive, and its routine running, to the frame's end.
        {"destroyed", [](const Ref<Blinker>& b) { Object::Destroy(b->gameObject()); }, 4},
        {"destroyed at once", [](const Ref<Blinker>& b) { Object::DestroyImmediate(b->gameObject()); }, 3},
        {"component destroyed", [](const Ref<Blinker>& b) { Object::DestroyImmediate(b); }, 3},
        {"deactivated", [](const Ref<Blinker>& b) { b->gameObject()->SetActive(false); }, 3},
        {"parent deactivated",
         [](const Ref<Blinker>& b) { b->transform()->parent()->gameObject()->SetActive(false); }, 3},
        {"stopped", [](const Ref<Blinker>& b) { b->StopAllRoutines(); }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::ResetForTest();
        Ref<GameObject> parent = GameObject::Create("Parent");
        Ref<GameObject> g = GameObject::Create("Lamp");
        g->transform()->SetParent(parent->transform());
        Ref<Blinker> b = g->AddComponent<Blinker>();
        RoutineHandle h = b->StartRoutine(Blinker::Tick(b));
        EXPECT_EQ(b->ticks, 1);  // the first step runs at once
        Frames(2);
        EXPECT_EQ(b->ticks, 3);
        c.end(b);
        // Three further frames, so a routine that survived would show as 6 ticks.
        Frames(3);
        EXPECT_EQ(b->ticks, c.lastTicks);
        EXPECT_FALSE(h.IsRunning());
    }
}

TEST_F(ComponentRoutineTest, ATaskStartedFromARoutineRunsOnAndFindsItsObjectGone) {
    Ref<Blinker> b = GameObject::Create("Saver")->AddComponent<Blinker>();
    b->StartRoutine(Blinker::StartsTask(b));
    // Takes effect at the end of the first frame. Save waits for two frames, so it wakes after the
    // object is gone and reports that.
    Object::Destroy(b->gameObject());
    Frames(3);
    EXPECT_TRUE(b->saved.IsSucceeded());
    EXPECT_EQ(b->taskSaw, "gone");
    EXPECT_EQ(b->ticks, 0);  // the routine itself never went on
}

TEST_F(ComponentRoutineTest, AnInactiveObjectStartsNoRoutine) {
    Ref<GameObject> g = GameObject::Create("Off");
    Ref<Blinker> b = g->AddComponent<Blinker>();
    g->SetActive(false);
    // Not even the first step runs, which an active object would take inside this call.
    RoutineHandle h = b->StartRoutine(Blinker::Tick(b));
    EXPECT_EQ(b->ticks, 0);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(Log::Contains(
        LogLevel::Error, "Coroutine couldn't be started because the the game object 'Off' is inactive!"));
}

}  // namespace
}  // namespace Vell
