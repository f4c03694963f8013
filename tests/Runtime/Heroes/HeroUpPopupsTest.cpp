#include <gtest/gtest.h>

#include "App/Runtime/Heroes/Hero.h"
#include "App/Runtime/Heroes/HeroModel.h"
#include "App/Runtime/Heroes/Views/HeroUpLevelSuccessView.h"
#include "App/Runtime/Heroes/Views/HeroUpLevelTipView.h"
#include "App/Runtime/Heroes/Views/HeroUpStarSuccessView.h"
#include "Oru/Core/Extensions/ColorExtension.h"
#include "tests/Runtime/Heroes/HeroMainFixture.h"

namespace App::Runtime::Heroes::Test {
namespace {

using cfg::Role::AttrType;

class HeroUpPopupsTest : public HeroMainFixture {
protected:
    std::shared_ptr<Hero> Held(std::int32_t id) {
        return *GameArchitecture::Interface().GetModel<HeroModel>()->HeroDict.Find(id);
    }
    template <class List>
    static std::vector<UpTipItem*> Rows(const Vell::Ref<List>& list) {
        std::vector<UpTipItem*> out;
        for (int i = 0; i < list->itemsCount(); ++i)
            out.push_back(static_cast<UpTipItem*>(list->GetHolderIfVisible(i)));
        return out;
    }
    struct RowText {
        std::string title, left, right;  // right "" when hidden
        bool operator==(const RowText&) const = default;
    };
    static RowText Read(UpTipItem* row) {
        const bool right = Oru::Test::WidgetShown(row->root, "Content/IconItemRight");
        EXPECT_EQ(Oru::Test::WidgetShown(row->root, "Content/image"), right);
        return {Oru::Test::WidgetText(row->root, "title"),
                Oru::Test::WidgetText(row->root, "Content/IconItemLeft/Name"),
                right ? Oru::Test::WidgetText(row->root, "Content/IconItemRight/Name") : ""};
    }
    std::shared_ptr<HeroUpLevelTipViewParam> TipParam(std::int32_t heroId, std::vector<int> sites,
                                                      int* calls) {
        auto p = std::make_shared<HeroUpLevelTipViewParam>();
        p->HeroData = Held(heroId);
        const auto* kill =
            Oru::App::Config::ConfigManager::Tables()->HeroExclusiveKillUp()->GetOrDefault(kWind);
        for (const ::App::HeroExclusiveKillData& d : p->HeroData->Data.exclusivekilldatalist())
            for (int site : sites)
                if (d.siteid() == site)
                    p->DataList.push_back(
                        &(*kill->TalentSkillData_Index.Find(site))->LevelUpSkill[d.level()]);
        p->CallBack = [calls] { ++*calls; };
        return p;
    }
};

// A raise shows its name at both levels, a new skill only at its first; the
// cost reads against the two currencies.
TEST_F(HeroUpPopupsTest, TheTipListsRaisedAndNewSkillsWithTheCost) {
    auto wind = Record(kWind, 3);
    Skill(wind, 1, 3, true);
    Skill(wind, 2, 0, false);
    Heroes({wind});
    Bag({{100008, 50}, {100009, 1}});
    int calls = 0;
    const auto tip = Open<HeroUpLevelTipView>(TipParam(kWind, {1, 2}, &calls));
    ASSERT_TRUE(tip);
    const auto rows = Rows(tip->Controller.As<HeroUpLevelTipViewController>()->ScrollView);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Read(rows[0]), (RowText{"技能等级提升", "剑气Lv.3", "剑气Lv.4"}));
    EXPECT_EQ(Read(rows[1]), (RowText{"解锁新技能", "雷击Lv.1", ""}));
    EXPECT_EQ(TextAt(tip, "Panel/Cost/First/Text"), "<color=#FFFFFF>50/40</color>");
    EXPECT_EQ(TextAt(tip, "Panel/Cost/Second/Text"), "<color=#FF0000>1/4</color>");

    // Each icon asks for the tip of its side of the row.
    Oru::Test::FindWidget(rows[0]->root, "Content/IconItemRight/IconBg/Icon")
        ->GetComponent<Vell::Button>()
        ->onClick.Invoke();
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].subType, 2);
    EXPECT_EQ(tips[0].SiteId, 1);
    ASSERT_TRUE(tips[0].Row);
    EXPECT_EQ(tips[0].Row->RightLevel, 4);

    Click(tip, "Panel/SureBtn");
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Oru::Test::IsScreenOpen<HeroUpLevelTipView>());
}

// The panel grows 266 a row after the first, from its authored height each
// time, so a cached tip shown again is not taller.
TEST_F(HeroUpPopupsTest, TheTipPanelGrowsWithItsRowsOnlyOnce) {
    auto wind = Record(kWind, 3);
    Skill(wind, 1, 3, true);
    Skill(wind, 2, 1, true);
    Heroes({wind});
    int calls = 0;
    auto tip = Open<HeroUpLevelTipView>(TipParam(kWind, {1}, &calls));
    ASSERT_TRUE(tip);
    const auto panel = tip->Controller.As<HeroUpLevelTipViewController>()->BgTransform;
    const float authored = panel->sizeDelta().y;
    auto three = TipParam(kWind, {1, 2}, &calls);
    three->DataList.push_back(three->DataList.front());
    for (int show = 0; show < 2; ++show) {
        SCOPED_TRACE(show);
        Click(tip, "Panel/CanceBtn");
        Frames(10);
        tip = Open<HeroUpLevelTipView>(three);
        ASSERT_TRUE(tip);
        EXPECT_FLOAT_EQ(tip->Controller.As<HeroUpLevelTipViewController>()->BgTransform->sizeDelta().y,
                        authored + 532.0f);
    }
    EXPECT_EQ(calls, 0);  // cancelling runs nothing
}

// At the level cap there is no cost: the tip shows nothing, and confirming
// still hands the level-up to the opener (which the system refuses).
TEST_F(HeroUpPopupsTest, ATipAtTheCapShowsNoRowsButStillConfirms) {
    auto wind = Record(kWind, 10);
    Skill(wind, 1, 3, true);
    Heroes({wind});
    int calls = 0;
    const auto tip = Open<HeroUpLevelTipView>(TipParam(kWind, {1}, &calls));
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->Controller.As<HeroUpLevelTipViewController>()->ScrollView->itemsCount(), 0);
    EXPECT_FALSE(Shown(tip, "Panel/Cost/First"));
    Click(tip, "Panel/SureBtn");
    EXPECT_EQ(calls, 1);
}

// A skill now at level 1 is new, one at 5 was raised from 4; the gains are
// whole numbers, an attribute missing from before counts in full; the rank
// tags of the old and the new level.
TEST_F(HeroUpPopupsTest, TheLevelSuccessShowsGainsRanksAndChangedSkills) {
    auto wind = Record(kWind, 4);
    Skill(wind, 1, 1, true);
    Skill(wind, 2, 5, true);
    ::App::AttrData* attack = wind.add_heroattrdata();
    attack->set_attrtype(static_cast<std::int32_t>(AttrType::Attack));
    attack->set_value(1350);
    ::App::AttrData* hp = wind.add_heroattrdata();
    hp->set_attrtype(static_cast<std::int32_t>(AttrType::HP));
    hp->set_value(9000);
    Heroes({wind});
    auto p = std::make_shared<HeroUpLevelSuccessViewParam>();
    p->Hero = Held(kWind);
    p->LastAttrDict[AttrType::Attack] = 1200;
    for (std::int32_t id : {kSkillA, kSkillB, 999999}) {
        ::Server::SkillUpData u;
        u.set_curid(id);
        p->SkillUpDataDict.Add(id, u);
    }
    const auto view = Open<HeroUpLevelSuccessView>(p);
    ASSERT_TRUE(view);
    const auto c = view->Controller.As<HeroUpLevelSuccessViewController>();
    const auto rows = Rows(c->ScrollView);
    ASSERT_EQ(rows.size(), 2u);  // the unknown id is left out
    EXPECT_EQ(Read(rows[0]), (RowText{"解锁新技能", "剑气Lv.1", ""}));
    EXPECT_EQ(Read(rows[1]), (RowText{"技能等级提升", "雷击Lv.4", "雷击Lv.5"}));
    EXPECT_EQ(TextAt(view, "Root/Attr/AttackText"), "+150");
    EXPECT_EQ(TextAt(view, "Root/Attr/HpText"), "+9000");
    EXPECT_EQ(TextAt(view, "Root/Rank/LeftImage/LeftText"), "练气3层");
    EXPECT_EQ(TextAt(view, "Root/Rank/RightImage/RightText"), "练气4层");
    EXPECT_EQ(c->RightUIGradient->bottomColor,
              Oru::Core::Extensions::ColorExtension::HtmlStringToColor("#FF8437"));
    Frames(3);
    EXPECT_EQ(Playing(c->TitleSk), "PGFX_202");
    // Level 3's rank has no animation, level 4's loops its first one.
    EXPECT_FALSE(Shown(view, "Root/Rank/LeftImage/LeftSk"));
    EXPECT_NE(Playing(c->RightSk), "");

    // Each show sizes the cached popup from its authored height: three entries
    // added two rows, two add one.
    const float authored = c->RootRectTransform->sizeDelta().y - 532.0f;
    p->SkillUpDataDict.Remove(999999);
    view->Close();
    Frames(10);
    const auto again = Open<HeroUpLevelSuccessView>(p);
    ASSERT_TRUE(again);
    EXPECT_FLOAT_EQ(
        again->Controller.As<HeroUpLevelSuccessViewController>()->RootRectTransform->sizeDelta().y,
        authored + 266.0f);
}

// 2 -> 3: the star-2 row on the left, star 3 on the right, two old stars and
// three new; an unlock shows the first row alone, in green, with its effect.
TEST_F(HeroUpPopupsTest, TheStarSuccessShowsTheRowsBeforeAndAfter) {
    Heroes({Record(kWind, 1, 3)});
    auto p = std::make_shared<HeroUpStarSuccessViewParam>();
    p->hero = Held(kWind);
    ::Server::SkillUpData u;
    u.set_curid(kTalent);
    u.set_siteid(1);
    p->List.push_back(u);
    auto view = Open<HeroUpStarSuccessView>(p);
    ASSERT_TRUE(view);
    auto c = view->Controller.As<HeroUpStarSuccessViewController>();
    auto count = [](const Vell::Ref<Vell::Transform>& list) {
        int n = 0;
        for (int i = 0; i < list->childCount(); ++i) n += list->GetChild(i)->gameObject()->activeSelf();
        return n;
    };
    EXPECT_EQ(count(c->CurStarObjs), 2);
    EXPECT_EQ(count(c->NextStarObjs), 3);
    EXPECT_EQ(TextAt(view, "Root/Values/Left/Left1"), "30");
    EXPECT_EQ(TextAt(view, "Root/Values/Left/Left2"), "10%");
    EXPECT_EQ(TextAt(view, "Root/Values/Right/Right1"), "40");
    EXPECT_EQ(TextAt(view, "Root/Values/Right/Right3"), "18%");
    EXPECT_TRUE(Shown(view, "Root/Values/Arrows/A1"));
    EXPECT_TRUE(Shown(view, "Root/Tips1"));
    Frames(3);
    EXPECT_EQ(Playing(c->UpStarSk), "PGFX_204");
    Click(view, "Root/TalentTips");
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(std::tie(tips[0].SiteId, tips[0].Id, tips[0].iType), std::make_tuple(1, kTalent, 2));
    view->Close();
    Frames(10);

    Heroes({Record(kWind, 1, 0)});
    p = std::make_shared<HeroUpStarSuccessViewParam>();
    p->hero = Held(kWind);
    view = Open<HeroUpStarSuccessView>(p);
    ASSERT_TRUE(view);
    c = view->Controller.As<HeroUpStarSuccessViewController>();
    EXPECT_EQ(TextAt(view, "Root/Values/Left/Left1"), "<color=#39FE50>10</color>");
    EXPECT_EQ(TextAt(view, "Root/Values/Left/Left2"), "<color=#39FE50>0%</color>");
    EXPECT_FALSE(Shown(view, "Root/Values/Arrows/A1"));
    EXPECT_FALSE(Shown(view, "Root/Values/Right/Right1"));
    EXPECT_FALSE(Shown(view, "Root/Tips1"));
    EXPECT_FALSE(Shown(view, "Root/TalentTips"));
    Frames(3);
    EXPECT_EQ(Playing(c->UnLockSk), "animation");
    EXPECT_FALSE(Shown(view, "Root/UpStarSk"));
}

// The system's replies open the success popups by their names.
TEST_F(HeroUpPopupsTest, RepliesOpenTheSuccessPopups) {
    Heroes({Record(kWind, 1, 1)});
    ::Server::UpHeroStarResponse star;
    *star.mutable_heroinfodata() = Record(kWind, 1, 2);
    heroes->OnUpHeroStarResponse(star);
    Frames(20);
    EXPECT_TRUE(Oru::Test::IsScreenOpen<HeroUpStarSuccessView>());

    auto wind = Record(kWind, 2, 2);
    Skill(wind, 1, 1, true);
    ::Server::UpHeroLevelResponse level;
    *level.mutable_heroinfodata() = wind;
    level.set_ishasupskill(true);
    level.add_skillupdata()->set_curid(kSkillA);
    heroes->OnUpHeroLevelResponse(level);
    Frames(20);
    EXPECT_TRUE(Oru::Test::IsScreenOpen<HeroUpLevelSuccessView>());
}

}  // namespace
}  // namespace App::Runtime::Heroes::Test
