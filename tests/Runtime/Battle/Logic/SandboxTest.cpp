/*
 * Runs one whole battle through the sandbox driver without a display, by stepping the engine by
 * hand. The hero and skill tables are built in memory and handed to the driver's logic as raw
 * pointers, while a recording background and a cast callback note what the driver asks for. The
 * checks follow the driver's phases in order, so each block of steps relies on the time spent by
 * the ones before it.
 */
#include <gtest/gtest.h>

#include "App/Runtime/Battle/Sandbox/FFBattleDriverTest.h"
#include "Vell/Core/Time.h"
#include "tests/Runtime/Battle/Logic/BattleFixture.h"

namespace App::Runtime::Battle {
namespace {

class SandboxTest : public Vell::Test::EngineTest {};

struct RecordingBackground : IBattleBackground {
    std::vector<std::string> calls;
    void LoadBattleScene(const std::string& name, std::function<void()> done) override {
        calls.push_back("load " + name);
        // Completion is reported inside the call, so a load has finished by the time
        // LoadBattleScene returns.
        if (done) done();
    }
    void DelScene() override { calls.push_back("del"); }
    void Destroy() override { calls.push_back("destroy"); }
};

TEST_F(SandboxTest, RunsHeadlessAndSpawnsAfterThreeSeconds) {
    auto heroes = Battle::Test::HeroTable({100001});
    Vell::Ref<Vell::GameObject> root = Vell::GameObject::Create("FFBattle");
    BattleInstance* scene = root->AddComponent<BattleInstance>().get();
    FFBattleDriverTest* driver = root->AddComponent<FFBattleDriverTest>().get();
    driver->Logic->heroTable = heroes.get();
    std::vector<cfg::Combat::FFSkillCfg> skills(1);
    skills[0].ID = 10000450;
    skills[0].CD = 1000;
    skills[0].ScatterType = std::make_unique<cfg::ScatterTypeNone>();
    const cfg::Bytes bytes = cfg::WriteTable(skills);
    cfg::TableBuffer buffer(bytes);
    cfg::Combat::FFSkill skillTable(buffer);
    driver->Logic->skillTable = &skillTable;
    std::vector<int> casts;
    driver->recordCastSkill = [&](Role*, int id) { casts.push_back(id); };
    RecordingBackground background;
    driver->background = &background;

    Vell::Time::fixedDeltaTime = 0.02f;
    // Ten steps of 0.1 s make 1 s, short of the three seconds, so the driver is still waiting for
    // its monsters.
    for (int i = 0; i < 10; ++i) Vell::Engine::Step(0.1f);
    ASSERT_EQ(driver->phase, FFBattleDriverTest::Phase::WaitMonsters);
    EXPECT_TRUE(scene->m_battleRunning);
    EXPECT_TRUE(driver->Logic->BattleStarted);
    EXPECT_EQ(driver->Logic->AllRoleList.size(), 1u);  // the hero stands alone
    EXPECT_GT(driver->Logic->LogicFrameCount, 0);

    // 25 more steps bring the total to 3.5 s, past the three-second mark.
    for (int i = 0; i < 25; ++i) Vell::Engine::Step(0.1f);
    ASSERT_EQ(driver->phase, FFBattleDriverTest::Phase::Running);
    ASSERT_EQ(driver->Logic->AllRoleList.size(), 3u);
    EXPECT_EQ(driver->Logic->AliveCount[cfg::SideType::Enemy], 2);
    EXPECT_EQ(background.calls, (std::vector<std::string>{"load Level_01_1", "del"}));
    // The cast skill is the main player's own, its cooldown the readiness test.
    ASSERT_NE(driver->Logic->MainGamePlayer()->GetSkillById(10000450, false), nullptr);
    for (int i = 0; i < 30; ++i) Vell::Engine::Step(0.1f);
    EXPECT_EQ(casts, (std::vector<int>{10000450}));  // every 2 s of battle time
    driver->ClearResources();
    EXPECT_EQ(background.calls.back(), "destroy");
    // The background is a local of this test, so the driver must let go of it before the test
    // returns, but only after ClearResources has sent its last call there.
    driver->background = nullptr;
}

}  // namespace
}  // namespace App::Runtime::Battle
