// The arena against forged requests: each bound at its last accepted request
// and just past it, with nothing kept or granted past it, the ladder kept
// across a restart, the settlements once per period and the opponents drawn
// from the player's seed.
#include <gtest/gtest.h>
#include <time.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "tests/Tools/PlayServer/DesignDataFile.h"
#include "tests/Tools/PlayServer/ForgedClient.h"
#include "tests/Tools/PlayServer/ProfileDesignData.h"
#include "tools/playserver/Records.h"
#include "tools/playserver/Services/ArenaService.h"
#include "tools/playserver/Services/Boards.h"

namespace PlayServer::Test {
namespace {

using Msg = ::Client::ClientMessage;
using Setup = std::function<void(ForgedClient&)>;
using Services::ArenaIdOf;

// Item ids, as SetBalance and Balance take them: a paid refresh costs the first, a token exchange
// the second and a challenge the third.
constexpr std::int32_t kGold = 100001, kDiamonds = 2, kTokens = 8;
constexpr std::int32_t kArenaChapter = 3;  // the arena function's UnlockYear

// --- requests ---------------------------------------------------------------

Msg Init() {
    Msg m;
    m.mutable_initarenebattleplayerdatarequest();
    return m;
}
// False asks for the refresh paid in gold, true for the free one that a reported result allows
// once.
Msg Refresh(bool free) {
    Msg m;
    m.mutable_refresharenebattleplayerdatarequest()->set_isfreeofcharge(free);
    return m;
}
Msg Challenge(std::int64_t id) {
    Msg m;
    m.mutable_arenachallengerequest()->set_challengearenaid(id);
    m.mutable_arenachallengerequest()->set_isrefreshchallengeplayerdata(true);
    return m;
}
// The player's own arena id is a parameter, so that a case can report a fight in another's name;
// by default it is a won, ordinary challenge.
Msg Result(std::int64_t self, std::int64_t other, bool won = true, bool revenge = false) {
    Msg m;
    auto* r = m.mutable_arenachallengeresultrequest();
    r->set_isvictory(won);
    r->set_selfarenaid(self);
    r->set_challengearenaid(other);
    r->set_isrevenge(revenge);
    return m;
}
// The ids go out as given, repeats included: the table sends id 1 ten times and then eleven times
// to reach the limit on the count.
Msg Loadouts(std::vector<std::int64_t> ids) {
    Msg m;
    for (const std::int64_t id : ids) m.mutable_getareanplayerbattledatarequest()->add_arenaids(id);
    return m;
}
Msg Card(std::int64_t uid) {
    Msg m;
    m.mutable_getplayerbattledatarequest()->set_uid(uid);
    return m;
}
Msg Cheats(std::vector<std::int32_t> ids) {
    Msg m;
    auto* r = m.mutable_recordarenapreparecheatsrequest();
    for (const std::int32_t id : ids) r->add_cheatsprepare(id);
    return m;
}
// Type 1 claims the day's reward and type 2 the week's; the table sends 3 as the first value past
// them.
Msg Claim(std::int32_t type) {
    Msg m;
    m.mutable_arenareceiveddayorweeklyrewardrequest()->set_rewardtype(type);
    return m;
}
Msg Exchange() {
    Msg m;
    m.mutable_arenaexchangechallengetokenrequest();
    return m;
}
// The id is the battle pass row and the index the track in it. After one challenge row 1 pays on
// track 0, while track 1 is refused with 4 and track 3, outside the table, with -1.
Msg Token(std::int32_t id, std::int32_t index) {
    Msg m;
    m.mutable_receivearenatokenrewardrequest()->set_tokenid(id);
    m.mutable_receivearenatokenrewardrequest()->set_index(index);
    return m;
}
// A request with nothing filled in, chosen by its field name in the envelope. MutableMessage marks
// the field as present even though it stays empty. The name must match the descriptor's exactly,
// case included, because FindFieldByName returns null for any other.
Msg Field(const char* field) {
    Msg m;
    m.GetReflection()->MutableMessage(&m, Msg::descriptor()->FindFieldByName(field));
    return m;
}

// --- state ------------------------------------------------------------------

::Server::GetPlayerArenaInfoDataResponse Arena(ForgedClient& k) {
    // Read anew on each call and returned by value, so a test sees what the last request stored;
    // an edited copy counts only once SetRecord puts it back.
    return k.Record<::Server::GetPlayerArenaInfoDataResponse>(Records::kArena.key);
}
// Follows the sender: after another Register this is the arena id of the account registered last.
std::int64_t Self(ForgedClient& k) {
    return ArenaIdOf(k.sender.userId);
}
// The index must lie within the list stored; an opened arena offers three, so 0 to 2.
std::int64_t Offered(ForgedClient& k, int i = 0) {
    return Arena(k).battleplayerids(i);
}
// A robot on the ladder that is not offered now.
std::int64_t NotOffered(ForgedClient& k) {
    // User id 0 marks a robot, which also rules out the player's own entry. With five robots and
    // three opponents offered at least two are left, and the first in the ladder's order is taken;
    // 0 means that none was found.
    const auto offered = Arena(k).battleplayerids();
    for (const ArenaEntry& e : k.Store().ArenaLadder())
        if (e.userId == 0 && std::find(offered.begin(), offered.end(), e.arenaId) == offered.end())
            return e.arenaId;
    return 0;
}
// The assertion ends only this function, not its caller. A test that must not go on after a failed
// step has to check HasFatalFailure itself.
void Ok(ForgedClient& k, const std::string& path, const Msg& m) {
    const ::Server::ServerMessage r = k.Send(path, m);
    ASSERT_EQ(r.result().errcode(), 0) << path << ": " << r.result().errmsg();
}
// Runs the steps in the order given, each on the state the one before it left. The steps are moved
// into the closure, so a setup can sit in the static table and run much later.
Setup All(std::vector<Setup> steps) {
    return [steps = std::move(steps)](ForgedClient& k) {
        for (const Setup& s : steps) s(k);
    };
}
// For requests that are the same whatever the state; one that names an opponent needs a lambda,
// because the id is known only once the kit has run.
Setup Sent(std::string path, Msg m) {
    return [=](ForgedClient& k) { Ok(k, path, m); };
}
// Sets the balance to n rather than adding to it, so a case knows exactly what is left to spend.
Setup Balance(std::int32_t id, std::int64_t n) {
    return [=](ForgedClient& k) { k.SetBalance(id, n); };
}
// The chapter comes first, since the arena's requests are refused with 2 below it. The opening
// request then puts the player on the ladder and stores the opponents drawn and the times of the
// next settlements.
Setup Opened() {
    return [](ForgedClient& k) {
        k.SetPassedChapter(kArenaChapter);
        Ok(k, "Arena/InitBattlePlayerData", Init());
    };
}
// A challenge of the first opponent offered, admitted.
Setup Admitted() {
    // A challenge takes one token as it is admitted, so two of the three are left. The opponent is
    // read inside the step, after Opened has stored the list.
    return All({Opened(), Balance(kTokens, 3),
                [](ForgedClient& k) { Ok(k, "ComBat/ArenaChallenge", Challenge(Offered(k))); }});
}
// Reports a win over the same opponent, as the list does not change between challenge and result.
// This uses up the admission and earns the free refresh.
Setup Fought() {
    return All({Admitted(),
                [](ForgedClient& k) { Ok(k, "ComBat/ArenaChallengeResult", Result(Self(k), Offered(k))); }});
}
// Past the next settlement of both periods.
Setup NextWeek() {
    // The moment is read from the arena record when the step runs, so this belongs after Opened.
    // One second past it is enough for the period to count as over.
    return [](ForgedClient& k) { k.now = Arena(k).weekrewardrecordtime() + 1; };
}

// --- the table --------------------------------------------------------------

struct Step {
    std::string path;
    // Built only when it is about to be sent, from the kit as it then stands: the ids of the
    // opponents offered do not exist while the table is being filled.
    std::function<Msg(ForgedClient&)> request;
    // A fixed message is wrapped in a function that ignores the kit, so the test handles both
    // kinds of step alike.
    Step(std::string p, Msg m)
        : path(std::move(p)), request([m = std::move(m)](ForgedClient&) { return m; }) {}
    Step(std::string p, std::function<Msg(ForgedClient&)> f) : path(std::move(p)), request(std::move(f)) {}
};

// One rule of the service and the way to its edge. The test runs setup, sends at, which must be
// accepted, runs between and sends past, which must be refused with code. A null setup or between
// and an empty at are skipped.
struct Refusal {
    std::string name;
    Setup setup = nullptr;
    std::optional<Step> at = std::nullopt;  // the last request accepted, when the rule has one
    // For a bound that lies in the state and not in the request: the first row lowers the chapter
    // by one between two requests that are both well formed.
    Setup between = nullptr;
    // Step has no default constructor, so a row cannot leave this out.
    Step past;
    int code;
};

// In these rows 1 answers a balance too short, 2 a chapter or battle pass row not reached, 3 the
// sixth exchange of a day and 6 a card of no known user. 4 answers a reward that is claimed, not
// settled or not open, and an exchange with ten tokens held. -1 answers ids, types and picks that
// do not fit the table, the offer or the admitted fight, and a second free refresh.
const std::vector<Refusal> kRefusals = {
    {.name = "OpponentsNeedTheArenaFunction",
     .setup = [](ForgedClient& k) { k.SetPassedChapter(kArenaChapter); },
     .at = Step{"Arena/InitBattlePlayerData", Init()},
     .between = [](ForgedClient& k) { k.SetPassedChapter(kArenaChapter - 1); },
     .past = {"Arena/RefreshBattlePlayerData", Refresh(false)},
     .code = 2},
    {.name = "PaidRefreshWithTheGoldShort",
     .setup = All({Opened(), Balance(kGold, 100)}),
     .at = Step{"Arena/RefreshBattlePlayerData", Refresh(false)},
     .past = {"Arena/RefreshBattlePlayerData", Refresh(false)},
     .code = 1},
    {.name = "FreeRefreshOncePerResult",
     .setup = Fought(),
     .at = Step{"Arena/RefreshBattlePlayerData", Refresh(true)},
     .past = {"Arena/RefreshBattlePlayerData", Refresh(true)},
     .code = -1},
    {.name = "ChallengeOfOneNotOffered",
     .setup = All({Opened(), Balance(kTokens, 3)}),
     .at = Step{"ComBat/ArenaChallenge", [](ForgedClient& k) { return Challenge(Offered(k)); }},
     .past = {"ComBat/ArenaChallenge", [](ForgedClient& k) { return Challenge(NotOffered(k)); }},
     .code = -1},
    {.name = "ChallengeOfOneself",
     .setup = All({Opened(), Balance(kTokens, 3)}),
     .past = {"ComBat/ArenaChallenge", [](ForgedClient& k) { return Challenge(Self(k)); }},
     .code = -1},
    {.name = "ChallengeWithTheTokensShort",
     .setup = All({Opened(), Balance(kTokens, 1)}),
     .at = Step{"ComBat/ArenaChallenge", [](ForgedClient& k) { return Challenge(Offered(k)); }},
     .past = {"ComBat/ArenaChallenge", [](ForgedClient& k) { return Challenge(Offered(k)); }},
     .code = 1},
    {.name = "ResultOnceForTheAdmittedFight",
     .setup = Admitted(),
     .at = Step{"ComBat/ArenaChallengeResult", [](ForgedClient& k) { return Result(Self(k), Offered(k)); }},
     .past = {"ComBat/ArenaChallengeResult", [](ForgedClient& k) { return Result(Self(k), Offered(k)); }},
     .code = -1},
    {.name = "ResultAgainstAnotherOpponent",
     .setup = Admitted(),
     .past = {"ComBat/ArenaChallengeResult", [](ForgedClient& k) { return Result(Self(k), Offered(k, 1)); }},
     .code = -1},
    {.name = "ResultInAnothersName",
     .setup = Admitted(),
     .past = {"ComBat/ArenaChallengeResult", [](ForgedClient& k) { return Result(Self(k) + 1, Offered(k)); }},
     .code = -1},
    {.name = "ResultAsARevengeNotAdmittedAsOne",
     .setup = Admitted(),
     .past = {"ComBat/ArenaChallengeResult",
              [](ForgedClient& k) { return Result(Self(k), Offered(k), true, true); }},
     .code = -1},
    {.name = "LoadoutsTenAtMost",
     .at = Step{"Arena/GetAreanPlayerBattleData", Loadouts(std::vector<std::int64_t>(10, 1))},
     .past = {"Arena/GetAreanPlayerBattleData", Loadouts(std::vector<std::int64_t>(11, 1))},
     .code = -1},
    {.name = "LoadoutOffTheLadder",
     .at = Step{"Arena/GetAreanPlayerBattleData", Loadouts({5})},
     .past = {"Arena/GetAreanPlayerBattleData", Loadouts({6})},
     .code = -1},
    {.name = "CardOfUserIdZero",
     .at = Step{"Arena/GetPlayerBattleData", [](ForgedClient& k) { return Card(k.sender.userId); }},
     .past = {"Arena/GetPlayerBattleData", Card(0)},
     .code = 6},
    {.name = "CardOfAnUnknownUser",
     .past = {"Arena/GetPlayerBattleData", [](ForgedClient& k) { return Card(k.sender.userId + 1); }},
     .code = 6},
    {.name = "PicksEachOnce",
     .at = Step{"Arena/RecordArenaPrepareCheats", Cheats({30001, 30002})},
     .past = {"Arena/RecordArenaPrepareCheats", Cheats({30001, 30001})},
     .code = -1},
    {.name = "PicksOfTheTable",
     .past = {"Arena/RecordArenaPrepareCheats", Cheats({30001, 999999})},
     .code = -1},
    {.name = "RankRewardOnce",
     .setup =
         All({Opened(), NextWeek(), Sent("Arena/UpdateDayReward", Field("ArenaUpdateDayRewardRequest"))}),
     .at = Step{"Arena/ArenaReceivedDayOrWeeklyReward", Claim(1)},
     .past = {"Arena/ArenaReceivedDayOrWeeklyReward", Claim(1)},
     .code = 4},
    {.name = "RankRewardDayOrWeek",
     .setup =
         All({Opened(), NextWeek(), Sent("Arena/UpdateWeekReward", Field("ArenaUpdateWeekRewardRequest"))}),
     .at = Step{"Arena/ArenaReceivedDayOrWeeklyReward", Claim(2)},
     .past = {"Arena/ArenaReceivedDayOrWeeklyReward", Claim(3)},
     .code = -1},
    {.name = "RankRewardNotSettled",
     .setup = Opened(),
     .past = {"Arena/ArenaReceivedDayOrWeeklyReward", Claim(1)},
     .code = 4},
    {.name = "ExchangeFiveTimesADay",
     .setup = All({Balance(kDiamonds, 1000), Balance(kTokens, 0),
                   Sent("Arena/ArenaExchangeChallengeToken", Exchange()),
                   Sent("Arena/ArenaExchangeChallengeToken", Exchange()),
                   Sent("Arena/ArenaExchangeChallengeToken", Exchange()),
                   Sent("Arena/ArenaExchangeChallengeToken", Exchange())}),
     .at = Step{"Arena/ArenaExchangeChallengeToken", Exchange()},
     .past = {"Arena/ArenaExchangeChallengeToken", Exchange()},
     .code = 3},
    {.name = "ExchangeBelowTenHeld",
     .setup = All({Balance(kDiamonds, 1000), Balance(kTokens, 9)}),
     .at = Step{"Arena/ArenaExchangeChallengeToken", Exchange()},
     .past = {"Arena/ArenaExchangeChallengeToken", Exchange()},
     .code = 4},
    {.name = "ExchangeWithTheDiamondsShort",
     .setup = Balance(kDiamonds, 20),
     .at = Step{"Arena/ArenaExchangeChallengeToken", Exchange()},
     .past = {"Arena/ArenaExchangeChallengeToken", Exchange()},
     .code = 1},
    {.name = "BattlePassRowReached",
     .setup = Admitted(),
     .at = Step{"Arena/ReceiveTokenReward", Token(1, 0)},
     .past = {"Arena/ReceiveTokenReward", Token(2, 0)},
     .code = 2},
    {.name = "BattlePassRewardOnce",
     .setup = Admitted(),
     .at = Step{"Arena/ReceiveTokenReward", Token(1, 0)},
     .past = {"Arena/ReceiveTokenReward", Token(1, 0)},
     .code = 4},
    {.name = "BattlePassTierNotBought",
     .setup = Admitted(),
     .past = {"Arena/ReceiveTokenReward", Token(1, 1)},
     .code = 4},
    {.name = "BattlePassTrackOfThree",
     .setup = Admitted(),
     .past = {"Arena/ReceiveTokenReward", Token(1, 3)},
     .code = -1},
    {.name = "BattlePassRowOfTheTable",
     .setup = Admitted(),
     .past = {"Arena/ReceiveTokenReward", Token(99, 0)},
     .code = -1},
    {.name = "BattlePassClaimAllSomething",
     .setup = Admitted(),
     .at = Step{"Arena/QuickReceiveTokenReward", Field("QuickReceiveArenaTokenRewardRequest")},
     .past = {"Arena/QuickReceiveTokenReward", Field("QuickReceiveArenaTokenRewardRequest")},
     .code = 4},
};

// Holds nothing: each row builds its own server in the test body, so no row depends on another or
// on their order.
class PlayServerArenaRefusals : public ::testing::TestWithParam<Refusal> {};

// Takes a row to its bound and one step past it. In ExchangeWithTheDiamondsShort the 20 diamonds
// pay for the first exchange, which must answer 0; the second must answer 1 and leave balances,
// records and ladder as they were. In ExchangeBelowTenHeld the first is accepted at 9 tokens held,
// and that exchange itself brings the player to the limit that refuses the second.
TEST_P(PlayServerArenaRefusals, AtTheBoundAcceptedJustPastItRefusedKeepingNothing) {
    const Refusal& r = GetParam();
    ForgedClient kit;
    kit.Register("forger");
    if (r.setup) r.setup(kit);
    // A failed assertion within a setup step returns only from that step. Without this check the
    // row would go on and judge the refusal from the wrong state.
    ASSERT_FALSE(HasFatalFailure());
    if (r.at) {
        const ::Server::ServerMessage accepted = kit.Send(r.at->path, r.at->request(kit));
        ASSERT_EQ(accepted.result().errcode(), 0) << "at the bound: " << accepted.result().errmsg();
    }
    if (r.between) r.between(kit);
    // Built before the snapshots and after the accepted request, so it names what is on offer now
    // and the comparison covers the sending alone.
    const Msg past = r.past.request(kit);
    const ServerState before = kit.State();
    // A refused result must not move anyone's points, so the whole ladder is held, with the
    // entries of robots and other players.
    const std::vector<ArenaEntry> ladder = kit.Store().ArenaLadder();
    const ::Server::ServerMessage refused = kit.Send(r.past.path, past);
    EXPECT_EQ(refused.result().errcode(), r.code) << refused.result().errmsg();
    // The answer itself must not announce items or a reward either, since a client would show them
    // even if nothing was stored.
    EXPECT_FALSE(refused.has_updateitemdata());
    EXPECT_FALSE(refused.has_commonreward());
    EXPECT_EQ(kit.State(), before);
    EXPECT_EQ(kit.Store().ArenaLadder(), ladder);
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Arena, PlayServerArenaRefusals, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.name; });

// --- beside the table -------------------------------------------------------

std::int64_t PointsOf(ForgedClient& k, std::int64_t arenaId) {
    // An id without an entry gives -1, so a player missing from the ladder is not taken for one
    // with 0 points.
    const std::optional<ArenaEntry> e = k.Store().FindArenaEntry(arenaId);
    return e ? e->points : -1;
}

// A fight's scores, the opponents offered and the robots stay what they
// were when the server comes back; the robots are not seeded twice.
TEST(PlayServerArena, TheLadderIsKeptAcrossARestart) {
    ForgedClient kit;
    kit.Register("duellist");
    Fought()(kit);
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<ArenaEntry> ladder = kit.Store().ArenaLadder();
    const auto offered = Arena(kit).battleplayerids();
    // Players start at 1000. The win must have moved the score, or the comparison after the
    // restart could not tell a kept ladder from a new one.
    ASSERT_GT(PointsOf(kit, Self(kit)), 1000);

    kit.Restart();
    // Registering a known name enters the same account again, so Self still gives the same arena
    // id.
    kit.Register("duellist");
    // Compared before any arena request is sent, so neither the restart nor the login may have
    // touched an entry.
    EXPECT_EQ(kit.Store().ArenaLadder(), ladder);
    const ::Server::ServerMessage again = kit.Send("Arena/InitBattlePlayerData", Init());
    ASSERT_EQ(again.result().errcode(), 0);
    // Opening again must answer the stored opponents in their order and not draw new ones. With
    // both ends given, std::equal also fails when the lengths differ.
    EXPECT_TRUE(std::equal(offered.begin(), offered.end(),
                           again.refresharenebattleplayerdataresponse().arenaids().begin(),
                           again.refresharenebattleplayerdataresponse().arenaids().end()));
    // The five robots and the player fit within the hundred asked for, so the board has to show
    // every entry.
    const auto board = Services::ArenaBoard(kit.Store(), kit.sender.userId, 1, 100);
    EXPECT_EQ(board.rows.size(), ladder.size());
    EXPECT_EQ(board.own.rankvalue(), PointsOf(kit, Self(kit)));
    EXPECT_EQ(board.own.uid(), kit.sender.userId);
}

// The rank settles each period once, by the rank held when the period has
// passed; asking again in the same period changes nothing, a claimed reward
// stays claimed, and the next period settles anew.
TEST(PlayServerArena, EachPeriodSettlesOnceByTheRankThen) {
    ForgedClient kit;
    kit.Register("ranked");
    Opened()(kit);
    // Expects rather than asserts, because a GoogleTest assertion cannot leave a function that
    // returns a value.
    const auto dayReward = [&] {
        const ::Server::ServerMessage r =
            kit.Send("Arena/UpdateDayReward", Field("ArenaUpdateDayRewardRequest"));
        EXPECT_EQ(r.result().errcode(), 0);
        return r.arenaupdatedayrewardresponse();
    };
    // Before the first midnight: nothing settled, the same time answered.
    const std::int64_t midnight = Arena(kit).dayrewardrecordtime();
    // The first settlement must still lie ahead, or the two requests below would not show that
    // asking early settles nothing.
    ASSERT_GT(midnight, kit.now.load());
    EXPECT_EQ(dayReward().dailyrewards_size(), 0);
    EXPECT_EQ(dayReward().dayrewardrecordtime(), midnight);

    // Below the five robots the player is sixth: the second row's 50 diamonds.
    kit.now = midnight + 1;
    const auto settled = dayReward();
    EXPECT_EQ(settled.lastdayrank(), 6);
    ASSERT_EQ(settled.dailyrewards_size(), 1);
    EXPECT_EQ(settled.dailyrewards(0).id(), kDiamonds);
    EXPECT_EQ(settled.dailyrewards(0).num(), 50);
    // The next moment must be ahead of the clock; otherwise the following request would settle
    // again and hand out a second reward.
    EXPECT_GT(settled.dayrewardrecordtime(), kit.now.load());
    // Read after the settlement and before the claim, so the 50 gained below come from the claim:
    // settling only makes the reward ready.
    const std::int64_t diamonds = kit.Balance(kDiamonds);
    Ok(kit, "Arena/ArenaReceivedDayOrWeeklyReward", Claim(1));
    EXPECT_EQ(kit.Balance(kDiamonds), diamonds + 50);
    // The same day again: claimed it stays.
    kit.now += 3600;
    EXPECT_TRUE(dayReward().isreceiveddailyreward());
    // The next midnight settles a new one.
    kit.now = settled.dayrewardrecordtime() + 1;
    // The rank is still sixth, so there is one reward again, and the claim of the day before no
    // longer counts against it.
    const auto next = dayReward();
    EXPECT_FALSE(next.isreceiveddailyreward());
    EXPECT_EQ(next.dailyrewards_size(), 1);
}

// The week's reset and the new day turn only once their moment has passed:
// the reset then brings a later moment and clears the opponents, so that the
// next opening draws new ones; a new day after the season's end starts the
// battle pass from nothing.
TEST(PlayServerArena, TheWeekResetAndTheNewDayTurnOnTheirMoments) {
    ForgedClient kit;
    kit.Register("weekly");
    // An admitted challenge is enough to reach the battle pass's first row. The claim that follows
    // leaves a state that the new season has to clear.
    Admitted()(kit);
    Ok(kit, "Arena/ReceiveTokenReward", Token(1, 0));
    // A copy from before any turn: its moments stay at hand after the record has moved on.
    const auto before = Arena(kit);
    const auto reset = [&] {
        const ::Server::ServerMessage r =
            kit.Send("Arena/UpdateWeekReset", Field("ArenaUpdateWeekResetRequest"));
        EXPECT_EQ(r.result().errcode(), 0);
        return r.arenaupdateweekresetresponse();
    };
    // Asked too early, the reset answers the moment already stored and leaves the three opponents
    // in place.
    EXPECT_EQ(reset().weekresetrecordtime(), before.weekresetrecordtime());
    EXPECT_EQ(Arena(kit).battleplayerids_size(), 3);
    kit.now = before.weekresetrecordtime() + 1;
    const auto turned = reset();
    EXPECT_GT(turned.weekresetrecordtime(), kit.now.load());
    EXPECT_GT(turned.arenaweeklybuffid(), 0);
    EXPECT_EQ(Arena(kit).battleplayerids_size(), 0);
    // Asked again within the new week it must keep that moment, not push it further on.
    EXPECT_EQ(reset().weekresetrecordtime(), turned.weekresetrecordtime());

    // Past the season's end, so this new day also has to begin a new battle pass, starting at the
    // present time and ending later.
    kit.now = before.tokenendtime() + 1;
    const ::Server::ServerMessage day = kit.Send("Arena/UpdateNewDayData", Field("UpdateNewDayDataRequest"));
    ASSERT_EQ(day.result().errcode(), 0);
    const auto& d = day.updatenewdaydataresponse();
    EXPECT_EQ(d.recordtime(), kit.now.load());
    EXPECT_EQ(d.tokenstatrtime(), kit.now.load());
    EXPECT_GT(d.tokenendtime(), kit.now.load());
    // The challenge admitted above belonged to the old season and no longer counts.
    EXPECT_EQ(d.tokenchallengecount(), 0);
    ASSERT_EQ(d.tokenrewardstates_size(), 3);
    // The reward claimed earlier must leave no trace, so every state is back at 0.
    for (const auto& m : d.tokenrewardstates()) EXPECT_EQ(m.value(), 0) << "row " << m.key();
}

// A fight reported after midnight comes too late for that day: the day
// settles by the rank held at the moment, however late the client asks.
TEST(PlayServerArena, AFightAfterTheMomentDoesNotMoveThatPeriodsRank) {
    ForgedClient kit;
    kit.Register("late");
    Opened()(kit);
    // Second, just below the best robot (5, 1100 points), and offered it.
    ArenaEntry me = *kit.Store().FindArenaEntry(Self(kit));
    // Written straight to the ladder: 1095 is under the best robot's 1100, so a single win is
    // enough to pass it.
    me.points = 1095;
    kit.Store().SaveArenaEntry(me);
    auto offer = Arena(kit);
    // Only an opponent on offer can be challenged, so robot 5 is put in the first place whatever
    // was drawn.
    offer.set_battleplayerids(0, 5);
    kit.SetRecord(Records::kArena.key, offer);
    kit.SetBalance(kTokens, 1);
    Ok(kit, "ComBat/ArenaChallenge", Challenge(5));
    // The clock passes midnight between the admission and the result, and nobody has asked for the
    // day's settlement yet.
    kit.now = Arena(kit).dayrewardrecordtime() + 1;
    Ok(kit, "ComBat/ArenaChallengeResult", Result(Self(kit), 5));
    // The player now stands above the best robot. Ranking by the present points would give 1, so
    // the 2 expected below can only come from the points held at midnight.
    ASSERT_GT(PointsOf(kit, Self(kit)), PointsOf(kit, 5));

    const ::Server::ServerMessage day =
        kit.Send("Arena/UpdateDayReward", Field("ArenaUpdateDayRewardRequest"));
    ASSERT_EQ(day.result().errcode(), 0);
    EXPECT_EQ(day.arenaupdatedayrewardresponse().lastdayrank(), 2);
    ASSERT_EQ(day.arenaupdatedayrewardresponse().dailyrewards_size(), 1);
    EXPECT_EQ(day.arenaupdatedayrewardresponse().dailyrewards(0).num(), 50);
}

// A player fought by another finds the fight in its history and may take
// revenge on the challenger, reported as the revenge it was admitted as.
TEST(PlayServerArena, TheDefenderSeesTheFightAndMayTakeRevenge) {
    ForgedClient kit;
    // Both accounts live on one server, and each Register makes its account the sender of what
    // follows. The defender opens the arena too, so that it has a ladder entry to be challenged.
    const Account defender = kit.Register("defender");
    Opened()(kit);
    const Account challenger = kit.Register("challenger");
    Opened()(kit);
    kit.SetBalance(kTokens, 3);
    auto offer = Arena(kit);
    // Puts the defender on the challenger's list, as the draw need not have picked it.
    offer.set_battleplayerids(0, ArenaIdOf(defender.userId));
    kit.SetRecord(Records::kArena.key, offer);
    // The defender never changed a hero: it still fights with the default one.
    const ::Server::ServerMessage seen =
        kit.Send("Arena/GetAreanPlayerBattleData", Loadouts({ArenaIdOf(defender.userId)}));
    ASSERT_EQ(seen.getareanplayerbattledataresponse().arenaplayerbattleinfodatas_size(), 1);
    const auto& loadout = seen.getareanplayerbattledataresponse().arenaplayerbattleinfodatas(0);
    EXPECT_FALSE(loadout.isrobot());
    EXPECT_EQ(loadout.userid(), defender.userId);
    // Exactly one hero goes into battle: none would leave the defender without a fighter.
    EXPECT_EQ(std::count_if(loadout.herodatas().begin(), loadout.herodatas().end(),
                            [](const ::App::HeroInfoData& h) { return h.isgointobattle(); }),
              1);
    EXPECT_GT(loadout.finalattack(), 0);
    EXPECT_GT(loadout.finalhp(), 0);
    Ok(kit, "ComBat/ArenaChallenge", Challenge(ArenaIdOf(defender.userId)));
    const ::Server::ServerMessage fight =
        kit.Send("ComBat/ArenaChallengeResult", Result(Self(kit), ArenaIdOf(defender.userId)));
    ASSERT_EQ(fight.result().errcode(), 0) << fight.result().errmsg();
    // The second offset is the change to the challenged player's points; the first belongs to the
    // challenger.
    const std::int32_t lost = fight.arenachallengeresultresponse().rankvalueoffset2();
    EXPECT_LT(lost, 0);
    // The defender has fought nothing else, so its points are the starting 1000 plus this negative
    // offset.
    EXPECT_EQ(PointsOf(kit, ArenaIdOf(defender.userId)), 1000 + lost);

    kit.Register("defender");
    kit.now += 60;
    const ::Server::ServerMessage history =
        kit.Send("Arena/GetBattleHistory", Field("GetArenaBattleHistoryRequest"));
    ASSERT_EQ(history.result().errcode(), 0);
    ASSERT_EQ(history.getarenabattlehistoryresponse().history_size(), 1);
    const auto& entry = history.getarenabattlehistoryresponse().history(0);
    EXPECT_EQ(entry.challengeid(), ArenaIdOf(challenger.userId));
    // The win is told from the challenger's side: the flag is true in the defender's history
    // although the defender lost points.
    EXPECT_TRUE(entry.iswin());
    EXPECT_EQ(entry.targetrankvalueoffset(), lost);

    kit.SetBalance(kTokens, 1);
    // Admitted because the challenger stands in the defender's history, not because of the list,
    // and therefore as a revenge.
    Ok(kit, "ComBat/ArenaChallenge", Challenge(ArenaIdOf(challenger.userId)));
    // Not as a challenge from the list: the challenger was never offered.
    EXPECT_EQ(kit.Send("ComBat/ArenaChallengeResult", Result(Self(kit), ArenaIdOf(challenger.userId)))
                  .result()
                  .errcode(),
              -1);
    // The refused report has not used up the admission: the same fight is still accepted once it
    // is marked as a revenge.
    Ok(kit, "ComBat/ArenaChallengeResult", Result(Self(kit), ArenaIdOf(challenger.userId), true, true));
}

// The reference points into the answer passed in. Callers pass a temporary, so they must copy the
// loadout within the same statement, as the plain auto there does.
const ::App::ArenaPlayerBattleInfoData& OnlyLoadout(const ::Server::ServerMessage& r) {
    EXPECT_EQ(r.result().errcode(), 0) << r.result().errmsg();
    EXPECT_EQ(r.getareanplayerbattledataresponse().arenaplayerbattleinfodatas_size(), 1);
    return r.getareanplayerbattledataresponse().arenaplayerbattleinfodatas(0);
}

// A card is the arena's loadout; a player who never entered the arena has
// one from the growth stored, read without entering or storing anything.
TEST(PlayServerArenaCard, OfAPlayerOnTheLadderAndOfOneNeverInTheArena) {
    // Replaces the robot table with an empty one, so the ladder holds nobody but players who
    // opened the arena. Being static, the data is written once.
    static const std::string noRobots =
        WriteDesignData("arena-no-robots", [](cfg::ContainerWriter& out, const cfg::BlockMap&) {
            out.Set(cfg::ArenaRobot::kBlockName, cfg::WriteTable(std::vector<cfg::ArenaRobotCfg>{}));
        });
    ForgedClient kit(false, noRobots);
    const Account entrant = kit.Register("entrant");
    Opened()(kit);
    const Account stranger = kit.Register("stranger");
    ::Server::GetWingDataResponse wings;
    // A wing worn by the stranger alone, stored while it is the sender: finding it in the card
    // shows that the card was built from that account's records.
    wings.set_wearwingcid(3);
    kit.SetRecord(Records::kWings.key, wings);
    kit.Register("viewer");
    // Just the entrant: neither the stranger nor the viewer has opened the arena.
    ASSERT_EQ(kit.Store().ArenaLadder().size(), 1u);

    const auto on = OnlyLoadout(kit.Send("Arena/GetPlayerBattleData", Card(entrant.userId)));
    EXPECT_EQ(on.id(), ArenaIdOf(entrant.userId));
    EXPECT_EQ(on.userid(), entrant.userId);
    EXPECT_FALSE(on.isrobot());
    EXPECT_EQ(on.name(), "玩家" + std::to_string(entrant.userId));

    // Taken right before the stranger's card is asked for, so anything that reading it stored
    // would show in the comparison.
    const ServerState before = kit.State();
    const auto off = OnlyLoadout(kit.Send("Arena/GetPlayerBattleData", Card(stranger.userId)));
    // The arena id follows from the user id, so even a player without a ladder entry has one.
    EXPECT_EQ(off.id(), ArenaIdOf(stranger.userId));
    EXPECT_EQ(off.userid(), stranger.userId);
    EXPECT_EQ(off.wearwingid(), 3);
    EXPECT_EQ(std::count_if(off.herodatas().begin(), off.herodatas().end(),
                            [](const ::App::HeroInfoData& h) { return h.isgointobattle(); }),
              1);
    EXPECT_EQ(kit.State(), before);
    EXPECT_EQ(kit.Store().ArenaLadder().size(), 1u);
}

// The ladder's loadout was taken before the rename: the board and the card
// still show the name the profile holds now.
TEST(PlayServerArenaCard, ARenameShowsOnTheArenaBoardAndInTheCard) {
    ForgedClient kit(false, ProfileDesignData());
    const Account renamed = kit.Register("renamed");
    Opened()(kit);
    // Sent after Opened, so the ladder already holds a loadout under the old name.
    Msg rename;
    rename.mutable_renamerequest()->set_name("Duke");
    Ok(kit, "Individuation/Rename", rename);
    // Another account does the asking, so the name shown cannot be the asker's own.
    kit.Register("viewer");

    Msg board;
    board.mutable_getleaderboardrequest()->set_leaderboardtype(3);
    board.mutable_getleaderboardrequest()->add_arenaids(ArenaIdOf(renamed.userId));
    const ::Server::ServerMessage rows = kit.Send("Leaderboard/GetLeaderBoardByIDs", board);
    ASSERT_EQ(rows.getleaderboardresponse().ranklist_size(), 1) << rows.result().errmsg();
    const auto& row = rows.getleaderboardresponse().ranklist(0);
    EXPECT_EQ(row.uid(), renamed.userId);
    EXPECT_EQ(row.name(), "Duke");
    // No frame was ever chosen, so the row falls back on the default of the design data.
    EXPECT_EQ(row.headwin(), ProfileData::kDefaultFrame);
    EXPECT_NE(row.herocid(), 0) << "the default hero's looks";

    const auto card = OnlyLoadout(kit.Send("Arena/GetPlayerBattleData", Card(renamed.userId)));
    EXPECT_EQ(card.name(), "Duke");
    EXPECT_EQ(card.headportraitframe(), ProfileData::kDefaultFrame);
}

// Two servers, one seed: the same opponents in the same order, refresh
// after refresh; never the player, never one twice.
TEST(PlayServerArena, TheOpponentsFollowThePlayersSeed) {
    // Each call plays the whole sequence on a server of its own and returns the five lists, so
    // nothing can carry over from one run to the other.
    auto draws = [] {
        ForgedClient kit;
        kit.Register("seeded");
        kit.SetPassedChapter(kArenaChapter);
        // Enough for the four paid refreshes: 100 gold pays for one but not for two, so four cost
        // at most 400.
        kit.SetBalance(kGold, 1000);
        std::vector<std::vector<std::int64_t>> lists;
        // Round 0 opens the arena and rounds 1 to 4 refresh for gold, so the later draws are
        // compared as well as the first.
        for (int i = 0; i < 5; ++i) {
            const ::Server::ServerMessage r =
                kit.Send("Arena/" + std::string(i ? "RefreshBattlePlayerData" : "InitBattlePlayerData"),
                         i ? Refresh(false) : Init());
            EXPECT_EQ(r.result().errcode(), 0);
            const auto& ids = r.refresharenebattleplayerdataresponse().arenaids();
            std::vector<std::int64_t> list(ids.begin(), ids.end());
            EXPECT_EQ(list.size(), 3u);
            EXPECT_EQ(std::count(list.begin(), list.end(), Self(kit)), 0);
            // std::unique finds only neighbouring repeats, so a sorted copy is checked; the list
            // itself keeps the order drawn, which is part of what is compared.
            std::vector<std::int64_t> unique = list;
            std::sort(unique.begin(), unique.end());
            EXPECT_EQ(std::unique(unique.begin(), unique.end()), unique.end());
            lists.push_back(list);
        }
        return lists;
    };
    EXPECT_EQ(draws(), draws());
}

}  // namespace
}  // namespace PlayServer::Test
