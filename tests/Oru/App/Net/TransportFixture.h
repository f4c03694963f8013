/*
 * Runs the API transport against a loopback HTTP server in the test process, so that a test can
 * script replies and inspect what was posted. Reply builds the bodies the server hands out, and
 * Sent decodes the bodies it recorded. The hooks installed in SetUp read the fixture's fields at
 * call time, so a test can change the account or force an encoding failure after start-up.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Oru.pb.h"
#include "App/Protobuf/Server.pb.h"
#include "Oru/App/Dialogs/IAppDialogs.h"
#include "Oru/App/Net/ApiManager.h"
#include "Vell/Platform/Net/Reachability.h"
#include "tests/Support/EngineTest.h"
#include "tests/Support/Http/LoopbackHttpServer.h"

namespace Oru::App::Test {

// A reply envelope with a result and whatever `fill` adds.
inline std::string Reply(int errCode, std::int64_t timestamp = 0,
                         const std::function<void(::Server::ServerMessage&)>& fill = {},
                         std::optional<std::string> errMsg = std::nullopt) {
    ::Server::ServerMessage sm;
    sm.mutable_result()->set_errcode(static_cast<::Oru::ErrorCode>(errCode));
    sm.mutable_result()->set_timestamp(timestamp);
    if (errMsg) sm.mutable_result()->set_errmsg(*errMsg);
    if (fill) fill(sm);
    return sm.SerializeAsString();
}

// A body that does not parse fails the test but does not stop it, so the caller still gets a
// message, perhaps partly filled.
inline ::Client::ClientMessage Sent(const Vell::Test::RecordedRequest& r) {
    ::Client::ClientMessage cm;
    EXPECT_TRUE(cm.ParseFromString(r.body));
    return cm;
}

// The transport started against a scripted loopback server, with recorded dialogs.
class TransportTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dialogs = std::make_shared<RecordingAppDialogs>();
        AppDialogs::Set(dialogs);
        Vell::Network::SetReachabilityForTest(Vell::NetworkReachability::LocalNetwork);
        TransportHooks hooks;
        hooks.identity = [] {
            ClientIdentity id;
            id.channel = ::Oru::GameChannel_TapTap;
            id.version = "1.2.3";
            id.appIdentifier = "com.test.app";
            return id;
        };
        // Returns a copy of the field as it stands at each call; empty means no stored account.
        hooks.account = [this] { return account; };
        hooks.exitGame = [this] { ++exits; };
        hooks.encode = [this](const ::Client::ClientMessage& cm, std::string& body) {
            namespace P = ::App::Runtime::Protocol;
            // A forced failure skips the real encoder and leaves body untouched.
            return failEncoding ? P::Outcome::Fail("cannot encode: too large") : P::Encode(cm, body);
        };
        ApiManager::SetHooks(std::move(hooks));
        ApiManager::Startup(server.Url(""));
    }

    bool Until(const std::function<bool()>& done) { return Vell::Test::StepFramesUntil(done); }

    // Declared first, so it is destroyed after the other members here.
    Vell::Test::LoopbackHttpServer server;
    std::shared_ptr<RecordingAppDialogs> dialogs;
    std::optional<StoredAccount> account;
    int exits = 0;
    bool failEncoding = false;
};

}  // namespace Oru::App::Test
