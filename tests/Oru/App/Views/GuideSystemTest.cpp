/*
 * Drives GuideSystem with guide tables built in memory and with conditions that read flags set by
 * the test. Groups installs the tables before the system is first asked for; after that the flags
 * decide which group may start, stepped frames let the driver act, and EndGuide makes room for the
 * next group. The checks look at the open overlay and at the completed ids in the model. The
 * closing test reads that model from JSON by itself.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "Oru/App/Scenes/Playground.h"
#include "Oru/App/Views/GuideSystem.h"
#include "Oru/App/Views/GuideView.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Vell/Core/GameObject.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Support/EngineTest.h"
#include "tests/Support/ShippedScreens.h"

namespace Oru::App::Views {
namespace {

using Core::UI::UIManager;

// What each test's conditions answer; the groups name them "A", "B" and "C".
std::array<bool, 3> holds;
// The lambdas capture nothing and read the global flags on each call, so conditions added once
// still follow what the current test sets.
constexpr std::array<GuideSystem::Condition, 3> kConditions = {{
    {"A", [] { return holds[0]; }},
    {"B", [] { return holds[1]; }},
    {"C", [] { return holds[2]; }},
}};

struct Group {
    std::int32_t id;
    const char* condition;
    bool func = false;
};

class GuideSystemTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Oru::Test::UseShippedScreens();
        // Adds the conditions once per process, though SetUp runs for each test.
        static const bool added = (GuideSystem::AddConditions(kConditions), true);
        (void)added;
        // The flags are global, so values from the previous test would otherwise start a group
        // here.
        holds = {};
        UIManager::Instance();
    }
    static void Groups(const std::vector<Group>& groups) {
        std::vector<cfg::GuideGroup> rows;
        for (const Group& g : groups) {
            cfg::GuideGroup& r = rows.emplace_back();
            r.Id = g.id;
            r.Condition = g.condition;
            r.IsFuncGuide = g.func;
            // Each group gets one step with an id made from its own: group 2 has step 201.
            r.StepList.emplace_back().Id = g.id * 100 + 1;
        }
        auto tables = std::make_shared<cfg::Tables>();
        // The rows pass through the table writer and loader, so the system reads them as it would
        // read loaded tables.
        tables->Load(ConfigTest::LoaderOf({{cfg::TbGuide::kBlockName, cfg::WriteTable(rows)}}));
        Oru::App::Config::ConfigManager::SetTables(tables);
    }
    static bool OverlayOpen() { return UIManager::_openedViewsByType().ContainsKey(typeid(GuideView)); }
    static std::vector<std::int32_t> Kept(const Vell::Ref<GuideSystem>& g) {
        return g->Model().completedGroupIds;
    }
};

TEST_F(GuideSystemTest, GroupsShowOneAtATimeInTableOrderAndTheDriverGoesOnceAllAreKept) {
    Groups({{1, "A"}, {2, "B"}, {3, "C", true}});
    // Group 1 comes first in the table but its condition fails. Groups 2 and 3 both hold, and 2
    // goes first by table order.
    holds = {false, true, true};
    const auto g = GuideSystem::Instance();
    ASSERT_TRUE(g->IsReady());
    Frames(5);
    EXPECT_TRUE(g->IsGuideShowing());
    EXPECT_TRUE(OverlayOpen());
    EXPECT_EQ(Kept(g), std::vector<std::int32_t>{2}) << "kept once its overlay is open";
    Frames(5);
    EXPECT_EQ(Kept(g), std::vector<std::int32_t>{2}) << "none starts while one shows";
    const auto view = UIManager::Instance()->GetSingletonView<GuideView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->RemainingSteps(), std::vector<std::int32_t>{201});

    g->EndGuide(2);
    Frames(5);
    EXPECT_EQ(Kept(g), (std::vector<std::int32_t>{2, 3})) << "a function guide starts like any other";
    g->EndGuide(3);
    Frames(5);
    // Group 1 is still open but does not hold, so nothing shows and the driver keeps waiting.
    EXPECT_FALSE(g->IsGuideShowing());
    holds[0] = true;
    Frames(5);
    EXPECT_EQ(Kept(g), (std::vector<std::int32_t>{2, 3, 1}));

    // With the last group ended and all three kept, the driver has nothing left to do and removes
    // itself.
    g->EndGuide(1);
    Frames(3);
    EXPECT_EQ(GuideSystem::Current(), nullptr);
    EXPECT_FALSE(OverlayOpen());
}

TEST_F(GuideSystemTest, AnOverlayClosedWhileItOpensLeavesItsGroupUnkeptAndNothingShowing) {
    Groups({{1, "A"}});
    const auto g = GuideSystem::Instance();
    // Started by hand while its condition is false, so the driver does not start the group by
    // itself. The task is not awaited, which lets the test reach the overlay while it loads.
    g->StartGuide(1).Forget();
    auto* opening = UIManager::_openingSingletonViews().Find(typeid(GuideView));
    ASSERT_NE(opening, nullptr) << "still loading";
    (*opening)->Close();
    Frames(5);
    EXPECT_FALSE(g->IsGuideShowing());
    EXPECT_TRUE(Kept(g).empty());

    // The group was not kept, so it can start again as soon as its condition holds.
    holds[0] = true;
    Frames(5);
    EXPECT_TRUE(g->IsGuideShowing());
    EXPECT_EQ(Kept(g), std::vector<std::int32_t>{1});
}

TEST_F(GuideSystemTest, TwoGroupsWithOneConditionStopItsStart) {
    Groups({{1, "A"}, {2, "A"}});
    // The condition holds, so the missing overlay is due to the refused start and not to a group
    // that had no reason to show.
    holds[0] = true;
    const auto g = GuideSystem::Instance();
    Frames(5);
    EXPECT_FALSE(g->IsReady());
    EXPECT_FALSE(OverlayOpen());
}

// The game's scene start overrides this hook with its own tutorial.
TEST_F(GuideSystemTest, TheFrameworkSceneStartMakesTheGuideOnlyWithItsSwitchOn) {
    Groups({{1, "A"}});
    // Off comes first: a guide made by the other case could still be there and spoil the check for
    // null.
    for (const bool on : {false, true}) {
        auto start = Vell::GameObject::Create("Playground")->AddComponent<Scenes::Playground>();
        // Set before the first frame is stepped, so the component's start sees it.
        start->enableGuide = on;
        Frames(5);
        EXPECT_EQ(GuideSystem::Current() != nullptr, on) << on;
    }
}

// A hand-edited save may hold a null list; it reads as none completed.
TEST(GuideModelSave, AMissingOrNullListReadsAsEmpty) {
    for (const char* text :
         {R"({"lastCompletedGroupId":3})", R"({"completedGroupIds":null,"lastCompletedGroupId":3})"}) {
        SCOPED_TRACE(text);
        const GuideModel m = nlohmann::json::parse(text).get<GuideModel>();
        EXPECT_TRUE(m.completedGroupIds.empty());
        EXPECT_EQ(m.lastCompletedGroupId, 3);
    }
    // Leaves out lastCompletedGroupId, so that field may be missing too, and the list keeps its
    // stored order instead of being sorted.
    const GuideModel kept = nlohmann::json::parse(R"({"completedGroupIds":[2,1]})").get<GuideModel>();
    EXPECT_EQ(kept.completedGroupIds, (std::vector<std::int32_t>{2, 1}));
}

}  // namespace
}  // namespace Oru::App::Views
