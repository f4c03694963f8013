/*
 * Loads the growth-fund panel from its shipped screen and checks its headline rewards, its buy
 * button and its list of reward rows. FakeFund serves as both model and system, and RefreshView
 * makes the panel read it again after a test has changed it. Clicks are followed through three
 * records: claims in the fake's calls, confirmed purchases in paid, and opened tips in tips.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "App/Runtime/Common/Views/CommonGrowthFundView.h"
#include "App/Runtime/Common/Views/PurchaseViews.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Core/Engine.h"
#include "Vell/UI/RecyclingListView.h"
#include "tests/Support/EngineTest.h"
#include "tests/Support/ScreenWidgets.h"
#include "tests/Support/ShippedScreens.h"
#include "tests/Support/ToastTexts.h"

namespace App::Runtime::Common {
namespace {

using Vell::Ref;

constexpr std::int32_t kItemType = 98;

// The fund as the panel reads it: a model and a system in one, recording the claims.
class FakeFund final : public ICommonGrowthFundModel, public ICommonGrowthFundSystem {
public:
    bool bought = false;
    std::int32_t toIndex = 0;
    std::vector<std::string> calls;

    bool RechargeTokenIsUnlock() const override { return bought; }
    std::int32_t CostItemCount() const override { return 0; }
    std::int32_t RewardState(std::int32_t, std::int32_t) const override { return 0; }
    void QuickReceiveTokenReward() override { calls.push_back("quick"); }
    void ReceiveTokenReward(std::int32_t id, std::int32_t index) override {
        calls.push_back("receive " + std::to_string(id) + " " + std::to_string(index));
    }
    // A fixed index from the fake, 0 unless a test changes it, so the panel gets the same answer
    // on each refresh.
    std::int32_t GetToIndex() const override { return toIndex; }
};

class CommonGrowthFundViewTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Oru::Test::UseShippedScreens();
        Vell::RecyclingListView::bindAllMode(true);
        item.ID = 1;
        item.Name = "金币";
        item.Type = kItemType;
        // Must come before any click on a reward, since the tests see an opened tip only through
        // this action.
        ItemManager::Instance()->RegisterItemTypeShowAction(kItemType, tip);
        auto task = Oru::Core::Manager::ResManager::InstantiateAsync(
            "CommonGrowthFundView", Oru::Core::UI::UIManager::Instance()->SafeAreaRT);
        for (int i = 0; i < 10 && !task.IsCompleted(); ++i) Vell::Engine::Step(1.0f / 60.0f);
        ASSERT_TRUE(task.IsSucceeded());
        panel = task.Result()->GetComponent<CommonGrowthFundView>();
        ASSERT_TRUE(panel.IsAlive());
        // Stands in for the payment call, so confirming a purchase leaves just the product id in
        // paid.
        panel->PayBuyProduct = [this](const std::string& id) { paid.push_back(id); };
        std::vector<cfg::item::Simple> top;
        // Four headline amounts, of which 15000 is large enough to be shortened on screen. The
        // first also gets a special function id, so that its tip can be recognised.
        for (std::int64_t n : {500, 15000, 20, 7}) top.push_back(Simple(n));
        top[0].SpecialFuncIds = {3};
        std::vector<cfg::item::Simple> all;
        all.push_back(Simple(9000));
        // The price goes in as the text "6" and comes back as "6元" on the button and in the popup.
        panel->Init(&fund, &fund, std::string("6"), "成长基金", "pkg.fund", std::move(top), std::move(all));
    }
    void TearDown() override {
        // The singleton item manager would otherwise keep an action that points into this fixture
        // after it is destroyed.
        ItemManager::Instance()->UnRegisterItemTypeShowAction(kItemType, tip);
        EngineTest::TearDown();
    }

    cfg::item::Simple Simple(std::int64_t num) const {
        cfg::item::Simple s(&item);
        s.Id = item.ID;
        s.Num = num;
        return s;
    }
    Ref<Vell::Transform> Headline(int i) const { return panel->TopRewardContent->GetChild(i); }
    // An empty path asks about the given node itself. A node that is missing, or that has a hidden
    // parent, counts as not shown.
    bool Shown(const Ref<Vell::Transform>& at, const std::string& path) const {
        const auto t = path.empty() ? at : at->Find(path);
        return t.IsSet() && t->gameObject()->activeInHierarchy();
    }

    cfg::Items::ItemCfg item;
    FakeFund fund;
    Ref<CommonGrowthFundView> panel;
    std::vector<std::string> paid;
    std::vector<std::vector<std::int32_t>> tips;
    // Keeps the special function ids rather than the item id, because the rewards here share one
    // item and the id could not tell them apart.
    ItemManager::ShowAction tip = [this](std::int32_t, std::int64_t, const std::vector<std::int32_t>& special,
                                         bool) { tips.push_back(special); };
};

TEST_F(CommonGrowthFundViewTest, TheHeadlineAndTheButtonFollowThePurchase) {
    panel->RefreshView({});
    int shown = 0;
    // Counts the active children only, so any spare hidden ones under the content node do not
    // matter.
    for (int i = 0; i < panel->TopRewardContent->childCount(); ++i) shown += Shown(Headline(i), "") ? 1 : 0;
    EXPECT_EQ(shown, 4);
    // 万 is ten thousand, so 15000 is shown as 1.5 of them.
    EXPECT_EQ(Oru::Test::WidgetText(Headline(1), "Count"), "X1.5万");
    EXPECT_FALSE(Shown(Headline(0), "tipImag"));
    EXPECT_EQ(panel->BuyTxt->text(), "6元激活");
    // A headline's tip names the reward's special functions.
    Headline(0)->gameObject()->GetComponent<Vell::Button>()->onClick.Invoke();
    EXPECT_EQ(tips, (std::vector<std::vector<std::int32_t>>{{3}}));

    fund.bought = true;
    // The headline marks and the button text are brought up to date by a refresh, even one with an
    // empty list of nodes.
    panel->RefreshView({});
    EXPECT_TRUE(Shown(Headline(3), "tipImag"));
    EXPECT_EQ(panel->BuyTxt->text(), "已激活");
    panel->BuyBtn->onClick.Invoke();
    Vell::Engine::Step(1.0f / 60.0f);
    EXPECT_EQ(Oru::Test::ToastTexts(), (std::vector<std::string>{"已购买！"}));
    EXPECT_FALSE(Oru::Test::IsScreenOpen<TokenRewardView>());
}

TEST_F(CommonGrowthFundViewTest, AnUnboughtFundConfirmsItsPriceAndNameBeforePaying) {
    panel->RefreshView({});
    panel->BuyBtn->onClick.Invoke();
    for (int i = 0; i < 30; ++i) Vell::Engine::Step(1.0f / 60.0f);
    const auto popup = Oru::Core::UI::UIManager::Instance()->GetSingletonView<TokenRewardView>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Oru::Test::WidgetText(popup, "Panel/Des"),
              "是否花费<color=#E4C140>6元</color>购买<color=#E4C140>成长基金</color>？");
    EXPECT_EQ(Oru::Test::WidgetText(popup, "Panel/CertainBtn/Text"), "6元购买");
    // The popup alone must not pay; the id is recorded once its confirm button is tapped.
    EXPECT_TRUE(paid.empty());
    Oru::Test::TapWidget(popup, "Panel/CertainBtn");
    EXPECT_EQ(paid, (std::vector<std::string>{"pkg.fund"}));
}

TEST_F(CommonGrowthFundViewTest, TheNodesAreBattlePassRowsEvenWhenThereIsOnlyOne) {
    CommonBattleTokenData node;
    node.Items.push_back(Simple(10));
    node.Items.push_back(Simple(20));
    // Items, indexes and states run in parallel, one entry for each cell. The first reward is open
    // with index 0, the second is locked by -1, and with no third entry the third cell has to stay
    // hidden.
    node.ItemRewardIndex = {0, 1};
    node.ItemState = {0, -1};
    node.ID = 4;
    node.NodeName = "第1层";
    node.IsTarget = true;
    node.ReceiveAct = [this](std::int32_t id, std::int32_t index) { fund.ReceiveTokenReward(id, index); };
    std::vector<CommonBattleTokenData> nodes;
    nodes.push_back(std::move(node));
    panel->RefreshView(nodes);
    const auto& rows = panel->ListAdapter->visibleHolders();
    ASSERT_EQ(rows.size(), 1u);
    const auto row = rows[0]->root;
    EXPECT_EQ(Oru::Test::WidgetText(row, "NodeTxt"), "第1层");
    EXPECT_TRUE(Shown(row, "Cell2/Lock"));
    EXPECT_FALSE(Shown(row, "Cell3"));
    // The locked cell is pressed first, while calls is still empty, so a claim sent by mistake
    // cannot be confused with the valid one from the first cell.
    row->Find("Cell2")->gameObject()->GetComponent<Vell::Button>()->onClick.Invoke();
    EXPECT_TRUE(fund.calls.empty()) << "a locked fund reward opens its tip";
    row->Find("Cell1")->gameObject()->GetComponent<Vell::Button>()->onClick.Invoke();
    EXPECT_EQ(fund.calls, (std::vector<std::string>{"receive 4 0"}));
    panel->QuickReceiveBtn->onClick.Invoke();
    // Looks at the last entry only, as the claim from the first cell is already in the list.
    EXPECT_EQ(fund.calls.back(), "quick");
}

}  // namespace
}  // namespace App::Runtime::Common
