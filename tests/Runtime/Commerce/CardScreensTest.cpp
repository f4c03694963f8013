// The card and first-charge screens over the play server and the local
// payment channel: from the main screen's buttons to the purchase, the daily
// claim and their replies applied.

#include <gtest/gtest.h>

#include <string>

#include "App/Runtime/Commerce/CardModel.h"
#include "App/Runtime/Commerce/MallSystem.h"
#include "App/Runtime/Commerce/Views/CardView.h"
#include "App/Runtime/Commerce/Views/ChargeView.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Queries/ChargeGiftQueries.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Progression/Views/MainView.h"
#include "Oru/App/IAP/PaymentManager.h"
#include "Oru/App/Pay/LocalQuickChannel.h"
#include "Oru/App/Stats/StatsSettings.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Platform/Native/FakeNativeHost.h"
#include "tests/Runtime/Progression/SideScreensFixture.h"
#include "tests/Runtime/Progression/ThreadAllocations.h"

namespace App::Runtime::Commerce::Test {
namespace {

using Oru::App::IAP::PaymentManager;

// The item whose balance the tests compare before and after a purchase or a claim.
constexpr std::int32_t kStick = 2;

// Puts a local payment channel behind the native host and logs a player in, so that a click on a
// buy button runs the whole payment and the server's grant. The channel has to be in place before
// the payment manager is initialized and asks for its products.
class CardScreensTest : public Progression::Test::SideScreensFixture {
protected:
    void SetUp() override {
        SideScreensFixture::SetUp();
        channel = std::make_shared<Oru::App::Pay::LocalQuickChannel>();
        auto host = std::make_unique<Vell::FakeNativeHost>();
        // Code that asks the player class for its current activity gets the local channel. The
        // fixture and the host share ownership of it.
        host->SetResult(Oru::App::Stats::Settings().nativePlayerClass, "currentActivity",
                        std::shared_ptr<Vell::INativeObject>(channel));
        Vell::Native::SetHost(std::move(host));
        PassChapters(3);
        Login();
        Common::StaticHelper::IsCanPay() = true;
        Common::StaticHelper::IsAuditPassed() = true;
        pm = PaymentManager::Instance();
        // The payment manager is tied to the account that has just logged in, so this can only
        // follow Login.
        pm->Initialize(std::to_string(account->userId), "");
        Vell::Task<bool> loaded = pm->UpdateProducts();
        // The result is read only after the task has completed; a product list that fails to load
        // stops the set-up here and not later in a purchase.
        ASSERT_TRUE(Until([&] { return loaded.IsCompleted(); }));
        ASSERT_TRUE(loaded.Result());
        // The fixture's login is the transport's, not the login screen's.
        auto* mall = GameArchitecture::Interface().GetSystem<MallSystem>();
        ASSERT_NE(mall, nullptr);
        // The mall is told the account's id through its hook. The id is read at each call, so the
        // hook follows the account and keeps no copy.
        mall->Hooks.UserId = [this] { return std::optional<std::int64_t>(account->userId); };
    }
    static CardModel* Cards() { return GameArchitecture::Interface().GetModel<CardModel>(); }
    // True once no transaction is left and the replies are in. If the transactions never run out,
    // Answered is not asked. An empty list also describes a payment that has not begun, so the
    // tests first wait for a sign that the purchase took effect.
    bool Paid() {
        return Until([&] { return pm->Transactions().empty(); }) && Answered();
    }

    std::shared_ptr<Oru::App::Pay::LocalQuickChannel> channel;
    Vell::Ref<PaymentManager> pm;
};

// Follows one card through the three captions of its button: the price, then the claim, then the
// claimed state. The same button buys and claims, and what a click does depends on the state the
// model has reached.
TEST_F(CardScreensTest, TheCardButtonLeadsToABoughtMonthCardAndItsClaimedDailyReward) {
    const auto main = Open<Progression::MainView>();
    ASSERT_TRUE(main);
    ASSERT_TRUE(Answered());
    Frames(2);
    ASSERT_TRUE(Shown(main, "Right/Row/CardBtn"));
    Click(main, "Right/Row/CardBtn");
    ASSERT_TRUE(Until([] { return IsOpen<CardView>(); }));
    Frames(2);
    const auto view = Oru::Core::UI::UIManager::Instance()->GetSingletonView<CardView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(TextAt(view, "Panel/MonthCard/DailyRewardDesc"), "每日获得");
    EXPECT_EQ(TextAt(view, "Panel/MonthCard/Btn/Desc"), "30元购买");
    EXPECT_EQ(TextAt(view, "Panel/PermanentCard/Btn/Desc"), "68元购买");
    EXPECT_EQ(TextAt(view, "Panel/FreeAdCard/StatusDesc"), "(未激活)");
    EXPECT_TRUE(Shown(view, "Panel/FreeAdCard"));
    EXPECT_FALSE(Shown(view, "Panel/CharteredBookCard"));
    // The package's one gift and its privilege experience; the card's two daily rewards.
    const auto gifts = Find(view, "Panel/MonthCard/GiftContent")->transform();
    ASSERT_EQ(gifts->childCount(), 2);
    // The name of the gift's object is read from the tree, because the entries are created at run
    // time under GiftContent.
    EXPECT_EQ(TextAt(view, "Panel/MonthCard/GiftContent/" + gifts->GetChild(0)->gameObject()->name() +
                               "/Views/Num"),
              "X300");
    EXPECT_EQ(Find(view, "Panel/MonthCard/DailyReward")->transform()->childCount(), 2);

    // The balance that all later sums start from: the purchase adds 300 and the claim 100, so the
    // test ends at before + 400.
    const std::int64_t before = Count(kStick);
    Click(view, "Panel/MonthCard/Btn");
    // Ownership is waited for before Paid, which would be true at once if the payment had not
    // started yet.
    ASSERT_TRUE(Until([] { return Cards()->IsHaveMonthCard(); }));
    ASSERT_TRUE(Paid());
    EXPECT_EQ(Count(kStick), before + 300);
    Frames(2);
    // Thirty days from the purchase on the server's clock.
    const std::string left = TextAt(view, "Panel/MonthCard/DailyRewardDesc");
    // The caption shows whole days only. With a few seconds gone since the purchase, 29 days and
    // 23 hours are left and it reads 29; read within the same second it is still 30.
    EXPECT_TRUE(left == "每日获得(剩余<color=#39EB46>30</color>天)" ||
                left == "每日获得(剩余<color=#39EB46>29</color>天)")
        << left;
    EXPECT_EQ(TextAt(view, "Panel/MonthCard/Btn/Desc"), "领取");

    Click(view, "Panel/MonthCard/Btn");
    // The claim goes to the server, so its reply has to be in before the balance and the caption
    // are compared.
    ASSERT_TRUE(Answered());
    Frames(2);
    EXPECT_EQ(Count(kStick), before + 300 + 100);
    EXPECT_EQ(TextAt(view, "Panel/MonthCard/Btn/Desc"), "已领取");
    EXPECT_TRUE(Find(view, "Panel/MonthCard/Btn")->GetComponent<Vell::Image>()->material.IsSet())
        << "greyed once claimed";
    // Claimed today: a second press sends nothing.
    Click(view, "Panel/MonthCard/Btn");
    ASSERT_TRUE(Answered());
    // The balance is still the 300 from the purchase and the 100 from the one claim.
    EXPECT_EQ(Count(kStick), before + 400);

    Click(view, "Panel/BackBtn");
    ASSERT_TRUE(Until([] { return !IsOpen<CardView>(); }));
}

// The gift's screen closes as soon as the payment is started, so the outcome is read from the gift
// data, the item balance and the main screen's button.
TEST_F(CardScreensTest, TheFirstBuyButtonLeadsToTheBoughtGiftAndThenHides) {
    const auto main = Open<Progression::MainView>();
    ASSERT_TRUE(main);
    ASSERT_TRUE(Answered());
    Frames(2);
    ASSERT_TRUE(Shown(main, "Left/Row/FirstBuyBtn"));
    Click(main, "Left/Row/FirstBuyBtn");
    ASSERT_TRUE(Until([] { return IsOpen<ChargeView>(); }));
    Frames(2);
    const auto view = Oru::Core::UI::UIManager::Instance()->GetSingletonView<ChargeView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(TextAt(view, "Panel/TitleText"), "首充6元 超值豪礼");
    EXPECT_EQ(TextAt(view, "Panel/BuyBtn/Text"), "6元购买");
    // Three contents and the privilege experience.
    auto* grid = Find(view, "Panel/Grid")->GetComponent<Common::CommonGainRewardViewGridAdpter>().get();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->itemsCount(), 4);

    const std::int64_t before = Count(kStick);
    Click(view, "Panel/BuyBtn");
    ASSERT_TRUE(Until([] { return !IsOpen<ChargeView>(); })) << "closes before the payment ends";
    // Without the query utility the wait goes on. With it, gift data that is gone and gift data
    // marked complete both count as bought.
    ASSERT_TRUE(Until([] {
        const auto* gifts = GameArchitecture::Interface().GetUtility<Common::IChargeGiftQueries>();
        const ::Server::ChargeGiftData* gift = gifts ? gifts->ChargeGiftData() : nullptr;
        return gifts && (!gift || gift->iscomplete());
    }));
    ASSERT_TRUE(Paid());
    // The grant is checked only after Paid, when the transaction has ended and the replies have
    // been applied.
    EXPECT_EQ(Count(kStick), before + 120);
    // Gives the main screen, open underneath all along, time to take in the purchase and hide its
    // button.
    Frames(2);
    EXPECT_FALSE(Shown(main, "Left/Row/FirstBuyBtn"));
}

TEST_F(CardScreensTest, IdleFramesWithTheCardScreenOpenAllocateNothing) {
    const auto view = Open<CardView>();
    ASSERT_TRUE(view);
    // The warm-up lets the screen finish opening, and Answered then drains the replies, so that
    // neither is counted as an idle allocation.
    Frames(300);
    ASSERT_TRUE(Answered());
    using Progression::Test::ThreadAllocations;
    // The measure is the number of steps that allocated, out of 120, so a single allocation in one
    // frame is enough to fail.
    EXPECT_EQ(ThreadAllocations::AllocatingSteps(120), 0) << "idle frames that allocated";
}

}  // namespace
}  // namespace App::Runtime::Commerce::Test
