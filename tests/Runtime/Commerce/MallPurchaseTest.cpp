/*
 * Runs mall purchases from the order to the bag over the play server and a local payment channel,
 * whose payOutcome decides how a payment ends. SetUp places the channel behind a fake native host,
 * logs in, loads the product list and swaps the mall's hooks for recorders, so tests read toasts,
 * alerts and overlay calls from plain fields. Orders are gathered from purchase events and server
 * results are counted. Purchases finish over several steps, so tests wait with Until, Answered or
 * Done before asserting that something did not happen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Runtime/Commerce/MallModel.h"
#include "App/Runtime/Commerce/MallSystem.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/MallPurchase.h"
#include "Oru/App/IAP/PaymentManager.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/App/Pay/LocalQuickChannel.h"
#include "Oru/App/Stats/StatsSettings.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/Native/FakeNativeHost.h"
#include "tests/Runtime/Progression/ProgressionFixture.h"

namespace App::Runtime::Commerce::Test {
namespace {

using Oru::App::IAP::PaymentManager;
using Oru::App::IAP::PurchaseStatusEvent;
using Oru::App::IAP::TransactionPtr;
using Oru::App::Pay::LocalQuickChannel;
using Strings = std::vector<std::string>;

// The bag item the stick packages pay out; its count is how the tests see a reward arrive.
constexpr std::int32_t kStick = 2;

// The mall over the play server and the local channel, as the game scene
// sets them up: the shipped packages, the server's product list, a
// logged-in visitor.
class MallPurchaseTest : public Progression::Test::ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        channel = std::make_shared<LocalQuickChannel>();
        auto host = std::make_unique<Vell::FakeNativeHost>();
        // The host returns the test's own channel as the current activity, so a payOutcome set on
        // channel steers the payments. The host has to be in place before the payment manager is
        // set up.
        host->SetResult(Oru::App::Stats::Settings().nativePlayerClass, "currentActivity",
                        std::shared_ptr<Vell::INativeObject>(channel));
        Vell::Native::SetHost(std::move(host));
        Login();
        pm = PaymentManager::Instance();
        // Follows Login because it needs the account's user id.
        pm->Initialize(std::to_string(account->userId), "");
        Vell::Task<bool> loaded = pm->UpdateProducts();
        // The task completes while Until runs, so its result is read only after this.
        ASSERT_TRUE(Until([&] { return loaded.IsCompleted(); }));
        ASSERT_TRUE(loaded.Result());

        mall = GameArchitecture::Interface().GetSystem<MallSystem>();
        ASSERT_NE(mall, nullptr);
        mall->Hooks.Toast = [this](const std::string& text) { toasts.push_back(text); };
        mall->Hooks.ShowAlert = [this](Oru::App::AlertParam p) { alerts.push_back(std::move(p)); };
        mall->Hooks.ShowWaiting = [this](float duration, float delay) {
            waiting.push_back(duration);
            // Checked inside the hook, so any test that shows the overlay also checks that it
            // comes without delay.
            EXPECT_EQ(delay, 0.0f);
        };
        mall->Hooks.CloseWaiting = [this] { ++closed; };
        mall->Hooks.OpenSetting = [this] { ++settings; };
        mall->Hooks.UserId = [this] { return std::optional<std::int64_t>(account->userId); };
        // This hook and the audit one read the fields at call time, so a test changes the account
        // by assigning guest or auditPassed.
        mall->Hooks.IsGuest = [this] { return guest; };
        mall->Hooks.IsAuditPassed = [this] { return auditPassed; };
        using Oru::Core::EventSystems::TypeEventSystem;
        // Orders are told apart by transaction pointer. Later events for a known transaction are
        // skipped, so orders.size() counts orders and not status changes.
        subs.push_back(
            TypeEventSystem::Global().Register<PurchaseStatusEvent>([this](const PurchaseStatusEvent& e) {
                // A channel failure comes with the transaction its order came with.
                if (std::find(orders.begin(), orders.end(), e.clientTransaction) == orders.end())
                    orders.push_back(e.clientTransaction);
            }));
        // Counts result messages whatever request they answer, so tests compare it with a value
        // taken just before they act.
        subs.push_back(Oru::App::ApiManager::SubscribeProtoMsg<::Oru::Result>(
            [this](const Oru::App::ProtoMsgPtr&) { ++replies; }));
    }
    void TearDown() override {
        // The handlers capture this fixture, so they are removed before the rest of it is torn
        // down.
        for (const auto& s : subs) s->Unregister();
        ProgressionFixture::TearDown();
    }

    // The purchase is over on the client: nothing pending, nothing in flight.
    bool Done() {
        // The pending list has to empty first; Answered then waits for replies still under way. If
        // the first wait fails, the second is not tried.
        return Until([&] { return pm->Transactions().empty(); }) && Answered();
    }

    std::shared_ptr<LocalQuickChannel> channel;
    Vell::Ref<PaymentManager> pm;
    MallSystem* mall = nullptr;
    bool guest = false, auditPassed = true;
    Strings toasts;
    std::vector<Oru::App::AlertParam> alerts;
    // The duration of each overlay shown; an empty list means that it never appeared.
    std::vector<float> waiting;
    int closed = 0, settings = 0, replies = 0;
    // Holds the transactions themselves, so they can be inspected or replayed after the payment
    // manager has dropped them.
    std::vector<TransactionPtr> orders;
    std::vector<Oru::Core::EventSystems::UnregisterHandle> subs;
};

// The bind alert needs both a guest and a review not yet passed: a guest after the review and a
// bound account before it both get their order. A data error refuses the purchase for a bound,
// reviewed account as well.
TEST_F(MallPurchaseTest, APackageIsSoldOnlyWithItsProductAndToABoundOrReviewedAccount) {
    const std::string kDataError = "该商品数据错误，暂时无法购买";
    const std::string kBind = "你当前账号未绑定，为避免充值信息丢失请绑定账号后再进行充值";
    const struct {
        const char* name;
        std::string package;
        bool guest, auditPassed, repriced;
        std::string alert;  // empty: the order is opened
    } cases[] = {
        {"unknown package", "mall.none", false, true, false, kDataError},
        {"price differs from the server's", "mall.stick.60", false, true, true, kDataError},
        {"guest before the review", "mall.stick.60", true, false, false, kBind},
        {"guest after the review", "mall.stick.60", true, true, false, ""},
        {"bound account before the review", "mall.stick.60", false, false, false, ""},
    };
    // Each opened order is cancelled at the channel, so the next may start.
    channel->payOutcome = LocalQuickChannel::Outcome::Cancel;
    // Kept because one case alters the prices; each case starts again from this copy.
    const std::vector<Oru::App::IAP::Item> products = pm->Payouts;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pm->Payouts = products;
        // One cent is enough. The product id still matches, so a lookup by id alone would let this
        // case through.
        if (c.repriced)
            for (auto& p : pm->Payouts)
                if (p.productId == "oru.gems.60") p.cents += 1;
        guest = c.guest;
        auditPassed = c.auditPassed;
        alerts.clear();
        waiting.clear();
        // The list grows across the cases, so each compares with its own starting size. The three
        // opened orders take it from 0 to 3.
        const std::size_t ordered = orders.size();

        mall->PayBuyProduct(c.package);
        if (c.alert.empty()) {
            // An opened order announces itself with an event, so there is something to wait for.
            ASSERT_TRUE(Until([&] { return orders.size() == ordered + 1; }));
            EXPECT_TRUE(alerts.empty());
            EXPECT_EQ(orders.size(), ordered + 1);
            EXPECT_EQ(waiting, std::vector<float>{5.0f});
            EXPECT_EQ(orders.back()->transactionInfo->packageid(), c.package);
            continue;
        }
        // A refusal sends no event, so the case waits until nothing is in flight before it asserts
        // that no order came.
        ASSERT_TRUE(Answered());
        EXPECT_EQ(orders.size(), ordered) << "no order is opened";
        EXPECT_TRUE(waiting.empty());
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].title, "提示");
        EXPECT_EQ(alerts[0].content, c.alert);
        EXPECT_EQ(alerts[0].btnConfirmText, "确定");
        // The bind alert offers a way out and has two buttons; the data error can only be
        // confirmed.
        EXPECT_EQ(alerts[0].btnCancelText, c.alert == kBind ? "稍后" : "");
        EXPECT_EQ(alerts[0].onlyOneButton, c.alert != kBind);
        if (c.alert == kBind) {
            // Checked first, since calling an empty std::function throws.
            ASSERT_TRUE(alerts[0].btnConfirmCallback);
            alerts[0].btnConfirmCallback();
            // The counter is not reset between cases, and 1 holds because a single case reaches
            // this branch.
            EXPECT_EQ(settings, 1) << "confirming opens the settings to bind the account";
        }
    }

    // An account id past 32 bits opens no order under a cut one.
    pm->Payouts = products;
    guest = false;
    waiting.clear();
    // This is 8589934592, whose low 32 bits are all zero. A plain narrowing would open the order
    // for user 0, so the mall has to refuse and log instead.
    mall->Hooks.UserId = [] { return std::optional<std::int64_t>(std::int64_t{1} << 33); };
    const std::size_t ordered = orders.size();
    mall->PayBuyProduct("mall.stick.60");
    ASSERT_TRUE(Answered());
    EXPECT_EQ(orders.size(), ordered);
    EXPECT_TRUE(waiting.empty());
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "user id 8589934592 does not fit"));
    Vell::Log::ClearEntries();
}

TEST_F(MallPurchaseTest, APaidPackageReachesTheBagOnceWhateverIsReplayed) {
    // Taken as a baseline, since the account may already own some.
    const std::int64_t before = Count(kStick);
    // Bought the way the veins' paid gifts and the growth funds buy.
    Common::PayBuyProduct("mall.stick.60");
    ASSERT_TRUE(Until([&] { return Count(kStick) == before + 60; }));
    ASSERT_TRUE(Done());
    EXPECT_EQ(waiting, std::vector<float>{5.0f});
    // The reward reaches the bag through the reply; the mall says nothing of it and the overlay closes
    // itself.
    EXPECT_TRUE(toasts.empty());
    EXPECT_EQ(closed, 0);
    // One purchase sends several status events but must count as one order.
    ASSERT_EQ(orders.size(), 1u);

    // The channel's result replayed, then a later start-up's recovery: the server says it is handled.
    auto replay = std::make_shared<Oru::App::IAP::ClientTransaction>(*orders[0]);
    // The copy goes back to Create with no retries, so it looks like an order that has yet to be
    // verified.
    replay->transactionInfo->set_status(::Oru::TransactionStatus_Create);
    replay->retryCount = 0;
    // The replay's answer takes the count past seen and the recovery's past seen + 1, so each wait
    // belongs to its own step.
    const int seen = replies;
    pm->OnVerify(replay);
    ASSERT_TRUE(Until([&] { return replies > seen; }));
    // Initialising again for the same user plays the later start-up, and the recovery that follows
    // picks up what was left unfinished.
    pm->Initialize(std::to_string(account->userId), "");
    pm->RecoverUnfinishTransaction(account->userId);
    ASSERT_TRUE(Until([&] { return replies > seen + 1; }));
    ASSERT_TRUE(Done());
    // Still one reward of 60; a second grant would show as before + 120.
    EXPECT_EQ(Count(kStick), before + 60);
    EXPECT_TRUE(toasts.empty());
}

// Sends the status events by hand, with no purchase behind them, so each status is seen alone.
TEST_F(MallPurchaseTest, OnlyAClosedOrCancelledTransactionIsToasted) {
    using Oru::Core::EventSystems::TypeEventSystem;
    const struct {
        ::Oru::TransactionStatus status;
        const char* toast;  // null: nothing shown, the overlay left to close itself
    } cases[] = {
        {::Oru::TransactionStatus_Create, nullptr},     {::Oru::TransactionStatus_Pay, nullptr},
        {::Oru::TransactionStatus_SendReward, nullptr}, {::Oru::TransactionStatus_Complete, "支付完成"},
        {::Oru::TransactionStatus_Cancel, "支付取消"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::Oru::TransactionStatus_Name(c.status));
        toasts.clear();
        closed = 0;
        auto t = std::make_shared<Oru::App::IAP::ClientTransaction>();
        // transactionInfo starts empty and has to be created before a status can be set on it.
        t->transactionInfo.emplace();
        t->transactionInfo->set_status(c.status);
        TypeEventSystem::Global().Send(PurchaseStatusEvent{t});
        EXPECT_EQ(toasts, c.toast ? Strings{c.toast} : Strings{});
        // The toast and the closing of the overlay go together: a status brings both or neither.
        EXPECT_EQ(closed, c.toast ? 1 : 0);
    }
}

TEST_F(MallPurchaseTest, AFailedOrCancelledPaymentShowsNothingAndGrantsNothing) {
    const std::int64_t before = Count(kStick);
    for (const auto outcome : {LocalQuickChannel::Outcome::Failure, LocalQuickChannel::Outcome::Cancel}) {
        channel->payOutcome = outcome;
        const std::size_t ordered = orders.size();
        mall->PayBuyProduct("mall.stick.60");
        // Waits for the order before the answers; otherwise Answered could return before the
        // purchase had begun.
        ASSERT_TRUE(Until([&] { return orders.size() == ordered + 1; }));
        ASSERT_TRUE(Answered());
    }
    // The channel's answer leaves the order in Create: no toast, the overlay closes itself.
    EXPECT_TRUE(toasts.empty());
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(Count(kStick), before);
    // Nothing told the server the order was paid: a forged verify is refused.
    ASSERT_EQ(orders.size(), 2u);
    const int seen = replies;
    pm->OnVerify(orders[0]);
    ASSERT_TRUE(Until([&] { return replies > seen; }));
    Frames(3, 0.0f);
    // The refused transaction stays pending, so this test cannot end with Done, which waits for
    // that list to empty.
    EXPECT_EQ(pm->Transactions().size(), 1u) << "kept for its next try";
    EXPECT_EQ(Count(kStick), before);
}

TEST_F(MallPurchaseTest, PurchasesStartedTogetherAreEachPaidUnderTheirOwnOrder) {
    const std::int64_t before = Count(kStick);
    // Hold leaves both payments open at the channel, so the two purchases really overlap.
    channel->payOutcome = LocalQuickChannel::Outcome::Hold;
    mall->PayBuyProduct("mall.stick.60");
    mall->PayBuyProduct("mall.stick.300");
    ASSERT_TRUE(Until([&] { return channel->heldPayOrders.size() == 2; }));
    ASSERT_EQ(orders.size(), 2u);
    const std::string first = orders[0]->transactionId, second = orders[1]->transactionId;
    // The channel holds the payments under the ids of the mall's own orders, in the order they
    // were started.
    EXPECT_EQ(channel->heldPayOrders, (Strings{first, second}));

    // The later order is paid first. If answers were matched by age, the bag would gain 60 here
    // instead of 300.
    ASSERT_TRUE(channel->DeliverPay(second, LocalQuickChannel::Outcome::Success));
    ASSERT_TRUE(Until([&] { return Count(kStick) == before + 300; }));
    ASSERT_TRUE(channel->DeliverPay(first, LocalQuickChannel::Outcome::Success));
    // 300 from the second order plus 60 from the first.
    ASSERT_TRUE(Until([&] { return Count(kStick) == before + 360; }));
    ASSERT_TRUE(Done());
}

TEST_F(MallPurchaseTest, TheCumulativeChargeAddsEachPriceAsGivenAndStopsAtItsRange) {
    auto* model = GameArchitecture::Interface().GetModel<MallModel>();
    ASSERT_NE(model, nullptr);
    std::vector<std::int32_t> raised;
    subs.push_back(GameArchitecture::Interface().RegisterEvent<CumulativeChargeEvent>(
        [&](const CumulativeChargeEvent& e) { raised.push_back(e.CumulativeCharge); }));
    // Traced: 600, then 600 + 0 = 600, 600 - 5 = 595 and 595 + 2147483000 = 2147483595. Another
    // 1000 would pass the 32-bit maximum, so the sum stops at 2147483647 instead of wrapping to a
    // negative value.
    for (std::int32_t price : {600, 0, -5, 2147483000, 1000}) model->AfterBuyUseRMB(price);
    // Each call raises the event with the new total, even when a price of 0 leaves it unchanged.
    EXPECT_EQ(raised, (std::vector<std::int32_t>{600, 600, 595, 2147483595, 2147483647}));
    EXPECT_EQ(model->Data().CumulativeCharge, 2147483647);
}

}  // namespace
}  // namespace App::Runtime::Commerce::Test
