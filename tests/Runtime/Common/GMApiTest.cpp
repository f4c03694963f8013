#include <gtest/gtest.h>

#include "App/Runtime/Common/TutorialRewardApi.h"
#include "tests/Support/EngineTest.h"

#if ORU_DEV_TOOLS
#include "App/Protobuf/Client.pb.h"
#include "App/Runtime/Common/GMApi.h"
#include "Oru/App/Net/ApiManager.h"
#include "Vell/Platform/Net/Reachability.h"
#include "tests/Support/Http/LoopbackHttpServer.h"
#endif

namespace App::Runtime::Test {
namespace {

class GMTest : public Vell::Test::EngineTest {};

TEST_F(GMTest, ATutorialGrantSendsNothingByDefault) {
    // The release form: the server grants on the recorded step, the client asks for nothing.
    EXPECT_NE(dynamic_cast<Common::ServerCheckedTutorialReward*>(&Common::TutorialRewardApi::Instance()),
              nullptr);
    Common::TutorialRewardApi::Instance().GrantStepReward(9001, 100001, 10);
}

#if ORU_DEV_TOOLS
TEST_F(GMTest, EachGMRequestGoesToItsPathWithItsFields) {
    Vell::Test::LoopbackHttpServer server;
    for (const char* p : {"/api/v1/GM/GMOrderResponse", "/api/v1/GM/GMAddItemResponse",
                          "/api/v1/GM/GMSkipCurrGuideTask", "/api/v1/GM/PassChapter"})
        server.On("POST", p, Vell::Test::ScriptedReply::Ok(::Server::ServerMessage().SerializeAsString()));
    Vell::Network::SetReachabilityForTest(Vell::NetworkReachability::LocalNetwork);
    Oru::App::ApiManager::Startup(server.Url(""));
    Common::GMApi::Instance()->GMOrder("key", 7);
    Common::GMApi::Instance()->GMAddItem(100001, 5000000000LL, true);
    int replies = 0;
    Common::GMApi::Instance()->GMSkipCurrGuideTask([&](const Oru::App::ReplyPtr&) { ++replies; });
    Common::GMApi::Instance()->PassChapter(12, [&](const Oru::App::ReplyPtr&) { ++replies; });
    ASSERT_TRUE(Vell::Test::StepFramesUntil([&] { return replies == 2; }));
    std::vector<std::string> paths;
    ::Client::ClientMessage cm;
    for (const auto& r : server.Requests()) {
        paths.push_back(r.path);
        ASSERT_TRUE(cm.ParseFromString(r.body));
        if (r.path == "/api/v1/GM/GMAddItemResponse") {
            EXPECT_EQ(cm.gmadditemrequest().itemcount(), 5000000000LL);
        }
        if (r.path == "/api/v1/GM/PassChapter") {
            EXPECT_EQ(cm.passchapterrequest().chapter(), 12);
        }
        if (r.path == "/api/v1/GM/GMOrderResponse") {
            EXPECT_EQ(cm.gmorderrequest().key(), "key");
        }
    }
    EXPECT_EQ(paths.size(), 4u);
}
#endif

}  // namespace
}  // namespace App::Runtime::Test
