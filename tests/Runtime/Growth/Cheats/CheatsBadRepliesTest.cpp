#include <gmock/gmock.h>

#include <limits>
#include <set>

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

class CheatsBadRepliesTest : public CheatsTest {
protected:
    // Every owned book is a row of the table, within the levels, with no negative copies.
    void ExpectInRange() {
        EXPECT_LE(model->GetAlreadyHaveCheatsCount(), 5);
        for (const auto* b : model->GetAlreadyHaveCheats()) {
            EXPECT_NE(model->GetCheatsCfg(b->id()), nullptr) << b->id();
            EXPECT_GE(b->level(), 1) << b->id();
            EXPECT_LE(b->level(), kTop) << b->id();
            EXPECT_GE(b->num(), 0) << b->id();
        }
    }
};

TEST_F(CheatsBadRepliesTest, EveryApplyPathKeepsOnlyWhatIsInRange) {
    for (const bool many : {false, true}) {
        SCOPED_TRACE(many ? "100,000 entries" : "bad values");
        EXPECT_NO_THROW(Hold(Garbage(many)));
        ExpectInRange();

        ::Server::AddCheatsResponse push;
        for (const auto& b : Garbage(many)) {
            auto* e = push.add_cheatslist();
            e->set_id(b.id());
            e->set_num(b.num());
        }
        push.add_cheatslist()->set_id(304);
        push.mutable_cheatslist()->rbegin()->set_num(kHugeNum);
        EXPECT_NO_THROW(system->OnAddEuip(push));
        EXPECT_NO_THROW(system->OnAddEuip(push));
        ExpectInRange();
        if (!many) {
            EXPECT_EQ(model->GetCheatsById(304)->num(), kHugeNum);
        }

        bag[kGold] = kHugeNum;
        Hold({Book(301, 1, 9), Book(302, 1, 9)});
        system->OneKeyIntensify();
        ASSERT_EQ(sent.size(), 1u);
        auto cb = std::move(sent.front().callback);
        sent.clear();
        EXPECT_NO_THROW(cb(Reply([&](::Server::ServerMessage& m) {
            for (const auto& b : Garbage(many))
                *m.mutable_onekeyintensifycheatsresponse()->add_cheatsinfodata() = b;
        })));
        ExpectInRange();
        EXPECT_FALSE(system->IsUpdating());

        auto task = system->GetBattleCheats();
        ASSERT_EQ(sent.size(), 1u);
        cb = std::move(sent.front().callback);
        sent.clear();
        EXPECT_NO_THROW(cb(Reply([&](::Server::ServerMessage& m) {
            for (const auto& b : Garbage(many))
                *m.mutable_getalreadyhavecheatssresponse()->add_cheatslist() = b;
        })));
        Frames(1);
        ASSERT_TRUE(task.IsCompleted());
        std::set<std::int32_t> ids;
        for (const auto& b : task.Result()) {
            EXPECT_TRUE(ids.insert(b.Id).second) << b.Id;
            EXPECT_NE(model->GetCheatsCfg(b.Id), nullptr) << b.Id;
            EXPECT_GE(b.Level, 1);
            EXPECT_LE(b.Level, kTop);
            EXPECT_GE(b.Num, 0);
        }
    }
}

TEST_F(CheatsBadRepliesTest, MissingStartStateLeavesNoBooks) {
    Hold({Book(301, 1, 0)});
    EXPECT_NO_THROW(model->InitCheatsData(nullptr));
    EXPECT_EQ(model->GetAlreadyHaveCheatsCount(), 0);
}

TEST_F(CheatsBadRepliesTest, ASuccessForABookAtTheTopRaisesNothing) {
    bag[kGold] = 9999;
    Hold({Book(301, kTop - 1, 9)});
    system->IntensifyCheats(301);
    auto first = std::move(sent.front().callback);
    sent.clear();
    system->IntensifyCheats(301);
    first(Reply({}));
    Answer(Reply({}));
    EXPECT_EQ(model->GetCheatsById(301)->level(), kTop);
    EXPECT_EQ(model->GetCheatsById(301)->num(), 8);
}

}  // namespace
}  // namespace App::Runtime::Growth::Test
