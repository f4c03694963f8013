#include <gtest/gtest.h>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "App/Runtime/BattleScreens/EliteBoxView.h"
#include "Vell/Anim/SkeletonGraphic.h"
#include "Vell/UI/Selectable.h"
#include "tests/Runtime/BattleScreens/ScreensFixture.h"
#include "tests/Support/FakeRunBattle.h"

namespace App::Runtime::BattleScreens::Test {
namespace {

class EliteBoxViewTest : public ScreensFixture {
protected:
    std::shared_ptr<EliteBoxView> OpenBox() {
        auto p = std::make_shared<EliteBoxParam>();
        p->BattleSystem = &battle;
        p->Ctrl = &battle;
        return view = Oru::Test::OpenScreen<EliteBoxView>(p, 30, 0);
    }
    // Opened, past its opening animation, and revealed by its details button.
    bool OpenRevealed() {
        if (!OpenBox()) return false;
        Frames(70);
        Click(view, "Panel/ShowDetail");
        Frames(70);
        return true;
    }
    int Slots() const {
        return Find(view, "Panel/BattleRefreshCheatsArea/CheatsRoot")->transform()->childCount();
    }
    // The box's art is let go once its animation has ended.
    bool ArtHeld() const {
        return Find(view, "Panel/SkeletonGraphicRoot")
            ->GetComponent<Vell::SkeletonGraphic>()
            ->skeletonDataAsset.IsSet();
    }
    bool SlotEmpty(int i) const {
        const auto slot = Find(view, "Panel/BattleRefreshCheatsArea/CheatsRoot")->transform()->GetChild(i);
        for (int c = 0; c < slot->childCount(); ++c)
            if (slot->GetChild(c)->gameObject()->activeSelf()) return false;
        return true;
    }

    FakeRunBattle battle;
    std::shared_ptr<EliteBoxView> view;
};

// Face down, then opened, then taken: the battle holds from show to confirm,
// and a box of two shows them either side of an empty slot.
TEST_F(EliteBoxViewTest, TheBoxOpensFaceDownRevealsOnDetailsAndIsTakenOnConfirm) {
    battle.box = {30001, 30002};
    OpenBox();
    ASSERT_TRUE(view);
    EXPECT_TRUE(battle.IsPaused());
    EXPECT_EQ(TextAt(view, "Panel/Title"), EliteBoxView::text1);
    EXPECT_TRUE(Shown(view, "Panel/ShowDetail"));
    EXPECT_FALSE(Shown(view, "Panel/Confirm"));
    EXPECT_FALSE(Shown(view, "Panel/UnknownCheatsItem"));
    Frames(70);  // the opening animation
    EXPECT_TRUE(Shown(view, "Panel/UnknownCheatsItem"));
    EXPECT_FALSE(Shown(view, "Panel/SkeletonGraphicRoot"));
    EXPECT_FALSE(ArtHeld());

    Find(view, "Panel/ShowDetail")->GetComponent<Vell::Button>()->onClick.Invoke();
    Frames(5);
    EXPECT_FALSE(Shown(view, "Panel/UnknownCheatsItem"));
    EXPECT_FALSE(Shown(view, "Panel/Confirm"));  // before the card is turned
    Frames(70);
    EXPECT_FALSE(ArtHeld());
    EXPECT_TRUE(Shown(view, "Panel/Confirm"));
    EXPECT_TRUE(Shown(view, "Panel/WatchAd"));
    EXPECT_FALSE(Shown(view, "Panel/ShowDetail"));
    EXPECT_EQ(battle.box, (std::vector<int>{30001, 0, 30002}));
    ASSERT_EQ(Slots(), 3);
    EXPECT_FALSE(SlotEmpty(0));
    EXPECT_TRUE(SlotEmpty(1));
    EXPECT_FALSE(SlotEmpty(2));

    Click(view, "Panel/Confirm");
    EXPECT_FALSE(IsOpen<EliteBoxView>());
    EXPECT_EQ(battle.log, std::vector<std::string>{"GetBoxReward"});
    EXPECT_FALSE(battle.IsPaused());
}

// The face-down card goes only when the box is opened, not when the screen shows again.
TEST_F(EliteBoxViewTest, AShowAgainLeavesTheFaceDownCardUntilTheBoxIsOpened) {
    battle.box = {1, 2, 3};
    OpenBox();
    Frames(70);
    ASSERT_TRUE(Shown(view, "Panel/UnknownCheatsItem"));
    OpenBox();
    ASSERT_TRUE(view);
    EXPECT_TRUE(Shown(view, "Panel/UnknownCheatsItem"));
    EXPECT_FALSE(Shown(view, "Panel/Confirm"));
    Frames(70);
    Click(view, "Panel/ShowDetail");
    Frames(5);
    EXPECT_FALSE(Shown(view, "Panel/UnknownCheatsItem"));
}

// Every advert uses a draw, rewarded or not; only a rewarded one draws again.
TEST_F(EliteBoxViewTest, AdvertDrawsAreUsedUpWhateverTheirOutcome) {
    const int draws = Oru::App::Config::ConfigManager::Tables()->FFVertical()->MaxWatchEliteBoxAdTimes();
    ASSERT_GE(draws, 2);
    battle.box = {1, 2, 3};
    battle.boxes = {{4, 5, 6}};
    ASSERT_TRUE(OpenRevealed());
    ad->outcome = Oru::App::Ads::FakeAd::Outcome::NoReward;
    Click(view, "Panel/WatchAd");
    EXPECT_EQ(view->WatchAdLeft(), draws - 1);
    EXPECT_EQ(battle.box, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(TextAt(view, "Panel/Title"), EliteBoxView::text1);

    ad->outcome = Oru::App::Ads::FakeAd::Outcome::Reward;
    Click(view, "Panel/WatchAd");
    EXPECT_EQ(view->WatchAdLeft(), draws - 2);
    EXPECT_EQ(battle.box, (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(TextAt(view, "Panel/Title"), EliteBoxView::text2);
    for (int i = 2; i < draws; ++i) Click(view, "Panel/WatchAd");
    EXPECT_EQ(view->WatchAdLeft(), 0);
    EXPECT_FALSE(Shown(view, "Panel/WatchAd"));
    Click(view, "Panel/WatchAd");
    EXPECT_EQ(view->WatchAdLeft(), 0);
}

// A last advert that pays nothing leaves the row as it was, its button too; pressed, it does nothing.
TEST_F(EliteBoxViewTest, AFailedLastAdvertLeavesItsButtonShown) {
    const int draws = Oru::App::Config::ConfigManager::Tables()->FFVertical()->MaxWatchEliteBoxAdTimes();
    ASSERT_GE(draws, 1);
    battle.box = {1, 2, 3};
    ASSERT_TRUE(OpenRevealed());
    ad->outcome = Oru::App::Ads::FakeAd::Outcome::NoReward;
    while (view->WatchAdLeft() > 0) Click(view, "Panel/WatchAd");
    EXPECT_TRUE(Shown(view, "Panel/WatchAd"));
    Click(view, "Panel/WatchAd");
    EXPECT_EQ(view->WatchAdLeft(), 0);
    EXPECT_EQ(battle.box, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(Shown(view, "Panel/Confirm"));
}

}  // namespace
}  // namespace App::Runtime::BattleScreens::Test
