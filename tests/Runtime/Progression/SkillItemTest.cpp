#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Runtime/BattleModes/BattleModels.h"
#include "App/Runtime/BattleModes/SkillItem.h"
#include "Vell/UI/Selectable.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Progression::Test {
namespace {

// Skill 201 is a common skill; 301 is a super skill (it has a rule row).
class SkillItemTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::vector<cfg::Combat::FFHeroSkillsCfg> skills(2);
        skills[0].ID = 201;
        skills[1].ID = 301;
        std::vector<cfg::Combat::FFSupperSkillRuleCfg> rules(1);
        rules[0].ID = 301;
        auto tables = std::make_shared<cfg::Tables>();
        tables->Load(ConfigTest::LoaderOf({{"combat_ffheroskills", cfg::WriteTable(skills)},
                                           {"combat_ffsupperskillrule", cfg::WriteTable(rules)}}));
        Oru::App::Config::ConfigManager::SetTables(tables);

        root = Vell::GameObject::Create("Skill");
        root->AddComponent<Vell::Image>();
        button = root->AddComponent<Vell::Button>();
        nullGme = Add(root, "null");
        info = Add(root, "Info");
        Add(info, "Icon")->AddComponent<Vell::Image>();
        star = Add(info, "Star");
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
    int StarsShown() const {
        int n = 0;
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
    };
    for (const Case c : {Case{0, 0, true, false, 0},
                         {201, 2, false, false, 2},
                         {201, 4, false, true, 0},
                         {301, 1, false, true, 0}}) {
        SCOPED_TRACE(testing::Message() << c.id << " level " << c.level);
        BattleModes::SkillItem item(root, nullptr, false, false);
        BattleModes::BattleSkillInfo skill;
        skill.Id = c.id;
        skill.Level = c.level;
        item.SetSkillInfo(&skill);
        EXPECT_EQ(nullGme->activeSelf(), c.empty);
        EXPECT_EQ(info->activeSelf(), !c.empty);
        if (c.empty) continue;
        EXPECT_EQ(max->activeSelf(), c.maxMark);
        EXPECT_EQ(star->activeSelf(), !c.maxMark);
        if (!c.maxMark) {
            EXPECT_EQ(StarsShown(), c.stars);
        }
    }
    // Without a linked skill there is no cooldown to show.
    BattleModes::SkillItem item(root, nullptr, true, false);
    EXPECT_TRUE(cd->activeSelf());
    item.RefreshCD();
    EXPECT_FALSE(cd->activeSelf());
}

TEST_F(SkillItemTest, ATapRunsTheCustomActionOnlyOnATriggerSlot) {
    BattleModes::BattleSkillInfo skill;
    skill.Id = 201;
    std::vector<BattleModes::BattleSkillInfo*> tapped;
    BattleModes::SkillItem quiet(root, nullptr, false, false,
                                 [&](BattleModes::BattleSkillInfo* s) { tapped.push_back(s); });
    quiet.SetSkillInfo(&skill);
    button->onClick.Invoke();
    EXPECT_TRUE(tapped.empty());
    auto other = Vell::GameObject::Create("Other");
    auto otherButton = other->AddComponent<Vell::Button>();
    BattleModes::SkillItem trigger(other, nullptr, false, true,
                                   [&](BattleModes::BattleSkillInfo* s) { tapped.push_back(s); });
    trigger.SetSkillInfo(&skill);
    otherButton->onClick.Invoke();
    EXPECT_EQ(tapped, std::vector<BattleModes::BattleSkillInfo*>{&skill});
}

}  // namespace
}  // namespace App::Runtime::Progression::Test
