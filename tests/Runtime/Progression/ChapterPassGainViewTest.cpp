/*
 * Tests the chapter milestone reward list through its live widgets. SetUp seeds chapter progress,
 * logs in and opens the view; the tests then read cells through the list adapter, rebind a row to
 * milestones taken from ChapterModle, or click buttons and wait for the outcome. Rows are
 * addressed by list index, and the same index picks the matching entry of the model's milestone
 * list.
 */
#include <gtest/gtest.h>

#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Progression/ChapterModle.h"
#include "App/Runtime/Progression/ProgressionEvents.h"
#include "App/Runtime/Progression/Views/ChapterPassGainView.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/Text.h"
#include "tests/Runtime/Progression/SideScreensFixture.h"

namespace App::Runtime::Progression::Test {
namespace {

constexpr std::int32_t kGold = 100001;
constexpr const char* kItems = "Views/RewardItemScrollview/Viewport/Content";

// Chapter 1 held out 130 seconds with its first milestone claimed: its
// milestones of 60, 120 and 180 seconds are claimed, claimable and open.
class ChapterPassGainViewTest : public SideScreensFixture {
protected:
    void SetUp() override {
        SideScreensFixture::SetUp();
        // Bit 0 of the mask marks the first milestone claimed. 130 lies between 120 and 180, so
        // the second can be claimed and the third is not reached.
        PassChapters(0, {{1, 130, 0b001}});
        Login();
        view = Open<ChapterPassGainView>();
        ASSERT_TRUE(view);
    }
    // Looked up from the current view on each call, so it stays right after a test reopens the
    // view.
    ChapterPassGainViewListAdapter& List() const {
        return *view->Controller.As<ChapterPassGainViewController>()->Adapter;
    }
    // Row i must be on screen, because only visible holders can be found.
    ChapterPassGainViewListItemViewsHolder& Row(int i) const {
        auto* row = dynamic_cast<ChapterPassGainViewListItemViewsHolder*>(List().GetHolderIfVisible(i));
        EXPECT_TRUE(row) << i;
        return *row;
    }
    // Counts active children, not children: a row hides surplus item widgets instead of removing
    // them.
    static int ActiveItems(const ChapterPassGainViewListItemViewsHolder& row) {
        int n = 0;
        for (int i = 0; i < row.Content->childCount(); ++i)
            n += row.Content->GetChild(i)->gameObject()->activeSelf();
        return n;
    }
    std::shared_ptr<ChapterPassGainView> view;
};

TEST_F(ChapterPassGainViewTest, RowsShowEachMilestoneClaimedClaimableOrOpen) {
    ASSERT_GE(List().itemsCount(), 3);
    // The size of counts is also the expected number of active item cells, so an empty string
    // still stands for a shown cell, one whose count text is blank.
    struct Want {
        std::string title;
        bool over, receive, go;
        std::vector<std::string> counts;
    };
    const Want want[] = {
        {"第一章中坚持60秒", true, false, false, {"X20"}},
        {"第一章中坚持120秒", false, true, false, {"X500", "X2"}},
        {"通关第一章", false, false, true, {"X50", "", "X2"}},  // the last milestone's time is not shown
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& row = Row(i);
        EXPECT_EQ(TextAt(row, "Views/Title"), want[i].title);
        EXPECT_EQ(Shown(row, "Views/OverImg"), want[i].over);
        EXPECT_EQ(Shown(row, "Views/ReceiveBtn"), want[i].receive);
        EXPECT_EQ(Shown(row, "Views/GoToBtn"), want[i].go);
        // Must hold before the loop below, which indexes the children by position and expects the
        // active ones to come first.
        ASSERT_EQ(ActiveItems(row), static_cast<int>(want[i].counts.size()));
        for (std::size_t k = 0; k < want[i].counts.size(); ++k) {
            // Read through the cell itself: copies of the item template share one name.
            EXPECT_EQ(row.Content->GetChild(int(k))->Find("count")->GetComponent<Vell::UI::Text>()->text(),
                      want[i].counts[k]);
            EXPECT_EQ(row.Content->GetChild(int(k))->Find("glow")->gameObject()->activeSelf(),
                      want[i].receive);
        }
    }
    EXPECT_EQ(TextAt(Row(3), "Views/Title"), "第二章中坚持60秒");
}

TEST_F(ChapterPassGainViewTest, ARowBoundToFewerRewardsKeepsItsItemWidgetsAndHidesTheRest) {
    auto& row = Row(1);
    ASSERT_EQ(row.Content->childCount(), 2);
    const auto milestones =
        GameArchitecture::Interface().GetModel<ChapterModle>()->GetChapterRewardProcessList();
    // The first milestone has one reward and the second has two, so this hides the second widget,
    // and the next rebind must show it again without creating a third.
    row.UpdateItemInfo(milestones[0]);
    EXPECT_EQ(row.Content->childCount(), 2);
    EXPECT_EQ(ActiveItems(row), 1);
    row.UpdateItemInfo(milestones[1]);
    EXPECT_EQ(ActiveItems(row), 2);
}

TEST_F(ChapterPassGainViewTest, ARowThatComesWithSeveralItemWidgetsFillsEachByPosition) {
    // A cell whose content already holds three item widgets when its row is made.
    const auto cell = Vell::GameObject::Instantiate(Row(0).root->gameObject());
    const auto content = cell->transform()->Find(kItems);
    ASSERT_TRUE(content.IsSet());
    while (content->childCount() < 3)
        Vell::GameObject::Instantiate(content->GetChild(0)->gameObject(), content);
    ChapterPassGainViewListItemViewsHolder row;
    // The root has to be set before CollectViews, which fills _rewardItems from the widgets found
    // under it.
    row.root = cell->GetComponent<Vell::RectTransform>();
    row.CollectViews();
    ASSERT_EQ(row._rewardItems.size(), 3u);

    const auto milestones =
        GameArchitecture::Interface().GetModel<ChapterModle>()->GetChapterRewardProcessList();
    row.UpdateItemInfo(milestones[1]);
    EXPECT_EQ(ActiveItems(row), 2);
    EXPECT_EQ(row._rewardItems[0]->Count->text(), "X500");
    EXPECT_EQ(row._rewardItems[1]->Count->text(), "X2");
    EXPECT_NE(row._rewardItems[1]->Cfg, nullptr);
    // Two rewards over three widgets: the spare one stays unbound, not just hidden.
    EXPECT_EQ(row._rewardItems[2]->Cfg, nullptr);
    Vell::Object::Destroy(cell);
}

TEST_F(ChapterPassGainViewTest, ClaimingARowPaysItOnceAndShowsItClaimed) {
    const std::int64_t gold = Count(kGold);
    int refreshed = 0;
    auto sub = GameArchitecture::Interface().RegisterEvent<RefreshChapterRewardEvent>(
        [&](const RefreshChapterRewardEvent&) { ++refreshed; });
    Click(Row(1), "Views/ReceiveBtn");
    // The claim completes some frames after the click, so the row is fetched anew on each poll.
    ASSERT_TRUE(Until([&] { return Shown(Row(1), "Views/OverImg"); }));
    EXPECT_FALSE(Shown(Row(1), "Views/ReceiveBtn"));
    EXPECT_FALSE(Row(1).Content->GetChild(0)->Find("glow")->gameObject()->activeSelf());
    EXPECT_EQ(Count(kGold), gold + 500);
    EXPECT_EQ(refreshed, 1);
    EXPECT_TRUE(
        GameArchitecture::Interface().GetModel<ChapterModle>()->GetChapterRewardProcessList()[1]->IsReceive);
    // The handler captures a local by reference, so it is removed before that local goes away.
    sub->Unregister();
}

TEST_F(ChapterPassGainViewTest, TheGoButtonClosesEveryListThroughTheGlobalEventAndBackClosesToo) {
    Click(Row(2), "Views/GoToBtn");
    Frames(30);
    EXPECT_FALSE(IsOpen<ChapterPassGainView>());
    // Reassigns the member, since the view opened by SetUp has closed.
    view = Open<ChapterPassGainView>();
    Click(view, "Panel/BackBtn");
    Frames(30);
    EXPECT_FALSE(IsOpen<ChapterPassGainView>());
    // A closed list hears the event no more.
    Oru::Core::EventSystems::TypeEventSystem::Global().Send(CloseChapterPassGainView{});
}

// The list scrolled to its end shows its last row whole, above the confirm button.
TEST_F(ChapterPassGainViewTest, TheConfirmButtonSitsBelowTheListNotOverItsLastRow) {
    const auto corners = [this](const char* path) {
        return Find(view, path)->GetComponent<Vell::RectTransform>()->GetWorldCorners();
    };
    // The list's lower edge (corner 0) must lie above the button's upper edge (corner 1), with y
    // growing upward.
    EXPECT_GT(corners("Panel/List")[0].y, corners("Panel/GainAll")[1].y);
}

}  // namespace
}  // namespace App::Runtime::Progression::Test
