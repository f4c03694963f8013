/*
 * Buys one product through the client's own payment code against a play server running in the same
 * process, then checks that the reward, the balance and the payment statistics are booked once.
 * SetUp builds the world in a fixed order: tables, dialogs, network, server, fake channel, event
 * recorders, account, bag and product list. Events then fill the fixture's vectors and the reply
 * counter, and the test body steps frames until these show the state it waits for. After the
 * purchase the same payment is replayed, a recovery is run and the account logs in again, with the
 * counts compared after each.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "App/Config/ConfigManager.h"
#include "App/Config/SchemaInfo.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/SwitchAccountManager.h"
#include "Oru/App/Api/UserApi.h"
#include "Oru/App/Dialogs/IAppDialogs.h"
#include "Oru/App/IAP/Internal/IAPQuickAndroidProvider.h"
#include "Oru/App/IAP/PaymentManager.h"
#include "Oru/App/Pay/LocalQuickChannel.h"
#include "Oru/App/Stats/StatsService.h"
#include "Oru/App/Stats/StatsSettings.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Vell/Platform/Native/FakeNativeHost.h"
#include "Vell/Platform/Net/Reachability.h"
#include "tests/Config/ConfigFixtures.h"
#include "tests/Oru/App/IAP/PaymentFixture.h"
#include "tests/Support/EngineTest.h"
#include "tests/Support/LocalClientHooks.h"
#include "tools/playserver/PlayServer.h"

namespace Oru::App::IAP::Test {
namespace {

using Bag = ::App::Runtime::Common::ItemManager;

// One purchase through the whole client road against the local play server:
// order, channel payment, verify, reward and complete.
class PlayServerPurchaseTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ::Oru::App::Config::ConfigManager::SetTables(
            ConfigTest::TablesWithItems({{kStick, ""}, {kVipExp, ""}}));
        dataDir = std::filesystem::temp_directory_path() /
                  ("seams-purchase-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The directory name is made of the process id and the test name, and an earlier run can
        // have left the same one behind. Old server data there could already hold the buyer and a
        // balance, and the counts below start from zero.
        std::filesystem::remove_all(dataDir);
        AppDialogs::Set(std::make_shared<RecordingAppDialogs>());
        Vell::Network::SetReachabilityForTest(Vell::NetworkReachability::LocalNetwork);
        // The hook reads the member when it is called, so requests made before the registration
        // below has answered go out without an account and later ones carry it.
        ApiManager::SetHooks(Oru::Test::LocalClientHooks([this] { return account; }));
        server = std::make_unique<PlayServer::Server>(PlayServer::Options{dataDir, 0, false});
        ASSERT_TRUE(server->Start());
        // The port is asked for after Start, because the options don't name a usable one and the
        // server has to be listening first.
        ApiManager::Startup("http://127.0.0.1:" + std::to_string(server->Port()));

        channel = std::make_shared<Pay::LocalQuickChannel>();
        auto host = std::make_unique<Vell::FakeNativeHost>();
        // Asking the player class for its currentActivity yields the channel, so calls meant for
        // the Android activity end in the local channel instead.
        host->SetResult(Stats::Settings().nativePlayerClass, "currentActivity",
                        std::shared_ptr<Vell::INativeObject>(channel));
        Vell::Native::SetHost(std::move(host));
        Stats::StatsService::Instance()->AddProvider(std::make_unique<RecordingStats>(pays));
        Stats::StatsService::Instance()->Startup().Forget();
        using Core::EventSystems::TypeEventSystem;
        // A reward is noted as product and package, for example "oru.gems.60:mall.stick.60", so
        // one string shows that both ids came through.
        subs.push_back(TypeEventSystem::Global().Register<GetRewardEvent>(
            [this](const GetRewardEvent& e) { rewards.push_back(e.ProductId + ":" + e.PackageId); }));
        subs.push_back(TypeEventSystem::Global().Register<PurchaseStatusEvent>(
            [this](const PurchaseStatusEvent& e) { orders.push_back(e.clientTransaction); }));
        // Counts the published results. The replay below changes neither rewards nor balance, so
        // this counter is what tells that its reply has come.
        subs.push_back(
            ApiManager::SubscribeProtoMsg<::Oru::Result>([this](const ProtoMsgPtr&) { ++replies; }));

        auto req = std::make_shared<::Oru::LoginReq>();
        req->set_authsource(::Oru::AuthSource_Visitor);
        req->set_authid("buyer");
        auto login = Api::UserApi::Instance().Register(req);
        // A fatal failure in SetUp makes gtest skip the test body but still run TearDown, which
        // therefore has to cope with a fixture that is half built.
        ASSERT_TRUE(Vell::Test::StepFramesUntil([&] { return login.IsCompleted(); }));
        ASSERT_TRUE(login.Result().second);
        userId = login.Result().second->userid();
        account = StoredAccount{userId, login.Result().second->tokendata().accesstoken()};

        // The game scene starts the bag from the login reply.
        bag = Bag::Instance();
        // Stands in for the reward popup: it notes each item as "id:count" and then runs done at
        // once, so whatever waits for the popup to end goes on without a player.
        bag->hooks.openRewardPopup = [this](std::shared_ptr<const ::Server::CommonReward> r,
                                            std::function<void()> done) {
            for (const auto& i : r->items())
                popups.push_back(std::to_string(i.id()) + ":" + std::to_string(i.num()));
            if (done) done();
        };
        bag->Startup().Forget();

        pm = PaymentManager::Instance();
        // The manager is told the user before it loads products; the purchase needs the loaded
        // list to find its product and price.
        pm->Initialize(std::to_string(userId), "");
        Vell::Task<bool> loaded = pm->UpdateProducts();
        ASSERT_TRUE(Vell::Test::StepFramesUntil([&] { return loaded.IsCompleted(); }));
        ASSERT_TRUE(loaded.Result());
    }
    void TearDown() override {
        // The bag is still null when SetUp stopped before fetching it.
        if (bag) {
            bag->ClearData();
            // The hooks hold this fixture's address while the bag comes from a shared Instance, so
            // they are emptied before the fixture goes.
            bag->hooks = {};
            // The list keeps plain pointers. Taking the bag out prevents a later account switch
            // from reaching it through an entry of this test.
            std::erase(::App::Runtime::Common::SwitchAccountManager::Instance().ClearDatas,
                       static_cast<::App::Runtime::Common::IClearData*>(bag.get()));
        }
        // The server goes first, so that it no longer uses the directory being deleted.
        server.reset();
        std::filesystem::remove_all(dataDir);
        EngineTest::TearDown();
    }

    bool Until(const std::function<bool()>& done) { return Vell::Test::StepFramesUntil(done); }

    static constexpr int kStick = 2, kVipExp = 10;
    std::filesystem::path dataDir;
    std::unique_ptr<PlayServer::Server> server;
    std::shared_ptr<Bag> bag;
    std::vector<std::string> popups;
    std::optional<StoredAccount> account;
    std::int64_t userId = 0;
    std::shared_ptr<Pay::LocalQuickChannel> channel;
    Vell::Ref<PaymentManager> pm;
    std::vector<Stats::PayEventData> pays;
    std::vector<std::string> rewards;
    std::vector<TransactionPtr> orders;
    int replies = 0;
    std::vector<Core::EventSystems::UnregisterHandle> subs;
};

TEST_F(PlayServerPurchaseTest, OnePurchaseIsRewardedOnceWhateverIsReplayed) {
    const auto product = std::find_if(pm->Payouts.begin(), pm->Payouts.end(),
                                      [](const Item& i) { return i.productId == "oru.gems.60"; });
    ASSERT_NE(product, pm->Payouts.end());
    ASSERT_EQ(product->cents, 600);
    EXPECT_EQ(bag->GetItemCount(kStick), 0);

    pm->ChangeProvider(::Oru::PayChannel_QuickAndroidPay);
    // The "2,60" argument describes the goods as item 2, sixty pieces, which is kStick and the
    // count expected in the bag below. The price is given in cents and equals the product's 600.
    ASSERT_TRUE(pm->PurchaseOffer(userId, "oru.gems.60", "mall.stick.60", "2,60", 600));
    // Waiting for both matters: the reward event alone would not show that the order has also left
    // the list of open transactions.
    ASSERT_TRUE(Until([&] { return rewards.size() == 1 && pm->Transactions().empty(); }));
    EXPECT_EQ(rewards, std::vector<std::string>{"oru.gems.60:mall.stick.60"});
    ASSERT_EQ(orders.size(), 1u);
    const std::string id = orders[0]->transactionId;
    EXPECT_EQ(orders[0]->transactionInfo->cents(), 600);
    ASSERT_EQ(pays.size(), 1u);
    EXPECT_EQ(pays[0].orderId, id);
    EXPECT_EQ(pays[0].payAmount, 600);
    EXPECT_EQ(pays[0].payReason, "mall.stick.60");
    // A cast to a reference throws when the manager holds another kind of provider, so a wrong
    // choice can't pass unnoticed.
    auto& provider = dynamic_cast<Internal::IAPQuickAndroidProvider&>(
        *pm->IapManager()->Provider(::Oru::PayChannel_QuickAndroidPay));
    EXPECT_EQ(provider.PendingCount(), 0u);
    EXPECT_EQ(bag->GetItemCount(kStick), 60);
    // One purchase opens two entries: the 60 sticks that were bought and 60 of item 10, which the
    // order did not name.
    EXPECT_EQ(popups, (std::vector<std::string>{"2:60", "10:60"}));

    // The channel reports the same payment again: the server says it was handled.
    auto replay = std::make_shared<ClientTransaction>(*orders[0]);
    // With status Create and no retries used, the copy looks like an order that has yet to be
    // verified, so the client has no ground of its own to drop it.
    replay->transactionInfo->set_status(::Oru::TransactionStatus_Create);
    replay->retryCount = 0;
    const int before = replies;
    pm->OnVerify(replay);
    ASSERT_TRUE(Until([&] { return replies == before + 1; }));
    // Two more frames give a wrongly repeated reward time to show before the counts are compared.
    Frames(2, 0.0f);
    // A later start-up finds nothing left to recover.
    pm->Initialize(std::to_string(userId), "");
    pm->RecoverUnfinishTransaction(userId);
    ASSERT_TRUE(Until([&] { return replies == before + 2; }));
    Frames(2, 0.0f);
    EXPECT_TRUE(pm->Transactions().empty());
    EXPECT_EQ(rewards.size(), 1u);
    EXPECT_EQ(pays.size(), 1u);
    EXPECT_EQ(bag->GetItemCount(kStick), 60);
    EXPECT_EQ(popups.size(), 2u);

    // The next session's bag starts from the balance the server kept.
    bag->ClearData();
    // The zero proves that the client's copy is gone, so the 60 found at the end can come only
    // from what the server sent.
    EXPECT_EQ(bag->GetItemCount(kStick), 0);
    ::Oru::LoginReq req;
    req.set_authsource(::Oru::AuthSource_Visitor);
    req.set_authid("buyer");
    // The same visitor id is used as at registration, which leads back to the same account and its
    // kept balance.
    auto again = Api::UserApi::Instance().Login(req);
    ASSERT_TRUE(Until([&] { return again.IsCompleted(); }));
    // The count is read right after this call with no frame in between, so the bag has to take its
    // items from the login reply before Startup first waits.
    bag->Startup().Forget();
    EXPECT_EQ(bag->GetItemCount(kStick), 60);
}

}  // namespace
}  // namespace Oru::App::IAP::Test
