/*
 * Checks how a SkillItem draws a skill slot and reacts to taps, using a hand-built widget tree,
 * small config tables and a fake atlas in place of shipped assets. SetUp loads the tables and the
 * atlas before any item exists, then builds the children that the items work on. Each test binds a
 * BattleSkillInfo through SetSkillInfo and reads the result back from the widgets. Items made on
 * the same root share those widgets, so state left by one is seen by the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/BattleModes/BattleModels.h"
#include "App/Runtime/BattleModes/SkillItem.h"
#include "Vell/UI/Selectable.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Support/EngineTest.h"
#include "tests/Support/FakeAtlas.h"

namespace App::Runtime::Progression::Test {
namespace {

// Skill 201 is a common skill; 301 is a super skill (it has a rule row).
// Both are of the quality whose slot background is "Battle_Skill_Bg_1_4".
class SkillItemTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::vector<cfg::Combat::FFHeroSkillsCfg> skills(2);
        skills[0].ID = 201;
        skills[1].ID = 301;
        for (auto& skill : skills) skill.Quality = cfg::TypeQuality::SR;
        std::vector<cfg::Combat::FFSupperSkillRuleCfg> rules(1);
        rules[0].ID = 301;
        std::vector<cfg::RankToResCfg> ranks(1);
        // The slot background is reached in two steps: the skill's row gives the quality SR, and
        // this row gives the sprite key for SR. Both skills therefore expect the same background.
        ranks[0].Rank = cfg::TypeQuality::SR;
        ranks[0].BattleSkillKey = "Battle_Skill_Bg_1_4";
        auto tables = std::make_shared<cfg::Tables>();
        tables->Load(ConfigTest::LoaderOf({{"combat_ffheroskills", cfg::WriteTable(skills)},
                                           {"combat_ffsupperskillrule", cfg::WriteTable(rules)},
                                           {cfg::RankToRes::kBlockName, cfg::WriteTable(ranks)}}));
        Oru::App::Config::ConfigManager::SetTables(tables);
        Vell::FakeAssetProvider::Install(
            {Vell::Test::FakeAtlas("CommonAtlas", {"Battle_Skill_Bg_1_7", "Battle_Skill_Bg_1_4"})});

        root = Vell::GameObject::Create("Skill");
        root->AddComponent<Vell::Image>();
        button = root->AddComponent<Vell::Button>();
        // "null" and "Info" are siblings, and a slot shows one or the other. The stars, the max
        // mark and the cooldown all sit below "Info".
        nullGme = Add(root, "null");
        info = Add(root, "Info");
        Add(info, "Icon")->AddComponent<Vell::Image>();
        star = Add(info, "Star");
        // Only one star object exists at the start. A case that expects two stars needs the item
        // to add the second.
        Add(star, "1");
        max = Add(info, "MaxStar");
        cd = Add(info, "Cd");
        Add(cd, "Text")->AddComponent<Vell::UI::Text>();
        Add(cd, "CdImg")->AddComponent<Vell::Image>();
    }
    static Vell::Ref<Vell::GameObject> Add(const Vell::Ref<Vell::GameObject>& parent, const char* name) {
        auto child = Vell::GameObject::Create(name);
        child->transform()->SetParent(parent->transform(), false);
        return child;
    }
    std::string Background() const {
        const auto image = root->GetComponent<Vell::Image>();
        if (!image->sprite().IsSet()) return {};
        // The atlas hands out copies of its sprites.
        const std::string name = image->sprite()->name();
        // "Battle_Skill_Bg_1_4(Clone)" becomes "Battle_Skill_Bg_1_4". A name without the suffix is
        // returned whole, because find then gives npos.
        return name.substr(0, name.find("(Clone)"));
    }
    int StarsShown() const {
        int n = 0;
        // Counts each star's own active flag, which says nothing about whether the parent is
        // hidden. The caller therefore checks the star row itself first.
        for (int i = 0; i < star->transform()->childCount(); ++i)
            n += star->transform()->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }

    Vell::Ref<Vell::GameObject> root, nullGme, info, star, max, cd;
    Vell::Ref<Vell::Button> button;
};

TEST_F(SkillItemTest, ASlotShowsNothingEmptyTheStarsOfItsLevelOrTheMaxMark) {
    struct Case {
        int id, level;
        bool empty, maxMark;
        int stars;
        const char* background;
    };
    // The rows run in order on the same widgets, so each must also undo what the row before it
    // left. Level 2 of skill 201 shows two stars and level 4 the max mark, while skill 301, having
    // a rule row, shows the mark already at level 1.
    for (const Case c : {Case{0, 0, true, false, 0, "Battle_Skill_Bg_1_7"},
                         {201, 2, false, false, 2, "Battle_Skill_Bg_1_4"},
                         {201, 4, false, true, 0, "Battle_Skill_Bg_1_4"},
                         {301, 1, false, true, 0, "Battle_Skill_Bg_1_4"},
                         // A slot emptied again takes the empty background back.
                         {0, 0, true, false, 0, "Battle_Skill_Bg_1_7"}}) {
        SCOPED_TRACE(testing::Message() << c.id << " level " << c.level);
        BattleModes::SkillItem item(root, nullptr, false, false);
        BattleModes::BattleSkillInfo skill;
        skill.Id = c.id;
        skill.Level = c.level;
        item.SetSkillInfo(&skill);
        Frames(2);
        EXPECT_EQ(Background(), c.background);
        EXPECT_EQ(nullGme->activeSelf(), c.empty);
        EXPECT_EQ(info->activeSelf(), !c.empty);
        // An empty slot hides "Info" as a whole, so the state of the marks inside it is not
        // compared.
        if (c.empty) continue;
        EXPECT_EQ(max->activeSelf(), c.maxMark);
        EXPECT_EQ(star->activeSelf(), !c.maxMark);
        if (!c.maxMark) {
            EXPECT_EQ(StarsShown(), c.stars);
        }
    }
    // Without a linked skill there is no cooldown to show.
    BattleModes::SkillItem item(root, nullptr, true, false);
    // Confirms the cooldown starts out active, so that the later false can only come from
    // RefreshCD.
    EXPECT_TRUE(cd->activeSelf());
    item.RefreshCD();
    EXPECT_FALSE(cd->activeSelf());
}

TEST_F(SkillItemTest, TheCooldownShowsItsWholeSecondsAndTheShareLeftOnlyBetweenZeroAnd999Seconds) {
    struct Case {
        double left;
        bool shown;
        const char* seconds;
        float fill;
    };
    Battle::Skill linked;
    // The argument is in milliseconds while CDTime below is in seconds: 10000 is a cooldown of 10
    // s, so 4.5 s left fills 0.45 of the image.
    linked.cooldown.SetCD(10000);
    BattleModes::BattleSkillInfo skill;
    skill.Id = 201;
    // The slot reads the linked skill through this pointer. Changing linked.cooldown is enough for
    // the next RefreshCD, with no second SetSkillInfo.
    skill.LinkSkill = &linked;
    BattleModes::SkillItem item(root, nullptr, false, false);
    item.SetSkillInfo(&skill);
    const auto text = cd->transform()->Find("Text")->gameObject()->GetComponent<Vell::UI::Text>();
    const auto fill = cd->transform()->Find("CdImg")->gameObject()->GetComponent<Vell::Image>();
    // Seconds are cut, not rounded: 4.5 shows "4" and 0.5 shows "0". For 998.5 the share would be
    // 99.85 and is held at 1. Both 0 and 999 hide the widget, and the last row checks that it
    // comes back after being hidden.
    for (const Case c : {Case{4.5, true, "4", 0.45f},
                         {9.0, true, "9", 0.9f},
                         // The share past a whole cooldown is drawn full.
                         {998.5, true, "998", 1.0f},
                         {999.0, false, "", 0},
                         {0.0, false, "", 0},
                         {0.5, true, "0", 0.05f}}) {
        SCOPED_TRACE(c.left);
        // The time left is set directly and no frame is stepped, so the expected values don't
        // depend on timing.
        linked.cooldown.CDTime = Vell::FP::FromDouble(c.left);
        item.RefreshCD();
        EXPECT_EQ(cd->activeSelf(), c.shown);
        if (!c.shown) continue;
        EXPECT_EQ(text->text(), c.seconds);
        EXPECT_NEAR(fill->fillAmount(), c.fill, 1e-3f);
    }
}

TEST_F(SkillItemTest, ATapRunsTheCustomActionOnlyOnATriggerSlot) {
    BattleModes::BattleSkillInfo skill;
    skill.Id = 201;
    std::vector<BattleModes::BattleSkillInfo*> tapped;
    // The two items differ in the fourth argument, which makes a slot a trigger. Both get an
    // action that records into the same list, so a call from the quiet slot would show up there.
    BattleModes::SkillItem quiet(root, nullptr, false, false,
                                 [&](BattleModes::BattleSkillInfo* s) { tapped.push_back(s); });
    quiet.SetSkillInfo(&skill);
    button->onClick.Invoke();
    EXPECT_TRUE(tapped.empty());
    // A separate object keeps the quiet item's click listener out of the second half. It has a
    // button but none of the children built in SetUp, so SetSkillInfo has to cope without them.
    auto other = Vell::GameObject::Create("Other");
    auto otherButton = other->AddComponent<Vell::Button>();
    BattleModes::SkillItem trigger(other, nullptr, false, true,
                                   [&](BattleModes::BattleSkillInfo* s) { tapped.push_back(s); });
    trigger.SetSkillInfo(&skill);
    otherButton->onClick.Invoke();
    // Compares addresses: the action must run exactly once and receive the very object given to
    // SetSkillInfo.
    EXPECT_EQ(tapped, std::vector<BattleModes::BattleSkillInfo*>{&skill});
}

}  // namespace
}  // namespace App::Runtime::Progression::Test
