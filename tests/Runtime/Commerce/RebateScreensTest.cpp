/*
 * Plays the recharge rebate through the real screens: the entry on the main screen, a payment
 * inside the window, the claim after the window has ended, and the entry's disappearance. The
 * steps are one long sequence, since each depends on the balance, payment list and clock left by
 * the one before. Moving the clock takes both the server's time and the client's, or the two would
 * disagree on whether the window is over.
 */
#include <gtest/gtest.h>

#include <string>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/GiftRules.h"
#include "App/Runtime/Commerce/RechargeRebatesModel.h"
#include "App/Runtime/Commerce/Views/RechargeRebatesView.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/MallPurchase.h"
#include "App/Runtime/Progression/Views/MainView.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "tests/Runtime/Commerce/PaidScreensFixture.h"
#include "tests/Runtime/Progression/ThreadAllocations.h"

namespace App::Runtime::Commerce::Test {
namespace {

constexpr std::int32_t kStick = 2, kTreasureToken = 100002;

// Starts the game in SetUp, so a test begins with the screens ready to open.
class RebateScreensTest : public PaidScreensFixture {
protected:
    void SetUp() override {
        PaidScreensFixture::SetUp();
        Start();
    }
};

TEST_F(RebateScreensTest, APaymentInTheWindowIsClaimedOnceAfterItFromTheMainScreen) {
    const auto main = Open<Progression::MainView>();
    ASSERT_TRUE(main);
    // The button may take some frames to appear, so it is polled for rather than checked once.
    ASSERT_TRUE(Until([&] { return Shown(main, "Left/Row/RechargeRebatesBtn"); })) << "the activity is open";
    Click(main, "Left/Row/RechargeRebatesBtn");
    Frames(20);
    auto view = Singleton<RechargeRebatesView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(TextAt(view, "Panel/Time/ActivityDuration"), "2023.1.1一2030.12.31");
    EXPECT_EQ(TextAt(view, "Panel/Recharge/RechargeText"), "0元");
    EXPECT_FALSE(Shown(view, "Panel/ReceiveBtn"));
    EXPECT_TRUE(Shown(view, "Panel/CertaionBtn"));
    EXPECT_EQ(TextAt(view, "Panel/RewardsRoot/Reward/count"), "X0");
    // One line per piece of the rule text, the empty one kept.
    const auto rules = Find(view, "Panel/Rule/ContentRoot");
    ASSERT_TRUE(rules.IsSet());
    EXPECT_EQ(rules->transform()->childCount(), 5);
    Click(view, "Panel/CertaionBtn");
    Frames(20);
    EXPECT_FALSE(IsOpen<RechargeRebatesView>());

    // 98 yuan paid inside the window.
    Common::PayBuyProduct("mall.stick.980");
    const auto* rebates = GameArchitecture::Interface().GetModel<RechargeRebatesModel>();
    // The payment reaches the model some time after the purchase. Opening the view earlier could
    // show the old sum; the argument 0 stands for the configured activity.
    ASSERT_TRUE(Until([&] { return rebates->GetRechargeCount(0) > 0; }));
    ASSERT_TRUE(Paid());
    view = Open<RechargeRebatesView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(TextAt(view, "Panel/Recharge/RechargeText"), "98元");
    const auto rewards = Find(view, "Panel/RewardsRoot")->transform();
    // 98 yuan earns 980 sticks, ten a yuan, and one token, so the view now has two reward entries.
    ASSERT_EQ(rewards->childCount(), 2);
    EXPECT_EQ(rewards->GetChild(0)->Find("count")->gameObject()->GetComponent<Vell::UI::Text>()->text(),
              "X980");
    EXPECT_EQ(rewards->GetChild(1)->Find("count")->gameObject()->GetComponent<Vell::UI::Text>()->text(),
              "X1");
    EXPECT_FALSE(Shown(view, "Panel/ReceiveBtn")) << "not before the window ends";
    Click(view, "Panel/CloseBtn");
    Frames(20);

    // The window ends; the server's clock, and with it the client's, move past it.
    const auto window = cfg::Rules::RebateWindowSeconds(*RechargeRebatesModel::Cfg(0));
    ASSERT_TRUE(window);
    // One minute past the last second of the window. The end second itself would already allow the
    // claim, but it also still counts as open.
    now = window->second + 60;
    Oru::Core::Utils::TimeUtil::SetServerTime(static_cast<double>(now.load()));
    view = Open<RechargeRebatesView>();
    ASSERT_TRUE(view);
    ASSERT_TRUE(Shown(view, "Panel/ReceiveBtn"));
    EXPECT_FALSE(Shown(view, "Panel/CertaionBtn"));
    // Balances are read just before the claim, because the purchase above may have changed them;
    // the checks below compare the difference.
    const std::int64_t sticks = Count(kStick), tokens = Count(kTreasureToken);
    Click(view, "Panel/ReceiveBtn");
    ASSERT_TRUE(Answered());
    Frames(2);
    EXPECT_EQ(Count(kStick), sticks + 980);
    EXPECT_EQ(Count(kTreasureToken), tokens + 1);
    EXPECT_FALSE(Shown(view, "Panel/ReceiveBtn"));
    EXPECT_TRUE(Shown(view, "Panel/CertaionBtn"));

    // Idle with the screen open: nothing allocates once warm.
    ASSERT_TRUE(Settled());
    // Lets the work that follows the claim finish first, so that only idle frames are measured.
    Frames(60);
    EXPECT_EQ(Progression::Test::ThreadAllocations::AllocatingSteps(120), 0) << "idle frames that allocated";

    Click(view, "Panel/CertaionBtn");
    Frames(20);
    EXPECT_FALSE(Shown(main, "Left/Row/RechargeRebatesBtn")) << "claimed and over: the entry goes";
}

}  // namespace
}  // namespace App::Runtime::Commerce::Test
