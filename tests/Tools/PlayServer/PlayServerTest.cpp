// The installed cpp-httplib is the compiled build; its class layout depends on
// the same switches it was built with.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <thread>

#include "App/Config/Gen/TableClasses.h"
#include "App/Protobuf/Client.pb.h"
#include "Oru/App/Api/FunctionApi.h"
#include "Oru/App/Api/ServiceApis.h"
#include "Oru/App/Api/UserApi.h"
#include "Oru/App/Api/VersionApi.h"
#include "Oru/App/Dialogs/IAppDialogs.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/App/Pay/QuickPayNotice.h"
#include "Vell/Platform/Net/Reachability.h"
#include "tests/Support/EngineTest.h"
#include "tests/Support/Http/LoopbackHttpServer.h"
#include "tests/Tools/PlayServer/ForgedClient.h"
#include "tools/playserver/Catalogue.h"
#include "tools/playserver/HttpServer.h"
#include "tools/playserver/PlayServer.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/RequestBounds.h"
#include "tools/playserver/Services/DesignData.h"
#include "tools/screentour/PlayerFixture.h"

namespace {

using Oru::App::ApiManager;
using Oru::App::ReplyPtr;
using Oru::App::StoredAccount;

TEST(PlayServerFields, EveryRequestFieldIsServedOrListedAsNotYetServed) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("playserver-fields-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        const PlayServer::Server server(PlayServer::Options{dir, 0, false});
        const std::vector<std::string_view> routed = PlayServer::ServedFields(server);
        std::set<std::string> served(routed.begin(), routed.end());
        std::set<std::string> pending(PlayServer::NotYetServedFields().begin(),
                                      PlayServer::NotYetServedFields().end());
        const google::protobuf::Descriptor& envelope = *::Client::ClientMessage::descriptor();
        std::set<std::string> fields;
        for (int i = 0; i < envelope.field_count(); ++i) {
            const std::string name = envelope.field(i)->name();
            if (name == "protoHead") continue;
            fields.insert(name);
            EXPECT_NE(served.count(name) + pending.count(name), 0u)
                << name << " has no route and is not listed";
            EXPECT_FALSE(served.count(name) && pending.count(name))
                << name << " is routed and listed as not served";
        }
        std::set<std::string> paths;
        for (const Oru::Endpoints::Endpoint& e : server.Routes()) {
            EXPECT_TRUE(paths.insert(e.path).second) << e.path << " is routed twice";
            if (*e.field != '\0') {
                EXPECT_TRUE(fields.count(e.field)) << e.path << " routes no envelope field";
            }
        }
        for (const std::string& name : pending)
            EXPECT_TRUE(fields.count(name)) << name << " is no envelope field";
    }
    std::filesystem::remove_all(dir);
}

class PlayServerTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dataDir = std::filesystem::temp_directory_path() /
                  ("playserver-test-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        Oru::App::AppDialogs::Set(dialogs);
        Vell::Network::SetReachabilityForTest(Vell::NetworkReachability::LocalNetwork);
        Oru::App::TransportHooks hooks;
        hooks.identity = [] {
            Oru::App::ClientIdentity id;
            id.version = "1.0.0";
            return id;
        };
        hooks.account = [this] { return account; };
        ApiManager::SetHooks(hooks);
        StartServer(false);
    }
    void TearDown() override {
        server.reset();
        std::filesystem::remove_all(dataDir);
        EngineTest::TearDown();
    }
    void StartServer(bool developer) {
        server.reset();
        server = std::make_unique<PlayServer::Server>(PlayServer::Options{dataDir, 0, developer});
        ASSERT_TRUE(server->Start());
        ApiManager::Startup("http://127.0.0.1:" + std::to_string(server->Port()));
    }
    template <class T>
    T Await(Vell::Task<T> task) {
        EXPECT_TRUE(Vell::Test::StepFramesUntil([&] { return task.IsCompleted(); }));
        return task.Result();
    }
    int ErrCode(const std::string& path, const google::protobuf::Message* msg = nullptr) {
        ReplyPtr r = Await(ApiManager::SendImmediate(path, msg));
        return r->result().errcode();
    }
    // The channel's server says the order was paid.
    void ChannelPaid(const std::string& transactionId) {
        httplib::Client client("127.0.0.1", server->Port());
        const httplib::Result r = client.Post(std::string(Oru::App::Pay::kQuickPayNoticePath),
                                              Oru::App::Pay::ToJson(Oru::App::Pay::MakeQuickPayNotice(
                                                  Oru::BuildSecrets::kQuickPayNoticeKey, transactionId)),
                                              "application/json");
        ASSERT_TRUE(r);
        ASSERT_EQ(r->status, 200);
    }
    std::shared_ptr<::Oru::LoginReq> Visitor(std::string id) {
        auto req = std::make_shared<::Oru::LoginReq>();
        req->set_authsource(::Oru::AuthSource_Visitor);
        req->set_authid(std::move(id));
        return req;
    }

    // Registers a visitor and sends as that player from then on.
    std::int64_t LogIn(const std::string& id) {
        auto login = Await(Oru::App::Api::UserApi::Instance().Register(Visitor(id)));
        account = StoredAccount{login.second->userid(), login.second->tokendata().accesstoken()};
        return login.second->userid();
    }

    std::filesystem::path dataDir;
    std::unique_ptr<PlayServer::Server> server;
    std::shared_ptr<Oru::App::RecordingAppDialogs> dialogs =
        std::make_shared<Oru::App::RecordingAppDialogs>();
    std::optional<StoredAccount> account;
};

TEST_F(PlayServerTest, RegisterLoginSnapshotFunctionsAndVersion) {
    using Oru::App::Api::UserApi;
    auto [result, reply] = Await(UserApi::Instance().Register(Visitor("install-1")));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->errcode(), 0);
    EXPECT_GT(result->timestamp(), 0);
    ASSERT_NE(reply, nullptr);
    EXPECT_TRUE(reply->isnewuser());
    const std::string token = reply->tokendata().accesstoken();
    EXPECT_EQ(token.size(), 48u);
    EXPECT_NE(UserApi::Instance().GetFromLoginData<::Server::PlayerInfoDataResponse>(), nullptr);

    // Registering again logs the same account in.
    auto again = Await(UserApi::Instance().Register(Visitor("install-1")));
    EXPECT_EQ(again.second->userid(), reply->userid());
    EXPECT_FALSE(again.second->isnewuser());
    auto login = Await(UserApi::Instance().Login(*Visitor("install-1")));
    EXPECT_EQ(login.second->userid(), reply->userid());
    auto stranger = Await(UserApi::Instance().Login(*Visitor("nobody")));
    EXPECT_EQ(stranger.first->errcode(), ::Oru::ErrorCode_InvalidUser);

    // The heartbeat needs the latest token.
    EXPECT_EQ(ErrCode("api/v1/user/heartbeat"), ::Oru::ErrorCode_InvalidToken);
    account = StoredAccount{login.second->userid(), login.second->tokendata().accesstoken()};
    EXPECT_EQ(ErrCode("api/v1/user/heartbeat"), 0);
    account = StoredAccount{login.second->userid(), token};  // replaced by the later login
    EXPECT_EQ(ErrCode("api/v1/user/heartbeat"), ::Oru::ErrorCode_InvalidToken);

    EXPECT_TRUE(Await(Oru::App::Api::FunctionApi::Instance().CanPay()));
    EXPECT_FALSE(Await(Oru::App::Api::FunctionApi::Instance().OpenTransitionGame()));
    const auto check = Await(Oru::App::Api::VersionApi::Instance().CheckVersionUpdate());
    EXPECT_FALSE(check.hasNewer);
    EXPECT_FALSE(check.forced);
    EXPECT_EQ(check.info.version(), "1.0.0");
}

// The entry screen's popup shows the reply's title row only when it has one.
TEST_F(PlayServerTest, EachAgreementKindComesWithItsOwnTitleAndText) {
    std::set<std::string> titles;
    for (::Oru::AgreementType type :
         {::Oru::AgreementType_AgeTips, ::Oru::AgreementType_User, ::Oru::AgreementType_Privacy}) {
        ::Oru::GetAgreementReq req;
        req.set_agreementtype(type);
        req.set_gamechannel(::Oru::GameChannel_Default);
        ReplyPtr r = Await(ApiManager::SendImmediate(std::string(Oru::Endpoints::kAgreementGet.path), &req));
        ASSERT_TRUE(r->has_getagreementreply()) << type;
        const ::Oru::AgreementInfo& info = r->getagreementreply().info();
        EXPECT_EQ(info.agreementtype(), type);
        EXPECT_FALSE(info.content().empty()) << type;
        EXPECT_TRUE(titles.insert(info.title()).second) << "title repeated or empty: " << info.title();
    }
    EXPECT_EQ(titles.count("适龄提示"), 1u);
    EXPECT_EQ(titles.count(""), 0u);
}

TEST_F(PlayServerTest, AccountsSurviveARestart) {
    using Oru::App::Api::UserApi;
    const std::int64_t id = Await(UserApi::Instance().Register(Visitor("install-2"))).second->userid();
    StartServer(false);
    auto login = Await(UserApi::Instance().Login(*Visitor("install-2")));
    ASSERT_NE(login.second, nullptr);
    EXPECT_EQ(login.second->userid(), id);
}

// The client sets its clock from each reply: the core routes, the game
// services and the failures all tell the server's one clock.
TEST_F(PlayServerTest, EveryReplyTellsTheTimeOfTheServersClock) {
    PlayServer::Options options{dataDir, 0, false};
    options.clock = [] { return std::int64_t{1'700'000'000}; };
    server.reset();
    server = std::make_unique<PlayServer::Server>(options);
    ASSERT_TRUE(server->Start());
    ApiManager::Startup("http://127.0.0.1:" + std::to_string(server->Port()));

    auto [result, reply] = Await(Oru::App::Api::UserApi::Instance().Register(Visitor("clock")));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->timestamp(), 1'700'000'000);
    account = StoredAccount{reply->userid(), reply->tokendata().accesstoken()};
    for (const char* path : {"api/v1/user/heartbeat", "api/v1/Guide/GetGuideData",
                             "api/v1/ComBat/BattleInfoSync", "api/v1/chapter/GetChapterData"}) {
        const ReplyPtr r = Await(ApiManager::SendImmediate(path, nullptr));
        ASSERT_TRUE(r && r->has_result()) << path;
        EXPECT_EQ(r->result().timestamp(), 1'700'000'000) << path;
    }
}

TEST_F(PlayServerTest, GmRefusedWithoutTheDeveloperFlagAndUnservedRequestsFail) {
    auto login = Await(Oru::App::Api::UserApi::Instance().Register(Visitor("gm")));
    account = StoredAccount{login.second->userid(), login.second->tokendata().accesstoken()};
    ::Client::ChapterDataRequest unserved;
    EXPECT_EQ(ErrCode("api/v1/chapter/GetChapterData", &unserved), ::Oru::ErrorCode_Fail);
    EXPECT_EQ(Await(ApiManager::SendImmediate("api/v1/GM/PassChapter", nullptr))->result().errmsg(),
              "GM disabled");
    ::Client::GMAddItemRequest add;
    add.set_itemid(100001);
    add.set_itemcount(5000000000LL);
    add.set_isshow(true);
    EXPECT_EQ(ErrCode("api/v1/GM/GMAddItemResponse", &add), ::Oru::ErrorCode_Fail);
    StartServer(true);
    EXPECT_NE(Await(ApiManager::SendImmediate("api/v1/GM/PassChapter", nullptr))->result().errmsg(),
              "GM disabled");
    // A developer server grants, and the balance is the whole 64-bit count.
    for (const std::int64_t want : {5000000000LL, 10000000000LL}) {
        const auto reply = Await(ApiManager::SendImmediate("api/v1/GM/GMAddItemResponse", &add));
        ASSERT_EQ(reply->result().errcode(), ::Oru::ErrorCode_Success);
        ASSERT_EQ(reply->updateitemdata().items_size(), 1);
        EXPECT_EQ(reply->updateitemdata().items(0).num(), want);
        EXPECT_EQ(reply->commonreward().items(0).num(), 5000000000LL);
    }
    add.set_itemcount(0);
    EXPECT_EQ(ErrCode("api/v1/GM/GMAddItemResponse", &add), ::Oru::ErrorCode_Fail);
}

TEST_F(PlayServerTest, AQuickAccountLogsInOncePerVerificationOfItsSdkUser) {
    using Oru::App::Api::QuickAndroidApi;
    using Oru::App::Api::UserApi;
    auto quick = [](std::string authId) {
        auto req = std::make_shared<::Oru::LoginReq>();
        req->set_authsource(::Oru::AuthSource_Quick_Android);
        req->set_authid(std::move(authId));
        return req;
    };
    auto registerCode = [&](std::string authId) {
        return Await(UserApi::Instance().Register(quick(std::move(authId)))).first->errcode();
    };
    auto verifyCode = [&](std::string user, std::string token) {
        return Await(QuickAndroidApi::Instance().VerifyAccount(std::move(user), std::move(token)))->errcode();
    };
    EXPECT_EQ(registerCode("0_sdk-1"), ::Oru::ErrorCode_Fail);  // claimed, never verified
    EXPECT_EQ(verifyCode("sdk-1", "forged"), ::Oru::ErrorCode_Fail);
    EXPECT_EQ(registerCode("0_sdk-1"), ::Oru::ErrorCode_Fail);
    EXPECT_EQ(verifyCode("sdk-2", "local"), 0);
    EXPECT_EQ(registerCode("0_sdk-1"), ::Oru::ErrorCode_Fail);  // another user's verification
    EXPECT_EQ(verifyCode("sdk-1", "local"), 0);
    auto first = Await(UserApi::Instance().Register(quick("0_sdk-1")));
    ASSERT_EQ(first.first->errcode(), 0);
    EXPECT_TRUE(first.second->isnewuser());
    EXPECT_EQ(registerCode("0_sdk-1"), ::Oru::ErrorCode_Fail);  // the verification is used up
    EXPECT_EQ(verifyCode("sdk-1", "local"), 0);
    auto again = Await(UserApi::Instance().Login(*quick("0_sdk-1")));
    ASSERT_NE(again.second, nullptr);
    EXPECT_EQ(again.second->userid(), first.second->userid());
    EXPECT_EQ(registerCode("0_sdk-2"), 0);
}

namespace Protocol = ::App::Runtime::Protocol;
using Oru::App::Api::PaymentApi;

template <class T>
std::shared_ptr<const T> Field(const ReplyPtr& sm) {
    return Protocol::Find<T>(sm);
}

TEST_F(PlayServerTest, PaymentRunsThroughEveryStepAtTheCataloguesPrice) {
    LogIn("buyer");
    ReplyPtr products = Await(PaymentApi::Instance().GetAllProducts());
    ASSERT_NE(Field<::Oru::GetAllProductsResp>(products), nullptr);
    const auto& list = Field<::Oru::GetAllProductsResp>(products)->productdatalist();
    const auto tables = PlayServer::Services::LoadDesignData(ORU_PLAYSERVER_DESIGN_DATA);
    ASSERT_TRUE(tables && tables->Product());
    ASSERT_EQ(list.size(), static_cast<int>(tables->Product()->DataList().size()));
    EXPECT_EQ(list[0].productid(), "oru.gems.60");
    EXPECT_EQ(list[0].cents(), 600);

    // What the client claims to pay and get is ignored.
    ::Oru::BuyProductReq buy;
    buy.set_productid("oru.gems.60");
    buy.set_packageid("mall.stick.60");
    buy.set_cents(1);
    buy.set_rewards("100001,999999");
    buy.set_channel(::Oru::PayChannel_QuickAndroidPay);
    buy.set_extrainfo("{\"k\":1}");
    ReplyPtr bought = Await(PaymentApi::Instance().BuyProduct(buy));
    auto resp = Field<::Oru::BuyProductResp>(bought);
    ASSERT_NE(resp, nullptr);
    EXPECT_EQ(resp->extrainfo(), "{\"k\":1}");
    const ::Oru::TransactionInfo& created = resp->transactioninfo();
    EXPECT_EQ(created.status(), ::Oru::TransactionStatus_Create);
    EXPECT_EQ(created.cents(), 600);
    EXPECT_EQ(created.packageid(), "mall.stick.60");
    EXPECT_EQ(created.channel(), ::Oru::PayChannel_QuickAndroidPay);
    const std::string id = created.id();
    ASSERT_FALSE(id.empty());

    auto unfinished =
        Field<::Oru::GetAllPayTransactionResp>(Await(PaymentApi::Instance().GetAllPayTransaction()));
    ASSERT_EQ(unfinished->transactions_size(), 1);
    EXPECT_EQ(unfinished->transactions(0).id(), id);
    EXPECT_EQ(Field<::Oru::GetUserPayTransactionResp>(Await(PaymentApi::Instance().GetUserPayTransaction(id)))
                  ->transactioninfo()
                  .status(),
              ::Oru::TransactionStatus_Create);

    // Not paid until the channel says so, whatever the client claims.
    EXPECT_EQ(Await(PaymentApi::Instance().VerifyPay(id, "paid"))->result().errcode(), ::Oru::ErrorCode_Fail);
    ChannelPaid(id);
    auto verified = Field<::Oru::VerifyTransactionResp>(Await(PaymentApi::Instance().VerifyPay(id, "")));
    ASSERT_NE(verified, nullptr);
    EXPECT_EQ(verified->transactioninfo().status(), ::Oru::TransactionStatus_Pay);

    ReplyPtr rewarded = Await(PaymentApi::Instance().DoReward(id));
    auto reward = Field<::Oru::DoRewardResp>(rewarded);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->transactioninfo().status(), ::Oru::TransactionStatus_SendReward);
    // The package's items and its privilege experience.
    ASSERT_EQ(reward->transactioninfo().rewards_size(), 2);
    EXPECT_EQ(reward->transactioninfo().rewards(0).itemid(), 2);
    EXPECT_EQ(reward->transactioninfo().rewards(0).itemcount(), 60);
    EXPECT_EQ(reward->transactioninfo().rewards(1).itemid(), 10);
    EXPECT_EQ(reward->transactioninfo().rewards(1).itemcount(), 60);
    ASSERT_NE(Field<::Server::UpdatePlayerInfoDataResponse>(rewarded), nullptr);
    EXPECT_EQ(Field<::Server::UpdatePlayerInfoDataResponse>(rewarded)->accumulatedcount(), 1);

    auto completed = Field<::Oru::CompletePayResp>(Await(PaymentApi::Instance().CompletePay(id)));
    ASSERT_NE(completed, nullptr);
    EXPECT_EQ(completed->transactioninfo().status(), ::Oru::TransactionStatus_Complete);
    EXPECT_EQ(Field<::Oru::GetAllPayTransactionResp>(Await(PaymentApi::Instance().GetAllPayTransaction()))
                  ->transactions_size(),
              0);
}

TEST_F(PlayServerTest, PaymentStepsAreGrantedOnceAndOnlyToTheirOwner) {
    LogIn("other");
    ::Oru::BuyProductReq buy;
    buy.set_productid("oru.gems.300");
    buy.set_packageid("mall.stick.300");
    const std::string foreign =
        Field<::Oru::BuyProductResp>(Await(PaymentApi::Instance().BuyProduct(buy)))->transactioninfo().id();
    LogIn("owner");
    const std::string id =
        Field<::Oru::BuyProductResp>(Await(PaymentApi::Instance().BuyProduct(buy)))->transactioninfo().id();
    auto code = [&](Vell::Task<ReplyPtr> t) { return Await(std::move(t))->result().errcode(); };

    // A step out of turn, replayed, or on someone else's transaction grants nothing.
    EXPECT_EQ(code(PaymentApi::Instance().DoReward(id)), ::Oru::ErrorCode_PaymentAlreadyHandleInOtherTrans);
    EXPECT_EQ(code(PaymentApi::Instance().VerifyPay(foreign, "")), ::Oru::ErrorCode_Fail);
    EXPECT_EQ(code(PaymentApi::Instance().GetUserPayTransaction(foreign)), ::Oru::ErrorCode_Fail);
    ChannelPaid(foreign);
    EXPECT_EQ(code(PaymentApi::Instance().VerifyPay(foreign, "")), ::Oru::ErrorCode_Fail);
    ChannelPaid(id);
    EXPECT_EQ(code(PaymentApi::Instance().VerifyPay(id, "")), 0);
    EXPECT_EQ(code(PaymentApi::Instance().VerifyPay(id, "")),
              ::Oru::ErrorCode_PaymentAlreadyHandleInOtherTrans);
    EXPECT_EQ(code(PaymentApi::Instance().CompletePay(id)),
              ::Oru::ErrorCode_PaymentAlreadyHandleInOtherTrans);
    EXPECT_EQ(code(PaymentApi::Instance().DoReward(id)), 0);
    ReplyPtr replay = Await(PaymentApi::Instance().DoReward(id));
    EXPECT_EQ(replay->result().errcode(), ::Oru::ErrorCode_PaymentAlreadyHandleInOtherTrans);
    EXPECT_EQ(Field<::Oru::DoRewardResp>(replay), nullptr);
    EXPECT_EQ(code(PaymentApi::Instance().CompletePay(id)), 0);
    EXPECT_EQ(code(PaymentApi::Instance().CompletePay(id)),
              ::Oru::ErrorCode_PaymentAlreadyHandleInOtherTrans);

    ::Oru::BuyProductReq unknown;
    unknown.set_productid("oru.free.gems");
    unknown.set_cents(0);
    EXPECT_EQ(code(PaymentApi::Instance().BuyProduct(unknown)), ::Oru::ErrorCode_Fail);
    account.reset();
    EXPECT_EQ(code(PaymentApi::Instance().GetAllProducts()), ::Oru::ErrorCode_InvalidToken);
}

// The item records of a list, as "id:num" in list order.
template <class List>
std::vector<std::string> Counts(const List& items) {
    std::vector<std::string> out;
    for (const ::App::ItemInfoData& i : items)
        out.push_back(std::to_string(i.id()) + ":" + std::to_string(i.num()));
    return out;
}

using Strings = std::vector<std::string>;

// What the item bag receives on the reply fan-out.
class PlayServerGrantTest : public PlayServerTest {
protected:
    void SetUp() override {
        PlayServerTest::SetUp();
        subs.push_back(
            ApiManager::SubscribeProtoMsg<::Server::UpdateItemData>([this](const Oru::App::ProtoMsgPtr& m) {
                updates.push_back(Counts(static_cast<const ::Server::UpdateItemData&>(*m).items()));
            }));
        subs.push_back(
            ApiManager::SubscribeProtoMsg<::Server::CommonReward>([this](const Oru::App::ProtoMsgPtr& m) {
                const auto& r = static_cast<const ::Server::CommonReward&>(*m);
                EXPECT_FALSE(r.ishide());
                granted.push_back(Counts(r.items()));
            }));
    }
    void TearDown() override {
        for (const auto& s : subs) s->Unregister();
        PlayServerTest::TearDown();
    }
    // An order of the product's package, paid with the channel.
    std::string Buy(const std::string& product, const std::string& package) {
        ::Oru::BuyProductReq buy;
        buy.set_productid(product);
        buy.set_packageid(package);
        const std::string id = Field<::Oru::BuyProductResp>(Await(PaymentApi::Instance().BuyProduct(buy)))
                                   ->transactioninfo()
                                   .id();
        ChannelPaid(id);
        return id;
    }
    int Code(Vell::Task<ReplyPtr> t) { return Await(std::move(t))->result().errcode(); }
    Strings LoginBalances(const std::string& who) {
        auto login = Await(Oru::App::Api::UserApi::Instance().Login(*Visitor(who)));
        EXPECT_NE(login.second, nullptr);
        auto list =
            Oru::App::Api::UserApi::Instance().GetFromLoginData<::Server::GetItemInfoDataListResponse>();
        EXPECT_NE(list, nullptr);
        return list ? Counts(list->iteminfodatalist()) : Strings{"none"};
    }

    std::vector<Strings> updates;  // balances after each grant
    std::vector<Strings> granted;  // amounts of each grant
    std::vector<Oru::Core::EventSystems::UnregisterHandle> subs;
};

TEST_F(PlayServerGrantTest, TheRewardStepGrantsTheCataloguesItemsOnceWhateverIsReplayed) {
    LogIn("buyer");
    const std::string id = Buy("oru.gems.60", "mall.stick.60");
    const int handled = ::Oru::ErrorCode_PaymentAlreadyHandleInOtherTrans;
    EXPECT_EQ(Code(PaymentApi::Instance().DoReward(id)), handled);  // not yet paid
    EXPECT_EQ(Code(PaymentApi::Instance().VerifyPay(id, "")), 0);
    EXPECT_TRUE(updates.empty());
    EXPECT_EQ(Code(PaymentApi::Instance().DoReward(id)), 0);
    EXPECT_EQ(updates, (std::vector<Strings>{{"2:60", "10:60"}}));
    EXPECT_EQ(granted, (std::vector<Strings>{{"2:60", "10:60"}}));
    EXPECT_EQ(Code(PaymentApi::Instance().DoReward(id)), handled);
    EXPECT_EQ(Code(PaymentApi::Instance().VerifyPay(id, "")), handled);
    EXPECT_EQ(Code(PaymentApi::Instance().CompletePay(id)), 0);
    EXPECT_EQ(Code(PaymentApi::Instance().DoReward(id)), handled);
    EXPECT_EQ(updates.size(), 1u);
    EXPECT_EQ(granted.size(), 1u);

    // A second purchase adds to the balance; the update carries the sum, the reward the amount.
    const std::string next = Buy("oru.gems.300", "mall.stick.300");
    EXPECT_EQ(Code(PaymentApi::Instance().VerifyPay(next, "")), 0);
    EXPECT_EQ(Code(PaymentApi::Instance().DoReward(next)), 0);
    EXPECT_EQ(updates.back(), (Strings{"2:360", "10:360"}));
    EXPECT_EQ(granted.back(), (Strings{"2:300", "10:300"}));
}

TEST_F(PlayServerGrantTest, BalancesSurviveARestartAndComeWithEachPlayersLoginSnapshot) {
    // A new player starts with a full energy bar (item 3) and one copy of each default cheat book.
    const Strings start = {"3:60", "30001:1", "30002:1", "30003:1", "30004:1", "30005:1", "30006:1"};
    LogIn("poor");
    EXPECT_EQ(LoginBalances("poor"), start);
    LogIn("rich");
    const std::string id = Buy("oru.charteredbook", "mall.charteredbook");
    EXPECT_EQ(Code(PaymentApi::Instance().VerifyPay(id, "")), 0);
    EXPECT_EQ(Code(PaymentApi::Instance().DoReward(id)), 0);
    bool redeemed = false;
    Oru::App::Api::GiftPackCodeApi::Instance().Use("ORULOCAL", [&](::Oru::Result r, auto) {
        EXPECT_EQ(r.errcode(), 0) << r.errmsg();
        redeemed = true;
    });
    ASSERT_TRUE(Vell::Test::StepFramesUntil([&] { return redeemed; }));

    StartServer(false);
    Strings rich = start;
    rich.insert(rich.begin() + 1, "10:300");
    rich.insert(rich.end(), {"100002:100", "100027:1"});
    EXPECT_EQ(LoginBalances("rich"), rich);
    EXPECT_EQ(LoginBalances("poor"), start);
}

TEST_F(PlayServerGrantTest, AGiftCodeGrantsItsItemsOnceBesideItsReply) {
    LogIn("gifted");
    auto use = [&](const std::string& code) {
        std::optional<int> out;
        Oru::App::Api::GiftPackCodeApi::Instance().Use(code,
                                                       [&](::Oru::Result r, auto) { out = r.errcode(); });
        EXPECT_TRUE(Vell::Test::StepFramesUntil([&] { return out.has_value(); }));
        return out.value_or(99);
    };
    EXPECT_EQ(use("ORULOCAL"), 0);
    EXPECT_EQ(use("ORUBOOK"), 0);
    EXPECT_EQ(use("ORUBOOK"), ::Oru::ErrorCode_TimesLimit);
    EXPECT_EQ(use("NOSUCHCODE"), ::Oru::ErrorCode_Fail);
    EXPECT_EQ(updates, (std::vector<Strings>{{"100002:100"}, {"100002:150", "100027:1"}}));
    EXPECT_EQ(granted, (std::vector<Strings>{{"100002:100"}, {"100027:1", "100002:50"}}));
}

TEST_F(PlayServerTest, APreparedPlayerLogsInWithItsHeroesEquipmentAndPassedChapters) {
    const std::filesystem::path file = dataDir.string() + "-player.json";
    std::ofstream(file) << R"({"items": [{"id": 2, "count": 50}],
        "chapters": {"passHighestChapter": 3, "progress": []},
        "heroes": [{"heroId": 1, "level": 20, "battle": true}, {"heroId": 2}],
        "equipment": [{"cid": 1001, "level": 4, "wear": true, "lock": true}, {"cid": 7, "wear": true}],
        "equipmentParts": [{"part": 0, "starLevel": 2}],
        "decorations": [{"id": 40001, "star": 2, "debris": 9}],
        "veins": {"veinLevel": 12, "realmLevel": 2, "have": [
            {"id": 41616, "level": 4, "dressed": true, "main": [[1, 80]], "secondary": [[6, 250]]},
            {"id": 41611}]},
        "pets": [{"id": 3001, "level": 2, "battle": true}], "wings": {"highest": 2, "worn": 1},
        "profile": {"portraits": [50003], "frames": [{"id": 51003, "hours": 2}],
                    "nickNames": [{"id": 52002}], "wear": {"portrait": 50003, "nickName": 52002}},
        "guideGroups": [2, 1]})";
    const ScreenTour::PlayerFixture fixture = ScreenTour::PlayerFixture::Load(file);
    PlayServer::Options options{dataDir, 0, false};
    options.clock = [] { return std::int64_t{1700000000}; };
    options.onNewPlayer = [&](PlayServer::PlayerStore& store, std::int64_t userId) {
        fixture.ApplyTo(store, userId, 1700000000);
    };
    server = std::make_unique<PlayServer::Server>(std::move(options));
    ASSERT_TRUE(server->Start());
    ApiManager::Startup("http://127.0.0.1:" + std::to_string(server->Port()));
    ReplyPtr r = Await(ApiManager::SendImmediate("api/v1/user/register", Visitor("prepared").get()));
    ASSERT_EQ(r->result().errcode(), 0);
    EXPECT_EQ(r->chapterdataresponse().passhighestchapter(), 3);
    ASSERT_EQ(r->getherodatalistresponse().herodatalist_size(), 2);
    EXPECT_EQ(r->getherodatalistresponse().herodatalist(0).level(), 20);
    EXPECT_EQ(r->getherodatalistresponse().herodatalist(1).level(), 1);
    EXPECT_EQ(r->getbattleheroidresponse().gointobattleheroid(), 1);
    // Worn pieces make the selected suit; one without an Equips row is not worn.
    const ::Server::GetPlayerEquipDataResponse& equip = r->getplayerequipdataresponse();
    ASSERT_EQ(equip.equipdatas_size(), 2);
    EXPECT_EQ(equip.equipdatas(0).level(), 4);
    EXPECT_TRUE(equip.equipdatas(0).islock());
    EXPECT_FALSE(equip.equipdatas(1).iswear());
    ASSERT_EQ(equip.equipsuitdata_size(), 1);
    EXPECT_EQ(equip.equipsuitdata(0).equipuid(), equip.equipdatas(0).uid());
    EXPECT_EQ(equip.suitindex(), 0);
    ASSERT_EQ(equip.equippartinfodatas_size(), 1);
    EXPECT_EQ(equip.equippartinfodatas(0).awakelevel(), 2);
    ASSERT_EQ(r->getdecorationdataresponse().datas_size(), 1);
    EXPECT_EQ(r->getdecorationdataresponse().datas(0).star(), 2);
    EXPECT_EQ(r->getdecorationdataresponse().datas(0).debrisnum(), 9);
    // The veins come back as given; the undressed one is the pending vein.
    const ::Server::GetPlayerVeinDataInfoResponse& veins = r->getplayerveindatainforesponse();
    EXPECT_EQ(veins.playerveindata().veinlevel(), 12);
    EXPECT_EQ(veins.playerveindata().realmlevel(), 2);
    ASSERT_EQ(veins.haveveins_size(), 2);
    EXPECT_TRUE(veins.haveveins(0).isdressed());
    ASSERT_EQ(veins.haveveins(0).secondaryattr_size(), 1);
    EXPECT_EQ(veins.haveveins(0).secondaryattr(0).value(), 250);
    EXPECT_FALSE(veins.haveveins(1).isdressed());
    EXPECT_NE(veins.haveveins(0).onlyid(), veins.haveveins(1).onlyid());
    // A pet's copies are its items: without them the pet is neither owned nor fighting.
    bool petListed = false;
    for (const ::App::PetInfoData& pet : r->getallpetdataresponse().petinfodata())
        if (pet.cid() == 3001) {
            petListed = true;
            EXPECT_EQ(pet.level(), 2);
            EXPECT_FALSE(pet.isbattle());
        }
    EXPECT_TRUE(petListed);
    EXPECT_EQ(r->getwingdataresponse().winghighestcid(), 2);
    EXPECT_EQ(r->getwingdataresponse().wearwingcid(), 1);
    // Besides a new player's default portrait and frame; the frame named unworn stays the worn one.
    const ::App::IndividuationDataInfo& profile = r->getindividuationdataresponse().individuationdata();
    EXPECT_EQ(std::vector<std::int32_t>(profile.alreadyhaveheadportrait().begin(),
                                        profile.alreadyhaveheadportrait().end()),
              (std::vector<std::int32_t>{50001, 50003}));
    EXPECT_EQ(profile.currheadportrait(), 50003);
    ASSERT_EQ(profile.alreadyhaveheadframe_size(), 2);
    EXPECT_TRUE(profile.alreadyhaveheadframe(0).isforever());
    EXPECT_FALSE(profile.alreadyhaveheadframe(1).isforever());
    EXPECT_EQ(profile.alreadyhaveheadframe(1).endtime(), 1700000000 + 2 * 3600);
    EXPECT_EQ(profile.currheadframe(), 51001);
    // Title 52001 comes with the passed chapter 1.
    ASSERT_EQ(profile.alreadyhavenickname_size(), 2);
    EXPECT_TRUE(profile.alreadyhavenickname(0).isforever());
    EXPECT_EQ(profile.alreadyhavenickname(1).id(), 52001);
    EXPECT_TRUE(profile.alreadyhavenickname(1).isforever());
    EXPECT_EQ(profile.currnickname(), 52002);
    // The tutorial's groups are stored as done, and the tutorial finds them so.
    account = StoredAccount{r->loginreply().userid(), r->loginreply().tokendata().accesstoken()};
    ReplyPtr guide = Await(ApiManager::SendImmediate("api/v1/Guide/GetGuideData", nullptr));
    EXPECT_EQ(guide->getguidedataresponse().completedgroupids(), "[1,2]");
    std::filesystem::remove(file);
}

// The grown player of the tour and the window roads meets no tutorial.
TEST(ScreenTourPlayer, TheTourPlayerHasEveryGuideGroupCompleted) {
    const char* root = std::getenv("ORU_ROOT");
    const ScreenTour::PlayerFixture fixture = ScreenTour::PlayerFixture::Load(
        (root ? std::filesystem::path(root) : std::filesystem::current_path()) /
        "tools/screentour/player.json");
    const auto tables = PlayServer::Services::LoadDesignData(ORU_PLAYSERVER_DESIGN_DATA);
    ASSERT_TRUE(tables && tables->TbGuide());
    const std::set<std::int32_t> done(fixture.guideGroups.begin(), fixture.guideGroups.end());
    for (const cfg::GuideGroup* group : tables->TbGuide()->DataList())
        EXPECT_TRUE(done.count(group->Id)) << "group " << group->Id;
}

TEST(ScreenTourPlayer, AFixtureWithAWrongEntryFailsNamingIt) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("tour-player-" + std::to_string(::getpid()) + ".json");
    struct Case {
        const char* json;
        const char* names;
    };
    for (const Case c :
         {Case{R"({"heroes": [{"level": 3}]})", "heroId"}, Case{R"({"equipment": [{"cid": 0}]})", "cid"},
          Case{R"({"equipmentParts": [{"part": 6}]})", "no part 6"},
          Case{R"({"decorations": [{"star": 2}]})", "\"id\""},
          Case{R"({"items": [{"id": 1, "count": -2}]})", "count"},
          Case{R"({"passHighestChapter": "3"})", "passHighestChapter"},
          Case{R"({"veins": {"have": [{"level": 2}]}})", "\"id\""},
          Case{R"({"veins": {"have": [{"id": 41600, "main": [[1]]}]}})", "[type, value]"},
          Case{R"({"pets": [{"level": 2}]})", "\"id\""},
          Case{R"({"wings": [{"highest": 1}]})", "\"wings\" is not an object"},
          Case{R"({"wings": {"highest": -1}})", "highest"},
          Case{R"({"profile": {"portraits": ["50001"]}})", "portrait"},
          Case{R"({"profile": {"frames": [{"hours": 3}]}})", "\"id\""},
          Case{R"({"profile": {"nickNames": [{"id": 52001, "hours": 0}]}})", "hours"},
          Case{R"({"godWar": {"CurrentLevel": 13}})", "\"godWar\""},
          Case{R"({"guideGroups": [1, 0]})", "\"guideGroups\" holds 0"},
          Case{R"({"guideGroups": "1"})", "\"guideGroups\" is not a list"},
          Case{R"({"mounts": []})", "unknown key \"mounts\""}}) {
        SCOPED_TRACE(c.json);
        std::ofstream(file) << c.json;
        try {
            ScreenTour::PlayerFixture::Load(file);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.names), std::string::npos) << e.what();
        }
    }
    std::filesystem::remove(file);
}

TEST(PlayServerStore, AGrantThatCannotBeKeptChangesNothing) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("playserver-store-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        PlayServer::PlayerStore store(dir);
        const std::int64_t me = store.Create(0, "me", 1).userId;
        const std::int64_t max = std::numeric_limits<std::int64_t>::max();
        // The same item twice is one balance.
        EXPECT_EQ(Counts(store.Grant(me, {{7, 5}, {3, 1}, {7, 2}})), (Strings{"3:1", "7:7"}));
        EXPECT_THROW(store.Grant(me, {{3, 1}, {7, max - 6}}), std::runtime_error);
        EXPECT_THROW(store.Grant(me, {{3, 1}, {7, 0}}), std::runtime_error);
        EXPECT_THROW(store.Grant(me, {{3, -1}}), std::runtime_error);
        // A step failing after its grant takes the grant back with it.
        EXPECT_THROW(store.Atomically([&] {
            store.Grant(me, {{3, 1}});
            store.SaveTransaction({"t1", me, "p", "k", 1, 0, 2, 1});
            throw std::runtime_error("later step failed");
        }),
                     std::runtime_error);
        EXPECT_FALSE(store.FindTransaction("t1").has_value());
        EXPECT_EQ(Counts(store.Items(me)), (Strings{"3:1", "7:7"}));
        EXPECT_EQ(Counts(store.Grant(me, {{7, max - 7}})), Strings{"7:" + std::to_string(max)});
        EXPECT_EQ(Counts(store.Items(me + 1)), Strings{});
    }
    std::filesystem::remove_all(dir);
}

// Another writer on the database file (a maintenance script, a backup): a
// request waits for its lock, and one that waits past the bound is refused
// in the API's envelope rather than dropped with an empty 500.
TEST(PlayServerStore, ARequestWaitsForAnotherWritersLockAndIsRefusedPastTheWait) {
    PlayServer::Test::ForgedClient kit;
    kit.storeBusyMilliseconds = 10'000;
    kit.Restart();
    kit.Register("waiter");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(kit.DatabaseFile().c_str(), &other), SQLITE_OK);
    auto run = [other](const char* sql) { return sqlite3_exec(other, sql, nullptr, nullptr, nullptr); };
    ::Client::ClientMessage sync;
    sync.mutable_syncplayerenergyrequest();

    ASSERT_EQ(run("BEGIN EXCLUSIVE"), SQLITE_OK);
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        run("COMMIT");
    });
    const ::Server::ServerMessage waited = kit.Send("player/SyncPlayerEnergy", sync);
    release.join();
    EXPECT_EQ(waited.result().errcode(), 0) << waited.result().errmsg();

    kit.storeBusyMilliseconds = 50;
    kit.Restart();
    ASSERT_EQ(run("BEGIN EXCLUSIVE"), SQLITE_OK);
    const ::Server::ServerMessage refused = kit.Send("player/SyncPlayerEnergy", sync);
    EXPECT_EQ(refused.result().errcode(), ::Oru::ErrorCode_Exception);
    EXPECT_FALSE(refused.result().errmsg().empty());
    run("ROLLBACK");
    sqlite3_close(other);
    EXPECT_EQ(kit.Send("player/SyncPlayerEnergy", sync).result().errcode(), 0);
}

TEST_F(PlayServerTest, ArchiveIsStoredOnlyWithItsHashAndServedBack) {
    using Oru::App::Api::ArchiveApi;
    const std::int64_t me = LogIn("saver");
    auto info = Await(ArchiveApi::Instance().GetArchiveInfo(me));
    EXPECT_EQ(info.first->errcode(), 0);
    EXPECT_TRUE(info.second == nullptr || info.second->url().empty());

    EXPECT_EQ(Await(ArchiveApi::Instance().UploadArchive(me + 1, "save", 3))->errcode(),
              ::Oru::ErrorCode_InvalidUser);
    const std::string save("\x00save\xff bytes", 12);
    ASSERT_EQ(Await(ArchiveApi::Instance().UploadArchive(me, save, 5))->errcode(), 0);
    info = Await(ArchiveApi::Instance().GetArchiveInfo(me));
    ASSERT_NE(info.second, nullptr);
    EXPECT_EQ(info.second->progress(), 5);
    auto download = Await(ArchiveApi::Instance().DownloadArchive(info.second->url(), info.second->hash()));
    EXPECT_EQ(download.first.errcode(), 0) << download.first.errmsg();
    EXPECT_EQ(download.second, save);
    EXPECT_EQ(Await(ArchiveApi::Instance().GetArchiveInfo(me + 1)).first->errcode(),
              ::Oru::ErrorCode_InvalidUser);
}

TEST_F(PlayServerTest, ArchiveWithAWrongHashIsRefusedAndTheOldOneKept) {
    // The hash check runs on the server, so the request is built by hand.
    const std::int64_t me = LogIn("cheater");
    using Oru::App::Api::ArchiveApi;
    ASSERT_EQ(Await(ArchiveApi::Instance().UploadArchive(me, "old", 1))->errcode(), 0);
    ::Oru::UploadArchiveReq req;
    req.set_userid(me);
    req.set_data("new");
    req.set_hash("00000000000000000000000000000000");
    req.set_progress(9);
    ReplyPtr r = Await(ApiManager::SendImmediate("api/v1/archive/UploadArchive", &req));
    EXPECT_EQ(r->result().errcode(), ::Oru::ErrorCode_Fail);
    EXPECT_EQ(Await(ArchiveApi::Instance().GetArchiveInfo(me)).second->progress(), 1);
}

TEST_F(PlayServerTest, GiftCodesRedeemOncePerPlayerWithSignedReplies) {
    using Oru::App::Api::GiftPackCodeApi;
    LogIn("gifted");
    struct Outcome {
        int code = 99;
        std::string message;
        std::shared_ptr<const ::Oru::UseGiftPackCodeReply> reply;
    };
    auto use = [&](const std::string& code) {
        std::optional<Outcome> out;
        GiftPackCodeApi::Instance().Use(code, [&](::Oru::Result r, auto reply) {
            out = Outcome{r.errcode(), r.errmsg(), std::move(reply)};
        });
        EXPECT_TRUE(Vell::Test::StepFramesUntil([&] { return out.has_value(); }));
        return out.value_or(Outcome{});
    };
    Outcome first = use("ORUBOOK");
    EXPECT_EQ(first.code, 0) << first.message;  // the client's own check of the reply signature passed
    ASSERT_NE(first.reply, nullptr);
    EXPECT_EQ(first.reply->giftpackid(), 2);
    EXPECT_EQ(first.reply->rewards_size(), 2);
    EXPECT_EQ(use("ORUBOOK").code, ::Oru::ErrorCode_TimesLimit);
    EXPECT_EQ(use("NOSUCHCODE").code, ::Oru::ErrorCode_Fail);
    LogIn("second player");
    EXPECT_EQ(use("ORUBOOK").code, 0);

    GiftPackCodeApi::Settings().signingKey = "AnotherSigningKey-24char";
    EXPECT_EQ(use("ORULOCAL").message, "签名错误");
}

// Requests sent as raw bytes, as a forged client would.
class PlayServerBoundsTest : public PlayServerTest {
protected:
    httplib::Result Post(const std::string& path, const std::string& body) {
        httplib::Client client("127.0.0.1", server->Port());
        return client.Post("/api/v1/" + path, body, "application/x-protobuf");
    }
    ::Server::ServerMessage Send(const std::string& path, const ::Client::ClientMessage& request) {
        ::Server::ServerMessage reply;
        const httplib::Result r = Post(path, request.SerializeAsString());
        EXPECT_TRUE(r && r->status == 200);
        if (r) {
            EXPECT_TRUE(reply.ParseFromString(r->body));
        }
        return reply;
    }
};

TEST_F(PlayServerBoundsTest, FieldsOverTheirBoundsAreRefusedAndNothingIsKept) {
    struct Case {
        const char* what;
        std::function<void(::Client::ClientMessage&)> fill;
        const char* path;
        const char* field;  // empty when the request fits
    } cases[] = {
        {"a text at its bound",
         [](auto& m) { m.mutable_loginreq()->set_authid(std::string(PlayServer::kMaxTextBytes, 'a')); },
         "user/register", ""},
        {"a text one byte over",
         [](auto& m) { m.mutable_loginreq()->set_authid(std::string(PlayServer::kMaxTextBytes + 1, 'b')); },
         "user/register", "loginReq.authId holds 4097 bytes"},
        {"a repeated field over",
         [](auto& m) {
             for (int i = 0; i <= PlayServer::kMaxRepeated; ++i)
                 m.mutable_equipdecomposerequest()->add_uids(i);
         },
         "Equip/Decompose", "EquipDecomposeRequest.uids holds 1001 entries"},
        {"a nested text over",
         [](auto& m) {
             m.mutable_protohead()->set_accesstoken(std::string(PlayServer::kMaxTextBytes + 1, 't'));
         },
         "user/register", "protoHead.accessToken holds 4097 bytes"},
    };
    for (const Case& c : cases) {
        ::Client::ClientMessage request;
        c.fill(request);
        const ::Server::ServerMessage reply = Send(c.path, request);
        if (*c.field == '\0') {
            EXPECT_EQ(reply.result().errcode(), 0) << c.what << ": " << reply.result().errmsg();
        } else {
            EXPECT_EQ(reply.result().errcode(), ::Oru::ErrorCode_Fail) << c.what;
            EXPECT_NE(reply.result().errmsg().find(c.field), std::string::npos)
                << c.what << ": " << reply.result().errmsg();
        }
    }
    // Only the request that fitted made a player.
    EXPECT_EQ(LogIn("after"), 2);
}

TEST_F(PlayServerBoundsTest, ABodyOverTheBoundIsRefusedWithItsReasonAndAnArchiveUploadFits) {
    const std::int64_t me = LogIn("saver");
    // A save far larger than any real one still fits.
    const std::string save(1u << 20, 's');
    EXPECT_EQ(Await(Oru::App::Api::ArchiveApi::Instance().UploadArchive(me, save, 1))->errcode(), 0);

    const httplib::Result r = Post("user/register", std::string(PlayServer::kMaxBodyBytes + 1, '\0'));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 413);
    EXPECT_EQ(r->body, "request body larger than 8388608 bytes");
    EXPECT_EQ(LogIn("still served"), 2);
}

TEST_F(PlayServerTest, AServerOnATakenPortSaysSo) {
    PlayServer::Server second(PlayServer::Options{dataDir / "second", server->Port(), false});
    std::string error;
    EXPECT_FALSE(second.Bind(&error));
    EXPECT_EQ(error, "port " + std::to_string(server->Port()) + " on 127.0.0.1 is taken by another program");
}

// A loaded game connects in one frame and sends in a later one: the request that comes a
// moment after its connection is answered, not met with a closed connection.
TEST_F(PlayServerTest, ARequestSentAWhileAfterItsConnectionIsAnswered) {
    PlayServer::Options options{dataDir / "patient", 0, false};
    options.keepAliveSeconds = 3;
    PlayServer::Server patient(options);
    ASSERT_TRUE(patient.Start());
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(static_cast<std::uint16_t>(patient.Port()));
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(sock, reinterpret_cast<const sockaddr*>(&at), sizeof at), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const std::string request = "GET /archive/00 HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    ASSERT_EQ(::send(sock, request.data(), request.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(request.size()));
    std::string reply;
    char buffer[512];
    for (ssize_t n; (n = ::recv(sock, buffer, sizeof buffer, 0)) > 0;)
        reply.append(buffer, static_cast<std::size_t>(n));
    ::close(sock);
    EXPECT_EQ(reply.rfind("HTTP/1.1 404", 0), 0u) << "reply: \"" << reply << "\"";
    patient.Stop();
}

// Connections that stay silent, more than the server has workers, and others
// that send their header a byte at a time: a fresh request is answered at
// once, and the server closes a trickling one however long it keeps sending.
TEST_F(PlayServerTest, IdleAndTricklingConnectionsLeaveAFreshRequestAnswered) {
    PlayServer::Options options{dataDir / "crowded", 0, false};
    options.keepAliveSeconds = 10;
    PlayServer::Server crowded(options);
    ASSERT_TRUE(crowded.Start());
    auto connectOne = [&] {
        const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_port = htons(static_cast<std::uint16_t>(crowded.Port()));
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::connect(sock, reinterpret_cast<const sockaddr*>(&at), sizeof at), 0);
        return sock;
    };
    std::vector<int> idle, trickling;
    for (int i = 0; i < PlayServer::HttpServer::kWorkers + 8; ++i) idle.push_back(connectOne());
    for (int i = 0; i < 16; ++i) trickling.push_back(connectOne());
    std::atomic<bool> answered{false};
    std::thread trickle([&] {
        const std::string header =
            "GET /archive/00 HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: " + std::string(300, 'a') + "\r\n\r\n";
        for (std::size_t at = 0; at < header.size() && !answered; ++at) {
            for (const int sock : trickling) ::send(sock, &header[at], 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });

    httplib::Client fresh("127.0.0.1", crowded.Port());
    fresh.set_connection_timeout(std::chrono::seconds(5));
    fresh.set_read_timeout(std::chrono::seconds(5));
    const httplib::Result reply = fresh.Get("/archive/00");
    EXPECT_TRUE(reply) << httplib::to_string(reply.error());
    if (reply) {
        EXPECT_EQ(reply->status, 404);
    }
    // Still sending, the trickling connection is closed by its deadline.
    pollfd closing{trickling.front(), POLLIN, 0};
    EXPECT_EQ(::poll(&closing, 1, 20'000), 1);
    char byte = 0;
    EXPECT_LE(::recv(trickling.front(), &byte, 1, MSG_DONTWAIT), 0);
    answered = true;
    trickle.join();
    for (const int sock : idle) ::close(sock);
    for (const int sock : trickling) ::close(sock);
    crowded.Stop();
}

}  // namespace
