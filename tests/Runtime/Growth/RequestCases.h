#pragma once
// The installed cpp-httplib is the compiled build; its class layout depends on
// the same switches it was built with.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Server.pb.h"
#include "Oru/App/Net/ApiManager.h"
#include "Vell/Platform/Net/Reachability.h"
#include "tests/Support/EngineTest.h"
#include "tests/Support/Http/LoopbackHttpServer.h"

namespace App::Runtime::Growth::Test {

// One request of an api: the path it must reach, how to send it and what its
// envelope must carry.
struct RequestCase {
    std::string path;
    std::function<void(Oru::App::ReplyCallback)> send;
    std::function<bool(const ::Client::ClientMessage&)> carries;
};

// Sends every case, in order, to a loopback server that answers each with
// success, and checks that each reached its path carrying its field.
inline void ExpectEachRequestOnItsPath(const std::vector<RequestCase>& cases) {
    Vell::Test::LoopbackHttpServer server;
    ::Server::ServerMessage ok;
    ok.mutable_result()->set_errcode(::Oru::ErrorCode_Success);
    for (const RequestCase& c : cases)
        server.On("POST", c.path, Vell::Test::ScriptedReply::Ok(ok.SerializeAsString()));
    Vell::Network::SetReachabilityForTest(Vell::NetworkReachability::LocalNetwork);
    Oru::App::ApiManager::Startup(server.Url(""));
    std::size_t replies = 0;
    for (const RequestCase& c : cases) c.send([&](const Oru::App::ReplyPtr&) { ++replies; });
    ASSERT_TRUE(Vell::Test::StepFramesUntil([&] { return replies == cases.size(); }));
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].path);
        EXPECT_EQ(requests[i].path, cases[i].path);
        ::Client::ClientMessage m;
        ASSERT_TRUE(m.ParseFromString(requests[i].body));
        EXPECT_TRUE(cases[i].carries(m));
    }
}

}  // namespace App::Runtime::Growth::Test
