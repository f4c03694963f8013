// The installed cpp-httplib is the compiled build; its class layout depends on
// the same switches it was built with.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Growth/Pets/PetApi.h"
#include "App/Runtime/Growth/Wings/WingApi.h"
#include "Oru/App/Net/ApiManager.h"
#include "Vell/Platform/Net/Reachability.h"
#include "tests/Support/EngineTest.h"
#include "tests/Support/Http/LoopbackHttpServer.h"

namespace App::Runtime::Growth::Test {
namespace {

class GrowthApiTest : public Vell::Test::EngineTest {};

TEST_F(GrowthApiTest, EachPetAndWingRequestGoesToItsPathInItsEnvelopeField) {
    using Message = ::Client::ClientMessage;
    struct Case {
        std::string path;
        std::function<void(Oru::App::ReplyCallback)> send;
        std::function<bool(const Message&)> carries;
    };
    PetApi pets;
    WingApi wings;
    const std::vector<Case> cases = {
        {"/api/v1/Pet/GetAllPetData", [&](auto cb) { pets.GetAllPetData(cb); },
         [](const Message& m) { return m.has_getallpetdatarequest(); }},
        {"/api/v1/Pet/PetLevelUp", [&](auto cb) { pets.PetLevelUp(3, cb); },
         [](const Message& m) { return m.petleveluprequest().petcid() == 3; }},
        {"/api/v1/Pet/SetBattlePet", [&](auto cb) { pets.SetBattlePet(2, cb); },
         [](const Message& m) { return m.setbattlepetrequest().petcid() == 2; }},
        {"/api/v1/Pet/PetQuickLevelUp", [&](auto cb) { pets.PetQuickLevelUp(cb); },
         [](const Message& m) { return m.has_petquickleveluprequest(); }},
        {"/api/v1/Wing/WearWing", [&](auto cb) { wings.WearWing(4, cb); },
         [](const Message& m) { return m.wearwingreruest().wingcid() == 4; }},
        {"/api/v1/Wing/UnlockWing", [&](auto cb) { wings.UnlockWing(5, cb); },
         [](const Message& m) { return m.unlockwingrequest().unlockwingcid() == 5; }},
        {"/api/v1/Wing/UseWingSpiritItem", [&](auto cb) { wings.UseWingSpiritItem(201, cb); },
         [](const Message& m) { return m.usewingspirititemrequest().wingspiritid() == 201; }},
        {"/api/v1/Wing/QuickUseWingSpiritItem", [&](auto cb) { wings.QuickUseWingSpiritItem(cb); },
         [](const Message& m) { return m.has_quickusewingspirititemrequest(); }},
    };
    Vell::Test::LoopbackHttpServer server;
    ::Server::ServerMessage ok;
    ok.mutable_result()->set_errcode(::Oru::ErrorCode_Success);
    for (const Case& c : cases)
        server.On("POST", c.path, Vell::Test::ScriptedReply::Ok(ok.SerializeAsString()));
    Vell::Network::SetReachabilityForTest(Vell::NetworkReachability::LocalNetwork);
    Oru::App::ApiManager::Startup(server.Url(""));
    std::size_t replies = 0;
    for (const Case& c : cases) c.send([&](const Oru::App::ReplyPtr&) { ++replies; });
    ASSERT_TRUE(Vell::Test::StepFramesUntil([&] { return replies == cases.size(); }));
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].path);
        EXPECT_EQ(requests[i].path, cases[i].path);
        Message m;
        ASSERT_TRUE(m.ParseFromString(requests[i].body));
        EXPECT_TRUE(cases[i].carries(m));
    }
}

}  // namespace
}  // namespace App::Runtime::Growth::Test
