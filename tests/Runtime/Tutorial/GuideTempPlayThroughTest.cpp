#include <gtest/gtest.h>

#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Queries/TutorialQueries.h"
#include "App/Runtime/Tutorial/GuideTempSystem.h"
#include "App/Runtime/Tutorial/UIManagerExtension.h"
#include "tests/Runtime/Progression/ProgressionFixture.h"
#include "tests/Support/ShippedScreens.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Records.h"

namespace App::Runtime::Tutorial::Test {
namespace {

// A new account against the play server: the driver fetches the empty list,
// the reward group before it waits in the run list, the hero level-up group is
// stored with it as its overlay opens, the server pays both groups' steps and a
// new driver (the next start) finds the groups done.
class GuideTempPlayThroughTest : public Progression::Test::ProgressionFixture {
protected:
    static constexpr std::int32_t kXuanYuan = 100008, kBook = 101, kStarStone = 102;
    static constexpr std::int32_t kRewardGroup = 6, kLevelUpGroup = 7;
};

TEST_F(GuideTempPlayThroughTest, TheHeroLevelUpGroupIsStoredOnTheServerAndItsCostPaid) {
    // The driver opens the game's own overlay; the group comes after the first chapter.
    Oru::Test::UseShippedScreens();
    prepare = [](PlayServer::PlayerStore& store, std::int64_t userId) {
        ::Server::ChapterDataResponse chapters;
        chapters.set_passhighestchapter(1);
        store.Save(userId, PlayServer::Records::kChapters, chapters);
    };
    Login();
    ASSERT_TRUE(Answered());
    const auto* tutorial = GameArchitecture::Interface().GetUtility<Common::ITutorialQueries>();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_FALSE(tutorial->IsGuideShowing()) << "no driver made yet";

    Vell::Ref<GuideTempSystem> driver = GuideTempSystem::Instance();
    ASSERT_TRUE(Until([&] { return driver->IsReady(); }));
    EXPECT_TRUE(driver->GuideModel()->completedGroupIds.empty());
    const std::int64_t xuanYuan = Count(kXuanYuan), books = Count(kBook), stones = Count(kStarStone);

    // The reward group is committed only with a later group: its step's star stone comes then.
    driver->StartGuide(kRewardGroup).Forget();
    Frames(3);
    driver->EndGuide(kRewardGroup);
    ASSERT_TRUE(Answered());
    EXPECT_EQ(Count(kStarStone), stones);
    Oru::App::UI::UIManagerExtension::CloseGuide();
    Frames(3);

    driver->StartGuide(kLevelUpGroup).Forget();
    EXPECT_TRUE(tutorial->IsGuideShowing());
    // Stored, and so paid, once its overlay is open.
    ASSERT_TRUE(Until([&] { return Count(kXuanYuan) != xuanYuan; }));
    ASSERT_TRUE(Answered());
    EXPECT_EQ(Count(kXuanYuan), xuanYuan + 200);
    EXPECT_EQ(Count(kBook), books + 2);
    EXPECT_EQ(Count(kStarStone), stones + 1);
    driver->EndGuide(kLevelUpGroup);
    EXPECT_FALSE(tutorial->IsGuideShowing());
    ASSERT_TRUE(Answered());
    EXPECT_EQ(Count(kXuanYuan), xuanYuan + 200) << "paid once";

    Vell::Object::DestroyImmediate(driver->gameObject());
    driver = GuideTempSystem::Instance();
    ASSERT_TRUE(Until([&] { return driver->IsReady(); }));
    EXPECT_EQ(driver->GuideModel()->completedGroupIds,
              (std::vector<std::int32_t>{kRewardGroup, kLevelUpGroup}));
    driver->StartGuide(kLevelUpGroup).Forget();
    EXPECT_FALSE(driver->IsGuideShowing());
}

}  // namespace
}  // namespace App::Runtime::Tutorial::Test
