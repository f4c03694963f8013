#include <gtest/gtest.h>

#include "App/Config/ConfigManager.h"
#include "Vell/Core/Time.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Runtime/Progression/BattleRunFixture.h"

namespace App::Runtime::Progression::Test {
namespace {

using Oru::App::Config::ConfigManager;

class DesignDataReloadTest : public BattleRunFixture {
protected:
    // Steps battle frames until `done` or `frames` have passed.
    template <class F>
    bool StepUntil(F done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) Vell::Engine::Step(0.034f);
        return done();
    }
};

// A second load (a content update, a new login) in the middle of a chapter
// battle: the flow, the roles and the missiles in flight go on reading the
// registry and the rows they took, which stay readable (the sanitizer tells).
TEST_F(DesignDataReloadTest, ASecondLoadMidBattleLeavesTheBattlesRowsReadable) {
    Vell::Time::fixedDeltaTime = 0.034f;
    System::ChapterBattleSystem& mode = Enter();
    Battle::Logic& logic = *mode.GetLogic();
    ASSERT_TRUE(mode.FlowRunning());
    ASSERT_TRUE(StepUntil([&] { return !logic.CastEffects.empty(); }, 2000)) << "no missile flew";
    const cfg::Tables* before = ConfigManager::Tables();

    // The fixture's own tables stand through Init until they are let go.
    ConfigManager::SetTables(nullptr);
    ConfigManager::Init().Result();
    ASSERT_NE(ConfigManager::Tables(), nullptr);
    ASSERT_NE(ConfigManager::Tables(), before);
    ConfigTest::FinishWorkerJobs();

    const int ticks = logic.LogicFrameCount;
    const Vell::FP processTime = mode.ProcessTime;
    const Battle::Missile* flying = logic.CastEffects.front();
    ASSERT_NE(flying->cfg, nullptr);
    EXPECT_GT(flying->cfg->Id, 0);
    // Long enough for the flight to end, more missiles to fly and waves to come.
    StepUntil([&] { return false; }, 600);
    EXPECT_GE(logic.LogicFrameCount, ticks + 500);
    EXPECT_GT(mode.ProcessTime, processTime);

    mode.ExitBattle().Forget();
    StepUntil([&] { return false; }, 30);
    ConfigTest::FinishWorkerJobs();
}

}  // namespace
}  // namespace App::Runtime::Progression::Test
