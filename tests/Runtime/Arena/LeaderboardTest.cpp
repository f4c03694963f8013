/*
 * Checks how LeaderboardSystem fetches, caches and hands out rankings and player cards, with two
 * recording APIs in place of the server. A request is recorded and its callback kept; the test
 * then plays the server by running that callback with a reply of its choice. Good replies go into
 * LeaderboardModel and to the caller, and a repeated question is answered from the model until
 * Clear empties it. Failed replies, robots and replies without a record must leave the model
 * untouched, which the tests show by asking again and counting requests.
 */
#include <fmt/format.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Runtime/Arena/LeaderboardModel.h"
#include "App/Runtime/Arena/LeaderboardSystem.h"
#include "App/Runtime/Common/ReplyLists.h"
#include "tests/Runtime/Arena/ArenaFixture.h"
#include "tests/Support/ScriptedReplies.h"

namespace App::Runtime::Arena::Test {
namespace {

class RecordingBoards final : public LeaderBoardApi {
public:
    void GetLeaderBoardByRange(std::int32_t type, std::int32_t server, std::int64_t id, std::int32_t start,
                               std::int32_t end, Oru::App::ReplyCallback cb) override {
        // One line per request, such as "3 server 5 id 77 ranks 1-100", so a single comparison
        // covers every argument.
        sent.push_back(fmt::format("{} server {} id {} ranks {}-{}", type, server, id, start, end));
        pending = std::move(cb);
    }
    std::vector<std::string> sent;
    Oru::App::ReplyCallback pending;
};

// Records whose card was asked for. As with the boards, only the latest callback is kept, so a
// test answers each request before making the next one it wants answered.
class RecordingLoadouts final : public ArenaApi {
public:
    void GetPlayerBattleData(std::int64_t uid, Oru::App::ReplyCallback cb) override {
        asked.push_back(uid);
        pending = std::move(cb);
    }
    std::vector<std::int64_t> asked;
    Oru::App::ReplyCallback pending;
};

using Card = std::optional<Common::IndividuationViewData>;

class LeaderboardTest : public ArenaTest {
protected:
    void SetUp() override {
        ArenaTest::SetUp();
        boards = ArenaArchitecture::Interface().GetModel<LeaderboardModel>();
        system = ArenaArchitecture::Interface().GetSystem<LeaderboardSystem>();
        auto recording = std::make_unique<RecordingBoards>();
        api = recording.get();
        system->SetApi(std::move(recording));
        auto loadouts = std::make_unique<RecordingLoadouts>();
        arena = loadouts.get();
        system->SetArenaApi(std::move(loadouts));
        system->Hooks.UserId = [] { return std::int64_t{9001}; };
        // The two server ids (2 and 5) and the two player ids (9001 and 77) all differ, so a
        // recorded request shows which source each of its values came from.
        boards->SetServerId(2);
        model->ArenaID = 77;
        model->Serverid = 5;
    }

    // Asks for a kind and returns how often its callback ran.
    int Ask(std::int32_t kind, std::shared_ptr<const LeaderboardData>* got = nullptr) {
        // The counter is shared with the callback because the callback may run long after this
        // function has returned.
        auto calls = std::make_shared<int>(0);
        system->GetLeaderboardRankItems(kind, [calls, got](std::shared_ptr<const LeaderboardData> d) {
            ++*calls;
            if (got) *got = std::move(d);
        });
        counters.push_back(calls);
        // Counts only calls made before the return: 1 when the cache answered at once, 0 while a
        // request is still waiting.
        return *calls;
    }
    static Oru::App::ReplyPtr Ranking(std::vector<std::int32_t> ranks, std::optional<std::int64_t> own) {
        auto m = std::make_shared<::Server::ServerMessage>();
        // Ids are ten times the rank, so the two can't be mixed up unnoticed, and the ranks are
        // added in the order given, sorted or not.
        for (std::int32_t r : ranks) *m->mutable_getleaderboardresponse()->add_ranklist() = Entry(r * 10, r);
        // Without a value the own entry stays unset in the message, which is different from an
        // entry full of zeros.
        if (own) *m->mutable_getleaderboardresponse()->mutable_myrankinfo() = Entry(*own, 50);
        return m;
    }

    // Asks for a user's card; the calls and what each brought.
    std::shared_ptr<std::vector<Card>> AskCard(std::int64_t uid) {
        // The size of the vector tells how often the callback ran, and an empty optional inside it
        // means it ran without a card. An empty vector therefore means still waiting or never
        // called.
        auto got = std::make_shared<std::vector<Card>>();
        system->GetIndividuationViewData(uid, [got](Card c) { got->push_back(std::move(c)); });
        return got;
    }
    // Wraps the records in a successful reply, in the given order; an empty list still sets the
    // response body.
    static Oru::Test::Replies::Reply Loadouts(std::vector<::App::ArenaPlayerBattleInfoData> records) {
        auto m = Oru::Test::Replies::Ok();
        auto* r = m->mutable_getareanplayerbattledataresponse();
        for (auto& rec : records) *r->add_arenaplayerbattleinfodatas() = std::move(rec);
        return m;
    }
    static ::App::ArenaPlayerBattleInfoData Player(std::int64_t uid, std::string name, bool robot = false) {
        ::App::ArenaPlayerBattleInfoData d;
        d.set_userid(uid);
        d.set_name(std::move(name));
        d.set_power(500);
        d.set_isrobot(robot);
        return d;
    }

    LeaderboardModel* boards = nullptr;
    LeaderboardSystem* system = nullptr;
    RecordingBoards* api = nullptr;
    RecordingLoadouts* arena = nullptr;
    std::vector<std::shared_ptr<int>> counters;
};

TEST_F(LeaderboardTest, EachKindIsFetchedOncePerOpeningWithItsOwnIds) {
    std::shared_ptr<const LeaderboardData> got;
    Ask(1, &got);
    api->pending(Ranking({2, 1}, 9001));
    ASSERT_NE(got, nullptr);
    ASSERT_EQ(got->LeaderboardRankItems.size(), 2u);
    EXPECT_EQ(got->LeaderboardRankItems[0].rank(), 2);  // server order
    EXPECT_EQ(Ask(1), 1);                               // from the cache, at once
    // Kind 1 asks with the leaderboard model's server and the user id, while kind 3 takes the
    // server and the arena id from the arena model.
    Ask(3);
    EXPECT_EQ(api->sent,
              (std::vector<std::string>{"1 server 2 id 9001 ranks 1-100", "3 server 5 id 77 ranks 1-100"}));

    system->Clear();
    // Clear has dropped kind 1 as well, so this goes out as the third request.
    Ask(1);
    EXPECT_EQ(api->sent.size(), 3u);
}

TEST_F(LeaderboardTest, AFailedReplyIsNotCachedNorCalledBackButReportedAsFailed) {
    std::vector<Oru::App::ReplyPtr> failures;
    const auto ask = [&] {
        // The success callback fails the test outright if it runs; the second callback collects
        // the replies reported as failed.
        system->GetLeaderboardRankItems(
            6, [](std::shared_ptr<const LeaderboardData>) { ADD_FAILURE() << "a failed reply called back"; },
            [&failures](const Oru::App::ReplyPtr& reply) { failures.push_back(reply); });
    };
    ask();
    auto refused = Ranking({1}, 9001);
    // The reply type points to a const message, so the error code needs a cast. That is allowed
    // because Ranking created the message as non-const. The ranking body stays in place, so a
    // system that ignored the code would cache it.
    std::const_pointer_cast<::Server::ServerMessage>(refused)->mutable_result()->set_errcode(
        ::Oru::ErrorCode_Fail);
    api->pending(refused);
    EXPECT_EQ(boards->GetLeaderboardRankItems(6), nullptr);
    ask();  // not cached: asked again
    // A missing reply takes the same failure path, and the caller receives the null pointer
    // itself.
    api->pending(nullptr);
    EXPECT_EQ(api->sent.size(), 2u);
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0], refused);
    EXPECT_EQ(failures[1], nullptr) << "no reply at all";
}

TEST_F(LeaderboardTest, ARankingWithoutTheOwnEntryHasNoneEvenWhenAnEarlierOneHad) {
    std::shared_ptr<const LeaderboardData> got;
    Ask(4, &got);
    api->pending(Ranking({1}, 9001));
    ASSERT_TRUE(got->MyRankItem.has_value());
    // Clear is needed here, or the second question would be answered from the cache with the old
    // own entry still in it.
    system->Clear();
    Ask(4, &got);
    api->pending(Ranking({1}, std::nullopt));
    ASSERT_NE(got, nullptr);
    EXPECT_FALSE(got->MyRankItem.has_value());
    EXPECT_FALSE(boards->GetLeaderboardRankItems(4)->MyRankItem.has_value());
}

TEST_F(LeaderboardTest, AnArenaRankingWithoutTheOwnEntryLeavesThePlayerUnranked) {
    ::Server::GetLeaderboardResponse arena;
    *arena.mutable_myrankinfo() = Entry(77, 4);
    *arena.add_ranklist() = Entry(1, 1);
    model->UpdateSelfLeaderBoard(arena);
    arena.clear_myrankinfo();
    // The second update resets the own entry to its defaults instead of keeping rank 4. The list
    // size of 1 afterwards shows that the entries were replaced, not appended.
    model->UpdateSelfLeaderBoard(arena);
    EXPECT_EQ(model->SelfRankItem.id(), 0);
    EXPECT_EQ(model->SelfRankItem.rank(), 0);
    EXPECT_EQ(model->SelfRankItem.rankvalue(), 0);
    EXPECT_EQ(model->ExcellentPlayerRankItems.size(), 1u);
}

TEST_F(LeaderboardTest, ServerIdComesFromServerDataOnly) {
    // A message of another type leaves the id at the 2 set in SetUp.
    system->OnServerData(::Server::TestPowerResponse());
    EXPECT_EQ(boards->GetServerId(), 2);
    ::App::ServerData data;
    data.set_serverid(8);
    system->OnServerData(data);
    EXPECT_EQ(boards->GetServerId(), 8);
}

TEST_F(LeaderboardTest, APlayersCardIsFetchedOncePerOpening) {
    auto got = AskCard(42);
    ASSERT_EQ(arena->asked, std::vector<std::int64_t>{42});
    EXPECT_TRUE(got->empty());
    // Only the first record is the player's.
    arena->pending(Loadouts({Player(42, "甲"), Player(43, "乙")}));
    ASSERT_EQ(got->size(), 1u);
    ASSERT_TRUE(got->at(0).has_value());
    EXPECT_EQ(got->at(0)->Name, "甲");
    // Record 43 in the same reply is ignored: the caller gets one callback, with the first record.
    EXPECT_EQ(got->at(0)->Userid, 42);
    EXPECT_EQ(got->at(0)->Power, 500);

    got = AskCard(42);  // from the cache, at once
    ASSERT_EQ(got->size(), 1u);
    EXPECT_EQ(got->at(0)->Name, "甲");
    EXPECT_EQ(arena->asked.size(), 1u);

    // Clear covers cards as well as rankings. The next question goes to the server again and its
    // vector stays empty, because that request is not answered here.
    system->Clear();
    EXPECT_EQ(boards->GetIndividuationViewData(42), nullptr);
    got = AskCard(42);
    EXPECT_EQ(arena->asked.size(), 2u);
    EXPECT_TRUE(got->empty());
}

TEST_F(LeaderboardTest, ARobotGivesNoCardAndIsAskedAgain) {
    auto got = AskCard(7);
    arena->pending(Loadouts({Player(7, "机器人", true)}));
    // Unlike a failed reply, a robot does run the callback, once and with no card. As nothing is
    // stored, the next question sends a second request.
    ASSERT_EQ(got->size(), 1u);
    EXPECT_FALSE(got->at(0).has_value());
    EXPECT_EQ(boards->GetIndividuationViewData(7), nullptr);
    AskCard(7);
    EXPECT_EQ(arena->asked.size(), 2u);
}

TEST_F(LeaderboardTest, AFailedOrEmptyCardReplyStoresNothingAndCallsNothing) {
    const auto withoutRecord = Oru::Test::Replies::Ok();
    // A successful envelope whose body belongs to another request: success alone is not enough,
    // the loadout body must be there too.
    withoutRecord->mutable_testpowerresponse();
    const std::pair<const char*, Oru::App::ReplyPtr> cases[] = {
        {"refused", Oru::Test::Replies::Refused()},
        {"no envelope", nullptr},
        {"no loadouts", Loadouts({})},
        {"another reply's record", withoutRecord},
    };
    for (const auto& [what, reply] : cases) {
        SCOPED_TRACE(what);
        const std::size_t before = arena->asked.size();
        auto got = AskCard(9);
        // Had an earlier case stored a card for user 9, this question would be answered from the
        // cache and the count would not grow.
        ASSERT_EQ(arena->asked.size(), before + 1) << "nothing of an earlier case was kept";
        arena->pending(reply);
        EXPECT_TRUE(got->empty());
        EXPECT_EQ(boards->GetIndividuationViewData(9), nullptr);
    }
}

TEST_F(LeaderboardTest, AnOversizedCardReplyIsBoundedAndThrowsNothing) {
    ::App::ArenaPlayerBattleInfoData first = Player(5, "甲");
    first.set_power(-3);
    // Far more equipment than a card may keep, each piece with a negative level, to show that the
    // length is limited while the values pass unchanged.
    for (int i = 0; i < 100'000; ++i) {
        auto* e = first.add_equipdatas();
        e->set_cid(i);
        e->set_level(-1);
    }
    std::vector<::App::ArenaPlayerBattleInfoData> records(100'000, Player(6, "乙"));
    // Only the first record matters; the others just make the reply large. It goes in by move, to
    // spare another copy of its 100,000 pieces.
    records[0] = std::move(first);
    auto got = AskCard(5);
    ASSERT_NO_THROW(arena->pending(Loadouts(std::move(records))));
    ASSERT_EQ(got->size(), 1u);
    ASSERT_TRUE(got->at(0).has_value());
    const Common::IndividuationViewData& card = *got->at(0);
    EXPECT_EQ(card.Name, "甲");
    // Values as sent; only the list is bounded.
    EXPECT_EQ(card.Power, -3);
    // The list is cut exactly at kReplyListLimit, and its last kept piece still has level -1.
    ASSERT_EQ(card.EquipItemDatas.size(), static_cast<std::size_t>(Common::kReplyListLimit));
    EXPECT_EQ(card.EquipItemDatas.back().Level, -1);
    ASSERT_NE(boards->GetIndividuationViewData(5), nullptr);
    // The stored card must be bounded like the delivered one, since later questions are answered
    // from it.
    EXPECT_EQ(boards->GetIndividuationViewData(5)->EquipItemDatas.size(), card.EquipItemDatas.size());
}

}  // namespace
}  // namespace App::Runtime::Arena::Test
