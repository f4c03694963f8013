#include <fmt/format.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Runtime/Arena/LeaderboardModel.h"
#include "App/Runtime/Arena/LeaderboardSystem.h"
#include "tests/Runtime/Arena/ArenaFixture.h"

namespace App::Runtime::Arena::Test {
namespace {

class RecordingBoards final : public LeaderBoardApi {
public:
    void GetLeaderBoardByRange(std::int32_t type, std::int32_t server, std::int64_t id, std::int32_t start,
                               std::int32_t end, Oru::App::ReplyCallback cb) override {
        sent.push_back(fmt::format("{} server {} id {} ranks {}-{}", type, server, id, start, end));
        pending = std::move(cb);
    }
    std::vector<std::string> sent;
    Oru::App::ReplyCallback pending;
};

class LeaderboardTest : public ArenaTest {
protected:
    void SetUp() override {
        ArenaTest::SetUp();
        boards = ArenaArchitecture::Interface().GetModel<LeaderboardModel>();
        system = ArenaArchitecture::Interface().GetSystem<LeaderboardSystem>();
        auto recording = std::make_unique<RecordingBoards>();
        api = recording.get();
        system->SetApi(std::move(recording));
        system->Hooks.UserId = [] { return std::int64_t{9001}; };
        boards->SetServerId(2);
        model->ArenaID = 77;
        model->Serverid = 5;
    }

    // Asks for a kind and returns how often its callback ran.
    int Ask(std::int32_t kind, std::shared_ptr<const LeaderboardData>* got = nullptr) {
        auto calls = std::make_shared<int>(0);
        system->GetLeaderboardRankItems(kind, [calls, got](std::shared_ptr<const LeaderboardData> d) {
            ++*calls;
            if (got) *got = std::move(d);
        });
        counters.push_back(calls);
        return *calls;
    }
    static Oru::App::ReplyPtr Ranking(std::vector<std::int32_t> ranks, std::optional<std::int64_t> own) {
        auto m = std::make_shared<::Server::ServerMessage>();
        for (std::int32_t r : ranks) *m->mutable_getleaderboardresponse()->add_ranklist() = Entry(r * 10, r);
        if (own) *m->mutable_getleaderboardresponse()->mutable_myrankinfo() = Entry(*own, 50);
        return m;
    }

    LeaderboardModel* boards = nullptr;
    LeaderboardSystem* system = nullptr;
    RecordingBoards* api = nullptr;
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
    Ask(3);
    EXPECT_EQ(api->sent,
              (std::vector<std::string>{"1 server 2 id 9001 ranks 1-100", "3 server 5 id 77 ranks 1-100"}));

    system->Clear();
    Ask(1);
    EXPECT_EQ(api->sent.size(), 3u);
}

TEST_F(LeaderboardTest, AFailedReplyIsNotCachedNorCalledBack) {
    std::shared_ptr<const LeaderboardData> got;
    Ask(6, &got);
    auto refused = Ranking({1}, 9001);
    std::const_pointer_cast<::Server::ServerMessage>(refused)->mutable_result()->set_errcode(
        ::Oru::ErrorCode_Fail);
    api->pending(refused);
    EXPECT_EQ(*counters.back(), 0);
    EXPECT_EQ(boards->GetLeaderboardRankItems(6), nullptr);
    Ask(6);
    EXPECT_EQ(api->sent.size(), 2u);
}

TEST_F(LeaderboardTest, ARankingWithoutTheOwnEntryKeepsTheLastOne) {
    std::shared_ptr<const LeaderboardData> got;
    Ask(4, &got);
    api->pending(Ranking({1}, std::nullopt));
    ASSERT_NE(got, nullptr);
    EXPECT_FALSE(got->MyRankItem.has_value());  // none known yet

    system->Clear();
    Ask(4, &got);
    api->pending(Ranking({1}, 9001));
    system->Clear();
    Ask(4, &got);
    api->pending(Ranking({1}, std::nullopt));
    ASSERT_TRUE(got->MyRankItem.has_value());
    EXPECT_EQ(got->MyRankItem->id(), 9001);

    // The arena's own entry alike.
    ::Server::GetLeaderboardResponse arena;
    *arena.mutable_myrankinfo() = Entry(77, 4);
    *arena.add_ranklist() = Entry(1, 1);
    model->UpdateSelfLeaderBoard(arena);
    arena.clear_myrankinfo();
    model->UpdateSelfLeaderBoard(arena);
    EXPECT_EQ(model->SelfRankItem.id(), 77);
    EXPECT_EQ(model->SelfRankItem.rank(), 4);
    EXPECT_EQ(model->ExcellentPlayerRankItems.size(), 1u);
}

TEST_F(LeaderboardTest, ServerIdComesFromServerDataOnly) {
    system->OnServerData(::Server::TestPowerResponse());
    EXPECT_EQ(boards->GetServerId(), 2);
    ::App::ServerData data;
    data.set_serverid(8);
    system->OnServerData(data);
    EXPECT_EQ(boards->GetServerId(), 8);
}

}  // namespace
}  // namespace App::Runtime::Arena::Test
