/*
 * Tests the damage share screen, first its percentage text on bare numbers, then the opened view
 * against a fake battle. The fixture feeds hits into a real statistics controller that the fake
 * battle points to, opens the view on that battle, and reads the rows back from the widgets. The
 * tests that need hits send them before opening the view. The last test looks only at the battle's
 * pause list.
 */
#include <gtest/gtest.h>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "App/Runtime/BattleScreens/HurtStatisticsView.h"
#include "Vell/UI/RectTransform.h"
#include "tests/Runtime/BattleScreens/ScreensFixture.h"
#include "tests/Support/FakeRunBattle.h"

namespace App::Runtime::BattleScreens::Test {
namespace {


// The zero total case keeps an empty battle from showing a failed division: 0 of 0 must read "0%".
// 2 of 3 gives 66.7%, so the decimal is rounded and not cut off, and 1 of 2 gives "50%" with no
// trailing ".0".
TEST(HurtStatisticsTexts, ASharesTextHasAtMostOneDecimal) {
    const struct {
        std::int64_t value, total;
        const char* text;
    } cases[] = {{1, 3, "33.3%"}, {1, 2, "50%"}, {0, 0, "0%"}, {3, 4, "75%"}, {2, 3, "66.7%"}};
    for (const auto& c : cases) EXPECT_EQ(HurtShareText(HurtShare(c.value, c.total)), c.text) << c.value;
}

class HurtStatisticsViewTest : public ScreensFixture {
protected:
    void SetUp() override {
        // The base goes first because it installs the tables that the skill lookups below read.
        ScreensFixture::SetUp();
        const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
        sword.Id = 1001;
        sword.Cfg = t->FFHeroSkills()->GetOrDefault(1001);
        hero.Id = 1101;
        hero.Cfg = t->FFHeroSkills()->GetOrDefault(1101);
        battle.hero = hero;
        battle.common1 = {&sword};
        battle.hurt = &ctrl;
        ctrl.Init(battle);
    }
    void Hit(bool normal, cfg::SkillCategory category, std::int64_t value) {
        ctrl.HurtStatistics({0, normal, category, value});
    }
    // Rows are copies of one template and share its name: reached by their place.
    Vell::Ref<Vell::GameObject> RowPart(int i, const std::string& child) const {
        // The index runs over all children, shown or not, so row i is the i-th visible row only
        // while the shown rows come first.
        return Find(view, "Panel/Content")->transform()->GetChild(i)->Find(child)->gameObject();
    }
    std::string RowText(int i, const std::string& child) const {
        return RowPart(i, child)->GetComponent<Vell::UI::Text>()->text();
    }
    float Width(int i) const {
        return RowPart(i, "Process")->transform().As<Vell::RectTransform>()->sizeDelta().x;
    }
    std::shared_ptr<HurtStatisticsView> OpenFor(Common::IBaseBattleSystem* b) {
        auto p = std::make_shared<HurtStatisticsViewParam>();
        p->BaseBattleSystem = b;
        return view = Open<HurtStatisticsView>(p);
    }
    int ShownRows() const {
        int n = 0;
        const auto content = Find(view, "Panel/Content")->transform();
        // Adds 1 for an active child and 0 for a hidden one.
        for (int i = 0; i < content->childCount(); ++i) n += content->GetChild(i)->gameObject()->activeSelf();
        return n;
    }

    FakeRunBattle battle;
    HurtStatisticsCtrl ctrl;
    BattleModes::BattleSkillInfo sword, hero;
    std::shared_ptr<HurtStatisticsView> view;
};

// Largest first, bars out of 637 units, and a common skill that has not hit
// yet still listed with nothing, after the others.
TEST_F(HurtStatisticsViewTest, RowsAreSharesOfTheTotalLargestFirstWithEveryCommonSkill) {
    // The smager hit is sent first, so the expected order can't come from the order of arrival.
    Hit(false, cfg::SkillCategory::HERO_SKILL, 100);
    Hit(true, cfg::SkillCategory::NORMAL_SKILL, 300);
    OpenFor(&battle);
    ASSERT_TRUE(view);
    ASSERT_EQ(ShownRows(), 3);
    EXPECT_EQ(RowText(0, "Name"), "普攻");
    EXPECT_EQ(RowText(0, "ProcessTxt"), "75%");
    // 300 of 400 dealt is 0.75, and 0.75 of 637 is 477.75; the other 100 gives 159.25.
    EXPECT_FLOAT_EQ(Width(0), 477.75f);
    EXPECT_EQ(RowText(1, "Name"), "万剑归宗");
    EXPECT_EQ(RowText(1, "ProcessTxt"), "25%");
    EXPECT_FLOAT_EQ(Width(1), 159.25f);
    EXPECT_EQ(RowText(2, "Name"), "御剑术");
    EXPECT_EQ(RowText(2, "ProcessTxt"), "0%");
    EXPECT_FLOAT_EQ(Width(2), 0.0f);
}

// With a total of zero the normal attack, the hero skill and the common skill still get a row
// each.
TEST_F(HurtStatisticsViewTest, NothingDealtYetShowsEveryShareAsNothing) {
    OpenFor(&battle);
    ASSERT_TRUE(view);
    ASSERT_EQ(ShownRows(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(RowText(i, "ProcessTxt"), "0%");
        EXPECT_FLOAT_EQ(Width(i), 0.0f);
    }
}

// The battle holds while the screen is open and resumes only when no other
// pausing screen is left.
TEST_F(HurtStatisticsViewTest, ClosingLeavesTheBattlePausedForAnotherPausingScreen) {
    OpenFor(&battle);
    ASSERT_TRUE(view);
    EXPECT_TRUE(battle.IsPaused());
    view->Close();
    // The pause is checked some frames after Close, which gives the closing time to finish.
    Frames(10);
    EXPECT_FALSE(battle.IsPaused());

    // Any type other than the view's own serves as the second entry. It must be the only one left
    // afterwards, which shows that the view removed its own entry and no other.
    battle.OpenNeedPauseView(typeid(int));
    OpenFor(&battle);
    view->Close();
    Frames(10);
    EXPECT_EQ(battle.GetNeedPauseView(), std::vector<std::type_index>{typeid(int)});
}

}  // namespace
}  // namespace App::Runtime::BattleScreens::Test
