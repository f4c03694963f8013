#include <gtest/gtest.h>

#include <set>

#include "App/Protobuf/Endpoints.h"
#include "App/Runtime/Heroes/Hero.h"
#include "App/Runtime/Heroes/HeroEvents.h"
#include "App/Runtime/Heroes/Views/HeroMainView.h"
#include "App/Runtime/Heroes/Views/HeroUpLevelTipView.h"
#include "App/Runtime/Heroes/Views/HeroUpStarSuccessView.h"
#include "App/Runtime/Progression/Views/MainView.h"
#include "tests/Runtime/Heroes/HeroMainFixture.h"
#include "tests/Runtime/Progression/ThreadAllocations.h"

namespace App::Runtime::Heroes::Test {
namespace {

constexpr const char* kLevelTab = "UpLevelContent";
constexpr const char* kStarTab = "UpStarContent";
constexpr const char* kCost = "UpLevelContent/MaterialContent/Materials";
constexpr const char* kUpLevelBtn = "UpLevelContent/MaterialContent/UpLevelBtn";

class HeroMainViewTest : public HeroMainFixture {
protected:
    static Vell::Ref<HeroMainViewController> Ctl(const std::shared_ptr<HeroMainView>& v) {
        return v->Controller.As<HeroMainViewController>();
    }
    static HeroIconItem* Icon(const std::shared_ptr<HeroMainView>& v, int row) {
        return static_cast<HeroIconItem*>(Ctl(v)->ScrollView->GetHolderIfVisible(row));
    }
    static std::int32_t Shown(const std::shared_ptr<HeroMainView>& v) {
        return v->ShownHero() ? v->ShownHero()->HeroId() : 0;
    }
    // The cells below a container, in order.
    static std::vector<Vell::Ref<Vell::Transform>> Cells(const Vell::Ref<Vell::Transform>& list) {
        std::vector<Vell::Ref<Vell::Transform>> out;
        for (int i = 0; i < list->childCount(); ++i) out.push_back(list->GetChild(i));
        return out;
    }
    using HeroMainFixture::Shown;
};

// Left on the first hero shows the last one and right on the last the first;
// a second tap inside the scroll's lock is dropped.
TEST_F(HeroMainViewTest, ArrowsWrapAndATapDuringTheScrollLockIsDropped) {
    Heroes({Record(kWind), Record(kThunder), Record(kFire)});
    const auto view = Open<HeroMainView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(Shown(view), kWind);
    EXPECT_FALSE(view->IsScrolling());

    Click(view, "Hero/LeftBtn");
    EXPECT_EQ(Shown(view), kFire);
    EXPECT_EQ(TextAt(view, "Hero/HeroName"), "火");
    Click(view, "Hero/LeftBtn");  // within 100 ms
    EXPECT_EQ(Shown(view), kFire);
    Frames(8);  // past 0.1 s
    EXPECT_FALSE(view->IsScrolling());
    Click(view, "Hero/RightBtn");
    EXPECT_EQ(Shown(view), kWind);
    Frames(8);
    Click(view, "Hero/RightBtn");
    EXPECT_EQ(Shown(view), kThunder);
    EXPECT_EQ(view->CurSelectIndex(), 1);
    // The icons follow the shown hero.
    Frames(2);
    EXPECT_EQ(Icon(view, 1)->res(), HeroIconItem::kSelectedBg);
    EXPECT_EQ(Icon(view, 0)->res(), HeroIconItem::kNormalBg);
}

// Below the cap the cost and arrows show; at the cap the tip replaces them,
// and with the top star the level button turns grey.
TEST_F(HeroMainViewTest, TheLevelCapReplacesTheCostByItsTip) {
    const struct {
        std::int32_t level, star;
        bool cost;
        const char* tip;  // null: hidden
        bool grey;
    } cases[] = {
        {3, 2, true, nullptr, false},
        {10, 2, false, "升星可以提升等级上限！", false},
        {10, 5, false, "已到达最高等级", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("level {} star {}", c.level, c.star));
        Heroes({Record(kWind, c.level, c.star)});
        const auto view = Open<HeroMainView>();
        ASSERT_TRUE(view);
        EXPECT_EQ(Shown(view, kCost), c.cost);
        EXPECT_EQ(Shown(view, "UpLevelContent/Attr/Jian"), c.cost);
        EXPECT_EQ(Shown(view, "UpLevelContent/MaterialContent/UpTips"), c.tip != nullptr);
        if (c.tip) {
            EXPECT_EQ(TextAt(view, "UpLevelContent/MaterialContent/UpTips/Text"), c.tip);
            EXPECT_EQ(TextAt(view, "UpLevelContent/Attr/AttackNext"), "<color=#FF8437>最大</color>");
            EXPECT_EQ(TextAt(view, "UpLevelContent/Attr/HpNext"), "<color=#FF8437>最大</color>");
        }
        EXPECT_EQ(Grey(view, kUpLevelBtn), c.grey);
        EXPECT_EQ(TextAt(view, "Hero/HeroLevel"), std::to_string(c.level));
        view->Close(true);
        Frames(2);
    }
}

// One cost item reads "升级" with one slot, two read "升阶", and a second
// entry of 0 hides its slot; each count is red while it falls short.
TEST_F(HeroMainViewTest, TheCostShowsOneSlotPerPricedItem) {
    LoadTables([](std::vector<cfg::Hero::HeroUpLevelCfg>& levels) {
        levels[1].Consumable.pop_back();      // level 2: one item
        levels[3].Consumable.back().Num = 0;  // level 4: second of 0
    });
    Bag({{100008, 25}, {100009, 1}});
    const struct {
        std::int32_t level;
        const char* caption;
        bool second;
        const char* first;
    } cases[] = {
        {1, "升级", false, "<color=#FFFFFF>25/20</color>"},
        {2, "升阶", true, "<color=#FF0000>25/30</color>"},
        {3, "升阶", false, "<color=#FF0000>25/40</color>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        Heroes({Record(kWind, c.level)});
        const auto view = Open<HeroMainView>();
        ASSERT_TRUE(view);
        EXPECT_EQ(TextAt(view, std::string(kUpLevelBtn) + "/Text"), c.caption);
        EXPECT_TRUE(Shown(view, std::string(kCost) + "/First"));
        EXPECT_EQ(Shown(view, std::string(kCost) + "/Second"), c.second);
        EXPECT_EQ(TextAt(view, std::string(kCost) + "/First/Text"), c.first);
        if (c.second) {
            EXPECT_EQ(TextAt(view, std::string(kCost) + "/Second/Text"), "<color=#FF0000>1/3</color>");
        }
        EXPECT_EQ(TextAt(view, "Top/First/Text"), "25");
        view->Close(true);
        Frames(2);
    }
}

// A bag change reaches the open screen's counts.
TEST_F(HeroMainViewTest, CountsFollowTheBag) {
    Heroes({Record(kWind)});
    const auto view = Open<HeroMainView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(TextAt(view, std::string(kCost) + "/First/Text"), "<color=#FF0000>0/20</color>");
    Bag({{100008, 20}, {100009, 5}});
    Frames(1);
    EXPECT_EQ(TextAt(view, std::string(kCost) + "/First/Text"), "<color=#FFFFFF>20/20</color>");
    EXPECT_EQ(TextAt(view, std::string(kCost) + "/Second/Text"), "<color=#FFFFFF>5/2</color>");
}

// A locked hero: the lock under its icon, the unlock block instead of the
// cost, every skill locked with its unlock level, and the unlock caption.
TEST_F(HeroMainViewTest, ALockedHeroShowsItsUnlockInsteadOfItsGrowth) {
    auto wind = Record(kWind, 1, 0, false);
    Skill(wind, 1, 1, true);
    Skill(wind, 2, 0, false);
    ::App::HeroTalentData* t = wind.add_ownedtalentdatalist();
    t->set_siteid(1);
    t->set_talentid(kTalent);
    t->set_isactivate(false);
    Heroes({wind, Record(kThunder)});
    Bag({{210001, 4}});
    const auto view = Open<HeroMainView>();
    ASSERT_TRUE(view);
    ASSERT_EQ(Shown(view), kWind);
    EXPECT_TRUE(Oru::Test::WidgetShown(Icon(view, 0)->root, "suo"));
    EXPECT_EQ(Oru::Test::WidgetText(Icon(view, 0)->root, "Desc"), "<color=#DBDBDB>未解锁</color>");
    EXPECT_TRUE(Shown(view, "UpLevelContent/UnLockTip"));
    EXPECT_FALSE(Shown(view, "UpLevelContent/MaterialContent"));
    EXPECT_TRUE(Shown(view, "UpLevelContent/UnLockTip/UpStarText"));
    EXPECT_EQ(TextAt(view, "UpLevelContent/UnLockTip/UpStarText"),
              "<color=#FF3838>4</color>/<color=#FF3838>10</color>");
    EXPECT_EQ(TextAt(view, "UpStarContent/UpStarBtn1/Text"), "解锁");
    const auto skills = Cells(Ctl(view)->SkillTransform);
    ASSERT_EQ(skills.size(), 2u);
    for (const auto& cell : skills) {
        EXPECT_TRUE(Oru::Test::WidgetShown(cell, "suo"));
        EXPECT_TRUE(cell->Find("Icon")->gameObject()->GetComponent<Vell::Image>()->material.IsSet());
    }
    EXPECT_EQ(Oru::Test::WidgetText(skills[0], "Level"), "<color=#ff0000>1级解锁</color>");
    const auto talents = Cells(Ctl(view)->TalentTransform);
    ASSERT_EQ(talents.size(), 1u);
    EXPECT_EQ(Oru::Test::WidgetText(talents[0], "Text"), "3星解锁");
    // The conversion entry is there for a locked hero on either tab.
    EXPECT_TRUE(Shown(view, "Conversion"));

    // An unlocked hero's cells read their levels.
    Click(view, "Hero/RightBtn");
    EXPECT_EQ(Shown(view), kThunder);
    EXPECT_FALSE(Shown(view, "UpLevelContent/UnLockTip"));
    EXPECT_TRUE(Shown(view, "UpLevelContent/MaterialContent"));
    EXPECT_EQ(Oru::Test::WidgetText(Icon(view, 1)->root, "Desc"), "");
}

// The reply's upgraded skill and talent play their effects on the next
// refresh, once: a later refresh leaves them still.
TEST_F(HeroMainViewTest, UpgradeEffectsPlayOnceAcrossRefreshes) {
    auto wind = Record(kWind, 3, 1);
    Skill(wind, 1, 2, true);
    ::App::HeroTalentData* t = wind.add_ownedtalentdatalist();
    t->set_siteid(1);
    t->set_talentid(kTalent);
    t->set_isactivate(true);
    Heroes({wind});
    const auto view = Open<HeroMainView>();
    ASSERT_TRUE(view);

    HeroRefreshUIEvent e;
    e.Hero = *GameArchitecture::Interface().GetModel<HeroModel>()->HeroDict.Find(kWind);
    ::Server::SkillUpData skill, talent;
    skill.set_curid(kSkillA);
    talent.set_curid(kTalent);
    e.UpSkillDict.Add(skill.curid(), skill);
    e.UpSkillDict.Add(talent.curid(), talent);
    GameArchitecture::Interface().SendEvent(e);
    Frames(3);
    EXPECT_EQ(Playing(Ctl(view)->UpSk), "PGFX_111");
    EXPECT_EQ(Playing(Cells(Ctl(view)->SkillTransform)[0]->Find("Effect")->gameObject()), "PGFX_112");
    EXPECT_EQ(Playing(Cells(Ctl(view)->TalentTransform)[0]->Find("Effect")->gameObject()), "PGFX_112-1");

    Frames(8);
    Click(view, "CommonViewBackButton/Tags/Tag1");  // refreshes the cells
    Frames(3);
    EXPECT_FALSE(Oru::Test::WidgetShown(Cells(Ctl(view)->SkillTransform)[0], "Effect"));
    EXPECT_FALSE(Oru::Test::WidgetShown(Cells(Ctl(view)->TalentTransform)[0], "Effect"));
}

// The second tab sits where the task jump presses it; the star tab's rows,
// and at the top star the next row reads "最大" and the button is grey.
TEST_F(HeroMainViewTest, TheStarTabIsAtTheJumpsPathAndShowsTheStarRows) {
    Heroes({Record(kWind, 1, 2), Record(kThunder)});
    Bag({{210001, 40}});
    const auto view = Open<HeroMainView>();
    ASSERT_TRUE(view);
    EXPECT_TRUE(Shown(view, kLevelTab));
    Click(view, "CommonViewBackButton/Tags/Tag2");
    EXPECT_EQ(view->Tab(), 1);
    EXPECT_FALSE(Shown(view, kLevelTab));
    EXPECT_TRUE(Shown(view, kStarTab));
    EXPECT_TRUE(Shown(view, "CommonViewBackButton/Tags/Tag2/Select"));
    EXPECT_FALSE(Shown(view, "CommonViewBackButton/Tags/Tag1/Select"));
    EXPECT_EQ(TextAt(view, "UpStarContent/Cur/Texts/Text1"), "30");
    EXPECT_EQ(TextAt(view, "UpStarContent/Cur/Texts/Text2"), "10%");
    EXPECT_EQ(TextAt(view, "UpStarContent/Next/Texts/Text3"), "18%");
    EXPECT_TRUE(Shown(view, "UpStarContent/Cur/Stars/Star2/star"));
    EXPECT_FALSE(Shown(view, "UpStarContent/Cur/Stars/Star3/star"));
    EXPECT_TRUE(Shown(view, "UpStarContent/Next/Stars/Star3/star"));
    EXPECT_EQ(TextAt(view, "UpStarContent/UpStarBtn1/Text"), "升星");
    EXPECT_EQ(TextAt(view, "UpStarContent/Cost/UpStarText1"),
              "<color=#37FF51>40</color>/<color=#37FF51>40</color>");
    EXPECT_FALSE(Grey(view, "UpStarContent/UpStarBtn1"));
    EXPECT_FALSE(Shown(view, "UpStarContent/StarTips"));
    EXPECT_TRUE(Shown(view, "Conversion"));
    // The strip's dots follow the tab.
    EXPECT_EQ(Icon(view, 0)->Data().iTb, 1);
    view->Close(true);
    Frames(2);

    Heroes({Record(kWind, 1, 5)});
    const auto top = Open<HeroMainView>();
    ASSERT_TRUE(top);
    EXPECT_EQ(top->Tab(), 0);  // a new screen object starts on the level tab
    Click(top, "CommonViewBackButton/Tags/Tag2");
    for (const char* path : {"UpStarContent/Next/Texts/Text1", "UpStarContent/Next/Texts/Text2",
                             "UpStarContent/Next/Texts/Text3"})
        EXPECT_EQ(TextAt(top, path), "最大");
    EXPECT_TRUE(Shown(top, "UpStarContent/StarTips"));
    EXPECT_EQ(TextAt(top, "UpStarContent/StarTips"), "已到达最高星级");
    EXPECT_TRUE(Grey(top, "UpStarContent/UpStarBtn1"));
    EXPECT_FALSE(Shown(top, "UpStarContent/Cost"));
    EXPECT_FALSE(Shown(top, "Conversion"));
}

// The star tab's talent button stands for the talent the next star unlocks:
// it follows each hero shown, whatever hero was shown before.
TEST_F(HeroMainViewTest, TheNextStarsTalentButtonFollowsTheShownHero) {
    auto wind = Record(kWind, 1, 2);
    ::App::HeroTalentData* t = wind.add_ownedtalentdatalist();
    t->set_siteid(1);
    t->set_talentid(kTalent);
    Heroes({wind, Record(kThunder, 1, 5)});
    const auto view = Open<HeroMainView>();
    ASSERT_TRUE(view);
    Click(view, "CommonViewBackButton/Tags/Tag2");
    constexpr const char* kButton = "UpStarContent/TalentTips";
    EXPECT_TRUE(Shown(view, kButton));
    Click(view, kButton);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].Id, kTalent);
    // Thunder is at its top star: no next star, no talent.
    Frames(8);
    Click(view, "Hero/RightBtn");
    ASSERT_EQ(Shown(view), kThunder);
    EXPECT_FALSE(Shown(view, kButton));
    Frames(8);
    Click(view, "Hero/LeftBtn");
    ASSERT_EQ(Shown(view), kWind);
    EXPECT_TRUE(Shown(view, kButton));
}

// The battle hero asks nothing; another hero goes into battle by request.
TEST_F(HeroMainViewTest, GoingIntoBattleIsRefusedForTheBattleHeroOnly) {
    Heroes({Record(kWind), Record(kThunder)});
    const auto view = Open<HeroMainView>();
    ASSERT_TRUE(view);
    EXPECT_TRUE(Grey(view, "Hero/GoToBattleBtn"));
    Click(view, "Hero/GoToBattleBtn");
    EXPECT_TRUE(sent.empty());
    Click(view, "Hero/RightBtn");
    EXPECT_FALSE(Grey(view, "Hero/GoToBattleBtn"));
    Click(view, "Hero/GoToBattleBtn");
    EXPECT_EQ(
        sent,
        (std::vector<std::string>{fmt::format("{} {}", Oru::Endpoints::kChangeGoIntoBattle.path, kThunder)}));

    // The reply moves the mark in the strip and greys the button.
    ::Server::ChangeGoIntoBattleResponse reply;
    reply.set_gointobattleheroid(kThunder);
    heroes->OnChangeGoIntoBattleResponse(reply);
    Frames(2);
    EXPECT_EQ(Oru::Test::WidgetText(Icon(view, 1)->root, "Desc"), "<color=#61E65B>出战</color>");
    EXPECT_EQ(Oru::Test::WidgetText(Icon(view, 0)->root, "Desc"), "");
    EXPECT_TRUE(Grey(view, "Hero/GoToBattleBtn"));
}

// A level that changes no skill goes out at once; one that does asks first,
// and the request leaves only on confirmation, after the tip has closed.
TEST_F(HeroMainViewTest, ALevelUpThatChangesSkillsIsConfirmedFirst) {
    auto wind = Record(kWind, 1);
    Skill(wind, 1, 1, true);  // its next step unlocks at level 2
    Heroes({wind, Record(kThunder)});
    Bag({{100008, 100}, {100009, 100}});
    const auto view = Open<HeroMainView>();
    ASSERT_TRUE(view);
    Click(view, kUpLevelBtn);
    Frames(20);
    EXPECT_TRUE(sent.empty());
    const auto tip = Oru::Core::UI::UIManager::Instance()->GetSingletonView<HeroUpLevelTipView>();
    ASSERT_TRUE(tip);
    Click(tip, "Panel/SureBtn");
    EXPECT_FALSE(Oru::Test::IsScreenOpen<HeroUpLevelTipView>());
    EXPECT_EQ(sent,
              (std::vector<std::string>{fmt::format("{} {}", Oru::Endpoints::kUpHeroLevel.path, kWind)}));

    Frames(8);
    Click(view, "Hero/RightBtn");
    sent.clear();
    Click(view, kUpLevelBtn);
    EXPECT_EQ(sent,
              (std::vector<std::string>{fmt::format("{} {}", Oru::Endpoints::kUpHeroLevel.path, kThunder)}));
}

// Without a battle hero, and the default hero not held, only the top bar is
// filled; the server is asked to mark the default hero each time the screen
// looks.
TEST_F(HeroMainViewTest, WithoutABattleHeroOnlyTheTopBarIsFilled) {
    Bag({{100008, 12345}});
    const auto view = Open<HeroMainView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->ShownHero(), nullptr);
    EXPECT_EQ(TextAt(view, "Top/First/Text"), "1.23万");
    EXPECT_EQ(TextAt(view, "Hero/HeroName"), "");
    Click(view, "Hero/RightBtn");
    Click(view, kUpLevelBtn);
    Click(view, "Hero/GoToBattleBtn");
    view->Close(true);
    Frames(2);
    ASSERT_TRUE(Open<HeroMainView>());
    // Each look-up asks again: no answer marked a hero in between.
    ASSERT_GE(sent.size(), 2u);
    for (const std::string& s : sent)
        EXPECT_EQ(s, fmt::format("{} {}", Oru::Endpoints::kChangeGoIntoBattle.path, kWind));
}

// The main screen's hero button is the feature's entry.
TEST_F(HeroMainViewTest, TheMainScreensHeroButtonOpensTheHeroScreen) {
    Heroes({Record(kWind)});
    const auto main = Open<Progression::MainView>();
    ASSERT_TRUE(main);
    Click(main, "Bottom/HeroBtn");
    Frames(20);
    const auto view = Oru::Core::UI::UIManager::Instance()->GetSingletonView<HeroMainView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(Shown(view), kWind);
}

// Once warm, idle frames with the hero screen and a popup over it allocate
// nothing (a log line written for the first time aside).
TEST_F(HeroMainViewTest, IdleFramesAllocateNothingOnceWarm) {
    auto wind = Record(kWind, 3, 2);
    Skill(wind, 1, 2, true);
    ::App::HeroTalentData* t = wind.add_ownedtalentdatalist();
    t->set_siteid(1);
    t->set_talentid(kTalent);
    t->set_isactivate(true);
    Heroes({wind, Record(kThunder), Record(kFire, 1, 0, false)});
    const auto view = Open<HeroMainView>();
    ASSERT_TRUE(view);
    Click(view, "CommonViewBackButton/Tags/Tag2");
    auto star = std::make_shared<HeroUpStarSuccessViewParam>();
    star->hero = *GameArchitecture::Interface().GetModel<HeroModel>()->HeroDict.Find(kWind);
    ASSERT_TRUE(Open<HeroUpStarSuccessView>(star));
    Frames(120);
    std::set<std::string> logged;
    for (const Vell::LogEntry& e : Vell::Log::Entries()) logged.insert(e.text);
    int allocating = 0;
    for (int i = 0; i < 60; ++i) {
        const std::size_t entries = Vell::Log::Entries().size();
        Progression::Test::ThreadAllocations::Start();
        Vell::Engine::Step(1.0f / 60.0f);
        Progression::Test::ThreadAllocations::Stop();
        bool newLine = false;
        for (std::size_t e = entries; e < Vell::Log::Entries().size(); ++e)
            newLine |= logged.insert(Vell::Log::Entries()[e].text).second;
        if (Progression::Test::ThreadAllocations::Count() != 0 && !newLine) ++allocating;
    }
    EXPECT_EQ(allocating, 0) << "idle frames that allocated";
}

// A closed screen's strip hears nothing more of the hero events.
TEST_F(HeroMainViewTest, HeroEventsAfterTheScreenIsGoneTouchNothing) {
    Heroes({Record(kWind), Record(kThunder)});
    ASSERT_TRUE(Open<HeroMainView>());
    Oru::Core::UI::UIManager::Instance()->CloseView(typeid(HeroMainView));
    Frames(30);
    auto& game = GameArchitecture::Interface();
    game.SendEvent(HeroSelectShowEvent{kThunder, "Item"});
    game.SendEvent(HeroGoToBattleEvent{kThunder});
    HeroRefreshUIEvent refresh;
    refresh.Hero = *game.GetModel<HeroModel>()->HeroDict.Find(kWind);
    game.SendEvent(refresh);
    Frames(2);
}

// Skill and talent taps ask for their tips with the slot, the id and the kind.
TEST_F(HeroMainViewTest, SkillAndTalentCellsOpenTheirTips) {
    auto wind = Record(kWind, 3);
    Skill(wind, 2, 2, true);
    ::App::HeroTalentData* t = wind.add_ownedtalentdatalist();
    t->set_siteid(1);
    t->set_talentid(kTalent);
    t->set_isactivate(true);
    Heroes({wind});
    const auto view = Open<HeroMainView>();
    ASSERT_TRUE(view);
    Cells(Ctl(view)->SkillTransform)[0]->gameObject()->GetComponent<Vell::Button>()->onClick.Invoke();
    Cells(Ctl(view)->TalentTransform)[0]->gameObject()->GetComponent<Vell::Button>()->onClick.Invoke();
    ASSERT_EQ(tips.size(), 2u);
    EXPECT_EQ(std::tie(tips[0].SiteId, tips[0].Id, tips[0].HeroId, tips[0].iType),
              std::make_tuple(2, kSkillB, kWind, 1));
    EXPECT_EQ(std::tie(tips[1].SiteId, tips[1].Id, tips[1].HeroId, tips[1].iType),
              std::make_tuple(1, kTalent, kWind, 2));
    EXPECT_EQ(Oru::Test::WidgetText(Cells(Ctl(view)->SkillTransform)[0], "Level"), "Lv.2");
    EXPECT_FALSE(modelShown.empty());
    EXPECT_EQ(modelShown.back(), kWind);
}

}  // namespace
}  // namespace App::Runtime::Heroes::Test
