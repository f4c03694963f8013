/*
 * Checks callbacks put off by game time, by a predicate or to the end of the frame. The fixture
 * makes a fresh host object for each test, the callbacks raise a shared counter, and Frames steps
 * the engine between the checks.
 */
#include <gtest/gtest.h>

#include "App/MiniGame/DelayToInvoke.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Time.h"
#include "tests/Support/EngineTest.h"

namespace Pinewick::Game::Test {
namespace {

class Host : public Vell::Behaviour {};

class DelayToInvokeTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        host = Vell::GameObject::Create("Host")->AddComponent<Host>();
    }

    Vell::Ref<Host> host;
    int calls = 0;
};

TEST_F(DelayToInvokeTest, TheTimedWaitRunsOnceOnGameTime) {
    DelayToInvoke::DelayToInvokeDo(
        host, [this] { ++calls; }, 1.0f);
    Vell::Time::timeScale = 0.0f;
    Frames(120);
    EXPECT_EQ(calls, 0) << "game time stands still";
    Vell::Time::timeScale = 1.0f;
    // At 60 frames a second, 55 frames are about 0.92 s, just short of the wait. Ten more make
    // 1.08 s, just past it.
    Frames(55);
    EXPECT_EQ(calls, 0);
    Frames(10);
    EXPECT_EQ(calls, 1);
    Frames(120);
    EXPECT_EQ(calls, 1);
}

TEST_F(DelayToInvokeTest, EveryWaitEndsWithItsOwnersObject) {
    bool ready = false;
    DelayToInvoke::DelayToInvokeDo(
        host, [this] { ++calls; }, 0.5f);
    DelayToInvoke::DelayToInvokeDo(
        host, [this] { ++calls; }, [&ready] { return ready; });
    DelayToInvoke::DelayToInvokeDo_EndOfFrame(host, [this] { ++calls; });
    // Destroyed before a frame has run, so all three waits are still pending.
    Vell::Object::DestroyImmediate(host->gameObject());
    ready = true;
    Frames(60);
    EXPECT_EQ(calls, 0);
}

TEST_F(DelayToInvokeTest, ThePredicateWaitRunsInTheFirstFrameItHolds) {
    int frame = 0;
    DelayToInvoke::DelayToInvokeDo(
        host, [this] { ++calls; }, [&frame] { return frame >= 3; });
    // The three frames run with the counter at 0, 1 and 2. The loop leaves it at 3, so the next
    // frame is the first in which the predicate holds.
    for (frame = 0; frame < 3; ++frame) Frames(1);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    Frames(5);
    EXPECT_EQ(calls, 1);
    DelayToInvoke::DelayToInvokeDo_EndOfFrame(host, [this] { ++calls; });
    Frames(1);
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace Pinewick::Game::Test
