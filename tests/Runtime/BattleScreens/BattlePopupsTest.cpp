/*
 * Drives the popups of a battle (revive offer, pause, attribute list and result) through their
 * buttons and checks the text shown, the calls the battle logged and whether it is paused. The
 * small classes at the top answer queries that the screens put to GameArchitecture; a test
 * registers the one it needs before it opens a screen. Calls and answers go into one log per
 * battle, so their order is checked as well as their number. The screens hold raw pointers to the
 * battle, so a loop that makes a new battle per case closes the screen and steps frames before
 * that battle goes out of scope.
 */
#include <gtest/gtest.h>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Battle/Logic/Events/BattleEvents.h"
#include "App/Runtime/Battle/Logic/Records/AttributeData.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/BattleModes/IChapterCombat.h"
#include "App/Runtime/BattleScreens/BattleAttrView.h"
#include "App/Runtime/BattleScreens/BattlePauseView.h"
#include "App/Runtime/BattleScreens/BattleResultView.h"
#include "App/Runtime/BattleScreens/BattleReviveView.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "App/Runtime/Common/Queries/EquipmentQueries.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Progression/CombatPrepareModel.h"
#include "Oru/App/Views/WaitingView.h"
#include "Vell/UI/RecyclingListView.h"
#include "tests/Runtime/BattleScreens/CheatsFixture.h"
#include "tests/Runtime/BattleScreens/ScreensFixture.h"

namespace App::Runtime::BattleScreens::Test {
namespace {

// Says that an ad is paid for with an item, which makes the revive screen offer WatchADCostItemBtn
// in place of btnConfirm.
class ItemAds final : public Common::IPlayerQueries {
public:
    std::int32_t LoginCount() const override { return 1; }
    bool ADIsCostItem() const override { return true; }
    // The answer is yes and comes inside the call, so a click that gets this far can confirm the
    // revive without waiting for later frames.
    void WatchADCostItem(std::function<void(bool)> done) override {
        ++spent;
        done(true);
    }
    int spent = 0;
};

// The ad-free card, not yet owned, as the card feature offers it.
class CardOffers final : public Common::ICardOffers {
public:
    static constexpr std::int32_t kFreeAdCard = 50003;
    const cfg::CardCfg* FreeAdCardCfg() const override {
        // The row is looked up at the time of the call, so it comes from the tables set at that
        // moment; the price test swaps them for every case.
        return Oru::App::Config::ConfigManager::Tables()->Card()->GetOrDefault(kFreeAdCard);
    }
    const cfg::CardCfg* CharteredBookCardCfg() const override { return nullptr; }
    bool IsHaveFreeAdCard() const override { return false; }
    bool IsHaveCharteredBookCard() const override { return false; }
    void BuyFreeAdCard() override {}
    void BuyCharteredBookCard() override {}
};

// Leaves the way the game does: every screen but the waiting one closes at
// once, inside the call.
class LeavingBattle final : public FakeChapterBattle {
public:
    Vell::Task<void> ExitBattle(bool IsContinueBattle) override {
        // Logged first, because the CloseAllView below destroys the screen that made this call.
        log.push_back(IsContinueBattle ? "ExitBattle(true)" : "ExitBattle(false)");
        const std::vector<Oru::Core::UI::ViewType> keep{typeid(Oru::App::Views::WaitingView)};
        Oru::Core::UI::UIManager::Instance()->CloseAllView(&keep, true);
        co_return;
    }
};

class CombatActions final : public BattleModes::IChapterCombatActions {
public:
    // The log is borrowed from the battle under test, so rewards and exits land in one list in the
    // order they happen. That battle has to outlive any call made here.
    explicit CombatActions(std::vector<std::string>& log) : log(&log) {}
    bool IsDoubleSpeedBattleState() const override { return false; }
    void SetDoubleSpeedBattle(std::function<void()>) override {}
    // The callback is dropped and never called, so a screen that waited for it before leaving
    // would not log its exit.
    void BattleDoubleReward(std::function<void()>) override { log->push_back("BattleDoubleReward"); }
    std::vector<std::string>* log;
};

class Privilege final : public Common::IPrivilegeQueries {
public:
    bool IsHasRedDot() const override { return false; }
    std::int32_t PrivilegeLevel() const override { return 2; }
    std::int32_t EnergyLimit() const override { return 0; }
    // Points at the member itself, so a test changes the bonus by writing row.BattleGoldGain
    // between two openings, without registering again.
    const cfg::Shop::PrivilegeCfg* CurPrivilegeCfg() const override { return &row; }
    void UpdatePrivilegeGiftState(std::int64_t) override {}
    cfg::Shop::PrivilegeCfg row;
};

class BattlePopupsTest : public ScreensFixture {
protected:
    // Both callbacks write to the battle's log, so one vector tells whether the offer was
    // answered, which way and how many times.
    std::shared_ptr<BattleReviveView> OpenRevive(FakeBattle& battle) {
        auto p = std::make_shared<BattleReviveParam>();
        p->BattleSystem = &battle;
        p->btnConfirmCallback = [&battle] { battle.log.push_back("confirm"); };
        p->btnCancelCallback = [&battle] { battle.log.push_back("cancel"); };
        return Open<BattleReviveView>(p);
    }
};

TEST_F(BattlePopupsTest, TheReviveQuestionNamesTheWayToPayAndTheRevivesLeft) {
    // The first argument picks the way to pay, false for watching an ad and true for spending the
    // item. The other two are printed as they are, so (false, 1, 2) ends in 1/2.
    EXPECT_EQ(ReviveQuestion(false, 1, 2),
              "战斗失败是否观看广告复活？\n复活次数: <color=#7FDA40>1/2</color>");
    EXPECT_EQ(ReviveQuestion(true, 0, 1),
              "战斗失败是否消耗特许丹书复活？\n复活次数: <color=#7FDA40>0/1</color>");
    FakeBattle battle;
    auto view = OpenRevive(battle);
    ASSERT_TRUE(view);
    // The fake battle has one revive left of two, and this test registers no item payment, so the
    // screen has to build the ad form of the question.
    EXPECT_EQ(TextAt(view, "Panel/Desc"), ReviveQuestion(false, 1, 2));
    EXPECT_TRUE(battle.IsPaused());
    // No card feature answers here: there is no card to offer.
    EXPECT_FALSE(Shown(view, "AdGme"));
}

TEST_F(BattlePopupsTest, TheCardOfferPricesTheCardInWholeYuanRoundedDown) {
    GameArchitecture::Interface().RegisterUtility<Common::ICardOffers>(std::make_shared<CardOffers>());
    struct Case {
        std::int32_t cents;
        const char* shown;
    };
    // Cents are divided by 100 and the rest is dropped: 600 and 699 both show 6, 700 shows 7, and
    // 99 shows 0 instead of rounding up to 1.
    for (const Case c : {Case{600, "6元"}, Case{699, "6元"}, Case{700, "7元"}, Case{99, "0元"}}) {
        SCOPED_TRACE(c.cents);
        // The three rows link up: the card's PackageId names the mall item, whose ProductId names
        // the product that holds the cents. A key changed in one row has to change in the others
        // too.
        std::vector<cfg::CardCfg> cards(1);
        cards[0].Id = CardOffers::kFreeAdCard;
        cards[0].Name = "免广告卡";
        cards[0].PackageId = "oru.freead";
        std::vector<cfg::Mall::ProductCfg> products(1);
        products[0].ID = "oru.freead";
        products[0].Cents = c.cents;
        std::vector<cfg::MallItemCfg> mall(1);
        mall[0].PackageId = "oru.freead";
        mall[0].ProductId = "oru.freead";
        mall[0].VipExp.Id = 10;
        mall[0].VipExp.Num = 60;
        Oru::App::Config::ConfigManager::SetTables(
            ShippedTablesWith({{"shop_card", cfg::WriteTable(cards)},
                               {"mall_product", cfg::WriteTable(products)},
                               {"mall_mallitem", cfg::WriteTable(mall)}}));
        FakeBattle battle;
        auto p = std::make_shared<BattleReviveParam>();
        p->BattleSystem = &battle;
        p->IsShowAd = true;
        auto view = Open<BattleReviveView>(p);
        ASSERT_TRUE(view);
        ASSERT_TRUE(Shown(view, "AdGme"));
        EXPECT_EQ(TextAt(view, "AdGme/AdTitle"), "免广告卡");
        EXPECT_EQ(TextAt(view, "AdGme/AdRechargeBtn/AdRechargeTxt"), c.shown);
        // This loop sets no callbacks, so closing also has to work with both left empty. The
        // frames after it end the close before the battle, a local of the loop, is destroyed.
        Click(view, "Panel/btnClose");
        Frames(30);
    }
}

// Every way out of the offer answers it, so the battle never waits on a closed screen.
TEST_F(BattlePopupsTest, EveryWayOutOfTheReviveOfferAnswersItOnceAndLetsTheBattleGo) {
    struct Case {
        const char* button;
        const char* answer;
    };
    for (const Case c : {Case{"Panel/btnClose", "cancel"}, Case{"Panel/btnCancel", "cancel"},
                         Case{"Panel/btnConfirm", "confirm"}}) {
        SCOPED_TRACE(c.button);
        FakeBattle battle;
        auto view = OpenRevive(battle);
        ASSERT_TRUE(view);
        auto button = Find(view, c.button)->GetComponent<Vell::Button>();
        // No frame passes between the two presses, so the second one reaches a screen that has
        // already answered; the log must still hold a single entry.
        button->onClick.Invoke();
        button->onClick.Invoke();  // a second press during the close animation
        Frames(30);
        EXPECT_EQ(battle.log, std::vector<std::string>{c.answer});
        EXPECT_FALSE(IsOpen<BattleReviveView>());
        EXPECT_FALSE(battle.IsPaused());
    }
}

TEST_F(BattlePopupsTest, AnItemReviveWithoutTheItemKeepsTheOfferOpenUntilTheBagHoldsOne) {
    auto items = std::make_shared<ItemAds>();
    // Registered before the screen opens, since the choice of button is checked straight after
    // Open.
    GameArchitecture::Interface().RegisterUtility<Common::IPlayerQueries>(items);
    FakeBattle battle;
    auto view = OpenRevive(battle);
    ASSERT_TRUE(view);
    EXPECT_FALSE(Shown(view, "Panel/btnConfirm"));
    Click(view, "Panel/WatchADCostItemBtn");
    // With no item in the bag the click answers neither way: nothing is logged, the screen stays
    // and the battle stays paused, so the player can still pay later or decline.
    EXPECT_TRUE(battle.log.empty());
    EXPECT_TRUE(IsOpen<BattleReviveView>());
    EXPECT_TRUE(battle.IsPaused());
    // The screen that was opened without the item accepts the next click, so the bag is looked at
    // when the button is pressed and not just when the screen opens.
    Hold(Common::ItemFlag::CharteredBook, 1);
    Click(view, "Panel/WatchADCostItemBtn");
    EXPECT_EQ(battle.log, std::vector<std::string>{"confirm"});
    EXPECT_FALSE(IsOpen<BattleReviveView>());
    EXPECT_FALSE(battle.IsPaused());
}

TEST_F(BattlePopupsTest, GivingUpReportsALossOnlyForChapterBattlesAndLeaves) {
    std::vector<Battle::ChallengeResultEvent> reports;
    // The handler appends to reports, which is cleared for each battle, so the chapter's report
    // cannot be counted against the dungeon.
    GameArchitecture::Interface().RegisterEvent<Battle::ChallengeResultEvent>(
        [&](const Battle::ChallengeResultEvent& e) { reports.push_back(e); });
    FakeChapterBattle chapter;
    FakeBattle dungeon;
    // The cast gives both entries of the braced list the type FakeBattle*; with two different
    // pointer types the loop could not deduce its element type.
    for (FakeBattle* battle : {static_cast<FakeBattle*>(&chapter), &dungeon}) {
        reports.clear();
        auto p = std::make_shared<BattlePauseViewParam>();
        p->BattleSystem = battle;
        auto view = Open<BattlePauseView>(p);
        ASSERT_TRUE(view);
        EXPECT_TRUE(battle->IsPaused());
        Click(view, "Panel/Exit");
        // Resume comes before the exit, so the battle is let go of before it is left. The result
        // screen's collect button passes the same true.
        const std::vector<std::string> want = {"Resume", "ExitBattle(true)"};
        EXPECT_EQ(battle->log, want);
        EXPECT_FALSE(IsOpen<BattlePauseView>());
        if (battle == &chapter) {
            ASSERT_EQ(reports.size(), 1u);
            EXPECT_EQ(reports[0].ChapterType, Battle::BattleChapterType::NormalChapter);
            EXPECT_FALSE(reports[0].IsSuc);
        } else {
            EXPECT_TRUE(reports.empty());
        }
    }
}

// The rewards of the battle so far, as the combat-prepare model last stored them.
TEST_F(BattlePopupsTest, ThePauseScreenListsTheStoredRewardsAgainAtEveryShow) {
    auto rewards = std::make_shared<Progression::CombatPrepareModel>();
    GameArchitecture::Interface().RegisterModel(rewards);
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    BattleReward gold;
    // A reward keeps a pointer to its config row, here one owned by the current tables, so those
    // tables must stay in place while it is used.
    gold.Cfg = t->Item()->DataList().front();
    gold.Num = 30;
    rewards->BattleRewards = {gold};
    FakeBattle battle;
    auto p = std::make_shared<BattlePauseViewParam>();
    p->BattleSystem = &battle;
    auto view = Open<BattlePauseView>(p);
    ASSERT_TRUE(view);
    // The view is captured by reference, so after the reopening below the same lambda reads the
    // new screen.
    const auto shown = [&] {
        return Find(view, "Panel/RewardGrid")->GetComponent<Vell::RecyclingListView>()->itemsCount();
    };
    EXPECT_EQ(shown(), 1);
    Click(view, "Panel/Continue");
    // The same parameter object is reused and only the model changes. A list filled once would
    // still show 1 at the next opening, and one that appended to its old rows would show 3 instead
    // of 2.
    rewards->BattleRewards = {gold, gold};
    view = Open<BattlePauseView>(p);
    ASSERT_TRUE(view);
    EXPECT_EQ(shown(), 2);
}

TEST_F(BattlePopupsTest, ContinueResumesOnlyOnceNoOtherPausingScreenIsOpen) {
    FakeBattle battle;
    // Adds the pause entry without opening a revive screen, which is enough to give the battle a
    // second reason to stay paused.
    battle.OpenNeedPauseView(typeid(BattleReviveView));
    auto p = std::make_shared<BattlePauseViewParam>();
    p->BattleSystem = &battle;
    auto view = Open<BattlePauseView>(p);
    ASSERT_TRUE(view);
    Click(view, "Panel/Continue");
    EXPECT_FALSE(IsOpen<BattlePauseView>());
    // Continue took away the pause screen's own entry and left the other one alone, so the battle
    // is still held.
    EXPECT_EQ(battle.paused, std::vector<std::type_index>{typeid(BattleReviveView)});
    battle.CloseNeedPauseView(typeid(BattleReviveView));
    // With the revive entry gone, the pause screen holds the last one, and the same click now lets
    // the battle run.
    view = Open<BattlePauseView>(p);
    Click(view, "Panel/Continue");
    EXPECT_FALSE(battle.IsPaused());
}

TEST_F(BattlePopupsTest, AttributeLinesFormatPercentagesAndBigNumbers) {
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    auto attr = [t](cfg::Role::AttrType type) { return t->Attr()->GetByKey(type); };
    // Midpoints round half away from zero on the float's digits, not its binary value.
    const std::pair<std::int64_t, const char*> percents[] = {
        {1234, "12.3%"}, {5000, "50%"}, {1235, "12.4%"}, {25, "0.3%"}, {9995, "100%"}, {10005, "100.1%"},
    };
    // Rates are stored in ten-thousandths: 1234 is 12.34% and shows 12.3%. One decimal is kept
    // unless it is zero, so 9995, which is 99.95%, rounds to 100.0 and shows 100%, while 10005
    // shows 100.1%.
    for (const auto& [value, shown] : percents)
        EXPECT_EQ(BattleAttrLine(attr(cfg::Role::AttrType::CritRate), value),
                  std::string("暴击率：<color=#7FDA40>") + shown + "</color>")
            << value;
    // Attack is a plain number: it is neither divided nor given a percent sign, and 4000 is
    // written out in full.
    EXPECT_EQ(BattleAttrLine(attr(cfg::Role::AttrType::Attack), 4000), "攻击：<color=#7FDA40>4000</color>");
    // The elite line shows whole percents and does not round this midpoint up: 250 is 2.5% and
    // shows 2%, where BattleAttrLine keeps a decimal.
    EXPECT_EQ(EliteEntryLine(attr(cfg::Role::AttrType::CritRate), 250), "<color=#ECCD31>暴击率</color>：2%");
}

TEST_F(BattlePopupsTest, TheAttributeListShowsWhatTheRoleHasAndTheOpenerLetsThroughPlusTheArtifact) {
    using cfg::Role::AttrType;
    Battle::AttributeDataRoleBase attrs;
    // The values cover the separate rules: Attack and CritRate are positive and get listed, HP at
    // 0 and Dodge at -5 are left out, and AttackP is positive but is stopped by AttrFilterFunc
    // below.
    attrs.SetValue(AttrType::Attack, 4000);
    attrs.SetValue(AttrType::HP, 0);
    attrs.SetValue(AttrType::CritRate, 1234);
    attrs.SetValue(AttrType::Dodge, -5);
    attrs.SetValue(AttrType::AttackP, 700);
    Battle::Role hero;
    // The role holds a pointer, so later changes to attrs reach the reopened screen without
    // building a new role. It also means attrs has to outlive the role's use.
    hero.Attributes = &attrs;
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    // The shipped artifact table may be empty: the line then names no item.
    const auto* artifact = t->Artifact()->DataList().empty() ? nullptr : t->Artifact()->DataList().front();
    hero.HeroInfo.artiList.emplace_back(artifact ? artifact->Id : 1);
    const std::string artifactName = artifact && artifact->ItemId_Ref ? artifact->ItemId_Ref->Name : "";
    FakeBattle battle;
    auto p = std::make_shared<BattleAttrViewParam>();
    p->BattleSystem = &battle;
    p->Role = &hero;
    p->AttrFilterFunc = [](const Battle::Role&, AttrType type) { return type != AttrType::AttackP; };
    auto view = Open<BattleAttrView>(p);
    ASSERT_TRUE(view);
    EXPECT_TRUE(battle.IsPaused());
    // Inactive children are skipped, since a shorter list may leave spare rows in the tree. What
    // is compared is the visible text, in the order of the rows.
    auto lines = [&] {
        std::vector<std::string> out;
        const auto root = Find(view, "Root/Bg/Attr/AttrRoot")->transform();
        for (int i = 0; i < root->childCount(); ++i)
            if (root->GetChild(i)->gameObject()->activeSelf())
                out.push_back(root->GetChild(i)->GetComponent<Vell::UI::Text>()->text());
        return out;
    };
    // HP, Dodge and AttackP are missing, and the artifact line comes after the attributes.
    const std::vector<std::string> first = {"攻击：<color=#7FDA40>4000</color>",
                                            "暴击率：<color=#7FDA40>12.3%</color>",
                                            "神器：<color=#C639EF>" + artifactName + "</color>"};
    EXPECT_EQ(lines(), first);
    view->Close();
    Frames(30);
    EXPECT_FALSE(battle.IsPaused());
    // A boss: no artifact, and the longer list of before is cut back.
    hero.HeroInfo.artiList.clear();
    attrs.SetValue(AttrType::CritRate, 0);
    view = Open<BattleAttrView>(p);
    // Three lines shrink to one, because CritRate is now 0 and the artifact list is empty. A row
    // left active from the first opening would turn up here as an extra entry.
    EXPECT_EQ(lines(), std::vector<std::string>{"攻击：<color=#7FDA40>4000</color>"});
}

// The rules are tried in turn and the first that tells two rewards apart decides: first clear,
// then Stick, Gold and equipment (type 6), and quality last.
TEST(BattleRewardOrder, FirstClearThenStickGoldEquipmentThenHigherQuality) {
    auto item = [](const char* flag, int type, cfg::TypeQuality quality) {
        auto c = std::make_shared<cfg::Items::ItemCfg>();
        c->Flag = flag;
        c->Type = type;
        c->Quality = quality;
        return c;
    };
    // The qualities run against the ranking: Gold is UR yet follows the SSR Stick, and the R
    // equipment goes before an SSR item. A comparison that looked at quality too early would fail
    // these cases.
    const auto gold = item("Gold", 98, cfg::TypeQuality::UR),
               stick = item("Stick", 95, cfg::TypeQuality::SSR), equip = item("", 6, cfg::TypeQuality::R),
               gem = item("", 9, cfg::TypeQuality::R), rare = item("", 9, cfg::TypeQuality::SSR);
    // The reward gets a bare pointer, which stays valid because the shared pointers above live to
    // the end of the test.
    auto r = [](const std::shared_ptr<cfg::Items::ItemCfg>& c, bool first = false) {
        BattleReward b;
        b.Cfg = c.get();
        b.Num = 1;
        b.IsFirstReward = first;
        return b;
    };
    // aFirst is the answer for (a, b) and bFirst the one for (b, a). Both false is a tie; both
    // true would be a contradiction that no sort can work with, so the pairs are asked in both
    // orders.
    struct Case {
        const char* what;
        BattleReward a, b;
        bool aFirst, bFirst;
    };
    // Two first clears tie although one is a plain R item and the other is UR Gold, so the later
    // rules have no say between them.
    for (const Case& c : {Case{"first clear before stick", r(gem, true), r(stick), true, false},
                          Case{"two first clears tie", r(gem, true), r(gold, true), false, false},
                          Case{"stick before gold", r(stick), r(gold), true, false},
                          Case{"two sticks tie", r(stick), r(stick), false, false},
                          Case{"gold before equipment", r(gold), r(equip), true, false},
                          Case{"equipment before a rarer item", r(equip), r(rare), true, false},
                          Case{"higher quality first", r(rare), r(gem), true, false},
                          Case{"equal quality ties", r(gem), r(gem), false, false}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RewardComesFirst(c.a, c.b), c.aFirst);
        EXPECT_EQ(RewardComesFirst(c.b, c.a), c.bFirst);
    }
}

TEST_F(BattlePopupsTest, TheResultSaysWinOrLossAndShowsTimeAndDoubleOfferOnlyWhereTheOpenerAsks) {
    struct Case {
        bool success, showTime, showDouble;
        // The x position of the collect button: 205 while the double-reward button is shown beside
        // it, 0 when it stands alone.
        float collectX;
    };
    for (const Case c : {Case{false, true, true, 205}, Case{true, false, false, 0}}) {
        SCOPED_TRACE(c.success);
        FakeChapterBattle battle;
        auto p = std::make_shared<BattleResultViewParam>();
        p->BattleSystem = &battle;
        p->IsSuccess = c.success;
        p->IsShowTime = c.showTime;
        p->IsShowDoubleReward = c.showDouble;
        // 65.9 seconds show as 01:05, one minute and five seconds: the fraction is cut off, not
        // rounded up to 01:06.
        p->TotalTime = 65.9;
        auto view = Open<BattleResultView>(p);
        ASSERT_TRUE(view);
        EXPECT_EQ(Shown(view, "Panel/TotalTime"), c.showTime);
        if (c.showTime) {
            EXPECT_EQ(TextAt(view, "Panel/TotalTime"), "坚持时间:01:05");
        }
        EXPECT_EQ(Shown(view, "Panel/FailTip"), !c.success);
        EXPECT_EQ(Shown(view, "Panel/AdGetRewardBtn"), c.showDouble);
        EXPECT_EQ(Shown(view, "Panel/DoubleRewardTip"), c.showDouble);
        EXPECT_FLOAT_EQ(Find(view, "Panel/GetRewardBtn")->transform()->localPosition().x, c.collectX);
        // The banner's art says which it was.
        Frames(3);
        EXPECT_EQ(TextAt(view, "Panel/ResultSpine/Caption"), c.success ? "胜利" : "失败");
        Click(view, "Panel/GetRewardBtn");
        // Collecting without an ad leaves with true; leaving through a rewarded ad passes false,
        // so the flag in the log tells the two ways out apart.
        EXPECT_EQ(battle.log, std::vector<std::string>{"ExitBattle(true)"});
        view->Close();
        Frames(30);
    }
}

TEST_F(BattlePopupsTest, ADeclinedAdLeavesTheResultAndARewardedOneLeavesWithoutWaiting) {
    for (const bool rewarded : {false, true}) {
        SCOPED_TRACE(rewarded);
        ad->outcome =
            rewarded ? Oru::App::Ads::FakeAd::Outcome::Reward : Oru::App::Ads::FakeAd::Outcome::NoReward;
        FakeChapterBattle battle;
        // Registered again in each round, because CombatActions writes to the log of one battle
        // and this battle is new.
        GameArchitecture::Interface().RegisterUtility<BattleModes::IChapterCombatActions>(
            std::make_shared<CombatActions>(battle.log));
        auto p = std::make_shared<BattleResultViewParam>();
        p->BattleSystem = &battle;
        auto view = Open<BattleResultView>(p);
        ASSERT_TRUE(view);
        Click(view, "Panel/AdGetRewardBtn");
        // For the declined ad the log must still be empty after all these frames, which rules out
        // an exit that comes late as well as one made at once.
        Frames(400);
        // The double reward is asked for before the battle is left, and the exit follows although
        // CombatActions never calls back.
        const std::vector<std::string> want =
            rewarded ? std::vector<std::string>{"BattleDoubleReward", "ExitBattle(false)"}
                     : std::vector<std::string>{};
        EXPECT_EQ(battle.log, want);
        view->Close();
        Frames(30);
    }
}

TEST_F(BattlePopupsTest, ThePrivilegeGoldTipShowsOnlyInChapterBattlesWithABonus) {
    auto privilege = std::make_shared<Privilege>();
    GameArchitecture::Interface().RegisterUtility<Common::IPrivilegeQueries>(privilege);
    FakeChapterBattle chapter;
    FakeBattle dungeon;
    struct Case {
        FakeBattle* battle;
        std::int32_t gain;
        bool shown;
    };
    // The cases separate the two conditions: a chapter battle with a gain of 5 shows the tip,
    // while the same battle with 0 and a dungeon with 5 do not.
    for (const Case c : {Case{&chapter, 5, true}, Case{&chapter, 0, false}, Case{&dungeon, 5, false}}) {
        SCOPED_TRACE(c.gain);
        // Written before Open, since the tip is checked straight after it. Its text joins
        // PrivilegeLevel(), 2, with this gain, 5.
        privilege->row.BattleGoldGain = c.gain;
        auto p = std::make_shared<BattleResultViewParam>();
        p->BattleSystem = c.battle;
        auto view = Open<BattleResultView>(p);
        ASSERT_TRUE(view);
        EXPECT_EQ(Shown(view, "Panel/GlodGainTip"), c.shown);
        if (c.shown) {
            EXPECT_EQ(TextAt(view, "Panel/GlodGainTip"), "特权2级 闯关金币收益+5%");
        }
        view->Close();
        Frames(30);
    }
}

// Plain shipped items of quality SSR and UR, and an equipment item whose id
// has a grade row.
TEST_F(BattlePopupsTest, ARewardCellShowsCountGradeFirstClearAndQualityEffectAndOpensTheEquipmentTip) {
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    const cfg::Items::ItemCfg *ssr = nullptr, *ur = nullptr;
    for (const auto* item : t->Item()->DataList()) {
        // Flagged items and equipment are passed over, because Stick, Gold and type 6 rank by
        // rules of their own; the order of the two plain cells below has to come from quality.
        if (!item->Flag.str().empty() || item->Type == 6) continue;
        if (!ssr && item->Quality == cfg::TypeQuality::SSR) ssr = item;
        // Takes the first item above SSR by comparing the enum's numbers, so it relies on a higher
        // quality having a higher value.
        if (!ur && static_cast<int>(item->Quality) > static_cast<int>(cfg::TypeQuality::SSR)) ur = item;
    }
    auto piece = std::make_shared<cfg::Items::ItemCfg>();
    // Borrowing the ID of the first Equips row makes the grade lookup succeed, since the grade is
    // read from Equips under the item's ID.
    piece->ID = t->Equips()->DataList().front()->ID;
    piece->Type = 6;
    piece->Quality = cfg::TypeQuality::R;
    const cfg::Items::ItemCfg* equip = piece.get();
    ASSERT_TRUE(equip && ssr && ur);
    struct Tips final : Common::IEquipTips {
        // Turns the call into one string, so a single comparison checks the uid, the compare flag
        // and that neither of the last two flags was set.
        void ShowEquipItemTipByUid(std::int64_t uid, bool compare, bool b1, bool b2) override {
            calls.push_back(std::to_string(uid) + (compare ? " compare" : "") + (b1 || b2 ? " buttons" : ""));
        }
        std::vector<std::string> calls;
    };
    auto tips = std::make_shared<Tips>();
    GameArchitecture::Interface().RegisterUtility<Common::IEquipTips>(tips);
    Vell::RecyclingListView::bindAllMode(true);
    auto reward = [](const cfg::Items::ItemCfg* cfg, std::int64_t num, bool first, std::int64_t uid) {
        BattleReward r;
        r.Cfg = cfg;
        r.Num = num;
        r.IsFirstReward = first;
        r.uid = uid;
        return r;
    };
    FakeChapterBattle battle;
    auto p = std::make_shared<BattleResultViewParam>();
    p->BattleSystem = &battle;
    // Handed over as SSR, UR, equipment but shown the other way round: the equipment is a first
    // clear and takes cell 0, then quality puts UR in cell 1 and SSR in cell 2.
    p->Reward = {reward(ssr, 3, false, 0), reward(ur, 1, false, 0), reward(equip, 12345, true, 77)};
    auto view = Open<BattleResultView>(p);
    ASSERT_TRUE(view);
    Frames(2);
    auto& grid = *Find(view, "Panel/BattleResultGrid")->GetComponent<Vell::RecyclingListView>();
    // A row without a holder gives an empty Ref instead of reading through null; the assertion on
    // cell(0) then stops the test before its widgets are used.
    auto cell = [&](int i) {
        auto* holder = grid.GetHolderIfVisible(i);
        return holder ? Vell::Ref<Vell::Transform>(holder->root) : Vell::Ref<Vell::Transform>();
    };
    auto shown = [&](int i, const std::string& path) {
        const auto node = Oru::Test::FindWidget(cell(i), path);
        return node.IsSet() && node->activeSelf();
    };
    ASSERT_EQ(grid.itemsCount(), 3);
    ASSERT_TRUE(cell(0).IsSet());
    // The expected text comes from the same LongFormat helper, so this checks which number the
    // cell shows, not how the helper writes it.
    EXPECT_EQ(Oru::Test::FindWidget(cell(0), "Views/Num")->GetComponent<Vell::UI::Text>()->text(),
              Common::StaticHelper::LongFormat(12345));
    EXPECT_TRUE(shown(0, "Views/FirstReward"));
    EXPECT_TRUE(shown(0, "Views/Step"));
    EXPECT_EQ(Oru::Test::FindWidget(cell(0), "Views/Step/Step")->GetComponent<Vell::UI::Text>()->text(),
              std::to_string(t->Equips()->GetOrDefault(equip->ID)->Step) + "阶");
    // The UR item before the SSR one; each shows only its own effect.
    EXPECT_FALSE(shown(1, "Views/FirstReward"));
    EXPECT_FALSE(shown(1, "Views/Step"));
    EXPECT_TRUE(shown(1, "Views/URSpine"));
    EXPECT_FALSE(shown(1, "Views/SSRSpine"));
    EXPECT_TRUE(shown(2, "Views/SSRSpine"));
    EXPECT_FALSE(shown(2, "Views/URSpine"));

    Oru::Test::FindWidget(cell(0), "Views")->GetComponent<Vell::Button>()->onClick.Invoke();
    // The tip gets the uid of the reward in the tapped cell, 77, with compare on; either of the
    // other flags would have added " buttons".
    EXPECT_EQ(tips->calls, std::vector<std::string>{"77 compare"});
}

// The ad's answer leaves the battle, which destroys the screen inside the
// answer; an answer after the screen has gone leaves nothing to act on.
TEST_F(BattlePopupsTest, TheDoubleRewardAdEndsWithTheResultScreenHoweverLateItAnswers) {
    using Outcome = Oru::App::Ads::FakeAd::Outcome;
    struct Case {
        const char* what;
        Outcome outcome;
        bool collectFirst;
        std::vector<std::string> log;
    };
    // This test registers no IChapterCombatActions, so the log expects the exit alone. Its flag
    // tells who left the battle: false for the ad, true for the collect button.
    for (const Case& c : {Case{"answered at once", Outcome::Reward, false, {"ExitBattle(false)"}},
                          Case{"held, then answered", Outcome::Hold, false, {"ExitBattle(false)"}},
                          Case{"held past collecting", Outcome::Hold, true, {"ExitBattle(true)"}}}) {
        SCOPED_TRACE(c.what);
        ad->outcome = c.outcome;
        LeavingBattle battle;
        auto p = std::make_shared<BattleResultViewParam>();
        p->BattleSystem = &battle;
        // Only the screens hold the view, so a use after its destruction is caught.
        std::weak_ptr<BattleResultView> weak = Open<BattleResultView>(p);
        ASSERT_FALSE(weak.expired());
        // The pointer from lock() dies with this statement, so the test does not keep the view
        // alive while the ad runs. The task is kept so that its end can be inspected after the
        // view has gone.
        const Vell::Task<void> flow = weak.lock()->DoubleGetReward();
        Frames(30);
        if (c.outcome == Outcome::Hold) {
            EXPECT_FALSE(weak.expired());
            // Collecting leaves the battle and destroys the screen while the ad is still held, so
            // the Finish below answers a flow whose screen no longer exists.
            if (c.collectFirst) Click(weak.lock(), "Panel/GetRewardBtn");
            EXPECT_TRUE(ad->Finish(true));
            Frames(30);
        }
        EXPECT_EQ(ad->shown.size(), 1u);
        EXPECT_EQ(battle.log, c.log);
        EXPECT_TRUE(weak.expired());
        // Ended with the screen: done, or cancelled, never failed.
        EXPECT_TRUE(flow.IsCompleted());
        EXPECT_TRUE(!flow.IsFaulted() || flow.IsCanceled());
        // LeavingBattle spares the waiting screen when it closes the others, so the exit alone
        // would not remove one that the ad flow had left open.
        EXPECT_FALSE(Oru::Test::IsScreenOpen<Oru::App::Views::WaitingView>());
        EXPECT_FALSE(Vell::Log::Contains(Vell::LogLevel::Exception, ""));
        // The fake ad outlives the loop's rounds; without this, the check for one shown ad would
        // count those of earlier cases too.
        ad->shown.clear();
    }
}

}  // namespace
}  // namespace App::Runtime::BattleScreens::Test
