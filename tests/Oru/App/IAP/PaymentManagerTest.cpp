/*
 * Drives the payment manager from a reported payment to the end of its transaction and checks the
 * requests, provider calls, events and revenue reports on the way. The status on the client's
 * record picks the next step: Create is verified, Pay is rewarded, SendReward is completed. Each
 * reply brings the record that leads to the next request. Around that walk the tests cover
 * retries, refused or empty replies, recovery, duplicate reports and the product list that a
 * purchase is matched against.
 */
#include <gtest/gtest.h>

#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "tests/Oru/App/IAP/PaymentFixture.h"

namespace Oru::App::IAP::Test {
namespace {

using ::Oru::TransactionStatus;
using ::Oru::TransactionStatus_Cancel;
using ::Oru::TransactionStatus_Complete;
using ::Oru::TransactionStatus_Create;
using ::Oru::TransactionStatus_Pay;
using ::Oru::TransactionStatus_SendReward;

// Puts a record for "t1" with the given status into a verify reply.
void Verified(::Server::ServerMessage& sm, TransactionStatus s) {
    *sm.mutable_verifytransactionresp()->mutable_transactioninfo() = Tx("t1", s);
}

// The server walks the transaction on; each case starts from the status the
// client holds and lists what it asks and what it sends.
struct SequenceCase {
    const char* name;
    std::optional<TransactionStatus> start;  // none: the client knows no record yet
    // The code of the verify reply; the other steps answer 0.
    int verifyCode;
    std::vector<std::string> actions;
    std::vector<std::string> log;
    // How many revenue reports are expected.
    std::size_t pays;
    // Whether the manager still lists the transaction after the last reply.
    bool staysPending;
};

class StatusSequence : public PaymentTest, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(StatusSequence, RequestsAndEventsFollowTheServerStatus) {
    const SequenceCase& c = GetParam();
    // All four steps are scripted in every case, so the list of actions shows what the client
    // chose to ask, not what the server was able to answer.
    Answer("GetUserPayTransaction", 0, [](::Server::ServerMessage& sm) {
        *sm.mutable_getuserpaytransactionresp()->mutable_transactioninfo() =
            Tx("t1", TransactionStatus_Create);
    });
    Answer("VerifyTransaction", c.verifyCode,
           [](::Server::ServerMessage& sm) { Verified(sm, TransactionStatus_Pay); });
    Answer("DoRewardTransaction", 0, [](::Server::ServerMessage& sm) {
        *sm.mutable_dorewardresp()->mutable_transactioninfo() = Tx("t1", TransactionStatus_SendReward);
        // An accumulated count of 1 in the reward reply is what makes the report a first payment.
        sm.mutable_updateplayerinfodataresponse()->set_accumulatedcount(1);
    });
    Answer("CompleteTransaction", 0, [](::Server::ServerMessage& sm) {
        *sm.mutable_completepayresp()->mutable_transactioninfo() = Tx("t1", TransactionStatus_Complete);
    });

    auto t = std::make_shared<ClientTransaction>();
    t->transactionId = "t1";
    t->channel = ::Oru::PayChannel_QuickAndroidPay;
    // Without a start status transactionInfo stays unset, and the client has to look the record up
    // first.
    if (c.start) t->transactionInfo = Tx("t1", *c.start);
    pm->OnVerify(t);
    // Each action brings one reply. With no actions this waits for nothing and still runs the two
    // closing frames.
    ASSERT_TRUE(Processed(static_cast<int>(c.actions.size())));

    EXPECT_EQ(Actions(), c.actions);
    EXPECT_EQ(log, c.log);
    ASSERT_EQ(pays.size(), c.pays);
    // The first report may be read only when one is expected; the ASSERT above has already made
    // sure that it exists.
    if (c.pays) {
        EXPECT_EQ(pays[0].orderId, "t1");
        // The amount is reported in cents, as it stands in the record.
        EXPECT_EQ(pays[0].payAmount, 600);
        EXPECT_EQ(pays[0].payReason, "pkg1");
        EXPECT_EQ(pays[0].payChannel, Stats::PayChannel::QuickAndroidPay);
        EXPECT_TRUE(pays[0].isFirstPay);
    }
    EXPECT_EQ(pm->Transactions().size(), c.staysPending ? 1u : 0u);
}

// The full walk from Create. Revenue is reported at the reward step, so a case that starts after
// it reports none.
const std::vector<std::string> kWalk = {"VerifyTransaction", "DoRewardTransaction", "CompleteTransaction"};
// The provider is asked to verify first, the reward event follows the reward reply, and the
// provider completes last, once the server has closed the record.
const std::vector<std::string> kWalkLog = {"verify:t1", "reward-event:p1:pkg1", "complete:t1"};

// The later a case starts, the fewer requests it makes: three from Create, two from Pay, one from
// SendReward, none from Cancel. If verification says the payment was handled elsewhere, the
// provider is completed but no reward is asked for, and the transaction stays listed.
INSTANTIATE_TEST_SUITE_P(
    Payment, StatusSequence,
    ::testing::Values(SequenceCase{"CreateToComplete", TransactionStatus_Create, 0, kWalk, kWalkLog, 1,
                                   false},
                      SequenceCase{"UnknownRecordLooksItUpFirst",
                                   std::nullopt,
                                   0,
                                   {"GetUserPayTransaction", "VerifyTransaction", "DoRewardTransaction",
                                    "CompleteTransaction"},
                                   kWalkLog,
                                   1,
                                   false},
                      SequenceCase{"HandledElsewhereCompletesWithoutReward",
                                   TransactionStatus_Create,
                                   ::Oru::ErrorCode_PaymentAlreadyHandleInOtherTrans,
                                   {"VerifyTransaction"},
                                   {"verify:t1", "complete:t1"},
                                   0,
                                   true},
                      SequenceCase{"PaidGoesStraightToReward",
                                   TransactionStatus_Pay,
                                   0,
                                   {"DoRewardTransaction", "CompleteTransaction"},
                                   {"reward-event:p1:pkg1", "complete:t1"},
                                   1,
                                   false},
                      SequenceCase{"RewardedOnlyCompletes",
                                   TransactionStatus_SendReward,
                                   0,
                                   {"CompleteTransaction"},
                                   {"complete:t1"},
                                   0,
                                   false},
                      SequenceCase{"CancelledIsOnlyDropped", TransactionStatus_Cancel, 0, {}, {}, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Every verification fails, so the manager goes through its whole retry table. One frame must be
// able to cover the longest wait of 100000 seconds, which is why the frame limit is raised first.
TEST_F(PaymentTest, VerifyRetriesOnTheTableInScaledTimeThenDrops) {
    Answer("VerifyTransaction", -1);
    // Whole waits in one frame each; the wait itself is counted in the game's scaled time.
    Vell::Time::maximumDeltaTime = 200000.0f;
    auto t = std::make_shared<ClientTransaction>();
    t->transactionId = "t1";
    t->channel = ::Oru::PayChannel_QuickAndroidPay;
    t->transactionInfo = Tx("t1", TransactionStatus_Create);
    pm->OnVerify(t);
    ASSERT_TRUE(Processed(1));
    // Thirty seconds of frames go by at time scale zero, far beyond the first wait of 2 seconds,
    // and no second request may go out.
    Vell::Time::timeScale = 0.0f;
    Frames(3, 10.0f);
    EXPECT_EQ(server.RequestCount(), 1u) << "a paused game holds the retry";
    Vell::Time::timeScale = 1.0f;
    // Attempts made so far; the first one has already failed.
    int n = 1;
    for (int wait : ClientTransaction::retryIntervalList) {
        // Each wait is taken in two parts. For the first, 1.5 seconds pass without a request, and
        // the remaining 0.5 brings the second attempt.
        Frames(1, static_cast<float>(wait) - 0.5f);
        Frames(3, 0.0f);
        EXPECT_EQ(server.RequestCount(), static_cast<std::size_t>(n)) << "early after failure " << n;
        Frames(1, 0.5f);
        // The first attempt and ten retries make eleven, the last of them after the wait of 112.
        // The wait of 100000 that follows brings no request; when it ends, the transaction is
        // dropped.
        if (n < 11) {
            ASSERT_TRUE(Processed(++n)) << "no attempt after the wait of " << wait;
        }
    }
    Frames(3, 0.0f);
    EXPECT_EQ(server.RequestCount(), 11u);
    EXPECT_TRUE(pm->Transactions().empty());
    // The provider is asked to verify before every attempt, not just the first.
    EXPECT_EQ(std::count(log.begin(), log.end(), "verify:t1"), 11);
    EXPECT_TRUE(pays.empty());
}

TEST_F(PaymentTest, FailedRewardIsReportedOnceAndEndsTheRunWithoutARetry) {
    // The reply is refused but still carries the accumulated count, so the report can mark a first
    // payment.
    Answer("DoRewardTransaction", -1, [](::Server::ServerMessage& sm) {
        sm.mutable_updateplayerinfodataresponse()->set_accumulatedcount(1);
    });
    auto t = std::make_shared<ClientTransaction>();
    t->transactionId = "t1";
    t->channel = ::Oru::PayChannel_QuickAndroidPay;
    t->transactionInfo = Tx("t1", TransactionStatus_Pay);
    pm->OnVerify(t);
    ASSERT_TRUE(Processed(1));
    Frames(1, 200.0f);
    Frames(3, 0.0f);
    EXPECT_EQ(Actions(), std::vector<std::string>{"DoRewardTransaction"});
    ASSERT_EQ(pays.size(), 1u) << "the reply came, whatever its code";
    EXPECT_EQ(pays[0].orderId, "t1");
    EXPECT_TRUE(pays[0].isFirstPay);
    // Read through the pointer handed to OnVerify, since the manager works on that same object and
    // not on a copy.
    EXPECT_EQ(t->transactionInfo->status(), TransactionStatus_Pay) << "the record is not replaced";
    EXPECT_TRUE(log.empty()) << "no reward event, no finish";
    // A refused reward removes the transaction from the list, unlike a reply that has code 0 but
    // no record, which leaves it there.
    EXPECT_TRUE(pm->Transactions().empty());
}

// A step that reads a record on code 0 and finds none ends the run there;
// the completion takes its record whatever the code.
struct RecordCase {
    // One run that stops after a single request: where it starts, which action is answered and
    // how, and what is left afterwards.
    const char* name;
    std::optional<TransactionStatus> start;
    const char* action;
    int code;
    // Fills in the completion record, which matters only to the CompleteTransaction step.
    bool withRecord;
    bool staysPending;
    // "verify:t1" shows up in the Verify case because the provider is called before the request
    // goes out, so a missing record cannot undo it.
    std::vector<std::string> log;
};

class RunRecords : public PaymentTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(RunRecords, MissingRecordsEndTheRunAndCompletionTakesAnyCodesRecord) {
    const RecordCase& c = GetParam();
    // Only the expected action is scripted, as the run must not get as far as another one.
    Answer(c.action, c.code, [&](::Server::ServerMessage& sm) {
        if (c.withRecord)
            *sm.mutable_completepayresp()->mutable_transactioninfo() = Tx("t1", TransactionStatus_Complete);
    });
    auto t = std::make_shared<ClientTransaction>();
    t->transactionId = "t1";
    t->channel = ::Oru::PayChannel_QuickAndroidPay;
    if (c.start) t->transactionInfo = Tx("t1", *c.start);
    pm->OnVerify(t);
    ASSERT_TRUE(Processed(1));
    Frames(1, 200.0f);
    Frames(3, 0.0f);
    EXPECT_EQ(Actions(), std::vector<std::string>{c.action}) << "no retry";
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(pm->Transactions().size(), c.staysPending ? 1u : 0u);
}

// Four cases answer 0 with no record: the run stops and the transaction stays listed. The last one
// answers 1 with a Complete record: the record wins over the code, so the provider is completed
// and the transaction leaves the list.
INSTANTIATE_TEST_SUITE_P(
    Payment, RunRecords,
    ::testing::Values(
        RecordCase{"Lookup", std::nullopt, "GetUserPayTransaction", 0, false, true, {}},
        RecordCase{"Verify", TransactionStatus_Create, "VerifyTransaction", 0, false, true, {"verify:t1"}},
        RecordCase{"Reward", TransactionStatus_Pay, "DoRewardTransaction", 0, false, true, {}},
        RecordCase{"Complete", TransactionStatus_SendReward, "CompleteTransaction", 0, false, true, {}},
        RecordCase{"CompleteRefused",
                   TransactionStatus_SendReward,
                   "CompleteTransaction",
                   1,
                   true,
                   false,
                   {"complete:t1"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Recovery fetches the open transactions and takes each one on from its status. The server keeps
// returning "t1" as paid, so the second recovery walks it again in full.
TEST_F(PaymentTest, ReplayedRecoveryOfOneTransactionReportsRevenueOnce) {
    Answer("GetAllPayTransaction", 0, [](::Server::ServerMessage& sm) {
        *sm.mutable_getallpaytransactionresp()->add_transactions() = Tx("t1", TransactionStatus_Pay);
    });
    Answer("DoRewardTransaction", 0, [](::Server::ServerMessage& sm) {
        *sm.mutable_dorewardresp()->mutable_transactioninfo() = Tx("t1", TransactionStatus_SendReward);
    });
    Answer("CompleteTransaction", 0, [](::Server::ServerMessage& sm) {
        *sm.mutable_completepayresp()->mutable_transactioninfo() = Tx("t1", TransactionStatus_Complete);
    });
    // This value does not fit in 32 bits, so it also exercises a wide argument.
    pm->RecoverUnfinishTransaction(1ll << 40);
    // Three replies make up one recovery: the list, the reward and the completion. The second
    // recovery brings the total to 6.
    ASSERT_TRUE(Processed(3));
    pm->RecoverUnfinishTransaction(1ll << 40);
    ASSERT_TRUE(Processed(6));
    // The list of transactions is emptied after each run, so it cannot be what stops a second
    // report; the id has to be remembered beyond the life of the transaction.
    EXPECT_EQ(pays.size(), 1u);
    EXPECT_TRUE(pm->Transactions().empty());
}

TEST_F(PaymentTest, SecondPaidReportForAPendingTransactionIsIgnored) {
    // The reply is held back so that the first transaction is still waiting when the second report
    // comes in.
    server.On("POST", "/api/v1/Payment/VerifyTransaction", ScriptedReply::Hold());
    auto t = std::make_shared<ClientTransaction>();
    t->transactionId = "t1";
    t->channel = ::Oru::PayChannel_QuickAndroidPay;
    t->transactionInfo = Tx("t1", TransactionStatus_Create);
    pm->OnVerify(t);
    // A separate object with the same id, which shows that duplicates are found by id and not by
    // pointer.
    auto again = std::make_shared<ClientTransaction>(*t);
    pm->OnVerify(again);
    ASSERT_TRUE(Until([&] { return server.RequestCount() == 1; }));
    EXPECT_EQ(pm->Transactions().size(), 1u);
    // Lets the held reply go, so that nothing is left waiting on it when the fixture is torn down.
    server.Release();
}

TEST_F(PaymentTest, ProductListKeepsValidItemsAndPurchaseMatchesIdAndCents) {
    Answer("GetAllProducts", 0, [](::Server::ServerMessage& sm) {
        auto* list = sm.mutable_getallproductsresp();
        // Two products share the id "p1" and differ in price, so the id alone cannot tell them
        // apart.
        for (int cents : {600, 3000}) {
            auto* p = list->add_productdatalist();
            p->set_productid("p1");
            p->set_cents(cents);
            p->set_name("Gems");
        }
    });
    Answer("BuyProduct", 0, [](::Server::ServerMessage& sm) {
        *sm.mutable_buyproductresp()->mutable_transactioninfo() = Tx("t9", TransactionStatus_Create, 3000);
        sm.mutable_buyproductresp()->set_extrainfo("server-data");
    });
    // The factory's provider enumerates; the scripted one only records.
    Vell::Task<bool> loaded = pm->UpdateProducts();
    ASSERT_TRUE(Until([&] { return loaded.IsCompleted(); }));
    ASSERT_TRUE(loaded.Result());
    ASSERT_EQ(pm->Payouts.size(), 2u);
    // The cost is in whole units: 3000 cents become 30.0.
    EXPECT_FLOAT_EQ(pm->Payouts[1].cost, 30.0f);

    pm->PurchaseOffer(9, "p1", "pkgA", "1001,5", 1234);  // no such price: nothing is sent
    pm->PurchaseOffer(9, "p1", "pkgA", "1001,5", 3000);
    // Two replies are expected, the product list and the one order that matched. A request for
    // 1234 cents would have shown up as a third.
    ASSERT_TRUE(Processed(2));
    const auto reqs = server.Requests();
    ASSERT_EQ(reqs.size(), 2u);
    // Reads the order back from the bytes the server received, so this checks what was sent,
    // including the text the provider gave in BeforeBuy.
    const ::Oru::BuyProductReq buy = Oru::App::Test::Sent(reqs[1]).buyproductreq();
    EXPECT_EQ(buy.cents(), 3000);
    EXPECT_EQ(buy.packageid(), "pkgA");
    EXPECT_EQ(buy.rewards(), "1001,5");
    EXPECT_EQ(buy.extrainfo(), "client-data");
    EXPECT_EQ(buy.channel(), ::Oru::PayChannel_QuickAndroidPay);
    EXPECT_FALSE(buy.has_gamechannel());
    // The status event goes out before the provider is asked to pay, and the provider gets the
    // server's extra info, not the text it supplied itself.
    EXPECT_EQ(log, (std::vector<std::string>{"status-event:t9", "pay:t9:pkgA:server-data"}));
}

TEST_F(PaymentTest, RefusedOrderLogsAndSendsNoEvent) {
    Answer("GetAllProducts", 0, [](::Server::ServerMessage& sm) {
        auto* p = sm.mutable_getallproductsresp()->add_productdatalist();
        p->set_productid("p1");
        p->set_cents(600);
    });
    // The order reaches the server and is refused with code 1, which the error log names
    // LackItems. Neither the status event nor the provider's payment may follow.
    Answer("BuyProduct", 1, {});
    Vell::Task<bool> loaded = pm->UpdateProducts();
    ASSERT_TRUE(Until([&] { return loaded.IsCompleted(); }));
    pm->PurchaseOffer(7, "p1", "pkg", "", 600);
    ASSERT_TRUE(Processed(2));
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "ErrorCode: LackItems  ErrorMessage: "));
}

TEST_F(PaymentTest, FailedProductListKeepsTheOldOneAndAnEmptySuccessFails) {
    Answer("GetAllProducts", 0, [](::Server::ServerMessage& sm) {
        sm.mutable_getallproductsresp()->add_productdatalist()->set_productid("p1");
    });
    Vell::Task<bool> first = pm->UpdateProducts();
    ASSERT_TRUE(Until([&] { return first.IsCompleted(); }));
    // The next load is refused. It reports failure but leaves the single product from the first
    // load in place, so the shop can go on selling.
    Answer("GetAllProducts", -1);
    Vell::Task<bool> second = pm->UpdateProducts();
    ASSERT_TRUE(Until([&] { return second.IsCompleted(); }));
    EXPECT_FALSE(second.Result());
    EXPECT_EQ(pm->Payouts.size(), 1u);
    // A success without the list empties it and still counts as a failure.
    Answer("GetAllProducts", 0);
    Vell::Task<bool> third = pm->UpdateProducts();
    ASSERT_TRUE(Until([&] { return third.IsCompleted(); }));
    EXPECT_FALSE(third.Result());
    EXPECT_TRUE(pm->Payouts.empty());
}

// Walks the table by hand, raising retryCount until CheckRetry says no. Counts 0 to 10 are
// allowed, which gives eleven waits; count 11 ends the loop before RetryInterval could read past
// the table.
TEST(ClientTransactionTest, RetryTableEndsWithTheLongWait) {
    ClientTransaction t;
    std::vector<int> waits;
    for (; t.CheckRetry(); ++t.retryCount) waits.push_back(t.RetryInterval());
    EXPECT_EQ(waits, (std::vector<int>{2, 5, 8, 16, 32, 48, 64, 80, 96, 112, 100000}));
}

}  // namespace
}  // namespace Oru::App::IAP::Test
