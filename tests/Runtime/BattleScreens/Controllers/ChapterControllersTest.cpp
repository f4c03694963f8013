// The level-up panel and the damage statistics over a running chapter battle.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/BattleScreens/BattleLevelUpPanelCtrl.h"
#include "App/Runtime/BattleScreens/HurtStatisticsCtrl.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Progression/ChapterBattleModel.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Vell/Async/Waits.h"
#include "tests/Runtime/Progression/BattleRunFixture.h"

namespace App::Runtime::BattleScreens {
namespace {

using System::ChapterBattleSystem;

// Runs the panel against a real chapter battle while the screens themselves are faked. The hooks
// write "open", then "opened" or "failed", and "close" into calls, so a test can check the order
// of steps as well as their number. The parameters passed to each open are kept in params.
class ChapterControllersTest : public Progression::Test::BattleRunFixture {
protected:
    void SetUp() override {
        BattleRunFixture::SetUp();
        // The name and parameter are taken by value because this is a coroutine: it may be
        // suspended for a frame, and references to the caller's arguments could be gone when it
        // resumes.
        panel.screens.open = [this](std::string view,
                                    std::shared_ptr<Oru::Core::UI::UIViewParam> param) -> Vell::Task<bool> {
            calls.push_back("open " + view);
            params.push_back(std::move(param));
            // The shop takes a frame to open, as a loaded screen does.
            if (view == BattleLevelUpPanelCtrl::kShopView) co_await Vell::NextFrame();
            // Read after the wait, so for the shop it is the value at the end of that frame that
            // decides.
            if (failOpen) {
                calls.push_back("failed " + view);
                co_return false;
            }
            calls.push_back("opened " + view);
            co_return true;
        };
        panel.screens.close = [this](std::string view) { calls.push_back("close " + view); };
    }
    Progression::ChapterBattleModel& Run() { return *Mode().BattleModel(); }
    // Advances the panel alone, 34 ms a tick. Engine frames do not move, so an open that waits for
    // the next frame stays pending until Frames is called.
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) panel.Update(Vell::FP(34));
    }

    BattleLevelUpPanelCtrl panel;
    bool failOpen = false;
    std::vector<std::string> calls;
    std::vector<std::shared_ptr<Oru::Core::UI::UIViewParam>> params;
};

TEST_F(ChapterControllersTest, ACheatPickOpensThePickScreenOnceAndACommonSkillHoldsItBackTwoSeconds) {
    ChapterBattleSystem& mode = Enter();
    // The battle is passed three times because it fills three separate roles for the panel.
    panel.Init(mode, mode, mode);
    Run().HeroLevel(3);
    Run().BuyCheatsCount = 3;
    Ticks(1);
    EXPECT_TRUE(calls.empty()) << "no pick owed at level 3 with 3 taken";

    // A common skill's show holds the screen: 58 ticks leave 28 ms, the 59th opens it.
    const BattleModes::BattleSkillInfo* common = mode.GetCommonSkill1().front();
    ASSERT_NE(common, nullptr);
    panel.StartSkill({common->Id});
    // Level 3 with 2 taken leaves one pick owed. It is made owed after the skill starts, so the
    // hold is already in place when the panel next looks.
    Run().BuyCheatsCount = 2;
    // The hold is 2000 ms: 58 x 34 = 1972 is still short of it, and 59 x 34 = 2006 is past it.
    Ticks(58);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(panel.IsPlayCommonSkill());
    Ticks(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"open BattleLevelupView", "opened BattleLevelupView"}));
    const auto* param = dynamic_cast<BattleLevelupViewParam*>(params.front().get());
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->BattleSystem, &mode);
    // The battle has several base classes, so the cast picks out the shop interface inside it
    // before the pointers are compared.
    EXPECT_EQ(param->Ctrl, static_cast<BattleModes::IBattleCheatsShopCtrl*>(&mode));
    Ticks(5);
    EXPECT_EQ(calls.size(), 2u) << "asked once while open";

    // A skill nobody shows changes nothing; a new common skill restarts the hold.
    panel.StartSkill({-12345});
    EXPECT_FALSE(panel.IsPlayCommonSkill());
    panel.StartSkill({common->Id});
    Ticks(30);
    panel.StartSkill({common->Id});
    // A second start sets the time back to the full duration; it does not add to the 1020 ms
    // already used up by the 30 ticks.
    EXPECT_EQ(panel.commonSkilltime, panel.CommonSkillDuration);
}

TEST_F(ChapterControllersTest, ClosingThePickOpensTheShopFirstOnlyWhenASkillPickIsOwed) {
    ChapterBattleSystem& mode = Enter();
    panel.Init(mode, mode, mode);
    // Level 6 suits both cases: with a step of 3, one skill taken still leaves a pick owed and two
    // do not.
    Run().HeroLevel(6);
    Run().SkillLevelStep = 3;
    panel.Init(mode, mode, mode);  // the step is taken at set-up
    ASSERT_EQ(panel.skillLevelStep, 3);
    Run().SkillLevelStep = 100;  // the panel keeps the step it took
    // The pick screen closes with a pick still owed: the tick after asks for it again,
    // unless the screen is still closing behind the opening shop.
    const struct {
        int skillsTaken;
        std::vector<std::string> calls;
    } cases[] = {
        // 1 x 3 < 6: the shop opens, and the pick screen closes once it has.
        {1,
         {"open BattleLevelupView", "opened BattleLevelupView", "open BattleShopView",
          "opened BattleShopView", "close BattleLevelupView", "close BattleShopView"}},
        // 2 x 3 = 6: none owed.
        {2,
         {"open BattleLevelupView", "opened BattleLevelupView", "close BattleLevelupView",
          "open BattleLevelupView", "opened BattleLevelupView"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skillsTaken);
        calls.clear();
        ASSERT_TRUE(mode.CanBuySkill());
        // 5 cheats taken at level 6 leave one pick owed throughout, which is why the pick screen
        // can come back in the second case.
        Run().BuyCheatsCount = 5;
        Run().BuySkillCount = c.skillsTaken;
        Ticks(1);
        // With a skill pick owed, this starts the shop and leaves the pick screen up behind it.
        // Otherwise the pick screen closes at once.
        panel.CloseBattleLevelUpView();
        panel.CloseBattleLevelUpView();  // closed already: nothing more
        // In the first case the shop is still waiting for its frame and the pick screen still
        // counts as open, so this tick asks for nothing. In the second case the screen is already
        // closed and the tick opens it again.
        Ticks(1);
        // Lets the shop's one-frame wait finish; the pick screen's close is logged after that.
        Frames(2);
        panel.CloseBattleShowView();
        // The repeat must log nothing. In the second case the shop never opened, so neither call
        // leaves a line.
        panel.CloseBattleShowView();
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(panel.IsOpeningLevelUpPanel, c.skillsTaken == 2);
        EXPECT_FALSE(panel.IsOpeningShopPanel);
        // The second case ends with the pick screen open again; this puts the panel back to
        // closed.
        panel.CloseBattleLevelUpView();
    }
}

TEST_F(ChapterControllersTest, ADisabledPanelOpensNothingAndHearsNoSkillsTillItIsSetUpAgain) {
    ChapterBattleSystem& mode = Enter();
    panel.Init(mode, mode, mode);
    Ticks(1);  // listens from the battle's first tick
    // The pick becomes owed after the last tick before Disable, so an open in the log could come
    // only from the disabled panel.
    Run().HeroLevel(3);
    Run().BuyCheatsCount = 0;
    panel.Disable();
    Ticks(3);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(panel.IsBuyCheats());
    // The battle's bus is still alive here, so the event really is sent; it is the panel's handler
    // that has to be gone.
    Hero().Logic->Events().Send(Battle::PlayerStartSkillEvent{mode.GetCommonSkill1().front()->Id});
    EXPECT_FALSE(panel.IsPlayCommonSkill());

    panel.Init(mode, mode, mode);
    Ticks(1);
    // The log was empty until now, so its first entry shows that the new Init brought the panel
    // back. The skill sent while it was disabled left no hold to delay the screen.
    EXPECT_EQ(calls.front(), "open BattleLevelupView");
    Hero().Logic->Events().Send(Battle::PlayerStartSkillEvent{mode.GetCommonSkill1().front()->Id});
    EXPECT_TRUE(panel.IsPlayCommonSkill());
}

TEST_F(ChapterControllersTest, ASkillStartedBeforeTheFirstTickHoldsThePickScreenBack) {
    ChapterBattleSystem& mode = Enter();
    panel.Init(mode, mode, mode);
    // No tick comes between Init and this event, so the panel must be subscribed by the time Init
    // returns.
    Hero().Logic->Events().Send(Battle::PlayerStartSkillEvent{mode.GetCommonSkill1().front()->Id});
    EXPECT_TRUE(panel.IsPlayCommonSkill());
    // The scene's load hands the bus over again: still one handler.
    panel.Listen(*Hero().Logic);
    Hero().Logic->Events().Send(Battle::PlayerStartSkillEvent{mode.GetCommonSkill1().front()->Id});
    EXPECT_EQ(panel.commonSkilltime, panel.CommonSkillDuration);
}

TEST_F(ChapterControllersTest, APickScreenThatFailsToOpenLetsTheBattleGoAndIsAskedForAgain) {
    ChapterBattleSystem& mode = Enter();
    panel.Init(mode, mode, mode);
    Run().HeroLevel(3);
    Run().BuyCheatsCount = 2;
    failOpen = true;
    // The pick screen's fake open does not wait for a frame, so the failure is already known
    // within this tick.
    Ticks(1);
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"open BattleLevelupView", "failed BattleLevelupView"}));
    EXPECT_TRUE(mode.GetNeedPauseView().empty()) << "the hold taken for the screen is let go";
    // Clearing the flag is what allows the retry: while it is set, ticks do not ask again, and a
    // failed open would block the pick for good.
    EXPECT_FALSE(panel.IsOpeningLevelUpPanel);
    failOpen = false;
    Ticks(1);
    EXPECT_EQ(calls.back(), "opened BattleLevelupView");
    // With the screen really open, the battle is held again.
    EXPECT_FALSE(mode.GetNeedPauseView().empty());
}

// A player who takes an artifact into battle.
struct ArtifactGrowth : Progression::Test::FakeGrowth {
    std::optional<Battle::ArtifactInfo> artifact;
    std::optional<Battle::ArtifactInfo> GetCurrBattleArtifact() const override { return artifact; }
};

std::vector<int> Keys(const std::vector<HurtItemData>& data) {
    std::vector<int> keys;
    for (const HurtItemData& d : data) keys.push_back(d.id);
    return keys;
}

// Shipped skills 11001 and 11002 share the super skill 1021; 11101's super skill is 0.
TEST_F(ChapterControllersTest, TheStatisticsHearTheBattlesHitsAndAddEachHitToItsSourcesEntry) {
    const cfg::Tables& tables = *Oru::App::Config::ConfigManager::Tables();
    // These assertions pin down the shipped rows the totals below depend on, so a change in the
    // design data fails here and not in a confusing sum.
    for (const int id : {11001, 11002, 11101}) {
        const auto* s = tables.FFSkill()->GetOrDefault(id);
        ASSERT_TRUE(s != nullptr && s->FFHeroSkillid_Ref != nullptr) << id;
    }
    ASSERT_EQ(tables.FFSkill()->GetOrDefault(11101)->FFHeroSkillid_Ref->SupperSkill, 0);
    auto withArtifact = std::make_shared<ArtifactGrowth>();
    withArtifact->artifact = Battle::ArtifactInfo(9999);  // no such row: it has no skill to deal a hit
    ChapterBattleSystem& mode = Enter();
    const auto normal = cfg::SkillCategory::NORMAL_SKILL;
    for (const bool artifact : {false, true}) {
        SCOPED_TRACE(artifact);
        // Registered before Init, because the artifact's entry is expected as soon as Init
        // returns.
        GameArchitecture::Interface().RegisterUtility<BattleModes::IBattleGrowth>(
            artifact ? std::static_pointer_cast<BattleModes::IBattleGrowth>(withArtifact) : growth);
        HurtStatisticsCtrl stats;
        stats.Init(mode);
        // The entries exist before any hit: -1 for normal attacks, 0 for the exclusive skill, and
        // 1 for the artifact when there is one.
        EXPECT_EQ(Keys(stats.GetHurtData()),
                  artifact ? (std::vector<int>{-1, 0, 1}) : (std::vector<int>{-1, 0}));
        ASSERT_NE(mode.GetPlayer(), nullptr);
        auto& events = mode.GetPlayer()->Logic->Events();
        Battle::Logic other;  // another battle of the process counts nothing here
        // Had this hit been heard, the normal attack entry would read 1004 instead of 4.
        other.Events().Send(Battle::HurtStatisticsEvent{0, true, normal, 1000});
        events.Send(Battle::HurtStatisticsEvent{0, true, cfg::SkillCategory::HERO_SKILL,
                                                4});  // no skill: a normal attack
        events.Send(Battle::HurtStatisticsEvent{11001, false, normal, 20});
        events.Send(Battle::HurtStatisticsEvent{11002, false, normal, 3});
        events.Send(Battle::HurtStatisticsEvent{11101, false, normal,
                                                50});  // super skill 0: the exclusive skill's entry
        // Skill 77 is not looked up as a common skill: the hero-skill category alone sends the hit
        // to entry 0, making 50 + 100 = 150.
        events.Send(Battle::HurtStatisticsEvent{77, false, cfg::SkillCategory::HERO_SKILL, 100});
        const std::vector<HurtItemData> data = stats.GetHurtData();
        // 1021 comes last because its entry is created by the first common hit, after the ones
        // made at set-up. 11001 and 11002 share it, so it holds 20 + 3 = 23.
        std::vector<int> keys = artifact ? std::vector<int>{-1, 0, 1, 1021} : std::vector<int>{-1, 0, 1021};
        ASSERT_EQ(Keys(data), keys);
        EXPECT_EQ(data[0].HurtValue, 4);
        EXPECT_EQ(data[1].HurtValue, 150);
        EXPECT_FALSE(data[1].IsCommonSKill);
        EXPECT_EQ(data.back().HurtValue, 23);
        EXPECT_TRUE(data.back().IsCommonSKill);
        if (artifact) {
            // The artifact stays listed at 0 even though it dealt nothing.
            EXPECT_EQ(data[2].HurtValue, 0);
        }
        stats.Disable();
        // Sent on the battle's own bus, which outlives the statistics; a handler left behind would
        // bring back an entry of 7.
        events.Send(Battle::HurtStatisticsEvent{0, true, normal, 7});
        EXPECT_TRUE(stats.GetHurtData().empty());
    }
}

}  // namespace
}  // namespace App::Runtime::BattleScreens
