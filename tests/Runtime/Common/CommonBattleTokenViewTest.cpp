/*
 * Loads the battle-pass panel from its shipped screen and checks its tier buttons, countdown,
 * progress bar and reward rows. FakeToken stands in for both the model and the system: tests
 * change its fields, call Show to make the panel read them again, and look in calls for the claims
 * that come back. Purchases are caught in bought and item tips in tips, so a click can be followed
 * to the one place it should end up. The fixture pins the clock, which keeps the countdown exact.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/BattleTokenQueries.h"
#include "App/Runtime/Common/Views/CommonBattleTokenView.h"
#include "App/Runtime/Common/Views/PurchaseViews.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/DeviceClock.h"
#include "Vell/Core/Engine.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/RecyclingListView.h"
#include "tests/Support/EngineTest.h"
#include "tests/Support/ScreenWidgets.h"
#include "tests/Support/ShippedScreens.h"
#include "tests/Support/ToastTexts.h"

namespace App::Runtime::Common {
namespace {

using Vell::Ref;

constexpr std::int32_t kItemType = 98;
constexpr std::int64_t kNow = 1'700'000'000;

// The pass as the panel reads it: a model and a system in one, recording the claims.
class FakeToken final : public ICommonBattleTokenModel, public ICommonBattleTokenSystem {
public:
    bool tier1 = false, tier2 = false;
    std::int32_t count = 0;
    // The first value appears as the level text and the third as the bar's target, so this default
    // reads as level 1 with a target of 10.
    Panel panel{1, 0, 10};
    Vell::Lang::DateTime end;
    std::vector<std::string> calls;

    bool RechargeToken1IsUnlock() const override { return tier1; }
    bool RechargeToken2IsUnlock() const override { return tier2; }
    std::int32_t CostItemCount() const override { return count; }
    std::int32_t RewardState(std::int32_t, std::int32_t) const override { return 0; }
    Vell::Lang::DateTime GetTokenStartTime() const override { return {}; }
    Vell::Lang::DateTime GetTokenEndTime() const override { return end; }
    void QuickReceiveTokenReward() override { calls.push_back("quick"); }
    void ReceiveTokenReward(std::int32_t id, std::int32_t index) override {
        // The entry holds the node's id and then the reward's index, so "receive 7 1" is the
        // second reward of node 7.
        calls.push_back("receive " + std::to_string(id) + " " + std::to_string(index));
    }
    Panel GetLevelAndToIndexAndPrecess() const override { return panel; }
};

class CommonBattleTokenViewTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Oru::Test::UseShippedScreens();
        Vell::RecyclingListView::bindAllMode(true);
        // The device clock takes milliseconds and the server time below takes seconds. Both are
        // set to the same instant, so an end time of kNow + 59 is 59 seconds away by either.
        Vell::DeviceClock::PinUnixMilliseconds(kNow * 1000);
        Oru::Core::Utils::TimeUtil::SetServerTime(static_cast<double>(kNow));
        item.ID = 1;
        item.Name = "金币";
        item.Type = kItemType;
        // Gives the test's item type its own tip action, so a click that opens an item tip is
        // recorded in tips instead.
        ItemManager::Instance()->RegisterItemTypeShowAction(kItemType, tip);
        auto task = Oru::Core::Manager::ResManager::InstantiateAsync(
            "CommonBattleTokenView", Oru::Core::UI::UIManager::Instance()->SafeAreaRT);
        // Loading is asynchronous and moves on with engine steps. The wait is capped at ten, so a
        // load that hangs fails the assertion below rather than blocking the run.
        for (int i = 0; i < 10 && !task.IsCompleted(); ++i) Vell::Engine::Step(1.0f / 60.0f);
        ASSERT_TRUE(task.IsSucceeded());
        panel = task.Result()->GetComponent<CommonBattleTokenView>();
        ASSERT_TRUE(panel.IsAlive());
        // Replaces the payment call, so a confirmed purchase only records its product id.
        panel->PayBuyProduct = [this](const std::string& id) { bought.push_back(id); };
        std::vector<cfg::item::Simple> rewards;
        rewards.push_back(Simple(500));
        panel->Init(&token, &token, std::move(rewards), {}, "进阶令", 30, "pkg.tier1", "豪华令", 68,
                    "pkg.tier2");
    }
    void TearDown() override {
        // The action captures this fixture, while the item manager is a singleton shared between
        // tests. Left registered, it could be called after the fixture is gone.
        ItemManager::Instance()->UnRegisterItemTypeShowAction(kItemType, tip);
        EngineTest::TearDown();
    }

    // Copies the id from item, so item has to be filled in before the first call, as SetUp does.
    cfg::item::Simple Simple(std::int64_t num) const {
        cfg::item::Simple s(&item);
        s.Id = item.ID;
        s.Num = num;
        return s;
    }
    // A node of `items` rewards, all in the same state.
    CommonBattleTokenData Node(std::size_t items, std::int32_t state, bool target) {
        CommonBattleTokenData d;
        for (std::size_t i = 0; i < items; ++i) {
            // Amounts are 10, 20, 30 and indexes 0, 1, 2, so cells can be told apart both by their
            // text and by the claim they send. The index is one less than the number in the cell's
            // name.
            d.Items.push_back(Simple(10 * static_cast<std::int64_t>(i + 1)));
            d.ItemRewardIndex.push_back(static_cast<std::int32_t>(i));
            d.ItemState.push_back(state);
        }
        d.ID = 7;
        d.NodeName = "1";
        d.IsTarget = target;
        d.ReceiveAct = [this](std::int32_t id, std::int32_t index) { token.ReceiveTokenReward(id, index); };
        return d;
    }
    void Show(std::vector<CommonBattleTokenData> nodes) { panel->RefreshView(std::move(nodes)); }
    // at() throws when the list has no row, so a test has to Show at least one node before it uses
    // this or the helpers built on it.
    Vell::ViewsHolder& Row() const { return *panel->ListAdapter->visibleHolders().at(0); }
    // Takes the parents into account: a mark inside a hidden cell is not shown. A path that does
    // not exist also reads as not shown.
    bool Shown(const std::string& path) const {
        const auto t = Row().root->Find(path);
        return t.IsSet() && t->gameObject()->activeInHierarchy();
    }
    // Raises the click event on the button itself rather than tapping the screen, which lets a
    // test press a cell that is hidden.
    void ClickCell(int k) const {
        Row()
            .root->Find("Cell" + std::to_string(k))
            ->gameObject()
            ->GetComponent<Vell::Button>()
            ->onClick.Invoke();
    }
    std::string Text(const Ref<Vell::UI::Text>& t) const { return t->text(); }

    cfg::Items::ItemCfg item;
    FakeToken token;
    Ref<CommonBattleTokenView> panel;
    std::vector<std::string> bought;
    std::vector<std::int32_t> tips;
    ItemManager::ShowAction tip = [this](std::int32_t id, std::int64_t, const std::vector<std::int32_t>&,
                                         bool) { tips.push_back(id); };
};

TEST_F(CommonBattleTokenViewTest, TiersReadTheirPriceAndNameUntilBoughtThenAlreadyBoughtInWhite) {
    Show({});
    EXPECT_EQ(Text(panel->ChargeText1), "30元\r\n进阶令");
    EXPECT_EQ(Text(panel->ChargeText2), "68元\r\n豪华令");
    const Vell::Color brown{0x80 / 255.0f, 0x47 / 255.0f, 0x1D / 255.0f, 1};
    EXPECT_EQ(panel->ChargeText1->color(), brown);
    EXPECT_TRUE(panel->Charge1UnBuyState->activeSelf());
    EXPECT_FALSE(panel->Charge1BuyState->activeSelf());

    // Only the first tier changes, so the second must keep its price text after the same refresh.
    token.tier1 = true;
    Show({});
    EXPECT_EQ(Text(panel->ChargeText1), "已购买\r\n进阶令");
    EXPECT_EQ(panel->ChargeText1->color(), Vell::Color::white());
    EXPECT_TRUE(panel->Charge1BuyState->activeSelf());
    EXPECT_FALSE(panel->Charge1UnBuyState->activeSelf());
    EXPECT_EQ(Text(panel->ChargeText2), "68元\r\n豪华令");
}

TEST_F(CommonBattleTokenViewTest, ABoughtTierOnlyToastsAndAnUnboughtOneConfirmsBeforePaying) {
    token.tier2 = true;
    Show({});
    panel->ChargeBtn2->onClick.Invoke();
    Vell::Engine::Step(1.0f / 60.0f);
    EXPECT_EQ(Oru::Test::ToastTexts(), (std::vector<std::string>{"已购买！"}));
    EXPECT_FALSE(Oru::Test::IsScreenOpen<TokenRewardView>());

    panel->ChargeBtn1->onClick.Invoke();
    // The confirmation popup opens over several frames, so it is looked up only after these steps.
    for (int i = 0; i < 30; ++i) Vell::Engine::Step(1.0f / 60.0f);
    const auto popup = Oru::Core::UI::UIManager::Instance()->GetSingletonView<TokenRewardView>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Oru::Test::WidgetText(popup, "Panel/Des"),
              "是否花费<color=#E4C140>30元</color>购买<color=#E4C140>进阶令</color>？");
    EXPECT_EQ(Oru::Test::WidgetText(popup, "Panel/CertainBtn/Text"), "30元购买");
    // Opening the popup must not pay yet; the product id may appear only after the confirm button
    // is tapped.
    EXPECT_TRUE(bought.empty());
    Oru::Test::TapWidget(popup, "Panel/CertainBtn");
    EXPECT_EQ(bought, (std::vector<std::string>{"pkg.tier1"}));
}

TEST_F(CommonBattleTokenViewTest, TheCountdownShowsWholeDaysHoursAndMinutesAndZeroOncePast) {
    const struct {
        std::int64_t endOffset;
        const char* text;
    } cases[] = {
        {-60, "0天0小时0分"},
        {86'400 + 2 * 3'600 + 3 * 60 + 59, "1天2小时3分"},
        {59, "0天0小时0分"},
    };
    for (const auto& c : cases) {
        // The offsets are whole seconds from the pinned time. The middle one is 93,839 seconds,
        // which is one day, two hours, three minutes and 59 seconds; the odd seconds are dropped,
        // not rounded up.
        token.end = Oru::Core::Utils::TimeUtil::ToLocalDateTime(static_cast<double>(kNow + c.endOffset));
        // A new pass period: the text is written at the first step.
        panel->Init(&token, &token, {}, {}, "", 0, "", "", 0, "");
        Vell::Engine::Step(1.0f / 60.0f);
        Vell::Engine::Step(1.0f / 60.0f);
        EXPECT_EQ(Text(panel->Time), c.text) << c.endOffset;
    }
}

TEST_F(CommonBattleTokenViewTest, TheBarFollowsTheCountUnclampedAndStaysEmptyForNoTarget) {
    // The mask's first child gives the width of a full bar, and the mask is sized against it. It
    // is read once, before any case resizes the mask.
    const float full = panel->ProcessMaskRect->GetChild(0).As<Vell::RectTransform>()->rect().width;
    const struct {
        std::int32_t count, target;
        float share;
        const char* text;
    } cases[] = {{0, 10, 0.0f, "0/10"}, {5, 10, 0.5f, "5/10"}, {15, 10, 1.5f, "15/10"}, {3, 0, 0.0f, "3/0"}};
    // A count of 15 against 10 makes the mask one and a half times the full width, as nothing caps
    // it. A target of 0 has to give an empty bar instead of dividing by zero.
    for (const auto& c : cases) {
        token.count = c.count;
        token.panel = {2, 0, c.target};
        Show({});
        EXPECT_FLOAT_EQ(panel->ProcessMaskRect->rect().width, c.share * full) << c.text;
        EXPECT_EQ(Text(panel->ProcessTxt), c.text);
        EXPECT_EQ(Text(panel->LevelTxt), "2");
    }
}

TEST_F(CommonBattleTokenViewTest, EachCellShowsItsStateAndAClickClaimsOnlyAnOpenReachedReward) {
    // State 0 is open, 1 is received and -1 is locked. An open reward is claimable only when its
    // node is reached; otherwise it is masked and a click opens the tip. For cell 2 with state 0
    // on a reached node, the click must send "receive 7 1", the node's id and the second reward's
    // index.
    const struct {
        int cell;
        std::int32_t state;
        bool target;
        bool mask, claimable, received, lock;
        const char* click;  // the claim sent, or none for the item's tip
    } cases[] = {
        {1, 0, true, false, true, false, false, "receive 7 0"},
        {1, 1, true, false, false, true, false, nullptr},
        {1, 0, false, true, false, false, false, nullptr},
        {2, -1, true, true, false, false, true, nullptr},
        {2, 0, true, false, true, false, false, "receive 7 1"},
        {3, 1, true, false, false, true, false, nullptr},
        {3, 0, false, true, false, false, false, nullptr},
    };
    for (const auto& c : cases) {
        const std::string k = "Cell" + std::to_string(c.cell);
        Show({});  // a fresh row each time
        std::vector<CommonBattleTokenData> nodes;
        nodes.push_back(Node(3, c.state, c.target));
        Show(std::move(nodes));
        const std::string what = k + " state " + std::to_string(c.state) + (c.target ? " reached" : "");
        EXPECT_EQ(Shown(k + "/Mask"), c.mask) << what;
        EXPECT_EQ(Shown(k + "/CanReceive"), c.claimable) << what;
        EXPECT_EQ(Shown(k + "/Received"), c.received) << what;
        // The lock is compared only for the second and third cells, so the false in the first
        // cell's rows is not checked.
        if (c.cell > 1) {
            EXPECT_EQ(Shown(k + "/Lock"), c.lock) << what;
        }
        token.calls.clear();
        tips.clear();
        ClickCell(c.cell);
        if (c.click) {
            EXPECT_EQ(token.calls, (std::vector<std::string>{c.click})) << what;
            EXPECT_TRUE(tips.empty()) << what;
        } else {
            EXPECT_TRUE(token.calls.empty()) << what;
            // A click that claims nothing must open exactly one tip, for the item in the cell.
            EXPECT_EQ(tips, (std::vector<std::int32_t>{item.ID})) << what;
        }
    }
}

TEST_F(CommonBattleTokenViewTest, ARowOfOneRewardHidesTheOtherCellsWhichThenDoNothing) {
    std::vector<CommonBattleTokenData> nodes;
    nodes.push_back(Node(1, 0, true));
    Show(std::move(nodes));
    EXPECT_TRUE(Shown("Cell1"));
    EXPECT_EQ(Oru::Test::WidgetText(Row().root, "Cell1/Num"), "X10");
    EXPECT_FALSE(Shown("Cell2"));
    EXPECT_FALSE(Shown("Cell3"));
    // The node has a single reward, so there is no entry at index 1 or 2 for these cells to use.
    // Their clicks have to end without a claim or a tip.
    ClickCell(2);
    ClickCell(3);
    EXPECT_TRUE(token.calls.empty());
    EXPECT_TRUE(tips.empty());
    panel->QuickReceivedBtn->onClick.Invoke();
    EXPECT_EQ(token.calls, (std::vector<std::string>{"quick"}));
}

}  // namespace
}  // namespace App::Runtime::Common
