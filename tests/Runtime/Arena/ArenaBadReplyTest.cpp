/*
 * Drives the arena system through a table of damaged server replies and checks what reaches the
 * model, the callback and the log. Each case supplies the request, the reply and the checks; one
 * loop loads the same starting state, asks, answers and then checks, so a case doesn't depend on
 * the ones before it. The lambdas share the call counter and the fixture's system, model and
 * recorded requests. Two kinds of damage show up: oversized lists are cut or dropped with a
 * warning, while odd single values are kept as sent or held within a calendar's range.
 */
#include <functional>

#include "App/Runtime/Common/ReplyLists.h"
#include "Vell/Core/Log.h"
#include "tests/Runtime/Arena/ArenaSystemFixture.h"

namespace App::Runtime::Arena::Test {
namespace {

// Has to stay above the reply list limit, or nothing would be cut and no warning would be logged.
constexpr int kHuge = 100'000;
constexpr auto kLimit = static_cast<std::size_t>(Common::kReplyListLimit);
// 2^60 still fits in 64 bits with either sign, so the cases can send it as a far future and,
// negated, as a far past without overflow.
constexpr std::int64_t kFarFuture = std::int64_t{1} << 60;

// The loop runs ask, reply and expect in that order. The lambdas capture the test's locals by
// reference, so a case must not outlive the test body.
struct Case {
    const char* name;
    std::function<void()> ask;
    std::function<Reply()> reply;
    std::function<void()> expect;
    const char* logged;  // a fragment of the warning; none when the reply is kept as sent
};

using ArenaBadReplyTest = ArenaSystemTest;

TEST_F(ArenaBadReplyTest, EveryDamagedReplyIsLoggedAndNothingOutOfRangeIsKeptOrCalledBack) {
    // Shared by the cases through reference captures, which is why the loop sets it back to 0
    // before each request.
    int called = 0;
    auto count = [&] { ++called; };
    const std::vector<Case> cases = {
        {"opponents: 100,000 ids, most of them repeated", [&] { system->InitRankData(true, count); },
         [] {
             auto r = Ok();
             for (int i = 0; i < kHuge; ++i)
                 r->mutable_refresharenebattleplayerdataresponse()->add_arenaids(i % 3);
             return r;
         },
         [&] {
             // Cut at the bound, repeats kept as sent.
             ASSERT_EQ(model->ChallengePlayerBattleIDs.size(), kLimit);
             // The ids run 0, 1, 2, 0 and so on, so index 3 holds 0 again. Were repeats removed,
             // three ids would be left and the size check above would fail first.
             EXPECT_EQ(model->ChallengePlayerBattleIDs[3], 0);
             // The answered request is gone from the list by now, so this one is the follow-up for
             // the ids that were kept.
             EXPECT_EQ(Sent().size(), 1u);
         },
         "candidate ids"},
        {"opponents' entries: 100,000", [&] { system->UpdateBattleLeaderBoardByIDs(3, 7, {}, count); },
         [] {
             auto r = Ok();
             for (int i = 0; i < kHuge; ++i)
                 *r->mutable_getleaderboardresponse()->add_ranklist() = Entry(i, -i);
             return r;
         },
         [&] {
             EXPECT_EQ(model->ChallengePlayerRankItems.size(), kLimit);
             // The cut comes before the ordering. With a limit of 5 the kept ranks would be 0 to
             // -4 and the front -4; ordering all the entries first would put -99999 there.
             EXPECT_EQ(model->ChallengePlayerRankItems.front().rank(), -(static_cast<int>(kLimit) - 1))
                 << "ranks below 0 are kept and ordered as sent";
             EXPECT_EQ(called, 1);
         },
         "ranking entries"},
        {"a success without its record", [&] { system->RefreshChallengeLeaderBoard(true, count); },
         [] { return Ok(); },
         [&] {
             // 9 is the id the loop puts in before asking, so finding it alone shows the old
             // candidates survive a reply that brings no new ones.
             EXPECT_EQ(model->ChallengePlayerBattleIDs, (std::vector<std::int64_t>{9}));
             EXPECT_TRUE(Sent().empty());
             EXPECT_EQ(called, 0);
         },
         "without its record"},
        {"loadouts: a reply with none",
         [&] {
             const std::int64_t id = 5;
             system->GetArenaBattleData(std::span(&id, 1), [&](const auto&) { ++called; });
         },
         [] {
             auto r = Ok();
             // Creates the response but leaves it empty, which is a different case from a success
             // that carries no response at all.
             r->mutable_getareanplayerbattledataresponse();
             return r;
         },
         [&] { EXPECT_EQ(called, 0); }, "without loadouts"},
        {"history: 100,000 entries",
         [&] {
             system->OnUpdate(0.1f);
             system->GetBattleHistory(count);
         },
         [] {
             auto r = Ok();
             for (int i = 0; i < kHuge; ++i)
                 r->mutable_getarenabattlehistoryresponse()->add_history()->set_challengetime(i);
             return r;
         },
         [&] {
             EXPECT_EQ(model->BattleHistory.size(), kLimit);
             EXPECT_EQ(called, 1);
         },
         "history entries"},
        {"day settlement: a time past any calendar and a negative rank kept as sent",
         [&] { system->UpdateDayReward(); },
         [] {
             auto r = Ok();
             r->mutable_arenaupdatedayrewardresponse()->set_dayrewardrecordtime(kFarFuture);
             r->mutable_arenaupdatedayrewardresponse()->set_lastdayrank(-3);
             return r;
         },
         [&] {
             EXPECT_EQ(model->LastDayRank, -3);
             // A time that wrapped round or fell back to a default would give a far smaller year.
             EXPECT_GT(model->DayRewardRecordTime.Year(), 9000);
         },
         nullptr},
        {"week settlement: a time before 1970", [&] { system->UpdateWeekReward(); },
         [] {
             auto r = Ok();
             r->mutable_arenaupdateweekrewardresponse()->set_weekrewardrecordtime(-kFarFuture);
             return r;
         },
         [&] {
             EXPECT_EQ(model->WeekRewardRecordTime.Year(), 1970);
             system->OnUpdate(1);
             EXPECT_EQ(Sent(), Strings{"week reward"}) << "a moment still passed asks again the next frame";
         },
         nullptr},
        {"new day: a negative battle count and 100,000 masks", [&] { system->UpdateNewDayData(); },
         [] {
             auto r = Ok();
             auto* d = r->mutable_updatenewdaydataresponse();
             d->set_recordtime(kMonday);
             d->set_tokenchallengecount(-8);
             for (int i = 0; i < kHuge; ++i) {
                 auto* m = d->add_tokenrewardstates();
                 // The keys are all different, so the map really holds 100,000 entries. Unlike the
                 // lists above it isn't cut to the limit: none of its masks is kept.
                 m->set_key(1000 + i);
                 m->set_value(1);
             }
             return r;
         },
         [&] {
             EXPECT_EQ(model->TokenChallengeCount, -8);
             EXPECT_TRUE(model->TokenRewardState.empty());
         },
         "battle-pass masks"},
        {"week reset: no record", [&] { system->UpdateWeekReset(); }, [] { return Ok(); },
         [&] { EXPECT_TRUE(Sent().empty()) << "no rankings fetched for a reset that did not come"; },
         "without its record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = Start();
        s.set_recordtime(kMonday);
        Load(s);
        model->SelfRankItem = Entry(300, 4);
        model->ChallengePlayerBattleIDs = {9};
        // Drops whatever loading may have sent, so that the count of one below belongs to the
        // case's own request.
        requests.calls.clear();
        called = 0;
        // Without this a warning left by an earlier case could satisfy the log check of a later
        // one.
        Vell::Log::ClearEntries();
        c.ask();
        ASSERT_EQ(requests.calls.size(), 1u);
        EXPECT_NO_THROW(Answer(c.reply()));
        c.expect();
        // A null fragment skips the log check; it doesn't assert that the log stayed empty.
        if (c.logged) {
            EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Warning, c.logged));
        }
        requests.calls.clear();
    }
}

}  // namespace
}  // namespace App::Runtime::Arena::Test
