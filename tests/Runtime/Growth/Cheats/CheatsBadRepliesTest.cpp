#include <gmock/gmock.h>

#include <limits>

#include "App/Runtime/Common/ReplyLists.h"
#include "tests/Runtime/Growth/Cheats/CheatsFixture.h"

namespace App::Runtime::Growth::Test {
namespace {

constexpr std::int32_t kHugeLevel = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kHugeNum = std::numeric_limits<std::int64_t>::max();

// Negative and huge counts and levels, an unknown id, a repeated id; or 100,000 entries.
std::vector<::App::CheatsInfoData> Garbage(bool many) {
    if (many) {
        std::vector<::App::CheatsInfoData> out;
        for (int i = 0; i < 100'000; ++i) out.push_back(Book(301 + i % 7, i, -i));
        return out;
    }
    return {Book(301, -5, -9), Book(302, kHugeLevel, kHugeNum), Book(999, 2, 2), Book(303, 0, 1),
            Book(303, 3, 3)};
}

using CheatsBadRepliesTest = CheatsTest;
using ::testing::ElementsAre;

// Levels, counts and ids the table lacks are the server's, a push of no copy included.
TEST_F(CheatsBadRepliesTest, EveryApplyPathKeepsWhatTheServerSent) {
    Hold(Garbage(false));
    EXPECT_THAT(Owned(),
                ElementsAre("303 L0 x1", "302 L2147483647 x9223372036854775807", "301 L-5 x-9", "999 L2 x2"));

    ::Server::AddCheatsResponse push;
    for (const auto& [id, num] : {std::pair{998, 3}, std::pair{304, 0}}) {
        auto* e = push.add_cheatslist();
        e->set_id(id);
        e->set_num(num);
    }
    system->OnAddEuip(push);
    EXPECT_THAT(Owned(), ::testing::Contains("998 L1 x2")) << "a book the table lacks is owned all the same";
    EXPECT_THAT(Owned(), ::testing::Contains("304 L1 x-1")) << "no copy still makes the book";

    bag[kGold] = kHugeNum;
    Hold({Book(301, 1, 9), Book(302, 1, 9)});
    system->OneKeyIntensify();
    ASSERT_EQ(sent.size(), 1u);
    auto cb = std::move(sent.front().callback);
    sent.clear();
    cb(Reply([&](::Server::ServerMessage& m) {
        auto* r = m.mutable_onekeyintensifycheatsresponse();
        *r->add_cheatsinfodata() = Book(301, 0, 0);
        *r->add_cheatsinfodata() = Book(302, 9, 0);
    }));
    // A level not above the old one costs nothing; one past the rows pays up to the top row.
    EXPECT_THAT(Owned(), ElementsAre("302 L9 x6", "301 L0 x9"));
    EXPECT_FALSE(system->IsUpdating());

    auto task = system->GetBattleCheats();
    ASSERT_EQ(sent.size(), 1u);
    cb = std::move(sent.front().callback);
    sent.clear();
    cb(Reply([&](::Server::ServerMessage& m) {
        for (const auto& b : Garbage(false)) *m.mutable_getalreadyhavecheatssresponse()->add_cheatslist() = b;
    }));
    Frames(1);
    ASSERT_TRUE(task.IsCompleted());
    std::vector<std::string> books;
    for (const auto& b : task.Result()) books.push_back(fmt::format("{} L{} x{}", b.Id, b.Level, b.Num));
    EXPECT_THAT(books, ElementsAre("301 L-5 x-9", "302 L2147483647 x9223372036854775807", "999 L2 x2",
                                   "303 L0 x1", "303 L3 x3"));
}

TEST_F(CheatsBadRepliesTest, HugeListsAreCutAtTheReplyBound) {
    EXPECT_NO_THROW(Hold(Garbage(true)));
    EXPECT_EQ(model->GetAlreadyHaveCheatsCount(), 7);

    auto task = system->GetBattleCheats();
    ASSERT_EQ(sent.size(), 1u);
    auto cb = std::move(sent.front().callback);
    sent.clear();
    cb(Reply([&](::Server::ServerMessage& m) {
        for (const auto& b : Garbage(true)) *m.mutable_getalreadyhavecheatssresponse()->add_cheatslist() = b;
    }));
    Frames(1);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result().size(), static_cast<std::size_t>(Common::kReplyListLimit));
}

TEST_F(CheatsBadRepliesTest, MissingStartStateLeavesNoBooks) {
    Hold({Book(301, 1, 0)});
    EXPECT_NO_THROW(model->InitCheatsData(nullptr));
    EXPECT_EQ(model->GetAlreadyHaveCheatsCount(), 0);
}

// Each accepted request is the server's word for one level, so the stored level follows every success,
// even past the top the client would have asked for, and copies may go below zero as counted.
TEST_F(CheatsBadRepliesTest, EverySuccessRaisesOneLevelAndTakesItsCopies) {
    bag[kGold] = 9999;
    Hold({Book(301, kTop - 1, 1)});
    system->IntensifyCheats(301);
    auto first = std::move(sent.front().callback);
    sent.clear();
    system->IntensifyCheats(301);
    first(Reply({}));
    Answer(Reply({}));
    EXPECT_EQ(model->GetCheatsById(301)->level(), kTop + 1);
    EXPECT_EQ(model->GetCheatsById(301)->num(), -1);

    // A level pushed to the largest value while the request was out is not wrapped around.
    Hold({Book(301, 1, 9)});
    system->IntensifyCheats(301);
    model->GetCheatsById(301)->set_level(kHugeLevel);
    Answer(Reply({}));
    EXPECT_EQ(model->GetCheatsById(301)->level(), kHugeLevel);
}

}  // namespace
}  // namespace App::Runtime::Growth::Test
