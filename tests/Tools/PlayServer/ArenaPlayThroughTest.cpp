#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "App/Runtime/Arena/ArenaApi.h"
#include "App/Runtime/Arena/ArenaModel.h"
#include "App/Runtime/BattleModes/CombatApi.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "Oru/App/Api/UserApi.h"
#include "tests/Runtime/Progression/ProgressionFixture.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Records.h"

namespace App::Runtime::Arena::Test {
namespace {

constexpr std::int32_t kGold = 100001;

class ArenaPlayThroughTest : public Progression::Test::ProgressionFixture {
protected:
    Oru::App::ReplyPtr Await(const std::function<void(Oru::App::ReplyCallback)>& send) {
        Oru::App::ReplyPtr got;
        send([&got](const Oru::App::ReplyPtr& r) { got = r; });
        EXPECT_TRUE(Answered());
        return got;
    }
    static bool Ok(const Oru::App::ReplyPtr& r) { return r && r->result().errcode() == 0; }

    ArenaApi api;
    BattleModes::CombatApi combat;
};

// The shipped design data: the arena opens after chapter 3, a challenge takes
// one 挑战令 (item 8), a victory pays 200 gold, the first battle-pass level is
// reached at one battle and pays 500 gold on its free track.
TEST_F(ArenaPlayThroughTest, FromLoginAChallengeOfARobotIsAdmittedWonAndApplied) {
    prepare = [](PlayServer::PlayerStore& store, std::int64_t userId) {
        ::Server::ChapterDataResponse chapters;
        chapters.set_passhighestchapter(3);
        store.Save(userId, PlayServer::Records::kChapters, chapters);
        store.Grant(userId, {{8, 2}});
    };
    Login();
    auto* model = GameArchitecture::Interface().GetModel<ArenaModel>();
    ASSERT_TRUE(model);
    const auto login =
        Oru::App::Api::UserApi::Instance().GetFromLoginData<::Server::GetPlayerArenaInfoDataResponse>();
    ASSERT_TRUE(login);
    model->InitPlayerArenaData(*login);
    // The login brings the arena id, a week buff and settlements still to come.
    EXPECT_GT(model->ArenaID, 0);
    EXPECT_GT(model->WeeklyBuffId, 0);
    EXPECT_GT(model->DayRewardRecordTime, ArenaModel::LocalTimeOf(now.load()));
    EXPECT_EQ(model->TokenRewardState.size(), 3u);

    // Opening the arena: three opponents, all robots, their loadouts on request.
    const auto opened = Await([&](auto cb) { api.InitBattlePlayerData(cb); });
    ASSERT_TRUE(Ok(opened));
    const auto& ids = opened->refresharenebattleplayerdataresponse().arenaids();
    model->SetChallengePlayerBattleIDs(std::vector<std::int64_t>(ids.begin(), ids.end()));
    ASSERT_EQ(model->ChallengePlayerBattleIDs.size(), 3u);
    const std::int64_t opponent = model->ChallengePlayerBattleIDs.front();

    // The challenge: the token is taken, the loadout comes with it.
    const std::int64_t tokens = Count(8), gold = Count(kGold);
    const auto admitted = Await([&](auto cb) { combat.ArenaChallenge(opponent, true, cb); });
    ASSERT_TRUE(Ok(admitted));
    EXPECT_EQ(Count(8), tokens - 1);
    ASSERT_EQ(admitted->arenachallengeresponse().battledatas_size(), 1);
    model->SetTokenChallengeCount(admitted->arenachallengeresponse().tokenchallengecount());
    const ArenaPlayerBattleData* enemy =
        model->UpdateChallengePlayerBattleData(admitted->arenachallengeresponse().battledatas(0));
    ASSERT_TRUE(enemy);
    EXPECT_TRUE(enemy->IsRobot);
    EXPECT_EQ(enemy->Arenaid, opponent);
    EXPECT_GT(enemy->BattleAttr.at(cfg::Role::AttrType::Attack), 0);
    EXPECT_EQ(model->TokenChallengeCount, 1);

    // The victory: the player's score rises by what the robot's falls, the gold is paid.
    const auto won =
        Await([&](auto cb) { combat.ArenaChallengeResult(true, model->ArenaID, opponent, false, cb); });
    ASSERT_TRUE(Ok(won));
    const auto& result = won->arenachallengeresultresponse();
    // Every robot starts above the player's 1000, so the win is worth more than half of K (32).
    EXPECT_GT(result.rankvalueoffset1(), 16);
    EXPECT_LT(result.rankvalueoffset2(), 0);
    EXPECT_EQ(result.rankvalue1(), 1000 + result.rankvalueoffset1());
    EXPECT_EQ(Count(kGold), gold + 200);
    // The result screen lists the reward; the bag's popup would come up behind it.
    EXPECT_TRUE(won->has_commonreward() && won->commonreward().ishide());
    EXPECT_GT(won->commonreward().items_size(), 0);
    // Once: the same result again pays nothing.
    EXPECT_FALSE(
        Ok(Await([&](auto cb) { combat.ArenaChallengeResult(true, model->ArenaID, opponent, false, cb); })));
    EXPECT_EQ(Count(kGold), gold + 200);

    // The free change of opponents the result owes, applied as the client does.
    const auto changed = Await([&](auto cb) { api.RefreshBattlePlayerData(true, cb); });
    ASSERT_TRUE(Ok(changed));
    const auto& next = changed->refresharenebattleplayerdataresponse().arenaids();
    model->SetChallengePlayerBattleIDs(std::vector<std::int64_t>(next.begin(), next.end()));
    EXPECT_EQ(model->ChallengePlayerBattleIDs.size(), 3u);
    EXPECT_EQ(std::count(next.begin(), next.end(), model->ArenaID), 0);

    // The battle pass's first level, reached by the one battle.
    ASSERT_TRUE(model->RewardState(1, ArenaModel::kFree) == 0);
    const auto claimed = Await([&](auto cb) { api.ReceiveArenaTokenReward(1, ArenaModel::kFree, cb); });
    ASSERT_TRUE(Ok(claimed));
    model->UpdateTokenRewardState(claimed->receivearenatokenrewardresponse());
    EXPECT_TRUE(model->TokenIsReceived(1, ArenaModel::kFree));
    EXPECT_EQ(Count(kGold), gold + 200 + 500);

    // Midnight settles the day by the rank held then.
    now = login->dayrewardrecordtime() + 1;
    const auto day = Await([&](auto cb) { api.UpdateDayReward(cb); });
    ASSERT_TRUE(Ok(day));
    model->UpdateDayReward(day->arenaupdatedayrewardresponse());
    EXPECT_EQ(model->LastDayRank, day->arenaupdatedayrewardresponse().lastdayrank());
    EXPECT_GE(model->LastDayRank, 1);
    EXPECT_TRUE(model->IsContentDayReeward());
}

}  // namespace
}  // namespace App::Runtime::Arena::Test
