/*
 * Opens the shop's merchant, black-market and energy screens over a logged-in player and checks
 * the texts, marks, layout and toasts they show. Snapshot passes a hand-built reply to the shop
 * system and Hold passes an item update to the item manager, so the state arrives through their
 * update handlers. A test then opens a view, reads nodes by path or grid cells by index, and
 * clicks. Later Snapshot and Hold calls change the state under a view that is already open.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "App/Runtime/Commerce/ShopModel.h"
#include "App/Runtime/Commerce/ShopSystem.h"
#include "App/Runtime/Commerce/Views/BuyEnergyView.h"
#include "App/Runtime/Commerce/Views/HeiShiView.h"
#include "App/Runtime/Commerce/Views/XingShangView.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Views/CommonGetResView.h"
#include "Vell/UI/RectTransform.h"
#include "tests/Runtime/Progression/SideScreensFixture.h"
#include "tests/Runtime/Progression/ThreadAllocations.h"
#include "tests/Support/ToastTexts.h"
#include "tools/playserver/PlayerStore.h"

namespace App::Runtime::Commerce::Test {
namespace {

using Progression::Test::SideScreensFixture;

constexpr std::int32_t kStick = 2, kBadge = 100003;

// The shipped merchant slot 1 (goods 101 to 104; good 103 sells two star-up stones for 60
// sticks, once) and the shipped black market (goods 1 to 4), over a logged-in player.
class ShopStallScreensTest : public SideScreensFixture {
protected:
    void SetUp() override {
        // The base fixture has to be up before Login, and the shop system and model are looked up
        // last. A failed assertion here is fatal, so gtest skips the test body and no test runs
        // with a null pointer.
        SideScreensFixture::SetUp();
        Login();
        shop = GameArchitecture::Interface().GetSystem<ShopSystem>();
        model = GameArchitecture::Interface().GetModel<ShopModel>();
        ASSERT_TRUE(shop && model);
    }
    void TearDown() override {
        Vell::Log::ClearEntries();
        SideScreensFixture::TearDown();
    }
    // The shop state as a snapshot reply would bring it.
    void Snapshot(std::int32_t bought1, std::int32_t badgeAds, std::int32_t energyBuys,
                  std::int32_t energyAds) {
        ::Server::GetShopDataResponse r;
        ::App::ShopInfoData* d = r.mutable_shopdata();
        // Goods go in by ascending id, so grid index 2 is good 103, the one bought1 applies to,
        // and index 3 is good 104 with no purchases.
        for (std::int32_t id = 101; id <= 104; ++id) {
            ::App::XingShangResInfo* g = d->add_xingshangreslist();
            g->set_id(id);
            g->set_parentid(1);
            g->set_purchasenum(id == 103 ? bought1 : 0);
        }
        for (std::int32_t id = 1; id <= 4; ++id) {
            ::App::HeiShiResInfo* g = d->add_heishireslist();
            g->set_id(id);
            g->set_purchasenum(0);
        }
        d->set_xingshangrefreshnum(2);
        // The counters run in opposite directions. The advert numbers are what is left today, so 0
        // means used up; the energy purchases are what has been used, so 3 shows as 0 remaining.
        d->set_watchadgetcollegebadgenum(badgeAds);
        d->set_todayalreadybuyenergytimes(energyBuys);
        d->set_watchadgetenergynum(energyAds);
        d->set_todayisenterbuyenergy(true);
        shop->OnUpdateShopData(&r);
        Frames(2);
    }
    // Sets the amount held rather than adding to it: Hold(kBadge, 19) followed by Hold(kBadge, 20)
    // leaves 20 badges, not 39.
    static void Hold(std::int32_t id, std::int64_t num) {
        ::Server::UpdateItemData u;
        ::App::ItemInfoData* i = u.add_items();
        i->set_id(id);
        i->set_num(num);
        Common::ItemManager::Instance()->OnUpdateItemData(u);
    }
    // Returns null when the grid node, its adapter or a visible holder for the index is absent, so
    // callers assert the result before using it. TGrid is the adapter type of the screen under
    // test.
    template <class TGrid>
    static const Vell::ViewsHolder* Cell(const std::shared_ptr<Oru::Core::UI::UIView>& v, int index) {
        const auto node = Find(v, "Panel/ResGrid");
        const auto grid = node.IsSet() ? node->GetComponent<TGrid>() : Vell::Ref<TGrid>();
        return grid.IsAlive() ? grid->GetHolderIfVisible(index) : nullptr;
    }
    static void Press(const Vell::ViewsHolder& cell) {
        cell.root->gameObject()->GetComponent<Vell::Button>()->onClick.Invoke();
    }

    ShopSystem* shop = nullptr;
    ShopModel* model = nullptr;
};

TEST_F(ShopStallScreensTest, TheRefreshPriceTurnsWhiteAsSoonAsTheBadgesReachIt) {
    Snapshot(0, 0, 0, 0);
    Hold(kBadge, 19);
    const auto view = Open<XingShangView>();
    ASSERT_TRUE(view);
    const std::string path = "Panel/Bottom/RefreshBtn/Cost/RefreshCostNum";
    EXPECT_EQ(TextAt(view, path), "<color=#E43733>x20</color>");
    EXPECT_EQ(TextAt(view, "Panel/Top/Res/ResNum"), "19");
    EXPECT_EQ(TextAt(view, "Panel/Bottom/CanRefreshNum"), "2/3");
    // The price is 20, so 19 reads red and exactly 20 already reads white. No frame runs between
    // this update and the checks, so the open view has to rewrite its texts during the update
    // itself.
    Hold(kBadge, 20);
    EXPECT_EQ(TextAt(view, path), "<color=#FFFFFF>x20</color>");
    EXPECT_EQ(TextAt(view, "Panel/Top/Res/ResNum"), "20");
}

TEST_F(ShopStallScreensTest, AGoodBoughtUpToItsLimitIsMarkedSoldOutAndRefusedWithoutARequest) {
    Snapshot(2, 0, 0, 0);
    // 500 sticks cover the price of 60, which is why the cost below is white. The refusal can then
    // come only from the purchase limit, not from a lack of sticks.
    Hold(kStick, 500);
    const auto view = Open<XingShangView>();
    ASSERT_TRUE(view);
    const Vell::ViewsHolder* soldOut = Cell<XingShangResGridAdapter>(view, 2);
    const Vell::ViewsHolder* open = Cell<XingShangResGridAdapter>(view, 3);
    ASSERT_TRUE(soldOut && open);
    EXPECT_TRUE(Shown(*soldOut, "SellOut"));
    EXPECT_TRUE(Shown(*soldOut, "Mask"));
    EXPECT_FALSE(Shown(*open, "SellOut"));
    EXPECT_EQ(TextAt(*soldOut, "Name"), "升星石");
    EXPECT_EQ(TextAt(*soldOut, "QualityBg/Num"), "x2");
    EXPECT_EQ(TextAt(*soldOut, "CostRect/CostNum"), "<color=#FFFFFF>60</color>");
    Press(*soldOut);
    Frames(3);
    EXPECT_EQ(Oru::Test::ToastTexts(), std::vector<std::string>{"已售罄！"});
    EXPECT_EQ(model->GetXingShangResInfo()[2].purchasenum(), 2);
}

// Where a node is drawn, in world units.
struct Box {
    float left, right, bottom, top;
};
Box BoxOf(const Vell::Transform& t) {
    // A transform that is not a RectTransform gives an all-zero box. Otherwise the box starts as a
    // point at the first corner and grows over all four, so the result does not depend on the
    // order of the corners.
    const auto* rect = dynamic_cast<const Vell::RectTransform*>(&t);
    if (!rect) return {};
    const std::array<Vell::Vector3, 4> c = rect->GetWorldCorners();
    Box b{c[0].x, c[0].x, c[0].y, c[0].y};
    for (const Vell::Vector3& p : c) {
        b.left = std::min(b.left, p.x);
        b.right = std::max(b.right, p.x);
        b.bottom = std::min(b.bottom, p.y);
        b.top = std::max(b.top, p.y);
    }
    return b;
}

TEST_F(ShopStallScreensTest, EachRowsShelfLiesInTheGapUnderItsCellsAndWithinTheGrid) {
    Snapshot(0, 0, 0, 0);  // four black-market goods: a row of three and a row of one
    const auto view = Open<HeiShiView>();
    ASSERT_TRUE(view);
    const auto grid = Find(view, "Panel/ResGrid");
    const auto content = Find(view, "Panel/ResGrid/Content");
    ASSERT_TRUE(grid.IsSet() && content.IsSet());
    std::vector<Box> shelves;
    for (int i = 0; i < content->transform()->childCount(); ++i) {
        const auto child = content->transform()->GetChild(i);
        // rfind with position 0 is a prefix test, so this keeps active children whose names start
        // with "Line" and passes over the cells.
        if (child->gameObject()->activeSelf() && child->name().rfind("Line", 0) == 0)
            shelves.push_back(BoxOf(*child));
    }
    ASSERT_EQ(shelves.size(), 2u);
    // Height grows upwards, so sorting by descending top puts the first row's shelf at index 0.
    // Cells 0 to 2 stand above that shelf, and cell 3 lies between it and the second shelf.
    std::sort(shelves.begin(), shelves.end(), [](const Box& a, const Box& b) { return a.top > b.top; });
    std::array<Box, 4> cells{};
    for (int i = 0; i < 4; ++i) {
        const Vell::ViewsHolder* cell = Cell<HeiShiResGridAdapter>(view, i);
        ASSERT_TRUE(cell);
        cells[i] = BoxOf(*cell->root);
    }
    const Box g = BoxOf(*grid->transform());
    constexpr float eps = 0.01f;
    for (const Box& s : shelves) {
        EXPECT_GE(s.left, g.left - eps);
        EXPECT_LE(s.right, g.right + eps);
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_LE(shelves[0].top, cells[i].bottom + eps) << "the first shelf crosses cell " << i;
    EXPECT_GE(shelves[0].bottom, cells[3].top - eps) << "the first shelf reaches into the second row";
    EXPECT_LE(shelves[1].top, cells[3].bottom + eps) << "the second shelf crosses its cell";
}

TEST_F(ShopStallScreensTest, TheBadgeAdvertIsRefusedWhenUsedUpAndOtherwiseOfferedWithTheDaysCount) {
    Snapshot(0, 0, 0, 0);
    const auto view = Open<HeiShiView>();
    ASSERT_TRUE(view);
    Click(view, "Panel/Top/Res/GetResBtn");
    Frames(3);
    EXPECT_EQ(Oru::Test::ToastTexts(), std::vector<std::string>{"今日次数已用完！"});
    EXPECT_FALSE(IsOpen<Common::CommonGetResView>());

    // The view stays open across this snapshot, so the second click has to read the new count of 2
    // rather than the 0 it was opened with.
    Snapshot(0, 2, 0, 0);
    Click(view, "Panel/Top/Res/GetResBtn");
    Frames(5);
    const auto popup = std::dynamic_pointer_cast<Common::CommonGetResView>(
        Oru::Core::UI::UIManager::Instance()->GetSingletonView(typeid(Common::CommonGetResView)));
    ASSERT_TRUE(popup);
    EXPECT_EQ(TextAt(popup, "Panel/Title"), "学院徽章免费获取");
    EXPECT_EQ(TextAt(popup, "Panel/Desc"), "今日剩余次数：<color=#7AD048>2</color>");
}

TEST_F(ShopStallScreensTest, EnergyIsRefusedWithoutPurchasesAdvertsOrThePrice) {
    Snapshot(0, 0, 3, 0);
    const auto view = Open<BuyEnergyView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(TextAt(view, "Panel/Buy/Remain1"), "今日剩余次数：0");
    EXPECT_EQ(TextAt(view, "Panel/Ad/Remain2"), "今日剩余次数：0");
    Click(view, "Panel/Buy/BuyEnergyBtn");
    Click(view, "Panel/Ad/WatchAdBtn");
    // One purchase used instead of three lifts the daily limit, so the click gets as far as the
    // price, which 49 sticks do not cover. The toasts are compared once at the end, in the order
    // of the three clicks.
    Snapshot(0, 0, 1, 0);
    Hold(kStick, 49);
    Click(view, "Panel/Buy/BuyEnergyBtn");
    Frames(30);
    EXPECT_EQ(Oru::Test::ToastTexts(), (std::vector<std::string>{"今日次数已用完（升级特权可获得更多次数）",
                                                                 "今日次数已用完", "钻石不足"}));
}

}  // namespace
}  // namespace App::Runtime::Commerce::Test
