// The installed cpp-httplib is the compiled build; its class layout depends on
// the same switches it was built with.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Common/GMApi.h"
#include "Oru/App/Api/UserApi.h"
#include "Oru/App/Dialogs/IAppDialogs.h"
#include "Oru/App/Net/ApiManager.h"
#include "Vell/Platform/Net/Reachability.h"
#include "tests/Support/EngineTest.h"
#include "tests/Support/Http/LoopbackHttpServer.h"
#include "tools/playserver/PlayServer.h"

#if !ORU_DEV_TOOLS
#error "the GM senders are tested with the developer tools compiled in"
#endif

namespace App::Runtime::Test {
namespace {

// Adds nothing to EngineTest except a suite name of its own for the sender tests.
class GMTest : public Vell::Test::EngineTest {};

TEST_F(GMTest, EachGMRequestGoesToItsPathWithItsFields) {
    Vell::Test::LoopbackHttpServer server;
    ::Server::ServerMessage ok;
    ok.mutable_result()->set_errcode(::Oru::ErrorCode_Success);
    // Two of these paths end in "Response" although they receive requests. The senders are held to
    // the exact strings, so all four routes answer with the same success message.
    for (const char* p : {"/api/v1/GM/GMOrderResponse", "/api/v1/GM/GMAddItemResponse",
                          "/api/v1/GM/GMSkipCurrGuideTask", "/api/v1/GM/PassChapter"})
        server.On("POST", p, Vell::Test::ScriptedReply::Ok(ok.SerializeAsString()));
    Vell::Network::SetReachabilityForTest(Vell::NetworkReachability::LocalNetwork);
    Oru::App::ApiManager::Startup(server.Url(""));
    Common::GMApi::Instance()->GMOrder("key", 7);
    Common::GMApi::Instance()->GMAddItem(100001, 5000000000LL, true);
    // Counts only the two senders that take a callback. GMOrder and GMAddItem report nothing back
    // to this test.
    int replies = 0;
    Common::GMApi::Instance()->GMSkipCurrGuideTask([&](const Oru::App::ReplyPtr&) { ++replies; });
    Common::GMApi::Instance()->PassChapter(12, [&](const Oru::App::ReplyPtr&) { ++replies; });
    ASSERT_TRUE(Vell::Test::StepFramesUntil([&] { return replies == 2; }));
    std::vector<std::string> paths;
    ::Client::ClientMessage cm;
    // The checks go by path and not by position, so the order in which the requests arrive does
    // not matter. ParseFromString clears the message first, so reusing cm carries nothing over.
    for (const auto& r : server.Requests()) {
        paths.push_back(r.path);
        ASSERT_TRUE(cm.ParseFromString(r.body));
        if (r.path == "/api/v1/GM/GMAddItemResponse") {
            // 5000000000 does not fit into 32 bits, whose unsigned maximum is 4294967295, so a
            // narrower type on the way would change the number.
            EXPECT_EQ(cm.gmadditemrequest().itemcount(), 5000000000LL);
        }
        if (r.path == "/api/v1/GM/PassChapter") {
            EXPECT_EQ(cm.passchapterrequest().chapter(), 12);
        }
        if (r.path == "/api/v1/GM/GMOrderResponse") {
            EXPECT_EQ(cm.gmorderrequest().key(), "key");
        }
    }
    // One request per call: nothing was lost and nothing was sent twice.
    EXPECT_EQ(paths.size(), 4u);
}

// The developer's grant from the client's sender to the balance the play
// server answers, which is refused by a server started without --developer.
TEST_F(GMTest, AnAddedItemComesBackAsTheBalanceFromADeveloperServerOnly) {
    // The process id keeps test runs that happen at the same time out of each other's data.
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("gm-test-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left, since a stored balance would
    // shift the exact figures below.
    std::filesystem::remove_all(dataDir);
    Vell::Network::SetReachabilityForTest(Vell::NetworkReachability::LocalNetwork);
    // A refused request raises the transport's alert, which nobody answers here.
    Oru::App::AppDialogs::Set(std::make_shared<Oru::App::RecordingAppDialogs>());
    // Empty until the login has answered. The hook below captures it by reference, so assigning it
    // later is enough to change what the hook returns.
    std::optional<Oru::App::StoredAccount> account;
    Oru::App::TransportHooks hooks;
    hooks.identity = [] {
        Oru::App::ClientIdentity id;
        id.version = "1.0.0";
        return id;
    };
    hooks.account = [&account] { return account; };
    Oru::App::ApiManager::SetHooks(hooks);
    // Both lists are filled by the subscriptions below, which outlive the loop and therefore serve
    // both passes.
    std::vector<std::int64_t> balances;
    std::vector<int> results;
    auto items = Oru::App::ApiManager::SubscribeProtoMsg<::Server::UpdateItemData>(
        [&](const Oru::App::ProtoMsgPtr& m) {
            for (const auto& item : static_cast<const ::Server::UpdateItemData&>(*m).items())
                balances.push_back(item.num());
        });
    auto done = Oru::App::ApiManager::SubscribeProtoMsg<::Oru::Result>([&](const Oru::App::ProtoMsgPtr& m) {
        results.push_back(static_cast<const ::Oru::Result&>(*m).errcode());
    });
    // Both passes use the same data directory and the same player, with the refusing server first.
    // Had that server stored a grant after all, the developer pass would not start at exactly
    // 5000000000.
    for (const bool developer : {false, true}) {
        SCOPED_TRACE(developer ? "developer" : "release");
        balances.clear();
        PlayServer::Server server(PlayServer::Options{dataDir, 0, developer});
        ASSERT_TRUE(server.Start());
        // The address is built from the port the server reports after it has started, so this
        // cannot move above Start().
        Oru::App::ApiManager::Startup("http://127.0.0.1:" + std::to_string(server.Port()));
        auto req = std::make_shared<::Oru::LoginReq>();
        req->set_authsource(::Oru::AuthSource_Visitor);
        req->set_authid("gm-player");
        auto login = Oru::App::Api::UserApi::Instance().Register(req);
        ASSERT_TRUE(Vell::Test::StepFramesUntil([&] { return login.IsCompleted(); }));
        // From here on the account hook returns this user's id and token, which belong to the
        // login on the current server.
        account = Oru::App::StoredAccount{login.Result().second->userid(),
                                          login.Result().second->tokendata().accesstoken()};
        // Cleared only after the login, so that the waits below count nothing but the results of
        // the two grants.
        results.clear();
        // Each waits for the one before: the requests go side by side, and the server may serve either first.
        Common::GMApi::Instance()->GMAddItem(100001, 5000000000LL, false);
        ASSERT_TRUE(Vell::Test::StepFramesUntil([&] { return results.size() >= 1u; }));
        Common::GMApi::Instance()->GMAddItem(100001, 1, false);
        ASSERT_TRUE(Vell::Test::StepFramesUntil([&] { return results.size() >= 2u; }));
        if (developer) {
            EXPECT_EQ(results, (std::vector<int>{0, 0}));
            // The messages carry the new balance and not the amount added: 5000000000 first, then
            // 5000000000 + 1.
            EXPECT_EQ(balances, (std::vector<std::int64_t>{5000000000LL, 5000000001LL}));
        } else {
            // Both grants fail, and no balance may be sent along with the refusal.
            EXPECT_EQ(results, (std::vector<int>{::Oru::ErrorCode_Fail, ::Oru::ErrorCode_Fail}));
            EXPECT_TRUE(balances.empty());
        }
    }
    // Each server lived inside one pass of the loop, so none is still using the directory here.
    std::filesystem::remove_all(dataDir);
}

}  // namespace
}  // namespace App::Runtime::Test
