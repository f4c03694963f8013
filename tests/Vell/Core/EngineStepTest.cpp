/*
 * Steps the engine by chosen amounts and checks the order of the frame's phases, the number of
 * fixed steps and the clocks. Phase callbacks do the observing: they write to locals of the test,
 * so each test that adds them removes them by id before it returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Vell/Core/Engine.h"
#include "Vell/Core/Time.h"
#include "tests/Support/EngineTest.h"

namespace Vell {
namespace {

class EngineStepTest : public Test::EngineTest {};

TEST_F(EngineStepTest, PhasesRunInEngineOrder) {
    std::vector<std::string> trace;
    // Indexed by the FramePhase value, so it needs one name per phase, in the enum's order.
    const char* names[] = {"start", "fixed", "update", "after", "late", "end", "cleanup"};
    std::vector<int> ids;
    for (int p = 0; p < static_cast<int>(FramePhase::Count); ++p)
        ids.push_back(Engine::AddPhaseCallback(static_cast<FramePhase>(p), 0,
                                               [&trace, n = names[p]] { trace.push_back(n); }));
    Time::fixedDeltaTime = 0.02f;
    // Just over one fixed step of 0.02, so the fixed phase runs exactly once.
    Engine::Step(0.021f);
    EXPECT_EQ(trace, (std::vector<std::string>{"start", "fixed", "update", "after", "late", "end", "cleanup"}));
    for (int id : ids) Engine::RemovePhaseCallback(id);
}

TEST_F(EngineStepTest, FixedStepsFollowScaledTimeAndKeepTheRemainder) {
    int fixed = 0;
    float deltaInFixed = -1.0f;
    const int id = Engine::AddPhaseCallback(FramePhase::FixedStep, 0, [&] {
        ++fixed;
        deltaInFixed = Time::deltaTime;
    });
    struct Case {
        float scale;
        float dt;
        int frames;
        int expectedFixed;
    } cases[] = {{1.0f, 0.03f, 2, 3}, {0.0f, 0.1f, 5, 0}, {2.0f, 0.03f, 2, 6}, {1.0f, 1.0f, 1, 16}};
    for (const Case& c : cases) {
        // Resets the clocks and the kept remainder but leaves phase callbacks in place, so the
        // counter above goes on working.
        Engine::ResetForTest();
        fixed = 0;
        Time::timeScale = c.scale;
        for (int i = 0; i < c.frames; ++i) Engine::Step(c.dt);
        EXPECT_EQ(fixed, c.expectedFixed) << "scale " << c.scale << " dt " << c.dt;
        // With no fixed step, deltaInFixed still holds the previous case's value.
        if (c.expectedFixed > 0) {
            EXPECT_FLOAT_EQ(deltaInFixed, Time::fixedDeltaTime);
        }
    }
    Engine::RemovePhaseCallback(id);
}

TEST_F(EngineStepTest, TimeAdvancesScaledAndUnscaled) {
    Time::timeScale = 0.5f;
    Frames(4, 0.25f);
    EXPECT_EQ(Time::frameCount, 4);
    EXPECT_FLOAT_EQ(Time::unscaledTime, 1.0f);
    EXPECT_FLOAT_EQ(Time::time, 0.5f);
    // Four steps of 0.25 give exactly 1 second: this clock follows the stepped time, not the wall
    // clock, and ignores the scale.
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup, 1.0);
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.125f);
}

}  // namespace
}  // namespace Vell
