#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "App/Runtime/Battle/Logic/Records/BattleRoleData.h"
#include "App/Runtime/BattleModes/IBattleModeState.h"
#include "Oru/App/Net/ApiManager.h"
#include "tests/Support/EngineTest.h"
#include "tools/playserver/PlayServer.h"

namespace App::Runtime::Progression::Test {

// A chapter or elite battle as a test sets it.
struct FakeMode : BattleModes::IChapterBattleMode, BattleModes::IEliteChapterBattleMode {
    bool running = false, battle = false, ready = false, quick = false;
    std::int32_t chapter = 1, result = 999;
    double seconds = 0;
    std::int64_t gold = 0;
    bool IsRunning() const override { return running; }
    bool IsBattle() const override { return battle; }
    bool IsBattleReady() const override { return ready; }
    std::int32_t ChapterId() const override { return chapter; }
    bool IsQuickBattle() const override { return quick; }
    double TotalTime() const override { return seconds; }
    std::int32_t BattleResult() const override { return result; }
    std::int64_t GoldGain() const override { return gold; }
};

// The shipped design data, the play server on a test clock, a logged-in
// visitor with the bag started, and the game architecture initialised.
class ProgressionFixture : public Vell::Test::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the server, logs in and initialises the architecture.
    void Login();
    // A hero that outlasts and outfights chapter 1.
    static Battle::BattleRoleData StrongHero();
    bool Until(const std::function<bool()>& done);
    // Steps frames until every request queued so far has been answered.
    bool Answered();
    // Steps past the day checks' first round (the play server's clock is on
    // another day, so the tower asks for its new day five seconds in) and waits
    // until nothing is in flight: a reply still arriving allocates in the transport.
    bool Settled();
    // Waits until nothing is queued or in flight, through replies that send
    // further requests: a chained request sent after Answered's heartbeat
    // would otherwise still be answered in the frames that follow.
    bool Quiet();
    std::int64_t Count(std::int32_t itemId) const;

    std::atomic<std::int64_t> now{1'700'000'000};
    // Whether the server answers GM requests.
    bool developer = false;
    std::filesystem::path dataDir;
    std::unique_ptr<PlayServer::Server> server;
    std::optional<Oru::App::StoredAccount> account;
    std::shared_ptr<FakeMode> mode = std::make_shared<FakeMode>();
    // The battle modes the requests read: the fake above, or the real ones.
    bool fakeModes = true;
    // Fills the new account's state before its first login reply.
    std::function<void(PlayServer::PlayerStore&, std::int64_t userId)> prepare;
};

}  // namespace App::Runtime::Progression::Test
