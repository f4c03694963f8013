#include <gtest/gtest.h>

#include <vector>

#include "App/Runtime/BattleModes/CombatApi.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Dungeons/ArtifactDungeonModel.h"
#include "App/Runtime/Dungeons/ArtifactDungeonSystem.h"
#include "App/Runtime/Dungeons/GodWarDungeonApi.h"
#include "App/Runtime/Dungeons/GodWarDungeonModel.h"
#include "App/Runtime/Dungeons/LavaSecretDungeonApi.h"
#include "App/Runtime/Dungeons/LavaSecretDungeonModel.h"
#include "tests/Runtime/Progression/ProgressionFixture.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Records.h"

namespace App::Runtime::Dungeons::Test {
namespace {

constexpr std::int32_t kGold = 100001;

class DungeonsPlayThroughTest : public Progression::Test::ProgressionFixture {
protected:
    // The reply of one request, once the queue has answered it.
    Oru::App::ReplyPtr Await(const std::function<void(Oru::App::ReplyCallback)>& send) {
        Oru::App::ReplyPtr got;
        send([&got](const Oru::App::ReplyPtr& r) { got = r; });
        EXPECT_TRUE(Answered());
        return got;
    }
    static bool Ok(const Oru::App::ReplyPtr& r) { return r && r->result().errcode() == 0; }

    BattleModes::CombatApi combat;
};

// The shipped design data's one level of each dungeon: the artifact level
// costs one key (item 9) and pays 50 diamonds the first time, the tower's
// level pays 500 gold and 100 diamonds, the lava floor 20 of item 4.
TEST_F(DungeonsPlayThroughTest, FromLoginEachDungeonsBattleIsAdmittedWonAndApplied) {
    prepare = [](PlayServer::PlayerStore& store, std::int64_t userId) {
        ::Server::ChapterDataResponse chapters;
        chapters.set_passhighestchapter(3);
        store.Save(userId, PlayServer::Records::kChapters, chapters);
        store.Grant(userId, {{9, 2}});
    };
    Login();
    auto& game = GameArchitecture::Interface();
    auto* artifact = game.GetModel<ArtifactDungeonModel>();
    auto* artifacts = game.GetSystem<ArtifactDungeonSystem>();
    auto* godWar = game.GetModel<GodWarDungeonModel>();
    auto* lava = game.GetModel<LavaSecretDungeonModel>();
    ASSERT_TRUE(artifact && artifacts && godWar && lava);
    // The login brings each dungeon's start: its first level, today's marks and a running token period.
    EXPECT_EQ(artifact->GetArtifactDungeonPassingLevel(1), 1);
    EXPECT_EQ(artifact->LastLoginTime, now.load());
    EXPECT_GT(artifact->TokenEndTime_L, now.load());
    EXPECT_EQ(godWar->CurrLevel, 1);
    EXPECT_EQ(godWar->LastLoginTime, now.load());
    EXPECT_EQ(lava->CurrLevel, 1);

    // The artifact dungeon: admitted, then won; the key is taken with the result.
    const std::int64_t keys = Count(9), diamonds = Count(2);
    ASSERT_TRUE(Ok(Await([&](auto cb) { combat.ArtifactDungeonChallenge(1, cb); })));
    EXPECT_EQ(Count(9), keys);
    const auto won = Await([&](auto cb) { combat.ArtifactDungeonChallengeResult(1, true, cb); });
    ASSERT_TRUE(Ok(won));
    artifact->UpdateArtifactDungeonLevelState(won->artifactdungeonchallengeresultresponse());
    EXPECT_EQ(Count(9), keys - 1);
    EXPECT_GE(Count(2), diamonds + 50);
    EXPECT_TRUE(artifact->GetFirstStateIsReceived(1, 1));
    EXPECT_EQ(artifact->CostVitality, 1);
    // Won again: the key again, the first-pass diamonds not.
    ASSERT_TRUE(Ok(Await([&](auto cb) { combat.ArtifactDungeonChallenge(1, cb); })));
    const std::int64_t before = Count(2);
    const auto again = Await([&](auto cb) { combat.ArtifactDungeonChallengeResult(1, true, cb); });
    ASSERT_TRUE(Ok(again));
    EXPECT_EQ(Count(2), before);
    EXPECT_EQ(Count(9), keys - 2);

    // The picks the artifact system records are kept once the server took them.
    const std::vector<std::int32_t> picks{30001};
    artifacts->RecordArtifactDungeonPrepareCheats(1, &picks);
    ASSERT_TRUE(Answered());
    EXPECT_EQ(artifact->GetCheatsPrepare(1), std::vector<std::int32_t>{30001});

    // The tower: the battle starts without waiting, its win pays and moves the run.
    GodWarDungeonApi tower;
    const std::int64_t gold = Count(kGold), towerDiamonds = Count(2);
    tower.Challenge(nullptr);
    // The floor's waves bring its 8 kills in 10 s at the soonest.
    ASSERT_TRUE(Answered());
    now += 10;
    const auto towerWon = Await([&](auto cb) { combat.GodWarDungeonChallengeResult(1, cb); });
    ASSERT_TRUE(Ok(towerWon));
    godWar->UpdateBattleResultData(&towerWon->godwardungeonbattleresultresponse());
    EXPECT_EQ(godWar->PassHighestLevel, 1);
    EXPECT_EQ(Count(kGold), gold + 500);
    EXPECT_EQ(Count(2), towerDiamonds + 100);
    // A result without a new admission is refused and pays nothing.
    EXPECT_FALSE(Ok(Await([&](auto cb) { combat.GodWarDungeonChallengeResult(1, cb); })));
    EXPECT_EQ(Count(kGold), gold + 500);

    // The lava dungeon: its first floor passed, the run moves to the second.
    LavaSecretDungeonApi floors;
    const std::int64_t stones = Count(4);
    floors.Challenge(nullptr);
    ASSERT_TRUE(Answered());
    now += 10;
    const auto lavaWon = Await([&](auto cb) { combat.LavaSecretDungeonChallengeResult(1, cb); });
    ASSERT_TRUE(Ok(lavaWon));
    lava->UpdateBattleResultData(&lavaWon->lavasecretdungeonchallengeresponse());
    EXPECT_EQ(lava->PassHighestLevel, 1);
    EXPECT_EQ(lava->CurrLevel, 2);
    EXPECT_EQ(Count(4), stones + 20);
    // The second floor is admitted now: a second result for the first is refused and pays nothing.
    floors.Challenge(nullptr);
    EXPECT_FALSE(Ok(Await([&](auto cb) { combat.LavaSecretDungeonChallengeResult(1, cb); })));
    EXPECT_EQ(Count(4), stones + 20);
}

}  // namespace
}  // namespace App::Runtime::Dungeons::Test
