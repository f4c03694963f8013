/*
 * Takes one player from login through three renames to the chapter leaderboard, checking client
 * models against what the server answers. The store is seeded before the login, accepted replies
 * are copied into the profile model by hand, and the board is requested last so that it has to
 * show the final name. Replies arrive through callbacks, so each request is waited for before its
 * result is read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "App/Protobuf/Endpoints.h"
#include "App/Runtime/Arena/LeaderboardModel.h"
#include "App/Runtime/Arena/LeaderboardSystem.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Progression/IndividuationModel.h"
#include "tests/Runtime/Progression/ProgressionFixture.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Records.h"

namespace App::Runtime::Arena::Test {
namespace {

class ProfilePlayThroughTest : public Progression::Test::ProgressionFixture {
protected:
    Oru::App::ReplyPtr Rename(const std::string& name) {
        ::Client::RenameRequest req;
        req.set_name(name);
        Oru::App::ReplyPtr got;
        // The callback writes to a local through a reference, so the wait below must finish before
        // this method returns. Without a reply the result stays null.
        Oru::App::ApiManager::Send(Oru::Endpoints::kIndividuationRename.path, req,
                                   [&got](const Oru::App::ReplyPtr& r) { got = r; });
        EXPECT_TRUE(Answered());
        return got;
    }
    // What the profile system takes from a rename reply.
    static void Apply(Progression::IndividuationModel& model, const Oru::App::ReplyPtr& r) {
        // A failed assertion leaves only this helper; the test carries on with the model
        // unchanged.
        ASSERT_TRUE(r && r->result().errcode() == 0 && r->has_renameresponse());
        model.Name = r->renameresponse().name();
        model.TodayCanRenameNum = r->renameresponse().todaycanrenamenum();
        model.IsChangedName = r->renameresponse().ischangedname();
    }
};

// The shipped design data: names of at most 12, one rename a day at 100
// diamonds (item 2) after the free first.
TEST_F(ProfilePlayThroughTest, FromLoginARenameReachesTheProfileTheBagAndTheChapterBoard) {
    prepare = [](PlayServer::PlayerStore& store, std::int64_t userId) {
        ::Server::ChapterDataResponse chapters;
        // This chapter comes back at the end as the rank value 3 on the board.
        chapters.set_passhighestchapter(3);
        store.Save(userId, PlayServer::Records::kChapters, chapters);
        // Enough for one paid rename, so the second rename below does not depend on what a new
        // player starts with.
        store.Grant(userId, {{2, 100}});
    };
    Login();
    auto& game = GameArchitecture::Interface();
    auto* profile = game.GetModel<Progression::IndividuationModel>();
    auto* boards = game.GetModel<LeaderboardModel>();
    auto* leaderboards = game.GetSystem<LeaderboardSystem>();
    ASSERT_TRUE(profile && boards && leaderboards);
    EXPECT_EQ(profile->Name, "玩家" + std::to_string(account->userId));
    EXPECT_EQ(profile->LastLoginTime, now.load());
    EXPECT_EQ(profile->TodayCanRenameNum, 1);
    EXPECT_FALSE(profile->IsChangedName);
    EXPECT_EQ(boards->GetServerId(), 1);

    // The first rename is free and keeps the day's rename; the second pays and spends it.
    const std::int64_t diamonds = Count(2);
    Apply(*profile, Rename("行者"));
    EXPECT_EQ(profile->Name, "行者");
    EXPECT_TRUE(profile->IsChangedName);
    EXPECT_EQ(profile->TodayCanRenameNum, 1);
    // Balances are compared with the count taken before the first rename, so items held from the
    // start do not matter.
    EXPECT_EQ(Count(2), diamonds);
    Apply(*profile, Rename("行者二"));
    EXPECT_EQ(profile->TodayCanRenameNum, 0);
    EXPECT_EQ(Count(2), diamonds - 100);
    // No rename is left today: refused, and nothing the model holds changes.
    const auto refused = Rename("行者三");
    // A refusal still brings a reply. It is not passed to Apply, which accepts only a zero error
    // code.
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->result().errcode(), ::Oru::ErrorCode_TimesLimit);
    EXPECT_EQ(Count(2), diamonds - 100);

    // The chapter board shows the new name on the player's own row.
    std::shared_ptr<const LeaderboardData> got;
    leaderboards->GetLeaderboardRankItems(
        static_cast<std::int32_t>(LeaderboardType::CommonChapter),
        [&got](std::shared_ptr<const LeaderboardData> d) { got = std::move(d); });
    ASSERT_TRUE(Answered());
    ASSERT_TRUE(got);
    // The player is alone on the board, hence one row and rank 1.
    ASSERT_EQ(got->LeaderboardRankItems.size(), 1u);
    EXPECT_EQ(got->LeaderboardRankItems[0].name(), "行者二");
    EXPECT_EQ(got->LeaderboardRankItems[0].rank(), 1);
    EXPECT_EQ(got->LeaderboardRankItems[0].rankvalue(), 3);
    ASSERT_TRUE(got->MyRankItem);
    EXPECT_EQ(got->MyRankItem->uid(), account->userId);
    EXPECT_EQ(got->MyRankItem->rank(), 1);
    // Compares pointers: the model must hold the very object the callback received, not an equal
    // copy.
    EXPECT_EQ(boards->GetLeaderboardRankItems(static_cast<std::int32_t>(LeaderboardType::CommonChapter)),
              got);
}

}  // namespace
}  // namespace App::Runtime::Arena::Test
