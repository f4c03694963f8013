/*
 * Plays two purchases through the real screens against the play server: a merchant good paid in
 * sticks, then energy. The fixture logs a player in and fetches the shop model; the test then
 * finds a suitable cell in the merchant grid, presses its button and compares item counts from
 * before and after. The energy screen opens on top of that state, so its own starting count is
 * taken afresh. At the end both screens stay open and idle frames are checked for allocations.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "App/Config/ConfigManager.h"
#include "App/Runtime/Commerce/ShopModel.h"
#include "App/Runtime/Commerce/ShopSystem.h"
#include "App/Runtime/Commerce/Views/BuyEnergyView.h"
#include "App/Runtime/Commerce/Views/XingShangView.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Views/CurrentPrivilege.h"
#include "Vell/UI/Selectable.h"
#include "tests/Runtime/Progression/SideScreensFixture.h"
#include "tests/Runtime/Progression/ThreadAllocations.h"
#include "tools/playserver/PlayerStore.h"

namespace App::Runtime::Commerce::Test {
namespace {

using Progression::Test::SideScreensFixture;

constexpr std::int32_t kGold = 100001, kStick = 2, kEnergy = 3;

// A new player with sticks to spend, over the play server: the merchant's goods come with the login.
class ShopStallPlayTest : public SideScreensFixture {
protected:
    // The order matters: the base fixture first, then the hook that grants sticks, then the login,
    // and only after it the model lookup. The 500 sticks have to cover the price of the good the
    // test picks, since its search checks the currency but not the amount. A failed assertion here
    // keeps the test body from running.
    void SetUp() override {
        SideScreensFixture::SetUp();
        prepare = [](PlayServer::PlayerStore& store, std::int64_t userId) {
            store.Grant(userId, {{kStick, 500}});
        };
        Login();
        model = GameArchitecture::Interface().GetModel<ShopModel>();
        ASSERT_TRUE(model);
        // No privilege feature is installed yet: the shop reads the starting level's row, as the screens do.
        if (auto* shop = GameArchitecture::Interface().GetSystem<ShopSystem>())
            shop->Hooks.CurPrivilegeCfg = [] { return Common::CurrentPrivilege::Get().CurPrivilegeCfg; };
        ASSERT_TRUE(Answered());
    }
    // Borrowed from the architecture, not owned; null until SetUp has logged in.
    ShopModel* model = nullptr;
};

TEST_F(ShopStallPlayTest, AMerchantGoodIsBoughtAndLandsInTheBagThenEnergyIsBought) {
    ASSERT_FALSE(model->GetXingShangResInfo().empty()) << "the login brings the merchant's goods";
    const auto merchant = Open<XingShangView>();
    ASSERT_TRUE(merchant);
    // The first good on offer that the player's sticks pay for (the offer is drawn from the player's seed).
    const auto grid = Find(merchant, "Panel/ResGrid")->GetComponent<XingShangResGridAdapter>();
    const cfg::Tables* tables = Oru::App::Config::ConfigManager::Tables();
    ASSERT_TRUE(tables && tables->XingShangRes());
    const Vell::ViewsHolder* cell = nullptr;
    const cfg::item::Simple* content = nullptr;
    std::int32_t price = 0;
    for (int i = 0; !cell && i < static_cast<int>(model->GetXingShangResInfo().size()); ++i) {
        // The grid may have no visible holder for an index. The null then carries over to the row,
        // and the good is skipped.
        const auto* h = static_cast<const XingShangResItemViewsHolder*>(grid->GetHolderIfVisible(i));
        const auto* row = h ? tables->XingShangRes()->GetOrDefault(h->ResInfo.parentid()) : nullptr;
        if (row == nullptr) continue;
        // The parent id picked the row; the good's own id picks the entry in it. Goods that hand
        // out sticks are left out because price and gain would mix: paying 10 to receive 5 changes
        // the count by -5, which fits neither check below.
        for (const auto& good : row->Res)
            if (good.ResId == h->ResInfo.id() && good.CostItem.Id == kStick && good.ResContent.Id != kStick) {
                cell = h;
                // Points into the config table, which works after the loop only because the entry
                // is iterated by reference; a copy would leave it dangling.
                content = &good.ResContent;
                price = good.CostItem.Num;
            }
    }
    ASSERT_TRUE(cell && content) << "no good on offer is paid in sticks";
    // Both counts are taken before the press, so the checks compare differences and don't depend
    // on what the player started with.
    const std::int64_t had = Count(content->Id), sticks = Count(kStick);
    cell->root->gameObject()->GetComponent<Vell::Button>()->onClick.Invoke();
    ASSERT_TRUE(Answered());
    Frames(2);
    EXPECT_EQ(Count(content->Id), had + content->Num);
    EXPECT_EQ(Count(kStick), sticks - price);
    // Read through the cell's holder rather than the model, so it shows that the purchase reached
    // the screen.
    EXPECT_EQ(static_cast<const XingShangResItemViewsHolder*>(cell)->ResInfo.purchasenum(), 1);

    const auto energy = Open<BuyEnergyView>();
    ASSERT_TRUE(energy);
    ASSERT_TRUE(Answered());
    EXPECT_EQ(TextAt(energy, "Panel/Buy/Remain1"), "今日剩余次数：3");
    // Counted only now, as the merchant good just bought could itself have been energy.
    const std::int64_t before = Count(kEnergy);
    Click(energy, "Panel/Buy/BuyEnergyBtn");
    ASSERT_TRUE(Answered());
    Frames(2);
    // The gain comes from the config table, so a change to the amount sold needs no edit here,
    // whereas the remaining-times texts, 3 and then 2, are fixed.
    EXPECT_EQ(Count(kEnergy), before + tables->Vertical()->SellEnergy().Num);
    EXPECT_EQ(TextAt(energy, "Panel/Buy/Remain1"), "今日剩余次数：2");

    // Both screens open, idle: nothing allocates once warm.
    ASSERT_TRUE(Settled());
    // Sixty frames of warm-up let first-use allocations happen before the 120 measured steps, of
    // which none may allocate.
    Frames(60);
    EXPECT_EQ(Progression::Test::ThreadAllocations::AllocatingSteps(120), 0) << "idle frames that allocated";
}

}  // namespace
}  // namespace App::Runtime::Commerce::Test
