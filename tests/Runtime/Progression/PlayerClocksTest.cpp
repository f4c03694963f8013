#include <gtest/gtest.h>

#include <algorithm>

#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Progression/PlayerSystem.h"
#include "Oru/App/Dialogs/IAppDialogs.h"
#include "Oru/App/Net/ApiManager.h"
#include "Vell/Core/Time.h"
#include "Vell/Platform/Net/Reachability.h"
#include "tests/Support/BackgroundRequests.h"
#include "tests/Support/EngineTest.h"
#include "tests/Support/Http/LoopbackHttpServer.h"

namespace App::Runtime::Progression::Test {
namespace {

std::string Refused() {
    ::Server::ServerMessage reply;
    reply.mutable_result()->set_errcode(::Oru::ErrorCode_Fail);
    return reply.SerializeAsString();
}

class PlayerClocksTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Oru::App::AppDialogs::Set(std::make_shared<Oru::App::RecordingAppDialogs>());
        Vell::Network::SetReachabilityForTest(Vell::NetworkReachability::LocalNetwork);
        // The task day change, the arena's ranking and day checks and the shop's day run their own
        // clocks beside these.
        // The ad info answers below; the heartbeat and the ad count go unanswered.
        for (const std::string_view path : Oru::Test::kBackgroundRequests)
            if (path != "/api/v1/ad/GetADInfo" && path != "/api/v1/user/heartbeat" &&
                path != "/api/v1/player/RecordPlayerWatchADCount")
                server.On("POST", std::string(path), Vell::Test::ScriptedReply::Ok(Refused()));
        ::Server::ServerMessage ad;
        ad.mutable_result()->set_errcode(::Oru::ErrorCode_Success);
        ad.mutable_getadinforeply();
        server.On("POST", "/api/v1/ad/GetADInfo", Vell::Test::ScriptedReply::Ok(ad.SerializeAsString()));
        Oru::App::ApiManager::Settings().timeoutSeconds = 1e6;
        Oru::App::ApiManager::Settings().connectTimeoutSeconds = 1e6;
        Oru::App::ApiManager::Startup(server.Url(""));
        GameArchitecture::Interface();
        GameArchitecture::MakeSureArchitecture();
    }
    std::size_t Sent(const std::string& path) const {
        const auto all = server.Requests();
        return static_cast<std::size_t>(
            std::count_if(all.begin(), all.end(), [&](const auto& r) { return r.path == path; }));
    }
    // Frames of a quarter second: a longer one would be cut to the engine's longest frame.
    void Seconds(int n) {
        for (int i = 0; i < n * 4; ++i) Vell::Engine::Step(0.25f);
    }
    // Waits, without clock time passing, until the energy sync was asked this
    // often and its answer taken.
    bool Asked(std::size_t sync) const {
        const auto* player = GameArchitecture::Interface().GetSystem<PlayerSystem>();
        return Vell::Test::StepFramesUntil(
            [&] { return Sent("/api/v1/player/SyncPlayerEnergy") == sync && player->IsEnergyResp(); });
    }
    Vell::Test::LoopbackHttpServer server;
};

// One refused energy sync is asked again a minute later instead of stopping
// the energy clock for the session.
TEST_F(PlayerClocksTest, ARefusedEnergySyncIsAskedAgainAMinuteLater) {
    Seconds(2);
    ASSERT_TRUE(Asked(1));
    Seconds(30);
    Frames(10, 0.0f);
    EXPECT_EQ(Sent("/api/v1/player/SyncPlayerEnergy"), 1u);
    Seconds(35);
    EXPECT_TRUE(Asked(2));
}

TEST_F(PlayerClocksTest, TheEnergyClockStandsStillWhileTheGameIsPaused) {
    Seconds(2);
    ASSERT_TRUE(Asked(1));
    Vell::Time::timeScale = 0.0f;
    Seconds(90);
    Frames(10, 0.0f);
    EXPECT_EQ(Sent("/api/v1/player/SyncPlayerEnergy"), 1u);
    Vell::Time::timeScale = 1.0f;
    Seconds(2);
    EXPECT_TRUE(Asked(2));
}

}  // namespace
}  // namespace App::Runtime::Progression::Test
