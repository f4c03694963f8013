#include <gtest/gtest.h>

#include "App/Runtime/Activities/OperationActivityModel.h"
#include "App/Runtime/Activities/OperationActivitySystem.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "tests/Runtime/Progression/SideScreensFixture.h"
#include "tools/playserver/PlayerStore.h"

namespace App::Runtime::Activities::Test {
namespace {

using Kind = cfg::OperationActivityType;
using Progression::Test::SideScreensFixture;

// The shipped activities over the play server: a cheats wish box paid in
// wish tickets, the curiosa daily reward, a free welfare pack.
constexpr std::int32_t kWishTicket = 100030, kTreasureToken = 100002, kWish = 30007;

class OperationActivityRoadTest : public SideScreensFixture {
protected:
    void SetUp() override {
        SideScreensFixture::SetUp();
        // The paid kinds are listed only where paying is allowed.
        Common::StaticHelper::IsCanPay() = true;
        Common::StaticHelper::IsAuditPassed() = true;
        prepare = [](PlayServer::PlayerStore& store, std::int64_t userId) {
            store.Grant(userId, {{kWishTicket, 20}});
        };
    }
    OperationActivityModel& Model() {
        return *GameArchitecture::Interface().GetModel<OperationActivityModel>();
    }
    OperationActivitySystem& System() {
        return *GameArchitecture::Interface().GetSystem<OperationActivitySystem>();
    }
};

TEST_F(OperationActivityRoadTest, FromTheLoginToAClaimAndAWishBoxDrawWithTheRepliesApplied) {
    Login();
    ASSERT_TRUE(Answered());
    EXPECT_EQ(Model().GetAllOperationActivity().size(), 10u);
    for (int k = 0; k <= static_cast<int>(Kind::DayWelfare); ++k)
        EXPECT_TRUE(Model().OperationActivityIsOpen(static_cast<Kind>(k))) << k;
    EXPECT_EQ(Model().WishBoxData.FreeSingleLotteryNum, 1);
    EXPECT_EQ(Model().WishBoxData.UseStickTenLotteryNum, 1);

    // The day's curiosa reward, once.
    const std::int64_t tokens = Count(kTreasureToken);
    System().ReceiveCuriosaReward();
    ASSERT_TRUE(Until([&] { return Model().CuriosaData.IsReceiveCuriosaReward; }));
    ASSERT_TRUE(Answered());
    EXPECT_EQ(Model().CuriosaData.CuriosaReceiveCount, 1);
    EXPECT_EQ(Count(kTreasureToken), tokens + 1);

    // The free welfare pack: its count comes back by push and the dot goes out.
    EXPECT_TRUE(Model().IsFreeOfChargeWelfare());
    System().BuyWelfare(1);
    ASSERT_TRUE(Until([&] { return Model().ActivityWelfareData.GetWelfareState(1) == 1; }));
    EXPECT_FALSE(Model().IsFreeOfChargeWelfare());

    // A wish, the free draw and the first ten at 8 tickets.
    System().SelectWishItem(kWish);
    ASSERT_TRUE(Until([&] { return Model().WishBoxData.CurrSelectItem == kWish; }));
    System().ToSingleLottery();
    ASSERT_TRUE(Until([&] { return Model().WishBoxData.FreeSingleLotteryNum == 0; }));
    System().MultipleLottery();
    ASSERT_TRUE(Until([&] { return Model().WishBoxData.UseStickTenLotteryNum == 0; }));
    ASSERT_TRUE(Answered());
    EXPECT_EQ(Count(kWishTicket), 20 - 8);
}

}  // namespace
}  // namespace App::Runtime::Activities::Test
