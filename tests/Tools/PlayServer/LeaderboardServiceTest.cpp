// The boards over several players: who is on them, in which order, how ties
// and pages and lists of ids come out. Their refusals are rows of the
// refusal table.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "App/Config/Gen/TableClasses.h"
#include "tests/Tools/PlayServer/ForgedClient.h"
#include "tests/Tools/PlayServer/ProfileDesignData.h"
#include "tools/playserver/Records.h"

namespace PlayServer::Test {
namespace {

using Msg = ::Client::ClientMessage;

// Start and end are ranks counted from 1, both included: Range(1, 2, 3) asks board 1 for the
// second and third rows.
Msg Range(std::int32_t board, std::int32_t start, std::int32_t end) {
    Msg m;
    auto* r = m.mutable_getleaderboardrequest();
    r->set_leaderboardtype(board);
    r->set_serverid(1);
    r->set_arenaid(0);
    r->set_start(start);
    r->set_end(end);
    return m;
}
// Passes the ids on unchanged, in the given order and with repeats, so a test can check that the
// server drops the repeats itself.
Msg Ids(std::int32_t board, const std::vector<std::int64_t>& ids) {
    Msg m;
    auto* r = m.mutable_getleaderboardrequest();
    r->set_leaderboardtype(board);
    r->set_serverid(1);
    for (const std::int64_t id : ids) r->add_arenaids(id);
    return m;
}
Msg Power(std::int64_t power) {
    Msg m;
    m.mutable_recordplayerhistoryhighpowerrequest()->set_historyhighpower(power);
    return m;
}

// (user id, rank, value) of each row.
using Rows = std::vector<std::tuple<std::int64_t, std::int32_t, std::int64_t>>;
// Reduces a board to what decides the ranking, so one comparison covers its members, order, ranks
// and values together. Names and looks are checked separately.
Rows Of(const ::Server::GetLeaderboardResponse& r) {
    Rows out;
    for (const auto& row : r.ranklist()) out.emplace_back(row.uid(), row.rank(), row.rankvalue());
    return out;
}

// The accounts are kept in the order they were registered, so a lower index is an older account.
// The tie checks depend on that.
class PlayServerLeaderboards : public ::testing::Test {
protected:
    // Four players: the first three with chapters passed 5, 7 and 5, the fourth with none.
    void SetUp() override {
        for (const char* name : {"one", "two", "three", "four"}) players.push_back(kit.Register(name));
        for (std::size_t i = 0; i < 3; ++i) {
            ::Server::ChapterDataResponse chapters;
            // The middle player gets 7 and its neighbours 5, so the order by value differs from
            // the order of registration and a tie remains.
            chapters.set_passhighestchapter(i == 1 ? 7 : 5);
            // Saved by user id straight into the store, so the client's sender need not be
            // switched for each player.
            kit.Store().Save(players[i].userId, Records::kChapters, chapters);
        }
    }
    ::Server::GetLeaderboardResponse Ask(std::size_t player, const std::string& path, const Msg& m) {
        // The sender stays switched after the call, so a later Send that does not set it goes out
        // as this player.
        kit.sender = players[player];
        const ::Server::ServerMessage r = kit.Send(path, m);
        // An EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
        // function that returns one. After a failed request the caller goes on with whatever board
        // the reply holds.
        EXPECT_EQ(r.result().errcode(), 0) << path << ": " << r.result().errmsg();
        return r.getleaderboardresponse();
    }
    std::int64_t Id(std::size_t player) const { return players[player].userId; }

    ForgedClient kit{false, ProfileDesignData()};
    std::vector<Account> players;
};

TEST_F(PlayServerLeaderboards, HighestFirstTheOlderAccountFirstOnATieAndTheCallersOwnRow) {
    // The rename goes out as the player who leads the board, so the first row can show the new
    // name.
    kit.sender = players[1];
    Msg rename;
    rename.mutable_renamerequest()->set_name("second");
    ASSERT_EQ(kit.Send("Individuation/Rename", rename).result().errcode(), 0);

    const auto board = Ask(2, "Leaderboard/GetLeaderBoardByRange", Range(1, 1, 100));
    // Tied players still get ranks of their own: the two with 5 stand second and third, the older
    // account first.
    EXPECT_EQ(Of(board), (Rows{{Id(1), 1, 7}, {Id(0), 2, 5}, {Id(2), 3, 5}}));
    EXPECT_EQ(board.ranklist(0).name(), "second");
    EXPECT_EQ(board.ranklist(0).headwin(), ProfileData::kDefaultFrame);
    EXPECT_EQ(board.myrankinfo().uid(), Id(2));
    EXPECT_EQ(board.myrankinfo().rank(), 3);
    // Nothing passed: not on the board, whatever the request names as the asker.
    const auto none = Ask(3, "Leaderboard/GetLeaderBoardByRange", Range(1, 1, 100));
    EXPECT_EQ(none.myrankinfo().uid(), Id(3));
    // An asker who is not on the board still gets a row with their own id; rank 0 marks them as
    // unranked.
    EXPECT_EQ(none.myrankinfo().rank(), 0);
    EXPECT_EQ(none.myrankinfo().rankvalue(), 0);

    EXPECT_EQ(Of(Ask(0, "Leaderboard/GetLeaderBoardByRange", Range(1, 2, 3))),
              (Rows{{Id(0), 2, 5}, {Id(2), 3, 5}}));
    // The board has three rows, so a range starting at 4 is answered without an error and with no
    // rows.
    EXPECT_TRUE(Of(Ask(0, "Leaderboard/GetLeaderBoardByRange", Range(1, 4, 100))).empty());
    // By ids: in the order asked, each once, none for an id not on the board.
    EXPECT_EQ(Of(Ask(0, "Leaderboard/GetLeaderBoardByIDs", Ids(1, {Id(2), Id(0), Id(2), Id(3), 999}))),
              (Rows{{Id(2), 3, 5}, {Id(0), 2, 5}}));
}

// The podium shows what the player wears now: the hero in battle with its
// skin and weapon, the worn wing and artifact and the pet in battle.
TEST_F(PlayServerLeaderboards, AChapterBoardsRowCarriesThePlayersLooks) {
    // SetRecord and SetBalance name no user and work on the current sender, so it has to be the
    // board's first player before the looks are stored.
    kit.sender = players[1];
    // The last hero of the catalogue, while a new account fights with the default one at its head.
    // A row filled from defaults would then show another hero.
    const std::int32_t hero = kit.Tables().HeroBase()->DataList().back()->ID;
    ::Server::GetHeroDataListResponse heroes;
    auto* h = heroes.add_herodatalist();
    h->set_heroid(hero);
    h->set_level(1);
    h->set_unlock(true);
    h->set_isgointobattle(true);
    h->set_skinid(5);
    h->set_skinstar(2);
    h->set_weaponid(6);
    h->set_weaponstar(3);
    kit.SetRecord(Records::kHeroes.key, heroes);
    const cfg::Pets::PetCfg& pet = *kit.Tables().Pet()->DataList().back();
    ::Server::GetAllPetDataResponse pets;
    pets.add_petinfodata()->set_cid(pet.ID);
    pets.mutable_petinfodata(0)->set_isbattle(true);
    kit.SetRecord(Records::kPets.key, pets);
    kit.SetBalance(pet.ItemID, 1);
    ::Server::GetWingDataResponse wings;
    wings.set_wearwingcid(3);
    kit.SetRecord(Records::kWings.key, wings);
    ::Server::GetArtifactDataResponse artifacts;
    artifacts.set_currbattleartifact(4);
    kit.SetRecord(Records::kArtifacts.key, artifacts);

    // Asked by a different player, so the looks must come from the ranked account and not from the
    // asker.
    const auto board = Ask(0, "Leaderboard/GetLeaderBoardByRange", Range(1, 1, 1));
    ASSERT_EQ(board.ranklist_size(), 1);
    const auto& top = board.ranklist(0);
    EXPECT_EQ(top.uid(), Id(1));
    // The four numbers all differ, so a skin and weapon mixed up, or an id and star, would show.
    EXPECT_EQ(
        std::make_tuple(top.herocid(), top.skincid(), top.skinstar(), top.weaponcid(), top.weaponstar()),
        std::make_tuple(hero, 5, 2, 6, 3));
    EXPECT_EQ(std::make_tuple(top.wingcid(), top.artifactcid(), top.petcid()), std::make_tuple(3, 4, pet.ID));
    EXPECT_EQ(top.headwin(), ProfileData::kDefaultFrame);
    // This player was not renamed, so the name is the default one, which ends in the user id.
    EXPECT_EQ(top.name(), "玩家" + std::to_string(Id(1)));
}

// The tower's levels are 10, 20 and 30: the highest passed ranks and its id shows.
TEST_F(PlayServerLeaderboards, TheTowerRanksTheHighestPassedLevelAndALevelItLacksIsOffTheBoard) {
    // The third player's 99 is higher than the others but is not a level of the tower, so it must
    // drop off the board instead of leading it.
    const std::pair<std::size_t, std::int32_t> levels[] = {{0, 10}, {1, 30}, {2, 99}};
    for (const auto& [player, level] : levels) {
        ::Server::GetGodWarDungeonDataResponse tower;
        tower.mutable_godwardungeondata()->set_passhighestlevel(level);
        kit.Store().Save(Id(player), Records::kGodWarDungeon, tower);
    }
    // The third player asks, so the rank of 0 below is for the one whose stored level the tower
    // lacks.
    const auto board = Ask(2, "Leaderboard/GetLeaderBoardByRange", Range(4, 1, 100));
    EXPECT_EQ(Of(board), (Rows{{Id(1), 1, 30}, {Id(0), 2, 10}}));
    EXPECT_EQ(board.myrankinfo().rank(), 0);
}

TEST_F(PlayServerLeaderboards, PowerKeepsTheHighestReportAndTheArenaBoardIsTheLadder) {
    // The first player reports 500 and then 300 and must keep 500. That ties with the third
    // player's 500, and the older account comes first again.
    const std::pair<std::size_t, std::int64_t> reports[] = {{0, 500}, {0, 300}, {1, 800}, {2, 500}};
    for (const auto& [player, power] : reports) {
        kit.sender = players[player];
        // A lower report is accepted without an error; it only leaves the stored high as it is.
        ASSERT_EQ(kit.Send("Arena/RecordPlayerHistoryHighPower", Power(power)).result().errcode(), 0);
    }
    EXPECT_EQ(Of(Ask(3, "Leaderboard/GetLeaderBoardByRange", Range(6, 1, 100))),
              (Rows{{Id(1), 1, 800}, {Id(0), 2, 500}, {Id(2), 3, 500}}));
    // The arena board is the arena's ladder, its robots among the players.
    const std::vector<ArenaEntry> ladder = kit.Store().ArenaLadder();
    // Stops the test before the loop indexes the first three entries.
    ASSERT_GE(ladder.size(), 3u);
    Rows top;
    // The ladder comes from the store already in order, so the rank expected on the board is the
    // index plus one.
    for (std::size_t i = 0; i < 3; ++i)
        top.emplace_back(ladder[i].userId, static_cast<std::int32_t>(i + 1), ladder[i].points);
    const auto arena = Ask(0, "Leaderboard/GetLeaderBoardByRange", Range(3, 1, 3));
    EXPECT_EQ(Of(arena), top);
    EXPECT_EQ(arena.myrankinfo().rank(), 0) << "a player never offered opponents is not on the ladder";
}

}  // namespace
}  // namespace PlayServer::Test
