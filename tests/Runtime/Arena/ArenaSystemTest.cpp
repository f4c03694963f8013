/*
 * Checks the arena system's timed refreshes, its opponents and rankings, and its rewards, exchange
 * and history. A test brings the system to a state, triggers it by frames or a direct call,
 * compares the unanswered requests, answers them and then looks at the model, the log and the
 * callbacks. Many operations are chains in which the next request appears only after the previous
 * reply, so the order of the Answer calls is part of what is tested.
 */
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/Queries/WingQueries.h"
#include "Vell/Core/Log.h"
#include "tests/Runtime/Arena/ArenaSystemFixture.h"
#include "tests/Runtime/Progression/ThreadAllocations.h"

namespace App::Runtime::Arena::Test {
namespace {

// `next` is the moment after which the following day reward is due: in the future it ends the
// refresh, in the past it keeps it due. The rank of 4 and the 30 gold are fixed so that a test can
// find them in the model.
Reply DayReward(std::int64_t next) {
    auto r = Ok();
    auto* d = r->mutable_arenaupdatedayrewardresponse();
    d->set_dayrewardrecordtime(next);
    d->set_lastdayrank(4);
    d->add_dailyrewards()->set_id(kGold);
    d->mutable_dailyrewards(0)->set_num(30);
    return r;
}
Reply WeekReward(std::int64_t next) {
    auto r = Ok();
    r->mutable_arenaupdateweekrewardresponse()->set_weekrewardrecordtime(next);
    return r;
}
Reply WeekReset(std::int64_t next, std::int32_t buff) {
    auto r = Ok();
    r->mutable_arenaupdateweekresetresponse()->set_weekresetrecordtime(next);
    r->mutable_arenaupdateweekresetresponse()->set_arenaweeklybuffid(buff);
    return r;
}
// `record` is the day being recorded rather than a moment to wait for, so passing today's date
// settles the new day.
Reply NewDay(std::int64_t record, std::int32_t battles) {
    auto r = Ok();
    r->mutable_updatenewdaydataresponse()->set_recordtime(record);
    r->mutable_updatenewdaydataresponse()->set_tokenchallengecount(battles);
    return r;
}

// Sent() is compared in order, so this also fixes the sequence in which one frame sends the four
// kinds.
const Strings kAllFour = {"new day", "day reward", "week reward", "week reset"};

using ArenaRefreshTest = ArenaSystemTest;

TEST_F(ArenaRefreshTest, AnEmptyStartStateAsksAllFourOnTheFirstFrameOnceWhileTheyAreUnanswered) {
    Frames(2);  // the system's own timer drives the check
    EXPECT_EQ(Sent(), kAllFour);
    // Five minutes without a reply: an unanswered request is neither given up nor repeated, unlike
    // a failed one, which is asked again after a minute.
    Run(300);
    EXPECT_EQ(Sent(), kAllFour) << "one request of each kind in flight";
}

TEST_F(ArenaRefreshTest, EachReplyIsAppliedOnceAndAFutureMomentEndsItsRefresh) {
    Run(1);
    ASSERT_EQ(Sent(), kAllFour);
    log.clear();
    AnswerOf("new day", NewDay(kMonday, 12));
    AnswerOf("day reward", DayReward(kMonday + kDay));
    AnswerOf("week reward", WeekReward(kMonday + 7 * kDay));
    AnswerOf("week reset", WeekReset(kMonday + 7 * kDay, 9));
    // "week reset" is absent although its reply has come: that event waits for the three further
    // replies answered below.
    EXPECT_EQ(log, (Strings{"new day", "day reward", "day dot", "week reward", "week dot"}));
    EXPECT_EQ(model->TokenChallengeCount, 12);
    EXPECT_EQ(model->LastDayRank, 4);
    EXPECT_TRUE(model->IsContentDayReeward());
    EXPECT_EQ(model->WeeklyBuffId, 9);
    // The reset completes with the new week's rankings and opponents.
    EXPECT_EQ(Sent(), Strings{"range 3 0 0 1-3"});
    Answer(Ranking({}));
    EXPECT_EQ(Sent(), Strings{"first opponents"}) << "forced, though the reset is the first to ask";
    Answer(Opponents({41, 42}));
    EXPECT_EQ(Sent(), Strings{"by ids 3 0 [41,42]"});
    log.clear();
    // The last reply of the chain. Only now is the reset complete and its event raised.
    Answer(Ranking({{42, 5}, {41, 2}}));
    EXPECT_EQ(log, Strings{"week reset"});
    Run(600);
    EXPECT_TRUE(Sent().empty()) << "nothing due any more";
}

// A reply whose moment is still passed (a server clock far from the device's) is asked again the next
// frame; a failure a minute later, for as long as it fails, instead of never again in the run. The other
// kinds go on.
TEST_F(ArenaRefreshTest, AStillPassedRefreshAsksAgainNextFrameAndAFailedOneAMinuteLater) {
    Load(Start());
    Now(kMonday + kDay + 1);  // past the three moments, the new day too
    Run(1);
    ASSERT_EQ(Sent(), kAllFour);
    // The record equals the new current day, so this kind is settled and does not show up again
    // below.
    AnswerOf("new day", NewDay(kMonday + kDay, 0));
    AnswerOf("week reward", WeekReward(kMonday + 7 * kDay));
    // The reply itself succeeds, but now is a day and a second past this moment, so the reward is
    // due again. The check that follows shows that the reply alone sends nothing; it takes a
    // frame.
    AnswerOf("day reward", DayReward(kMonday));  // a moment already passed
    EXPECT_EQ(Sent(), Strings{"week reset"});
    Run(0.25f);
    EXPECT_EQ(Sent(), (Strings{"week reset", "day reward"})) << "the next frame asks again";
    AnswerOf("day reward", Refused());
    AnswerOf("week reset", Refused());
    // 55 seconds stay inside the minute and the 6 below bring the total to 61, so the two runs
    // enclose the retry.
    Run(55);
    EXPECT_TRUE(Sent().empty()) << "no retry within the minute after a failure";
    Run(6);
    EXPECT_EQ(Sent(), (Strings{"day reward", "week reset"}));
    // The failures above were the first, so these rounds are failures 2 to 16. Each runs 61
    // seconds, enough for one retry of each kind, and shows that the system neither stops trying
    // nor lengthens the wait within that many failures.
    for (int i = 1; i <= 15; ++i) {
        AnswerOf("day reward", Refused());
        AnswerOf("week reset", Refused());
        Run(61);
        ASSERT_EQ(Sent(), (Strings{"day reward", "week reset"})) << "failure " << i + 1;
    }
    // Now is still kMonday + kDay + 1, so this moment lies almost a day ahead and the day reward
    // drops out, while the refused week reset returns after its minute.
    AnswerOf("day reward", DayReward(kMonday + 2 * kDay));
    AnswerOf("week reset", Refused());
    Run(61);
    EXPECT_EQ(Sent(), Strings{"week reset"}) << "a moment moved ahead ends only its own refresh";
}

// The token count (with its dot) comes first and the new-day event is raised while the request is still
// outstanding, so a listener asking again sends nothing.
TEST_F(ArenaRefreshTest, TheNewDayRaisesItsEventsBeforeTheRequestIsSettled) {
    Load(Start());
    Now(kMonday + kDay + 1);
    Run(1);
    Watch<Common::ArenaTokenRedDotEvent>("token dot");
    Strings askedDuringEvent;
    subs.push_back(ArenaArchitecture::Interface().RegisterEvent<UpdateArenaNewDayDataEvent>(
        [this, &askedDuringEvent](const UpdateArenaNewDayDataEvent&) {
            // Asks again from inside the event. If the request were settled before the event was
            // raised, this call would send a second "new day".
            system->UpdateNewDayData();
            // Copied during the event, since a look afterwards could not tell when a request was
            // added. The answered "new day" has already left the queue, so finding one here would
            // mean a new request.
            askedDuringEvent = Sent();
        }));
    log.clear();
    AnswerOf("new day", NewDay(kMonday + kDay, 7));
    EXPECT_EQ(log, (Strings{"token dot", "new day"}));
    EXPECT_EQ(askedDuringEvent, (Strings{"day reward", "week reward", "week reset"}))
        << "no second new day while its event runs";
    EXPECT_EQ(model->TokenChallengeCount, 7);
}

TEST_F(ArenaRefreshTest, ARewardIsAskedForOnlyOnceItsMomentHasPassed) {
    auto s = Start();
    // Moves the record to the day the clock is set to, so the new day is not due and only the
    // three moments are under test.
    s.set_recordtime(kMonday + kDay);
    Load(s);
    Now(kMonday + kDay);
    Run(1);
    EXPECT_TRUE(Sent().empty()) << "now equal to the moment is not later";
    // One second later the strict comparison holds for all three moments at once.
    Now(kMonday + kDay + 1);
    Run(1);
    EXPECT_EQ(Sent(), (Strings{"day reward", "week reward", "week reset"}));
}

TEST_F(ArenaRefreshTest, IdleFramesAllocateNothing) {
    Load(Start());
    // Runs some frames before counting, so that anything set up on the first ones is not charged
    // to the idle frames, and makes sure that nothing is outstanding.
    Run(2);
    ASSERT_TRUE(Sent().empty());
    Progression::Test::ThreadAllocations::Start();
    // 480 frames. Nothing else may stand between Start and Stop: Sent(), for one, builds strings
    // and would be counted.
    Run(120);
    Progression::Test::ThreadAllocations::Stop();
    EXPECT_EQ(Progression::Test::ThreadAllocations::Count(), 0u);
}

using ArenaOpponentsTest = ArenaSystemTest;

TEST_F(ArenaOpponentsTest, FirstOpponentsAreFetchedOnlyWhenForcedOrNoneAreStored) {
    Load(Start());
    int done = 0;
    system->InitRankData(false, [&] { ++done; });
    ASSERT_EQ(Sent(), Strings{"first opponents"});
    Answer(Opponents({}));
    EXPECT_EQ(Sent(), Strings{"by ids 3 7 []"}) << "an empty list still asks for the entries";
    Answer(Ranking({}));
    EXPECT_EQ(done, 1);

    // Stored ids are enough to skip the fetch. The callback then runs within the call itself, with
    // no reply needed.
    model->ChallengePlayerBattleIDs = {11, 12};
    system->InitRankData(false, [&] { ++done; });
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(done, 2);

    system->InitRankData(true, [&] { ++done; });
    Answer(Opponents({13, 0, 14}));
    // Out of order, and with rank 0 for id 14. A plain rising sort would put 14 first; it has to
    // end up behind ranks 2 and 9. The id 0 is passed through like any other.
    Answer(Ranking({{14, 0}, {13, 9}, {0, 2}}));
    EXPECT_EQ(model->ChallengePlayerBattleIDs, (std::vector<std::int64_t>{13, 0, 14}));
    ASSERT_EQ(model->ChallengePlayerRankItems.size(), 3u);
    EXPECT_EQ(model->ChallengePlayerRankItems.back().id(), 14) << "the unranked last";
    EXPECT_EQ(done, 3);

    system->InitRankData(true, [&] { ++done; });
    // Refusing the first step ends the chain: the entries are not asked for and the callback is
    // dropped.
    Answer(Refused());
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(done, 3) << "a failed reply calls nothing back";
}

TEST_F(ArenaOpponentsTest, APaidRefreshNeedsItsCostAFreeOneDoesNot) {
    Load(Start());
    int done = 0;
    Bag(1);
    // The cost is checked before sending, so one gold against a cost of 2 gives the toast and
    // neither a request nor a callback.
    system->RefreshChallengeLeaderBoard(false, [&] { ++done; });
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(log.back(), "toast 道具不足无法刷新！");

    log.clear();
    system->RefreshChallengeLeaderBoard(true, [&] { ++done; });
    Answer(Opponents({5}));
    EXPECT_TRUE(log.empty()) << "no toast for the free refresh";
    Answer(Ranking({{5, 1}}));
    EXPECT_EQ(done, 1);

    // Exactly the cost is enough.
    Bag(2);
    system->RefreshChallengeLeaderBoard(false, [&] { ++done; });
    ASSERT_EQ(Sent(), Strings{"paid refresh"});
    Answer(Opponents({6}));
    EXPECT_EQ(log, Strings{"toast 刷新成功！"}) << "shown before the entries come";
    Answer(Ranking({{6, 1}}));
    EXPECT_EQ(done, 2);
}

TEST_F(ArenaOpponentsTest, AChallengeWithoutItsCostOffersTokensAndAReportedDuelRefreshesTheRanksFirst) {
    Load(Start());
    log.clear();
    int started = 0;
    Bag(0);
    // With no gold the tip view opens in place of the duel; the start callback is not run.
    system->Challenge(11, false, [&] { ++started; });
    EXPECT_EQ(log, Strings{"open ArenaCostTipView"});
    EXPECT_EQ(started, 0);
    EXPECT_TRUE(Sent().empty());

    int refreshed = 0;
    // A chain of three replies: the own ranking, the free refresh, then the entries of the new
    // opponents. The callback runs after the last one.
    system->ArenaChallengeResult([&] { ++refreshed; });
    ASSERT_EQ(Sent(), Strings{"range 3 7 300 1-3"});
    Answer(Ranking({{300, 2}}));
    ASSERT_EQ(Sent(), Strings{"free refresh"}) << "the candidates follow the own ranking";
    Answer(Opponents({12}));
    Answer(Ranking({{12, 1}}));
    EXPECT_EQ(refreshed, 1);

    // Refused at the first step this time, so the count stays at 1.
    system->ArenaChallengeResult([&] { ++refreshed; });
    Answer(Refused());
    EXPECT_TRUE(Sent().empty()) << "no refresh after a refused ranking";
    EXPECT_EQ(refreshed, 1);
}

// The numbers differ from one another so that a mix-up of fields shows: 4 must arrive in headwin
// and 5 in nickname.
class FakeLook final : public Common::IPlayerLookQueries {
public:
    Common::PlayerLook CurrentLook() const override { return {"阿青", 3, 4, 5}; }
};

// Worn as the server sent it, though the table lacks its row.
class RowlessWornWing final : public Common::IWornWingQueries {
public:
    // With no row to read from, the 55 expected in the entry can only come from WornWingCid.
    const cfg::WingCfg* GetWearWingCfg() const override { return nullptr; }
    std::int32_t WornWingCid() const override { return 55; }
};

TEST_F(ArenaOpponentsTest, TheOwnEntryTakesTheLocalLookAndMovesToTheEndOfTheListsHoldingIt) {
    ArenaArchitecture::Interface().RegisterUtility<Common::IPlayerLookQueries>(std::make_shared<FakeLook>());
    ArenaArchitecture::Interface().RegisterUtility<Common::IWornWingQueries>(
        std::make_shared<RowlessWornWing>());
    Load(Start());
    model->SelfRankItem = Entry(300, 2);
    // The own entry stands in the middle, so its move to the end can be seen, and the list must
    // still hold three entries, not a second copy.
    model->ChallengePlayerRankItems = {Entry(11, 1), Entry(300, 2), Entry(12, 3)};
    model->ExcellentPlayerRankItems = {Entry(11, 1), Entry(12, 3)};
    system->UpdateSelfShowInfo();
    EXPECT_EQ(model->SelfRankItem.name(), "阿青");
    EXPECT_EQ(model->SelfRankItem.headwin(), 4);
    EXPECT_EQ(model->SelfRankItem.wingcid(), 55);
    EXPECT_EQ(model->SelfRankItem.rank(), 2) << "the ranking stays the server's";
    ASSERT_EQ(model->ChallengePlayerRankItems.size(), 3u);
    EXPECT_EQ(model->ChallengePlayerRankItems.back().id(), 300);
    EXPECT_EQ(model->ChallengePlayerRankItems.back().nickname(), 5);
    EXPECT_EQ(model->ExcellentPlayerRankItems.size(), 2u) << "a list without the entry is left alone";
}

TEST_F(ArenaOpponentsTest, WithoutAnOwnEntryThePlayersPodiumRowKeepsItsRankAndTakesTheLocalLook) {
    ArenaArchitecture::Interface().RegisterUtility<Common::IPlayerLookQueries>(std::make_shared<FakeLook>());
    Load(Start());
    // With the own entry empty, the player's row in the list below is known by 300, the arena id
    // from Start. Its rank of 2 stays with that row and is not carried over to the own entry.
    model->SelfRankItem.Clear();
    model->ExcellentPlayerRankItems = {Entry(11, 1), Entry(300, 2), Entry(12, 3)};
    system->UpdateSelfShowInfo();
    ASSERT_EQ(model->ExcellentPlayerRankItems.size(), 3u);
    const ::App::LeaderboardRankItem& own = model->ExcellentPlayerRankItems.back();
    EXPECT_EQ(own.id(), 300);
    EXPECT_EQ(own.rank(), 2);
    EXPECT_EQ(own.name(), "阿青");
    EXPECT_EQ(model->SelfRankItem.rank(), 0) << "the own row stays unranked";
}

TEST_F(ArenaOpponentsTest, OpeningTheArenaChecksTheFunctionThenEnsuresOpponents) {
    Load(Start());
    log.clear();
    arenaOpen = false;
    EXPECT_FALSE(system->OpenArenaView());
    EXPECT_EQ(log, Strings{"toast 演武场未开启，无法跳转"});
    EXPECT_TRUE(Sent().empty());
    arenaOpen = true;
    log.clear();
    // True means that opening was accepted, not that the view is up: with no opponents stored, it
    // appears after two more replies.
    EXPECT_TRUE(system->OpenArenaView());
    Answer(Opponents({8}));
    EXPECT_TRUE(log.empty()) << "opens once the opponents are in";
    Answer(Ranking({{8, 1}}));
    EXPECT_EQ(log, Strings{"open ArenaView"});
    log.clear();
    EXPECT_TRUE(system->OpenArenaView());
    EXPECT_EQ(log, Strings{"open ArenaView"}) << "stored opponents open it at once";
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ArenaOpponentsTest, AMissingLoadoutIsFetchedAndTheRepliesFirstEntryKeptAndHandedOn) {
    Load(Start());
    std::vector<std::int64_t> handed;
    auto note = [&](const ArenaPlayerBattleData& d) { handed.push_back(d.Arenaid); };
    system->GetChallengePlayerBattleData(41, note);
    ASSERT_EQ(Sent(), Strings{"loadouts [41]"});
    auto empty = Ok();
    // Creates the response message without entries, so the reply is a success that carries an
    // empty list.
    empty->mutable_getareanplayerbattledataresponse();
    Answer(empty);
    EXPECT_TRUE(handed.empty()) << "no entry, nothing opens";
    // The empty reply stored nothing, so the same id is asked for again.
    system->GetChallengePlayerBattleData(41, note);
    auto r = Ok();
    // The asked id 41 comes second. Only the first entry, 43, is stored and handed on, so 41 would
    // have to be fetched again.
    r->mutable_getareanplayerbattledataresponse()->add_arenaplayerbattleinfodatas()->set_id(43);
    r->mutable_getareanplayerbattledataresponse()->add_arenaplayerbattleinfodatas()->set_id(41);
    Answer(r);
    EXPECT_EQ(handed, std::vector<std::int64_t>{43}) << "the first entry, whatever its id";
    EXPECT_NE(model->GetChallengeArenaPlayerBattleData(43), nullptr);
    EXPECT_EQ(model->GetChallengeArenaPlayerBattleData(41), nullptr);
    system->GetChallengePlayerBattleData(43, note);
    EXPECT_TRUE(Sent().empty()) << "a kept loadout is handed on at once";
    EXPECT_EQ(handed, (std::vector<std::int64_t>{43, 43}));
}

using ArenaRewardTest = ArenaSystemTest;

TEST_F(ArenaRewardTest, ARankRewardIsClaimedOnlyWhenUnclaimedAndMarkedOnlyOnSuccess) {
    // `claimed` is the state before the call and `refused` the server's answer; the remaining
    // fields are what must be sent, logged and stored afterwards.
    struct Case {
        const char* name;
        std::int32_t type;
        bool claimed;
        bool refused;
        Strings sent;
        Strings logged;
        bool claimedAfter;
    };
    const Case cases[] = {
        {"daily", 1, false, false, {"claim 1"}, {"claimed", "day dot"}, true},
        {"weekly", 2, false, false, {"claim 2"}, {"claimed", "week dot"}, true},
        {"daily again", 1, true, false, {}, {"toast 奖励已领取！"}, true},
        {"weekly refused", 2, false, true, {"claim 2"}, {}, false},
        {"another kind is sent as given, with no dot", 3, false, false, {"claim 3"}, {"claimed"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both flags get the same value, so a claim that reads or sets the wrong one is not caught
        // here by the state alone; the dot in the log tells the kinds apart.
        model->IsReceivedDailyReward = model->IsReceivedWeeklyReward = c.claimed;
        log.clear();
        system->ArenaReceivedDayOrWeeklyReward(c.type);
        EXPECT_EQ(Sent(), c.sent);
        // A row that sends nothing has no request to answer, and Answer would fail on an empty
        // queue. Answering the others leaves the queue empty for the next row.
        if (!c.sent.empty()) Answer(c.refused ? Refused() : Ok());
        EXPECT_EQ(log, c.logged);
        EXPECT_EQ(model->GetArenaRewardState(c.type), c.claimedAfter);
    }
}

TEST_F(ArenaRewardTest, AnExchangeNeedsItsCostAndReportsOnlyAReplyThatCame) {
    std::vector<bool> results;
    auto note = [&](bool ok) { results.push_back(ok); };
    // One below the cost of 5. Here the callback does run, at once and with false, whereas a
    // refusal by the server runs none.
    Bag(4);
    system->ArenaExchangeChallengeToken(note);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(log.back(), "toast 物品不足无法兑换！");
    EXPECT_EQ(results, std::vector<bool>{false});

    Bag(5);
    log.clear();
    system->ArenaExchangeChallengeToken(note);
    Answer(Refused());
    EXPECT_EQ(results.size(), 1u) << "a refusal calls nothing back";
    // The bag has not been refilled, and still this ask is sent: the gold is not taken from the
    // local bag when a request goes out or is refused.
    system->ArenaExchangeChallengeToken(note);
    Answer(Ok());
    EXPECT_EQ(log, Strings{"toast 兑换成功！"});
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
}

TEST_F(ArenaRewardTest, TheHistoryIsFetchedWhileMarkedNewestFirst) {
    Load(Start());
    int shown = 0;
    Run(0.5f);  // the first frame sets the mark
    // The mark is cleared by a successful reply, not by sending, so both asks go out.
    system->GetBattleHistory([&] { ++shown; });
    system->GetBattleHistory([&] { ++shown; });
    ASSERT_EQ(Sent(), (Strings{"history", "history"})) << "an unanswered ask does not hold back the next";
    auto r = Ok();
    for (const std::int64_t t : {100, 300, 200})
        r->mutable_getarenabattlehistoryresponse()->add_history()->set_challengetime(t);
    Answer(r);
    EXPECT_EQ(shown, 1) << "each reply answers its own ask";
    // The same three entries a second time. The stored history must still count three, so a reply
    // replaces it and does not append.
    Answer(r);
    EXPECT_EQ(shown, 2);
    ASSERT_EQ(model->BattleHistory.size(), 3u);
    EXPECT_EQ(model->BattleHistory.front().challengetime(), 300);
    system->GetBattleHistory([&] { ++shown; });
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(shown, 3) << "the stored history at once";
    // The frames set the mark again, so the stored history no longer answers the next ask.
    Run(10);
    system->GetBattleHistory([&] { ++shown; });
    EXPECT_EQ(Sent(), Strings{"history"});
    Answer(Refused());
    EXPECT_EQ(shown, 3);
    // No frame has run since the refusal, so this request shows that the mark survived the failure
    // and was not set anew.
    system->GetBattleHistory([&] { ++shown; });
    EXPECT_EQ(Sent(), Strings{"history"}) << "a failed fetch leaves the mark set";
}

}  // namespace
}  // namespace App::Runtime::Arena::Test
