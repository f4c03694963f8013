/*
 * Runs chapter play from the client's systems to the play server and back: a challenge is
 * admitted, the battle syncs and reports its result, and the models are checked after the replies
 * arrive. No real battle is simulated; tests set the fields of the fixture's mode by hand and
 * raise the battle events themselves. Two clocks are moved separately, now and mode->seconds, and
 * a test that reports a believable battle advances both. Expected successes are awaited with
 * Until, while refusals are awaited with Answered, because their callbacks do not run.
 */
#include <gtest/gtest.h>

#include "App/Runtime/Battle/Logic/Events/BattleEvents.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Game/GameInstall.h"
#include "App/Runtime/Progression/ChapterModle.h"
#include "App/Runtime/Progression/ChapterSystem.h"
#include "App/Runtime/Progression/CombatPrepareModel.h"
#include "App/Runtime/Progression/CombatPrepareSystem.h"
#include "App/Runtime/Progression/PlayerModel.h"
#include "App/Runtime/Progression/ProgressionEvents.h"
#include "Oru/App/Stats/QuickAndroidState.h"
#include "Oru/App/Stats/StatsSettings.h"
#include "Vell/Core/Log.h"
#include "tests/Runtime/Progression/ProgressionFixture.h"

namespace App::Runtime::Progression::Test {
namespace {

constexpr std::int32_t kGold = 100001, kEnergy = 3;

class ChapterRoadTest : public ProgressionFixture {
protected:
    // The result can be null, which the first test checks before using it.
    template <class T>
    T* System() {
        return GameArchitecture::Interface().GetSystem<T>();
    }
    template <class T>
    T* Model() {
        return GameArchitecture::Interface().GetModel<T>();
    }
    // The event's fields are the battle type, a list left empty here, a completion callback and
    // the victory flag.
    void Send(const Battle::ChallengeResultEvent& e) { GameArchitecture::Interface().SendEvent(e); }
};

// Login, challenge, the minute syncs, the result and the chapter's first-pass
// rewards, each applied by the client from the play server's replies.
TEST_F(ChapterRoadTest, AChapterFromChallengeToResultAndItsRewardsAgainstThePlayServer) {
    Login();
    auto* combat = System<CombatPrepareSystem>();
    auto* chapters = Model<ChapterModle>();
    ASSERT_TRUE(combat && chapters);
    const std::int64_t energy = Count(kEnergy);
    // A challenge costs 5 energy, so the account must start with at least that much.
    ASSERT_GE(energy, 5);

    std::int32_t admitted = 0;
    // The callback delivers the admitted chapter's id; 0 means it has not run.
    combat->ChapterChallenge(1, [&](std::int32_t id) { admitted = id; });
    ASSERT_TRUE(Until([&] { return admitted == 1; }));
    EXPECT_EQ(Count(kEnergy), energy - 5);

    int syncs = 0;
    auto sub = Oru::App::ApiManager::SubscribeProtoMsg<::Server::BattleInfoSyncResponse>(
        [&](const Oru::App::ProtoMsgPtr&) { ++syncs; });
    std::vector<std::int32_t> shown;
    auto drops = GameArchitecture::Interface().RegisterEvent<ShowDropRewardItem>(
        [&](const ShowDropRewardItem& e) { shown = e.Itemids; });
    // Puts the mode into a running battle before the enter event, which names the chapter.
    mode->running = mode->battle = mode->ready = true;
    GameArchitecture::Interface().SendEvent(
        Battle::EnterBattleEvent{1, Battle::BattleChapterType::NormalChapter});
    // Just short of the first whole minute, so no sync may go out yet.
    mode->seconds = 59.9;
    Frames(5);
    EXPECT_EQ(syncs, 0);
    // Battle time at normal speed: the player holds no permanent card.
    now += 60;
    mode->seconds = 60;
    ASSERT_TRUE(Until([&] { return syncs == 1; }));
    // Still below the second boundary at 120 seconds, so the count stays at one.
    mode->seconds = 119;
    Frames(5);
    EXPECT_EQ(syncs, 1);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), kGold);
    // Held by reference on purpose: the same list is read again after the result, when its first
    // entry has grown from 20 to 80 gold.
    const auto& rewards = Model<CombatPrepareModel>()->BattleRewards;
    ASSERT_FALSE(rewards.empty());
    EXPECT_EQ(rewards.front().cid, kGold);
    EXPECT_EQ(rewards.front().Num, 20);

    int raised = 0;
    auto refresh = GameArchitecture::Interface().RegisterEvent<RefreshPassHighestChapterEvent>(
        [&](const RefreshPassHighestChapterEvent& e) { raised = e.Chapterid; });
    // Together with the earlier 60 this makes 185, equal to the battle time set next.
    now += 125;
    mode->seconds = 185;
    // A result of 0 means the battle was won.
    mode->result = 0;
    bool done = false;
    Send({Battle::BattleChapterType::NormalChapter, {}, [&] { done = true; }, true});
    // The completion callback runs once the server has accepted the result, so the model can be
    // read right after it.
    ASSERT_TRUE(Until([&] { return done; }));
    EXPECT_FALSE(combat->IsSyncing());
    EXPECT_EQ(chapters->PassHighestChapter(), 1);
    EXPECT_EQ(chapters->PassingChapter(), 2);
    EXPECT_EQ(raised, 1);
    // The result lists the whole battle's drops: four minutes of gold.
    ASSERT_FALSE(rewards.empty());
    EXPECT_EQ(rewards.front().cid, kGold);
    EXPECT_EQ(rewards.front().Num, 80);
    EXPECT_TRUE(chapters->IsCanReciveChapterReward());

    // Every entry is reached (185 s, passed); claiming them all pays once.
    const std::int64_t gold = Count(kGold);
    bool claimed = false;
    System<ChapterSystem>()->GetAllChapterReward([&] { claimed = true; });
    ASSERT_TRUE(Until([&] { return claimed; }));
    // One bit for each of the chapter's three milestones, all now claimed.
    EXPECT_EQ(chapters->GetChapterRewardState(1), 0b111);
    EXPECT_FALSE(chapters->IsCanReciveChapterReward());
    // The three rewards together hold 500 gold; the rest is paid in other items.
    EXPECT_EQ(Count(kGold), gold + 500);
    bool again = false;
    // Claims the first milestone a second time. The server answers, but the callback must not run
    // and no gold may be added.
    System<ChapterSystem>()->GetChapterReward(1, 0, [&] { again = true; });
    ASSERT_TRUE(Answered());
    EXPECT_FALSE(again);
    EXPECT_EQ(Count(kGold), gold + 500);
}

TEST_F(ChapterRoadTest, AGiveUpIsReportedAsALossEvenAfterAWonBattleAndOffersTheFirstRecharge) {
    Login();
    auto* combat = System<CombatPrepareSystem>();
    std::int32_t admitted = 0;
    combat->ChapterChallenge(1, [&](std::int32_t id) { admitted = id; });
    ASSERT_TRUE(Until([&] { return admitted == 1; }));
    mode->running = mode->battle = mode->ready = true;
    GameArchitecture::Interface().SendEvent(
        Battle::EnterBattleEvent{1, Battle::BattleChapterType::NormalChapter});
    int offers = 0;
    auto offer = GameArchitecture::Interface().RegisterEvent<OpenFirstRechargeGiftEvent>(
        [&](const OpenFirstRechargeGiftEvent& e) {
            ++offers;
            // IsOverBattleAct reads the mode at the moment of the call: the same event answers
            // false while the battle is ready and true once that flag drops.
            EXPECT_FALSE(e.IsOverBattleAct());
            mode->ready = false;
            EXPECT_TRUE(e.IsOverBattleAct());
        });
    bool result = false;
    auto sub = GameArchitecture::Interface().RegisterEvent<ChapterChallengeResultEvent>(
        [&](const ChapterChallengeResultEvent& e) {
            result = true;
            EXPECT_FALSE(e.IsVictory);
        });
    // The simulation's result still reads "won" from an earlier battle.
    now += 200;
    mode->seconds = 190;
    mode->result = 0;
    // The last argument reports the loss, and it must win over the mode's result, which still says
    // 0.
    Send({Battle::BattleChapterType::NormalChapter, {}, nullptr, false});
    // Checked without waiting, as the offer is raised while the event is being sent.
    EXPECT_EQ(offers, 1);
    ASSERT_TRUE(Until([&] { return result; }));
    EXPECT_EQ(Model<ChapterModle>()->PassHighestChapter(), 0);
}

// With the game's own install, the channel state log started before the game
// reports a chapter battle's end as a fight of that chapter.
TEST_F(ChapterRoadTest, AChapterBattlesEndIsAFightOfTheChannelStateLog) {
    // The install and the state log both come before Login and the battle, so that the log is
    // listening when the result arrives.
    Game::InstallGame(false);
    Oru::App::Stats::Settings().stateLogUrl = "http://127.0.0.1:1";
    Oru::App::Stats::QuickAndroidState stateLog;
    const Vell::Task<void> started = stateLog.Startup();
    Login();
    std::int32_t admitted = 0;
    System<CombatPrepareSystem>()->ChapterChallenge(1, [&](std::int32_t id) { admitted = id; });
    ASSERT_TRUE(Until([&] { return admitted == 1; }));
    mode->running = mode->battle = mode->ready = true;
    GameArchitecture::Interface().SendEvent(
        Battle::EnterBattleEvent{1, Battle::BattleChapterType::NormalChapter});
    now += 200;
    mode->seconds = 200;
    mode->result = 0;
    bool done = false;
    Send({Battle::BattleChapterType::NormalChapter, {}, [&] { done = true; }, true});
    ASSERT_TRUE(Until([&] { return done; }));
    std::vector<std::string> fights;
    // The fight line is picked out of the engine's own log, where it appears as a warning, so the
    // test needs no receiving server.
    for (const Vell::LogEntry& e : Vell::Log::Entries())
        if (e.level == Vell::LogLevel::Warning && e.text.find(",pvefight,") != std::string::npos)
            fights.push_back(e.text);
    ASSERT_EQ(fights.size(), 1u);
    // ... level "1", the chapter, the battle hero and its skill, "0" for the victory.
    const std::string& line = fights[0];
    EXPECT_NE(line.find(",1,1,"), std::string::npos) << line;
    EXPECT_EQ(line.substr(line.size() - 2), ",0") << line;
}

TEST_F(ChapterRoadTest, TheServerRefusesAResultForAChapterItDidNotAdmitAndAChallengeOfALockedOne) {
    Login();
    auto* combat = System<CombatPrepareSystem>();
    const std::int64_t energy = Count(kEnergy);
    std::int32_t admitted = 0;
    // Nothing has been passed yet, so chapter 3 is locked; the refusal must also leave the energy
    // uncharged.
    combat->ChapterChallenge(3, [&](std::int32_t id) { admitted = id; });
    ASSERT_TRUE(Answered());
    EXPECT_EQ(admitted, 0);
    EXPECT_EQ(Count(kEnergy), energy);

    // Sets the chapter directly, without a challenge, so that the result names a chapter the
    // server never admitted. Its time and victory are otherwise plausible.
    mode->chapter = 1;
    mode->seconds = 200;
    mode->result = 0;
    now += 200;
    bool done = false;
    Send({Battle::BattleChapterType::NormalChapter, {}, [&] { done = true; }, true});
    ASSERT_TRUE(Answered());
    EXPECT_FALSE(done);
    EXPECT_EQ(Model<ChapterModle>()->PassHighestChapter(), 0);
}

TEST_F(ChapterRoadTest, IdleRewardsNeedAMinuteAndResetTheIdleStart) {
    Login();
    auto* system = System<ChapterSystem>();
    auto* player = Model<PlayerModel>();
    bool paid = false;
    // Half a minute of idling is below the one-minute minimum, so this claim is refused.
    now += 30;
    system->GetHangUpReward([&](auto) { paid = true; });
    ASSERT_TRUE(Answered());
    EXPECT_FALSE(paid);
    now += 3600;
    // The client's clock follows the server's replies.
    system->GetQuickHangUpReward([](auto) {});
    ASSERT_TRUE(Until([&] { return player->QuickHangUpGainUsedCount == 1; }));
    // Taken after the quick claim, so that its payout is not mistaken for the idle reward's.
    const std::int64_t gold = Count(kGold);
    std::shared_ptr<const ::Server::CommonReward> reward;
    system->GetHangUpReward([&](auto r) {
        paid = true;
        reward = r;
    });
    ASSERT_TRUE(Until([&] { return paid; }));
    ASSERT_TRUE(reward);
    EXPECT_GT(Count(kGold), gold);
    // Over an hour had built up, so a span under one minute shows that the claim restarted the
    // idle time.
    EXPECT_LT(player->HangUpSpan().TotalMinutes(), 1.0);
    // The one quick claim made above has used up the allowance.
    EXPECT_FALSE(system->CanQuickHangUpGain());
}

}  // namespace
}  // namespace App::Runtime::Progression::Test
