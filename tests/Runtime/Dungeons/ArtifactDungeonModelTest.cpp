/*
 * Pins down how the model turns server messages into its own state: levels, reward masks, token
 * period, shop counts and stored picks. The tests build a message, hand it to the model directly
 * or through the system with Load, and read the result back from getters and public members. The
 * fixture's tables decide the expected values, so a changed level, shop item or milestone there
 * changes the numbers here.
 */
#include <limits>

#include "App/Runtime/Common/ReplyLists.h"
#include "App/Runtime/Dungeons/DungeonReplyChecks.h"
#include "tests/Runtime/Dungeons/ArtifactDungeonFixture.h"

namespace App::Runtime::Dungeons::Test {
namespace {

::App::ArtifactDungeonLevelState LevelState(std::int32_t dungeon, std::int32_t passed,
                                            std::int32_t mask = 0) {
    ::App::ArtifactDungeonLevelState s;
    s.set_dungeonid(dungeon);
    s.set_passhighlevelid(passed);
    s.set_firstrewardstate(mask);
    return s;
}

::Server::ArtifactDungeonChallengeResultResponse Won(std::int32_t level, std::int64_t vitality,
                                                     std::int32_t mask) {
    ::Server::ArtifactDungeonChallengeResultResponse r;
    // The message names the level but not its dungeon; the model has to find dungeon 1 through the
    // level's table row.
    r.set_artifactdungeonlevelid(level);
    r.set_costvitality(vitality);
    r.set_firstrewardstate(mask);
    return r;
}

using ArtifactDungeonModelTest = ArtifactDungeonTest;

TEST_F(ArtifactDungeonModelTest, StartStateGivesTheLevelToChallengeAndTheHighestPassed) {
    struct Case {
        std::int32_t passed;  // -1: no state for the dungeon
        std::int32_t passing;
        std::int32_t high;
    };
    // Passing a level moves the one to challenge a step on: 101 gives 102. At the end of the
    // dungeon it stays at 103, and the highest passed then reads 103 for 102 and 103 alike. An id
    // the tables lack, 999, counts as nothing passed.
    for (const Case c : {Case{-1, 101, 0}, Case{0, 101, 0}, Case{101, 102, 101}, Case{102, 103, 103},
                         Case{103, 103, 103}, Case{999, 101, 0}}) {
        auto s = Start();
        if (c.passed >= 0) *s.add_artifactdungeonlevelstate() = LevelState(1, c.passed, 3);
        model->ArtifactDungeonPassingLevel.clear();
        model->InitArtifactDungeonData(s);
        EXPECT_EQ(model->GetArtifactDungeonPassingLevel(1), c.passing) << c.passed;
        EXPECT_EQ(model->GetArtifactDungeonPassHighLevel(1), c.high) << c.passed;
        // Mask bits follow the order of the dungeon's levels. Mask 3 is binary 011, so 102 is
        // received and 103 is not. The 999 case shows that the mask is taken even when the level
        // id is unknown.
        EXPECT_EQ(model->GetFirstStateIsReceived(1, 102), c.passed >= 0) << c.passed;
        EXPECT_FALSE(model->GetFirstStateIsReceived(1, 103)) << c.passed;
    }
}

TEST_F(ArtifactDungeonModelTest, WonChallengeMovesOnlyForwardButAlwaysTakesMaskAndVitality) {
    Load(Start());
    log.clear();
    EXPECT_TRUE(model->UpdateArtifactDungeonLevelState(Won(101, 12, 1)));
    EXPECT_EQ(model->GetArtifactDungeonPassingLevel(1), 102);
    EXPECT_TRUE(model->UpdateArtifactDungeonLevelState(Won(102, 15, 3)));
    EXPECT_EQ(model->GetArtifactDungeonPassingLevel(1), 103);

    // Replaying 101 returns false and leaves the level at 103, yet mask 7 and vitality 25 are
    // stored. Vitality is a total that replaces the old one: 12, 15, 25 ends at 25, not 52. The
    // dot event fires on each of the three calls.
    EXPECT_FALSE(model->UpdateArtifactDungeonLevelState(Won(101, 25, 7)));
    EXPECT_EQ(model->GetArtifactDungeonPassingLevel(1), 103);
    EXPECT_EQ(model->ArtifactDungeonLevelFirstRewardState[1], 7);
    EXPECT_EQ(model->CostVitality, 25);
    EXPECT_EQ(log, (std::vector<std::string>{"dot", "dot", "dot"}));

    // A level the design data lacks changes nothing.
    EXPECT_FALSE(model->UpdateArtifactDungeonLevelState(Won(555, 99, 0)));
    EXPECT_EQ(model->CostVitality, 25);
    EXPECT_EQ(model->ArtifactDungeonLevelFirstRewardState[1], 7);
}

TEST_F(ArtifactDungeonModelTest, RewardStateReadsTheMaskBehindTheBoughtTiers) {
    auto s = Start();
    auto* st = s.add_artifactdungeontokenrewardstate();
    st->set_rewardid(2);
    // Binary 101: index 0 and index 2 are received, index 1 is not.
    st->set_rewardstate(5);
    struct Case {
        bool tier1, tier2;
        std::int32_t id, index, state;
    };
    // The expected state is 1 for received, 0 for not received and -1 for a tier not bought; index
    // 1 hangs on the first tier, index 2 on the second. Milestone 3 has no state sent and 77 has
    // no table row, and both read 0. Indexes 40 and -3 lie outside a 32-bit mask, where a plain
    // shift would be undefined, and read 0 too.
    for (const Case c :
         {Case{true, true, 2, 0, 1}, Case{true, true, 2, 1, 0}, Case{true, true, 2, 2, 1},
          Case{true, false, 2, 2, -1}, Case{false, true, 2, 1, -1}, Case{true, true, 3, 0, 0},
          Case{true, true, 77, 2, 0}, Case{true, true, 2, 40, 0}, Case{true, true, 2, -3, 0}}) {
        s.set_token32isunlock(c.tier1);
        s.set_token68isunlock(c.tier2);
        model->InitArtifactDungeonData(s);
        EXPECT_EQ(model->RewardState(c.id, c.index), c.state) << c.id << " " << c.index;
    }
}

TEST_F(ArtifactDungeonModelTest, ShopRefreshResetsTheItemsTheReplyLeavesOut) {
    auto s = Start();
    for (auto [id, n] : {std::pair{11, 2}, std::pair{12, 4}, std::pair{21, 1}}) {
        auto* e = s.add_artifactdungeonshopexchangestate();
        e->set_id(id);
        e->set_exchangedcount(n);
    }
    Load(s);
    ::Server::RefreshArtifactDungeonShopResponse r;
    r.set_recorshopdatetime(kMonday + 7 * kDay);
    auto* e = r.add_artifactdungeonshopexchangestate();
    e->set_id(12);
    // Item 11 is left out of this reply, so its count of 2 has to fall to 0; a plain merge would
    // keep it.
    e->set_exchangedcount(-4);
    e = r.add_artifactdungeonshopexchangestate();
    e->set_id(21);
    e->set_exchangedcount(1);
    model->RefreshArtifactDungeonShop(r);
    EXPECT_EQ(model->GetShopItemExchangedCount(11), 0);
    EXPECT_EQ(model->GetShopItemExchangedCount(12), -4);  // kept as sent
    EXPECT_EQ(model->GetShopItemExchangedCount(21), 1);
    EXPECT_EQ(model->RecorShopDateTime, ArtifactDungeonModel::LocalTimeOf(kMonday + 7 * kDay));

    ::Server::ExchnageArtifactDungeonShopItemResponse x;
    x.mutable_artifactdungeonshopexchangestate()->set_id(999);
    x.mutable_artifactdungeonshopexchangestate()->set_exchangedcount(3);
    model->RefreshArtifactDungeonShopExchangeItem(x);
    EXPECT_EQ(model->GetShopItemExchangedCount(999), 3) << "an item the shops lack is added";
    // The reply carries the new count, not a step: item 11 goes from 0 to 3, even though its table
    // row has an exchange count of 2.
    x.mutable_artifactdungeonshopexchangestate()->set_id(11);
    model->RefreshArtifactDungeonShopExchangeItem(x);
    EXPECT_EQ(model->GetShopItemExchangedCount(11), 3);
}

TEST_F(ArtifactDungeonModelTest, NewTokenPeriodClearsTheTokenAndKeepsShopAndLevels) {
    auto s = Start();
    *s.add_artifactdungeonlevelstate() = LevelState(1, 101, 1);
    s.set_token32isunlock(true);
    s.set_token68isunlock(true);
    s.set_costvitality(25);
    for (std::int32_t id = 1; id <= 3; ++id) {
        auto* t = s.add_artifactdungeontokenrewardstate();
        t->set_rewardid(id);
        t->set_rewardstate(7);
    }
    auto* e = s.add_artifactdungeonshopexchangestate();
    e->set_id(11);
    e->set_exchangedcount(1);
    Load(s);
    ::Server::UpdateArtifactDungeonTokenDataResponse r;
    r.set_tokenstatrtime(kMonday + 7 * kDay);
    r.set_tokenendtime(kMonday + 14 * kDay);
    model->UpdateArtifactDungeonTokenData(r);
    EXPECT_FALSE(model->Token32IsUnlock || model->Token68IsUnlock);
    EXPECT_EQ(model->CostVitality, 0);
    // The milestones keep their entries, with each mask back from 7 to 0; the map is not emptied.
    EXPECT_EQ(model->ArtifactDungeonTokenState,
              (std::map<std::int32_t, std::int32_t>{{1, 0}, {2, 0}, {3, 0}}));
    EXPECT_EQ(model->TokenEndTime_L, kMonday + 14 * kDay);
    EXPECT_EQ(model->GetShopItemExchangedCount(11), 1);
    EXPECT_EQ(model->GetArtifactDungeonPassingLevel(1), 102);
}

TEST_F(ArtifactDungeonModelTest, PicksAreKeptUnderTheirKeyAndReadUnderTheDungeonsFirstLevel) {
    auto s = Start();
    auto pick = [](::App::ArtifactDungeonPrepareData* p, std::int32_t level, std::vector<std::int32_t> ids) {
        p->set_dungeonlevelid(level);
        for (const std::int32_t id : ids) p->add_spreparedatas(id);
    };
    pick(s.add_cheatspreparedatas(), 101, {1, 3});
    pick(s.add_cheatspreparedatas(), 101, {9});  // a second entry for one dungeon
    pick(s.add_cheatspreparedatas(), 102, {4});  // not a first level
    pick(s.add_cheatspreparedatas(), 4242, {5});
    pick(s.add_skillpreparedatas(), 201, {kSkillA});
    Load(s);
    // Dungeon 1 is read under its first level, 101. The first entry for that key wins, so {9} is
    // dropped, while 102 and 4242 stay in the map without showing up in this getter.
    EXPECT_EQ(model->GetCheatsPrepare(1), (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(model->CheatsPrepare,
              (std::map<std::int32_t, std::vector<std::int32_t>>{{101, {1, 3}}, {102, {4}}, {4242, {5}}}));
    EXPECT_EQ(model->GetSkillPrepare(2), (std::vector<std::int32_t>{kSkillA}));
    EXPECT_TRUE(model->GetSkillPrepare(1).empty());

    // An empty pick removes the key instead of storing an empty list.
    model->SetCheatsPrepare(1, std::vector<std::int32_t>{});
    EXPECT_TRUE(model->GetCheatsPrepare(1).empty());
    EXPECT_FALSE(model->CheatsPrepare.contains(101));

    // A later start state replaces the picks rather than standing behind the old ones.
    auto again = Start();
    pick(again.add_skillpreparedatas(), 201, {kSkillA, kSkillA});
    Load(again);
    EXPECT_TRUE(model->CheatsPrepare.empty());
    EXPECT_EQ(model->GetSkillPrepare(2), (std::vector<std::int32_t>{kSkillA, kSkillA}));
}

TEST_F(ArtifactDungeonModelTest, OutsideInputIsBounded) {
    auto s = Start();
    s.set_recorshopdatetime(std::numeric_limits<std::int64_t>::max());
    s.set_tokenendtime(std::numeric_limits<std::int64_t>::min());
    s.set_costvitality(-50);
    // The ids start at 1000 and 5000, so none is in the tables, and only the 3 milestones and 3
    // shop items may remain afterwards. The exchange reply differs: it adds an unknown item.
    for (std::int32_t i = 0; i < 100'000; ++i) {
        auto* t = s.add_artifactdungeontokenrewardstate();
        t->set_rewardid(1000 + i);
        t->set_rewardstate(-1);
        auto* e = s.add_artifactdungeonshopexchangestate();
        e->set_id(5000 + i);
        e->set_exchangedcount(i);
    }
    auto* many = s.add_skillpreparedatas();
    many->set_dungeonlevelid(101);
    for (std::int32_t i = 0; i < 100'000; ++i) many->add_spreparedatas(kSkillA);
    Load(s);
    EXPECT_EQ(model->ArtifactDungeonTokenState.size(), 3u);
    EXPECT_EQ(model->ExchangeShopItemState.size(), 3u);
    // The list is cut at the limit. Its ids are all the same, so only the length is checked.
    EXPECT_EQ(model->GetSkillPrepare(1).size(), static_cast<std::size_t>(Common::kReplyListLimit));
    EXPECT_EQ(model->CostVitality, -50) << "kept as sent";
    EXPECT_EQ(model->TokenEndTime_L, ReplyChecks::kEarliestTime) << "pinned to the calendar";
}

}  // namespace
}  // namespace App::Runtime::Dungeons::Test
