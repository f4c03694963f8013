// From login to a claimed guide task, the client's own chain against the play
// server: the login's chain, the push an idle claim brings, and the claim's
// reply applied to the chain and the bag.
#include <gtest/gtest.h>

#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Progression/ChapterApi.h"
#include "App/Runtime/Tutorial/GuideTaskModel.h"
#include "App/Runtime/Tutorial/GuideTaskSystem.h"
#include "tests/Runtime/Progression/ProgressionFixture.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Records.h"

namespace App::Runtime::Test {
namespace {

constexpr std::int32_t kGold = 100001;

class GuideTaskPlayThrough : public Progression::Test::ProgressionFixture {
protected:
    void TearDown() override {
        if (auto* s = GameArchitecture::Interface().GetSystem<Tutorial::GuideTaskSystem>()) s->ClearData();
        ProgressionFixture::TearDown();
    }
};

TEST_F(GuideTaskPlayThrough, ANewPlayerClaimsTheIdleTaskAndTheChainMovesOn) {
    Login();
    ASSERT_TRUE(Answered());
    auto& game = GameArchitecture::Interface();
    auto* chain = game.GetSystem<Tutorial::GuideTaskSystem>();
    auto* model = game.GetModel<Tutorial::GuideTaskModel>();
    ASSERT_TRUE(chain && model);
    ASSERT_TRUE(model->CurrActiveTask);
    EXPECT_EQ(model->CurrActiveTask->Base.id(), 101);
    EXPECT_EQ(model->TaskMap.Count(), 8u);
    EXPECT_FALSE(chain->IsAllTaskCompleted());

    // Nothing to claim yet: no request goes out.
    chain->ReceiveReward();
    ASSERT_TRUE(Answered());
    EXPECT_FALSE(model->Find(101)->IsReceive());

    // Two minutes idle, then the claim: the server counts it and pushes the task.
    now += 120;
    bool claimed = false;
    Progression::ChapterApi api;
    api.GetHangUpReward(
        [&claimed](const Oru::App::ReplyPtr& reply) { claimed = reply && reply->result().errcode() == 0; });
    ASSERT_TRUE(Until([&] { return claimed; }));
    EXPECT_EQ(model->Find(101)->Base.progress(), 1);
    EXPECT_TRUE(chain->IsComplete(101));

    const std::int64_t gold = Count(kGold);
    chain->ReceiveReward();
    ASSERT_TRUE(Until([&] { return model->Find(101)->IsReceive(); }));
    ASSERT_TRUE(Answered());
    EXPECT_EQ(model->CurrActiveTask->Base.id(), 102);
    EXPECT_EQ(Count(kGold), gold + 2000);
}

TEST_F(GuideTaskPlayThrough, AGrownPlayerHasTheWholeChainReceivedAndNothingArms) {
    prepare = [](PlayServer::PlayerStore& store, std::int64_t userId) {
        store.SaveRecord(userId, PlayServer::Records::kGuideTasksReceived.key, "1");
    };
    Login();
    ASSERT_TRUE(Answered());
    auto* chain = GameArchitecture::Interface().GetSystem<Tutorial::GuideTaskSystem>();
    auto* model = GameArchitecture::Interface().GetModel<Tutorial::GuideTaskModel>();
    EXPECT_EQ(model->TaskMap.Count(), 8u);
    EXPECT_EQ(model->CurrActiveTask, nullptr);
    EXPECT_TRUE(chain->IsGuideComplete());
    chain->IsOpenGuide(true);
    Frames(2);
    EXPECT_FALSE(chain->IsOpenGuide() || chain->IsGuideShowing());
}

}  // namespace
}  // namespace App::Runtime::Test
