#include <gtest/gtest.h>

#include <memory>
#include <string>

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

constexpr std::int32_t kGold = 1, kStick = 2, kEnergy = 3;

// A new player with sticks to spend, over the play server: the merchant's goods come with the login.
class ShopStallPlayTest : public SideScreensFixture {
protected:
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
    ShopModel* model = nullptr;
};

TEST_F(ShopStallPlayTest, AMerchantGoodIsBoughtAndLandsInTheBagThenEnergyIsBought) {
    ASSERT_FALSE(model->GetXingShangResInfo().empty()) << "the login brings the merchant's goods";
    const auto merchant = Open<XingShangView>();
    ASSERT_TRUE(merchant);
    // The good that sells 5000 gold for 50 sticks.
    const auto grid = Find(merchant, "Panel/ResGrid")->GetComponent<XingShangResGridAdapter>();
    const Vell::ViewsHolder* cell = nullptr;
    for (int i = 0; i < static_cast<int>(model->GetXingShangResInfo().size()); ++i)
        if (const auto* h = static_cast<const XingShangResItemViewsHolder*>(grid->GetHolderIfVisible(i));
            h && h->ResInfo.id() == 1)
            cell = h;
    ASSERT_TRUE(cell);
    const std::int64_t gold = Count(kGold), sticks = Count(kStick);
    cell->root->gameObject()->GetComponent<Vell::Button>()->onClick.Invoke();
    ASSERT_TRUE(Answered());
    Frames(2);
    EXPECT_EQ(Count(kGold), gold + 5000);
    EXPECT_EQ(Count(kStick), sticks - 50);
    EXPECT_EQ(static_cast<const XingShangResItemViewsHolder*>(cell)->ResInfo.purchasenum(), 1);

    const auto energy = Open<BuyEnergyView>();
    ASSERT_TRUE(energy);
    ASSERT_TRUE(Answered());
    EXPECT_EQ(TextAt(energy, "Panel/Buy/Remain1"), "今日剩余次数：3");
    const std::int64_t before = Count(kEnergy);
    Click(energy, "Panel/Buy/BuyEnergyBtn");
    ASSERT_TRUE(Answered());
    Frames(2);
    EXPECT_EQ(Count(kEnergy), before + 50);
    EXPECT_EQ(TextAt(energy, "Panel/Buy/Remain1"), "今日剩余次数：2");

    // Both screens open, idle: nothing allocates once warm.
    ASSERT_TRUE(Settled());
    Frames(60);
    EXPECT_EQ(Progression::Test::ThreadAllocations::AllocatingSteps(120), 0) << "idle frames that allocated";
}

}  // namespace
}  // namespace App::Runtime::Commerce::Test
