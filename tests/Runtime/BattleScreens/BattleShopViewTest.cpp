/*
 * Drives the shop screen and its text helpers against a scripted battle. Each test fills the
 * fake's rolls and hero data, opens the view through the fixture, then reads texts and visibility
 * by node path. Clicks travel through the view to the fake, whose log keeps the calls in order, so
 * both the drawing and the requests can be checked. The rolls must be set before the view opens,
 * because opening already asks for a free refresh.
 */
#include <gtest/gtest.h>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Battle/Logic/Events/BattleEvents.h"
#include "App/Runtime/BattleScreens/BattleShopView.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Selectable.h"
#include "tests/Runtime/BattleScreens/ScreensFixture.h"
#include "tests/Support/FakeRunBattle.h"
#include "tests/Support/ToastTexts.h"

namespace App::Runtime::BattleScreens::Test {
namespace {

TEST(BattleShopTexts, TheDamageKindOfAnOffer) {
    EXPECT_EQ(ShopHurtKindOf(cfg::HurtType::PAtt).word, "物理");
    EXPECT_EQ(ShopHurtKindOf(cfg::HurtType::PAtt).badge, "Battle_Rank_Bg_1_5");
    EXPECT_EQ(ShopHurtKindOf(cfg::HurtType::Heal).word, "增益");
    EXPECT_EQ(ShopHurtKindOf(cfg::HurtType::MAtt).word, "法术");
    // A kind with no label of its own gives empty strings and a fully transparent colour rather
    // than borrowing another kind's look.
    const ShopHurtKind other = ShopHurtKindOf(cfg::HurtType::HAtt);
    EXPECT_EQ(other.word, "");
    EXPECT_EQ(other.badge, "");
    EXPECT_EQ(other.nameColor, Vell::Color(0, 0, 0, 0));
    // The number is the slot kind: 1 for active skills, 2 for passive ones, while 0 selects the
    // message that every skill is at its level cap.
    EXPECT_EQ(SkillFullToast(1), "主动技能栏位已满！");
    EXPECT_EQ(SkillFullToast(2), "被动技能栏位已满！");
    EXPECT_EQ(SkillFullToast(0), "所有技能等级达到上限！");
}

class BattleShopViewTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        tables = Oru::App::Config::ConfigManager::Tables();
        // Raised by hand so that the last-pick test can see the purchase lower it.
        panel.IsOpeningShopPanel = true;
        battle.panel = &panel;
    }
    // One fake serves as both battle and controller, so the refresh and the purchases end up in a
    // single log. The result may be null, hence the ASSERT after each call.
    std::shared_ptr<BattleShopView> OpenShop() {
        auto p = std::make_shared<BattleShopViewParam>();
        p->BattleSystem = &battle;
        p->Ctrl = &battle;
        return view = Open<BattleShopView>(p);
    }
    static std::string Item(int i) { return "Panel/SkillRoot/SkillItem" + std::to_string(i); }
    // Counts direct children by their own active flag; each bool adds 0 or 1.
    int ActiveChildren(const std::string& path) const {
        const auto row = Find(view, path)->transform();
        int n = 0;
        for (int i = 0; i < row->childCount(); ++i) n += row->GetChild(i)->gameObject()->activeSelf();
        return n;
    }

    const cfg::Tables* tables = nullptr;
    FakeRunBattle battle;
    BattleLevelUpPanelCtrl panel;
    std::shared_ptr<BattleShopView> view;
};

// Stars after the purchase, the exclusive skill's wider rows, the promoted
// skill's max row, the promotion partner and the empty slot.
TEST_F(BattleShopViewTest, EachOfferShowsItsLevelAfterPurchaseAndItsPartner) {
    // The offers in slot order: a common skill, a 0 for an empty slot, an exclusive skill and a
    // promoted one.
    battle.rolls = {{1001, 0, 1102, 1021}};
    // An owned level of 2 makes the 1001 offer show three stars, the level it would have once
    // bought.
    battle.levels[1] = 2;
    battle.hero.SkillInfos = {{1101, 2}, {1111, 1}};
    OpenShop();
    ASSERT_TRUE(view);
    EXPECT_TRUE(battle.IsPaused());
    // The one entry made by opening is the baseline for the empty slot's click below, which must
    // leave the size at 1.
    EXPECT_EQ(battle.log, std::vector<std::string>{"RefreshShopSkill(free)"});
    const int step = tables->Vertical()->BattleSkillLearnLevelStep();
    EXPECT_EQ(TextAt(view, "Panel/LevelTip"),
              "英雄每升" + std::to_string(step) + "级会习得1个招式，请选择1个招式");

    EXPECT_EQ(TextAt(view, Item(0) + "/Name"), "御剑术");
    EXPECT_EQ(TextAt(view, Item(0) + "/HurtType"), "物理");
    EXPECT_EQ(ActiveChildren(Item(0) + "/Star"), 3);
    EXPECT_EQ(ActiveChildren(Item(0) + "/StarBg"), 3);
    EXPECT_FLOAT_EQ(Find(view, Item(0) + "/Star")->transform()->localPosition().x, -102.5f);
    EXPECT_EQ(TextAt(view, Item(0) + "/UpgradeDesc"), "晋级组合");
    EXPECT_EQ(TextAt(view, Item(0) + "/Upgrade/UpgradeName"), "雷诀");

    // A roll of 0 keeps the slot's object but strips its children and turns its image off, so the
    // offers after it keep their index.
    const auto empty = Find(view, Item(1));
    ASSERT_TRUE(empty.IsSet());
    EXPECT_EQ(empty->transform()->childCount(), 0);
    EXPECT_FALSE(empty->GetComponent<Vell::Image>()->enabled());
    Click(view, Item(1));
    EXPECT_EQ(battle.log.size(), 1u);

    // This row has a fourth star cell, so it starts 36 units further left than the common offer's
    // -102.5.
    EXPECT_EQ(ActiveChildren(Item(2) + "/StarBg"), 4);
    EXPECT_EQ(ActiveChildren(Item(2) + "/Star"), 1);
    EXPECT_FLOAT_EQ(Find(view, Item(2) + "/Star")->transform()->localPosition().x, -138.5f);
    // The exclusive skill's damage at its level and the run's step: 1.1 x 250% x 1.2.
    EXPECT_EQ(TextAt(view, Item(2) + "/Desc"), "万剑齐发，造成330%伤害");

    // A promoted skill swaps the star row for the max mark, yet it still names a partner.
    EXPECT_FALSE(Shown(view, Item(3) + "/Star"));
    EXPECT_TRUE(Shown(view, Item(3) + "/MaxStar"));
    EXPECT_TRUE(Shown(view, Item(3) + "/SuperSkillSpine"));
    EXPECT_EQ(TextAt(view, Item(3) + "/Upgrade/UpgradeName"), "雷诀");
}

// A sub-skill's line has two figures: its damage at its own row's step, then the chance of
// reaching that row (none rolled yet here).
TEST_F(BattleShopViewTest, ASubSkillsOfferFillsBothFiguresOfItsLine) {
    battle.rolls = {{1111}};
    battle.hero.SkillInfos = {{1101, 2}, {1111, 1}};
    OpenShop();
    ASSERT_TRUE(view);
    EXPECT_EQ(TextAt(view, Item(0) + "/Desc"), "剑心通明，造成120%伤害，0%");
}

// The shop has no close of its own: the mask does nothing, and the last pick
// closes it through the level-up panel, which lets the battle go.
TEST_F(BattleShopViewTest, TheLastPickClosesTheShopAndTheMaskDoesNot) {
    battle.rolls = {{1001, 1011}};
    OpenShop();
    ASSERT_TRUE(view);
    const auto mask = Find(view, "UIMask");
    ASSERT_TRUE(mask.IsSet());
    // The mask does carry a button, so it has to be made non-interactable to keep a tap from
    // closing the shop.
    EXPECT_FALSE(mask->GetComponent<Vell::Button>()->interactable());
    int left = 0;
    // The handler captures a local by reference, so it must be unregistered before the test
    // returns; a later exit event would otherwise write to a dead variable.
    auto sub =
        GameArchitecture::Interface().RegisterEvent<Battle::ExitSkillShopEvent>([&](const auto&) { ++left; });
    Click(view, Item(1));
    EXPECT_EQ(battle.log.back(), "BuySkill(1011)");
    EXPECT_FALSE(IsOpen<BattleShopView>());
    EXPECT_FALSE(panel.IsOpeningShopPanel);
    EXPECT_FALSE(battle.IsPaused());
    EXPECT_EQ(left, 1);
    sub->Unregister();
}

TEST_F(BattleShopViewTest, AFullSlotKindIsToldAndAPaidRerollRefillsTheOffers) {
    // The first list answers the refresh made on opening, the second the one made by the button.
    battle.rolls = {{1001}, {1011}};
    battle.freeRefreshes = 1;
    OpenShop();
    ASSERT_TRUE(view);
    EXPECT_EQ(TextAt(view, "Panel/RefreshArea/Free/FreeNum"), "1");
    EXPECT_FALSE(Shown(view, "Panel/RefreshArea/NeedCostTrans"));
    Click(view, "Panel/RefreshArea/RefreshBtn");
    // The word in the log separates the button's refresh from the free one on opening; it is used
    // here even with a free refresh left and the cost area hidden.
    EXPECT_EQ(battle.log.back(), "RefreshShopSkill(paid)");
    EXPECT_EQ(TextAt(view, Item(0) + "/Name"), "雷诀");

    GameArchitecture::Interface().SendEvent(Battle::SkillFullEvent{2});
    Frames(10);
    const auto toasts = Oru::Test::ToastTexts();
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back(), "被动技能栏位已满！");
}

}  // namespace
}  // namespace App::Runtime::BattleScreens::Test
