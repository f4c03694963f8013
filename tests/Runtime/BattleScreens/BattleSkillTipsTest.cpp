/*
 * Opens the two skill tips through the battle mode hooks and checks what they draw. The common tip
 * is built from a skill id and level looked up in the config tables, the exclusive tip from the
 * hero skill that the fake battle points at. Both are then fetched as singleton views and read by
 * node path. The fixture installs the tips first, since the tests reach them only through the
 * hooks. The battle has to be paused while a tip is open and released after it closes.
 */
#include <gtest/gtest.h>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/BattleModes/ProgressionHooks.h"
#include "App/Runtime/BattleScreens/BattleSkillTips.h"
#include "tests/Runtime/BattleScreens/CheatsFixture.h"

namespace App::Runtime::BattleScreens::Test {
namespace {

class BattleSkillTipsTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        InstallSkillTips();
    }
    // The hook call gives the test no view, so after 30 frames the tip is looked up as a
    // singleton. A null result means it did not open, and callers assert on that.
    std::shared_ptr<BattleCommonSkillTipView> OpenCommon(int skillId, int level) {
        BattleModes::BattleSkillInfo info;
        info.Id = skillId;
        info.Level = level;
        info.Cfg = Oru::App::Config::ConfigManager::Tables()->FFHeroSkills()->GetOrDefault(skillId);
        BattleModes::Hooks().openCommonSkillTip(info, battle);
        Frames(30);
        return Oru::Core::UI::UIManager::Instance()->GetSingletonView<BattleCommonSkillTipView>();
    }
    static int ActiveChildren(const Vell::Ref<Vell::GameObject>& row) {
        int n = 0;
        for (int i = 0; i < row->transform()->childCount(); ++i)
            if (row->transform()->GetChild(i)->gameObject()->activeSelf()) ++n;
        return n;
    }

    FakeCheatsBattle battle;
};

// 御剑术 at level 2 and 雷诀 combine into 剑雷合一, each needing level 3.
TEST_F(BattleSkillTipsTest, TheCommonTipShowsTheSkillItsPartnersAndWhatTheyMake) {
    auto view = OpenCommon(1002, 2);
    ASSERT_TRUE(view);
    EXPECT_TRUE(battle.IsPaused());
    EXPECT_EQ(TextAt(view, "Panel/Skill/SkillName"), "御剑术");
    EXPECT_EQ(TextAt(view, "Panel/Skill/SkillDes"), "飞剑刺向最近的敌人");
    // This row counts the level held, while the partner rows count the level needed: two stars
    // here, three under Part2.
    EXPECT_EQ(ActiveChildren(Find(view, "Panel/Skill/Star")), 2);
    EXPECT_FALSE(Shown(view, "Panel/Skill/MaxStar"));
    EXPECT_EQ(TextAt(view, "Panel/Part1/SkillName1"), "御剑术");
    EXPECT_EQ(TextAt(view, "Panel/Part2/SkillName2"), "雷诀");
    EXPECT_EQ(ActiveChildren(Find(view, "Panel/Part2/Star2")), 3);
    EXPECT_FALSE(Shown(view, "Panel/Part1/FreeStar1"));
    EXPECT_EQ(TextAt(view, "Panel/Super/SkillName3"), "剑雷合一");
    EXPECT_EQ(TextAt(view, "Panel/Skill/TypeImg/TypeTxt"), "物理");
    EXPECT_EQ(Find(view, "Panel/Skill/TypeImg/TypeTxt")->GetComponent<Vell::UI::Text>()->color(),
              Vell::Color(0xFE / 255.0f, 0x67 / 255.0f, 0x65 / 255.0f, 1));
    view->Close();
    Frames(30);
    EXPECT_FALSE(battle.IsPaused());
}

TEST_F(BattleSkillTipsTest, APromotedSkillShowsTheMaxMarkAndAPartnerOfAnyLevelTheFreeMark) {
    std::vector<cfg::Combat::FFSupperSkillRuleCfg> rules(1);
    rules[0].ID = 1021;
    rules[0].Icon = "Skill_11021";
    rules[0].SkillGroup1 = 1;
    // A needed level of 0 means any level will do, so Part1 gets the free mark in place of stars;
    // the 3 below keeps Part2 on its star row.
    rules[0].Level1 = 0;
    rules[0].SkillGroup2 = 2;
    rules[0].Level2 = 3;
    // The swap has to come before OpenCommon, which reads the skill row from whatever tables are
    // current.
    Oru::App::Config::ConfigManager::SetTables(
        ShippedTablesWith({{"combat_ffsupperskillrule", cfg::WriteTable(rules)}}));
    auto view = OpenCommon(1021, 1);
    ASSERT_TRUE(view);
    EXPECT_TRUE(Shown(view, "Panel/Skill/MaxStar"));
    EXPECT_FALSE(Shown(view, "Panel/Skill/Star"));
    EXPECT_TRUE(Shown(view, "Panel/Part1/FreeStar1"));
    EXPECT_FALSE(Shown(view, "Panel/Part1/Star1"));
    EXPECT_TRUE(Shown(view, "Panel/Part2/Star2"));
}

// A chain of three whose first step never goes on and whose second may: the
// second row (and the line before it) is hidden, the third is shown again.
// Above level 3 the rows show the max mark; a level beyond the damage list adds nothing.
TEST_F(BattleSkillTipsTest, TheExclusiveTipHidesEachStepThatThePreviousNeverReaches) {
    std::vector<cfg::Combat::FFHeroSkillsCfg> subs(3);
    for (int k = 0; k < 3; ++k) {
        auto& u = subs[static_cast<std::size_t>(k)];
        u.ID = 900 + k;
        u.Name = "段";
        // Both figures are printed with a bar between them, so one check covers the damage and the
        // second value.
        u.Desc = "{0}|{1}";
        u.DamageShowBaseValue = 10000 * (k + 1);
        u.Quality = cfg::TypeQuality::SR;
        u.Icon = "SkillIcon_Placeholder";
    }
    // The first list is read at the step's own level, 2 for this step, giving 0.5. The second is
    // read at the exclusive skill's level: 10000 at level 2, nothing at level 4. That is why the
    // damage falls from 300% to 150% between the two cases.
    subs[0].DamageShowParam1 = {0, 5000};
    subs[0].DamageShowParam2 = {0, 10000};
    // 1.2 x 25000 / 10000 in float is a hair above 3: shown as 300%.
    subs[2].DamageShowBaseValue = 25000;
    subs[2].DamageShowParam1 = {0, 2000};
    cfg::Combat::FFHeroSkillsCfg hero;
    hero.SkillType = 1;
    // The config points straight at the vector's elements, so subs must not grow or be reassigned
    // after this.
    hero.SubIds_Ref = {&subs[0], &subs[1], &subs[2]};
    Battle::Skill links[3];
    // The rate of a link is the chance of going on to the next step. links[0] keeps its default,
    // shown as 0%, so step 1 is hidden; links[1] gives step 2 its 25%.
    links[1].nextSkillRate = Vell::FP(1) / Vell::FP(4);
    // Set in milliseconds: 3000 is what appears as the 3 in the first row's text.
    links[0].cooldown.SetCD(3000);
    BattleModes::BattleSkillInfo info;
    info.Cfg = &hero;
    info.SkillInfos = {{0, 2}, {0, 1}, {0, 2}};
    info.LinkSkills = {&links[0], &links[1], &links[2]};
    battle.heroSkill = &info;
    struct Case {
        int level;
        const char* first;
        bool max;
    };
    // (0.5 + 1) x 10000 x (p2 + 1) / 10000, and the first step's cooldown in whole seconds.
    for (const Case c : {Case{2, "300%|3", false}, Case{4, "150%|3", true}}) {
        SCOPED_TRACE(c.level);
        // The same info object serves both cases, so the level is changed while no tip is open.
        info.Level = c.level;
        BattleModes::Hooks().openExclusiveSkillTip(battle);
        Frames(30);
        auto view = Oru::Core::UI::UIManager::Instance()->GetSingletonView<BattleExclusiveSkillTipView>();
        ASSERT_TRUE(view);
        EXPECT_TRUE(battle.IsPaused());
        const std::string rows = "Panel/Rows/";
        EXPECT_EQ(TextAt(view, rows + "SkillItem0/Des"), c.first);
        EXPECT_EQ(TextAt(view, rows + "SkillItem0/Ratio"), "0%");
        EXPECT_FALSE(Shown(view, rows + "SkillItem1"));
        EXPECT_FALSE(Shown(view, rows + "Separate0"));
        EXPECT_TRUE(Shown(view, rows + "SkillItem2"));
        EXPECT_TRUE(Shown(view, rows + "Separate1"));
        EXPECT_EQ(TextAt(view, rows + "SkillItem2/Ratio"), "25%");
        EXPECT_EQ(TextAt(view, rows + "SkillItem2/Des"), "300%|25%");
        // Level 4 is above 3 and swaps stars for the max mark in the visible rows; level 2 keeps
        // the stars.
        EXPECT_EQ(Shown(view, rows + "SkillItem2/MaxStars"), c.max);
        EXPECT_EQ(Shown(view, rows + "SkillItem0/Stars"), !c.max);
        // The tip must be gone and the battle released before the next pass, or the next pause
        // check would prove nothing.
        view->Close();
        Frames(30);
        EXPECT_FALSE(battle.IsPaused());
    }
}

}  // namespace
}  // namespace App::Runtime::BattleScreens::Test
