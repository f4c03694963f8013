/*
 * Drives the Quick payment provider with a scripted server and a local channel that holds payments
 * until a test delivers their outcome. An order goes from PurchaseOffer to the BuyProduct reply,
 * then to the channel as a JSON record, and its result comes back to the provider, which must
 * match it to a pending order. The tests watch three things for this: the recorded channel calls,
 * the ids in the status events and the provider's pending count. They cover results out of order,
 * results without an id, and server data that can't start a payment.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Oru/App/IAP/Internal/IAPQuickAndroidProvider.h"
#include "Oru/App/Pay/LocalQuickChannel.h"
#include "Oru/App/Pay/QuickAndroidSDKManager.h"
#include "Oru/App/Stats/StatsSettings.h"
#include "Vell/Platform/Native/FakeNativeHost.h"
#include "tests/Oru/App/IAP/PaymentFixture.h"

namespace Oru::App::IAP::Test {
namespace {

using Pay::LocalQuickChannel;

// The payment manager with the factory's Quick provider over the local channel.
class QuickProviderTest : public Oru::App::Test::TransportTest {
protected:
    void SetUp() override {
        TransportTest::SetUp();
        // The same user 7 is used for Initialize and for the purchases below.
        account = StoredAccount{7, "tok"};
        channel = std::make_shared<LocalQuickChannel>();
        // Held payments wait in heldPayOrders until DeliverPay names one, which lets a test choose
        // both the sequence and the outcome.
        channel->payOutcome = LocalQuickChannel::Outcome::Hold;
        auto host = std::make_unique<Vell::FakeNativeHost>();
        host->SetResult(Stats::Settings().nativePlayerClass, "currentActivity",
                        std::shared_ptr<Vell::INativeObject>(channel));
        Vell::Native::SetHost(std::move(host));
        // Order and the tests wait on the length of this list, so one entry per event is part of
        // their reckoning.
        subs.push_back(Core::EventSystems::TypeEventSystem::Global().Register<PurchaseStatusEvent>(
            [this](const PurchaseStatusEvent& e) {
                statusEvents.push_back(e.clientTransaction->transactionId);
            }));
        pm = PaymentManager::Instance();
        pm->Initialize("7", "");
        server.On("POST", "/api/v1/Payment/GetAllProducts",
                  ScriptedReply::Ok(Oru::App::Test::Reply(0, 0, [](::Server::ServerMessage& sm) {
                      // The product has two ids: "p1" is the one the game buys by, "quick.p1" the
                      // one the channel is given. Its 99 cents become the amount 0.99.
                      auto* p = sm.mutable_getallproductsresp()->add_productdatalist();
                      p->set_productid("p1");
                      p->set_thirdpartyid("quick.p1");
                      p->set_name("Gems");
                      p->set_cents(99);
                  })));
        Vell::Task<bool> loaded = pm->UpdateProducts();
        ASSERT_TRUE(Until([&] { return loaded.IsCompleted(); }));
        ASSERT_EQ(pm->Payouts.size(), 1u);
    }

    // Scripts the server to answer the next purchase with the given id, makes the purchase and
    // steps until its status event arrives. Each call thus adds an event before any payment result
    // does, so two orders leave two entries and a result's event is the third.
    void Order(const std::string& id, const std::string& extraInfo) {
        server.On("POST", "/api/v1/Payment/BuyProduct",
                  ScriptedReply::Ok(Oru::App::Test::Reply(0, 0, [&](::Server::ServerMessage& sm) {
                      *sm.mutable_buyproductresp()->mutable_transactioninfo() =
                          Tx(id, ::Oru::TransactionStatus_Create, 99);
                      sm.mutable_buyproductresp()->set_extrainfo(extraInfo);
                  })));
        const std::size_t before = statusEvents.size();
        ASSERT_TRUE(pm->PurchaseOffer(7, "p1", "pkg-" + id, "", 99));
        ASSERT_TRUE(Until([&] { return statusEvents.size() > before; }));
    }

    Internal::IAPQuickAndroidProvider& Provider() {
        // Throws if the manager's provider is of another type, so the tests can't run against the
        // wrong one.
        return dynamic_cast<Internal::IAPQuickAndroidProvider&>(
            *pm->IapManager()->Provider(::Oru::PayChannel_QuickAndroidPay));
    }

    // Returns the JSON sent with each Pay call, in call order. A first argument that is no string,
    // or no valid JSON, throws and fails the test.
    std::vector<nlohmann::json> PayRecords() const {
        std::vector<nlohmann::json> out;
        for (const auto& c : channel->calls)
            if (c.method == "Pay") out.push_back(nlohmann::json::parse(std::get<std::string>(c.args[0])));
        return out;
    }

    std::shared_ptr<LocalQuickChannel> channel;
    Vell::Ref<PaymentManager> pm;
    std::vector<std::string> statusEvents;
    std::vector<Core::EventSystems::UnregisterHandle> subs;
};

TEST_F(QuickProviderTest, PurchasesWithTheChannelTogetherEachFindTheirOrder) {
    Order("t1", R"({"callbackUrl":"http://127.0.0.1/notify"})");
    Order("t2", R"({"callbackUrl":""})");
    // Both payments are open at once, which is what makes the matching by id matter in the rest of
    // this test.
    ASSERT_EQ(channel->heldPayOrders, (std::vector<std::string>{"t1", "t2"}));
    EXPECT_EQ(Provider().PendingCount(), 2u);

    const auto records = PayRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["cporderid"], "t1");
    EXPECT_EQ(records[0]["goodsid"], "quick.p1");
    EXPECT_EQ(records[0]["extrasParams"], "productId:p1");
    EXPECT_EQ(records[0]["callbackUrl"], "http://127.0.0.1/notify");
    // The product's single-precision cost, widened: the channel is handed what it always was.
    EXPECT_EQ(records[0]["amount"].get<double>(), static_cast<double>(0.99f));
    EXPECT_EQ(records[0]["price"].get<double>(), static_cast<double>(0.99f));

    server.On("POST", "/api/v1/Payment/VerifyTransaction",
              ScriptedReply::Ok(Oru::App::Test::Reply(0, 0, [](::Server::ServerMessage& sm) {
                  *sm.mutable_verifytransactionresp()->mutable_transactioninfo() =
                      Tx("t2", ::Oru::TransactionStatus_Complete, 99);
              })));
    // The later order is paid first: it is verified under its own id.
    ASSERT_TRUE(channel->DeliverPay("t2", LocalQuickChannel::Outcome::Success));
    ASSERT_TRUE(Until([&] { return Provider().PendingCount() == 1; }));
    std::vector<std::string> verified;
    // The ids are read from the requests themselves, since the scripted reply names t2 whatever
    // was asked.
    for (const auto& r : server.Requests())
        if (r.path.ends_with("/VerifyTransaction"))
            verified.push_back(Oru::App::Test::Sent(r).verifytransactionreq().transactionid());
    EXPECT_EQ(verified, std::vector<std::string>{"t2"});

    ASSERT_TRUE(channel->DeliverPay("t1", LocalQuickChannel::Outcome::Cancel));
    // Two events came from the orders, and the cancel brings the third. Had the verification of t2
    // added one as well, the last entry could not be relied on to be t1.
    ASSERT_TRUE(Until([&] { return statusEvents.size() == 3; }));
    EXPECT_EQ(statusEvents.back(), "t1");
    EXPECT_EQ(Provider().PendingCount(), 0u);
}

// A result that carries no order id can only be matched by what is still pending. If t1 stayed
// pending after its verification came back as Cancel, the result meant for t2 would be given to
// t1.
TEST_F(QuickProviderTest, AnUnnamedResultAfterAVerificationThatEndedUncompletedFindsTheNextOrder) {
    Order("t1", R"({"callbackUrl":""})");
    server.On("POST", "/api/v1/Payment/VerifyTransaction",
              ScriptedReply::Ok(Oru::App::Test::Reply(0, 0, [](::Server::ServerMessage& sm) {
                  *sm.mutable_verifytransactionresp()->mutable_transactioninfo() =
                      Tx("t1", ::Oru::TransactionStatus_Cancel, 99);
              })));
    ASSERT_TRUE(channel->DeliverPay("t1", LocalQuickChannel::Outcome::Success));
    // Not listed before its verification either: wait for the verification to be asked and over.
    const auto verificationAsked = [&] {
        for (const auto& r : server.Requests())
            if (r.path.ends_with("/VerifyTransaction")) return true;
        return false;
    };
    ASSERT_TRUE(Until([&] { return verificationAsked() && pm->Transactions().empty(); }));

    Order("t2", R"({"callbackUrl":""})");
    // Exactly one pending order shows that t1 was dropped and leaves t2 as the sole candidate.
    EXPECT_EQ(Provider().PendingCount(), 1u);
    ASSERT_TRUE(channel->DeliverPay("t2", LocalQuickChannel::Outcome::Unreadable));
    // The events are t1 ordered, t2 ordered and then the failed payment, which has to name t2.
    ASSERT_TRUE(Until([&] { return statusEvents.size() == 3; }));
    EXPECT_EQ(statusEvents.back(), "t2");
    EXPECT_EQ(Provider().PendingCount(), 0u);
}

TEST_F(QuickProviderTest, ClientDataNamesTheApplication) {
    Order("t1", R"({"callbackUrl":""})");
    std::string extra;
    for (const auto& r : server.Requests())
        if (r.path.ends_with("/BuyProduct")) extra = Oru::App::Test::Sent(r).buyproductreq().extrainfo();
    // The text is compared as a whole, so the order of the keys and the presence of the empty
    // openId count too.
    EXPECT_EQ(extra, R"({"openId":"","appIdentifier":"com.test.app"})");
}

TEST_F(QuickProviderTest, OrderWithoutUsableServerDataStartsNoPayment) {
    // The cases are no text, blanks, JSON that is not an object, and an object whose callbackUrl
    // is a number.
    for (const char* extra : {"", "  ", "[1]", R"({"callbackUrl":5})"}) {
        // Order still waits for a status event, so even an order that can't be paid has to report
        // one. The id can be used again because nothing stays pending.
        Order("t1", extra);
        Frames(2, 0.0f);
        EXPECT_TRUE(PayRecords().empty()) << extra;
        EXPECT_EQ(Provider().PendingCount(), 0u) << extra;
    }
}

TEST_F(QuickProviderTest, ResultWithoutAPendingOrderChangesNothing) {
    // One result names an unknown order and the other names none. With nothing pending, neither
    // may fall back on some order or create a transaction.
    Provider().OnPayResult(0, "nobody");
    Provider().OnPayResult(1, "");
    Frames(2, 0.0f);
    EXPECT_TRUE(statusEvents.empty());
    EXPECT_TRUE(pm->Transactions().empty());
}

}  // namespace
}  // namespace Oru::App::IAP::Test
