#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "App/Protobuf/Client.pb.h"
#include "Oru/App/Api/FunctionApi.h"
#include "Oru/App/Api/UserApi.h"
#include "Oru/App/Api/VersionApi.h"
#include "Oru/App/Dialogs/IAppDialogs.h"
#include "Oru/App/Net/ApiManager.h"
#include "Vell/Platform/Net/Reachability.h"
#include "tests/Support/EngineTest.h"
#include "tests/Support/Http/LoopbackHttpServer.h"
#include "tools/playserver/PlayServer.h"

namespace {

using Oru::App::ApiManager;
using Oru::App::ReplyPtr;
using Oru::App::StoredAccount;

TEST(PlayServerFields, EveryRequestFieldIsServedOrListedAsNotYetServed) {
    std::set<std::string> served(PlayServer::ServedFields().begin(), PlayServer::ServedFields().end());
    std::set<std::string> pending(PlayServer::NotYetServedFields().begin(),
                                  PlayServer::NotYetServedFields().end());
    const google::protobuf::Descriptor& envelope = *::Client::ClientMessage::descriptor();
    std::set<std::string> fields;
    for (int i = 0; i < envelope.field_count(); ++i) {
        const std::string name = envelope.field(i)->name();
        if (name == "protoHead") continue;
        fields.insert(name);
        EXPECT_NE(served.count(name) + pending.count(name), 0u) << name << " is in neither list";
        EXPECT_FALSE(served.count(name) && pending.count(name)) << name << " is in both lists";
    }
    for (const std::string& name : served) EXPECT_TRUE(fields.count(name)) << name << " is no envelope field";
    for (const std::string& name : pending)
        EXPECT_TRUE(fields.count(name)) << name << " is no envelope field";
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
    std::shared_ptr<::Oru::LoginReq> Visitor(std::string id) {
        auto req = std::make_shared<::Oru::LoginReq>();
        req->set_authsource(::Oru::AuthSource_Visitor);
        req->set_authid(std::move(id));
        return req;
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

TEST_F(PlayServerTest, AccountsSurviveARestart) {
    using Oru::App::Api::UserApi;
    const std::int64_t id = Await(UserApi::Instance().Register(Visitor("install-2"))).second->userid();
    StartServer(false);
    auto login = Await(UserApi::Instance().Login(*Visitor("install-2")));
    ASSERT_NE(login.second, nullptr);
    EXPECT_EQ(login.second->userid(), id);
}

TEST_F(PlayServerTest, GmRefusedWithoutTheDeveloperFlagAndUnservedRequestsFail) {
    auto login = Await(Oru::App::Api::UserApi::Instance().Register(Visitor("gm")));
    account = StoredAccount{login.second->userid(), login.second->tokendata().accesstoken()};
    ::Client::GetChapterRewardRequest unserved;
    EXPECT_EQ(ErrCode("api/v1/chapter/GetChapterReward", &unserved), ::Oru::ErrorCode_Fail);
    EXPECT_EQ(Await(ApiManager::SendImmediate("api/v1/GM/PassChapter", nullptr))->result().errmsg(),
              "GM disabled");
    StartServer(true);
    EXPECT_NE(Await(ApiManager::SendImmediate("api/v1/GM/PassChapter", nullptr))->result().errmsg(),
              "GM disabled");
}

}  // namespace
