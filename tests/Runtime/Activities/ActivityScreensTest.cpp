/*
 * Plays the questionnaire and store-rating popups through their real views: a test logs in, waits
 * for the server's answers, clicks buttons by path and then checks the model, the item counts and
 * which views are open. Chapters are passed before the login in the tests that need them. Model
 * and system come from the shared GameArchitecture, so a click, a server answer and a check all
 * meet in the same state. Answered() has to come between a request and any check of its result,
 * and some frames must run before a view's change can be seen.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "App/Runtime/Activities/ActivityModel.h"
#include "App/Runtime/Activities/ActivitySystem.h"
#include "App/Runtime/Activities/Views/IosScoreRewardView.h"
#include "App/Runtime/Activities/Views/QuestionnaireView.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Queries/ChargeGiftQueries.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Text.h"
#include "tests/Runtime/Progression/SideScreensFixture.h"
#include "tests/Runtime/Progression/ThreadAllocations.h"

namespace App::Runtime::Activities::Test {
namespace {

using Progression::Test::SideScreensFixture;

// Item ids, as passed to Count.
constexpr std::int32_t kGold = 100001;
constexpr std::int32_t kDiamond = 2;

// The shipped design data: the store rating needs chapter 2 passed and pays
// 100 diamonds and 5000 gold; the questionnaire shows 200 diamonds and 10000 gold.
class ActivityScreensTest : public SideScreensFixture {
protected:
    static ActivitySystem* System() { return GameArchitecture::Interface().GetSystem<ActivitySystem>(); }
    static ActivityModel* Model() { return GameArchitecture::Interface().GetModel<ActivityModel>(); }
    // The claim button's image counts as grey while it has a material set; an image that is no
    // longer alive counts as not grey.
    static bool Grey(const std::shared_ptr<IosScoreRewardView>& view) {
        const auto img = view->Controller.As<IosScoreRewardViewController>()->ReceveRewardImg;
        return img.IsAlive() && img->material.IsSet();
    }
};

TEST_F(ActivityScreensTest, LoginKeepsTheFunctionListAndTheFirstChargeEntryReadsIt) {
    PassChapters(1);
    Login();
    Common::StaticHelper::IsCanPay() = true;
    Common::StaticHelper::IsAuditPassed() = true;
    ASSERT_TRUE(Answered());
    ASSERT_TRUE(System());
    EXPECT_TRUE(System()->HasFunction(cfg::FunctionType::ChargeGiftFunc));
    EXPECT_TRUE(System()->HasFunction(cfg::FunctionType::Questionnaire));
    ASSERT_TRUE(Model()->QuestionnaireData);
    EXPECT_EQ(Model()->QuestionnaireData->questionnaireid(), 1);
    ASSERT_TRUE(Model()->IosScoreRewardInfoData);
    EXPECT_FALSE(Model()->IosScoreRewardInfoData->isscore());
    EXPECT_FALSE(System()->ChargeGiftIsEnd());
    // Asked through the registered utility interface rather than the system, which also proves
    // that the interface was registered.
    const auto* gift = GameArchitecture::Interface().GetUtility<Common::IChargeGiftQueries>();
    ASSERT_TRUE(gift);
    EXPECT_TRUE(gift->CheckFirstRechargeGift());
}

TEST_F(ActivityScreensTest, TheQuestionnaireShowsItsRewardsAndGoingToItKeepsItOpen) {
    Login();
    ASSERT_TRUE(Answered());
    const auto view = Open<QuestionnaireView>();
    ASSERT_TRUE(view);
    const auto grid = view->Controller.As<QuestionnaireViewController>()->GridAdpter;
    ASSERT_TRUE(grid.IsAlive());
    // One visible holder for each of the two rewards, the diamonds and the gold.
    ASSERT_EQ(grid->visibleHolders().size(), 2u);
    Click(view, "Panel/GoToBut");
    Frames(2);
    EXPECT_GT(System()->TempQuestionnaireTime, 0);
    EXPECT_TRUE(IsOpen<QuestionnaireView>());

    // The view must come to rest before the 120 measured steps, or the allocations made by opening
    // it would be counted as idle ones.
    ASSERT_TRUE(Settled());
    Frames(60);
    EXPECT_EQ(Progression::Test::ThreadAllocations::AllocatingSteps(120), 0) << "idle frames that allocated";
    Click(view, "Panel/CloseBtn");
    Frames(20);
    EXPECT_FALSE(IsOpen<QuestionnaireView>());
}

TEST_F(ActivityScreensTest, PassingTheChapterOffersTheRatingWhichPaysOnceTheServerKnowsOfARating) {
    PassChapters(2);
    Login();
    ASSERT_TRUE(Answered());
    ActivitySystem* system = System();
    ASSERT_TRUE(system);

    // Another chapter opens nothing; the row's chapter opens the popup.
    auto other = system->AutoOpenIosScoreRewardView(1);
    // Waiting for the task first makes the next check meaningful: the decision not to open has
    // been taken by then, and is not merely pending.
    ASSERT_TRUE(Until([&] { return other.IsCompleted(); }));
    EXPECT_FALSE(IsOpen<IosScoreRewardView>());
    auto popup = system->AutoOpenIosScoreRewardView(2);
    ASSERT_TRUE(Until([&] { return popup.IsCompleted(); }));
    ASSERT_TRUE(IsOpen<IosScoreRewardView>());
    Frames(5);
    // The manager hands out its views by a base type, so a view of another type would give null
    // here and stop the test.
    const auto view = std::dynamic_pointer_cast<IosScoreRewardView>(
        Oru::Core::UI::UIManager::Instance()->GetSingletonView(typeid(IosScoreRewardView)));
    ASSERT_TRUE(view);
    EXPECT_TRUE(system->IsShowIosScoreRewardView);
    EXPECT_EQ(TextAt(view, "Panel/RewardContent/Cell/num"), "X100");
    EXPECT_TRUE(Grey(view)) << "grey until the server knows of the rating";

    // Before rating, the claim is refused on the spot: nothing is sent.
    const std::int64_t diamonds = Count(kDiamond), gold = Count(kGold);
    Click(view, "Panel/ReceveRewardBtn");
    ASSERT_TRUE(Answered());
    EXPECT_EQ(Count(kDiamond), diamonds);

    // The store button opens no page and reports no rating: the claim stays grey.
    Click(view, "Panel/ToIosAppStoreScoreBtn");
    ASSERT_TRUE(Answered());
    Frames(2);
    EXPECT_FALSE(Model()->IosScoreRewardInfoData->isscore());
    EXPECT_TRUE(Grey(view));

    // The server learns of the rating by a path of its own.
    system->SetScoreIosScoreReward();
    ASSERT_TRUE(Answered());
    Frames(2);
    ASSERT_TRUE(Model()->IosScoreRewardInfoData->isscore());
    EXPECT_FALSE(Grey(view));

    Click(view, "Panel/ReceveRewardBtn");
    ASSERT_TRUE(Answered());
    // Gives the popup time to close after the answer has arrived.
    Frames(20);
    EXPECT_EQ(Count(kDiamond), diamonds + 100);
    EXPECT_EQ(Count(kGold), gold + 5000);
    EXPECT_TRUE(Model()->IosScoreRewardInfoData->iscomplete());
    EXPECT_FALSE(IsOpen<IosScoreRewardView>()) << "a taken reward closes the popup";
    EXPECT_FALSE(system->IsShowIosScoreRewardView);

    // The same chapter that opened the popup before: only the taken reward now keeps it shut.
    auto again = system->AutoOpenIosScoreRewardView(2);
    ASSERT_TRUE(Until([&] { return again.IsCompleted(); }));
    EXPECT_FALSE(IsOpen<IosScoreRewardView>());
}

TEST_F(ActivityScreensTest, AStateWithTheRewardTakenClosesAnOpenPopup) {
    PassChapters(2);
    Login();
    ASSERT_TRUE(Answered());
    const auto view = Open<IosScoreRewardView>();
    ASSERT_TRUE(view);
    ASSERT_TRUE(Settled());
    Frames(60);
    EXPECT_EQ(Progression::Test::ThreadAllocations::AllocatingSteps(120), 0) << "idle frames that allocated";

    ::Server::ServerMessage taken;
    auto* data = taken.mutable_getiosscorerewarddataresponse()->mutable_iosscorerewardinfodata();
    data->set_activityid(3);
    data->set_iscomplete(true);
    Oru::App::ApiManager::SendProtoMsg(std::make_shared<const ::Server::ServerMessage>(taken));
    Frames(20);
    EXPECT_FALSE(IsOpen<IosScoreRewardView>());
    EXPECT_FALSE(System()->IsShowIosScoreRewardView);

    // Opened over a taken reward it closes at once, and the chapter's popups are not held back.
    auto again = Oru::Core::UI::UIManager::Instance()->OpenView(typeid(IosScoreRewardView));
    // The task completes even though the view does not stay open, so the wait ends; the frames
    // after it let the view close itself.
    ASSERT_TRUE(Until([&] { return again.IsCompleted(); }));
    Frames(20);
    EXPECT_FALSE(IsOpen<IosScoreRewardView>());
    EXPECT_FALSE(System()->IsShowIosScoreRewardView);
}

}  // namespace
}  // namespace App::Runtime::Activities::Test
