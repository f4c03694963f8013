/*
 * Works the elite chapter prepare screen through its toggles and battle button, then reads back
 * what is drawn: node brightness, bar width, the button's grey and whether the battle runs. The
 * fixture logs in and supplies an opener, a toggle helper and small readers, which the tests
 * combine after each change. The last test skips that screen and feeds rows straight into the pass
 * reward list, checking its cells and how a row holder is reused.
 */
#include <gtest/gtest.h>

#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Progression/ChapterModle.h"
#include "App/Runtime/Progression/EliteChapterBattleSystem.h"
#include "App/Runtime/Progression/Views/EliteChapterBattlePrepareView.h"
#include "Vell/Core/Log.h"
#include "Vell/UI/Graphic.h"
#include "Vell/UI/Image.h"
#include "tests/Runtime/Progression/SideScreensFixture.h"

namespace App::Runtime::Progression::Test {
namespace {

class EliteChapterBattlePrepareViewTest : public SideScreensFixture {
protected:
    void SetUp() override {
        SideScreensFixture::SetUp();
        Login();
    }
    std::shared_ptr<EliteChapterBattlePrepareView> OpenPrepare(std::int32_t chapter) {
        auto p = std::make_shared<EliteChapterBattlePrepareViewParams>();
        p->EliteChapterid = chapter;
        return Open<EliteChapterBattlePrepareView>(p);
    }
    static void Tick(const std::shared_ptr<EliteChapterBattlePrepareView>& v, int entry, bool on) {
        Find(v, "Panel/EntriesRoot/Entrie" + std::to_string(entry) + "/Toggle")
            ->GetComponent<Vell::Toggle>()
            ->isOn(on);
        // Gives the screen time to redraw, so Lit, Width and Grey read the state after the toggle.
        Frames(2);
    }
    // How bright each progress node and its reward are drawn.
    static std::vector<float> Lit(const std::shared_ptr<EliteChapterBattlePrepareView>& v) {
        // The red channel stands for the whole brightness: 1 is lit and 0.5 is dimmed.
        std::vector<float> out;
        for (int i = 0; i < 3; ++i) {
            const float node = Find(v, "Panel/Process/ProcessNode/Node" + std::to_string(i))
                                   ->GetComponent<Vell::Image>()
                                   ->color()
                                   .r;
            const float reward = Find(v, "Panel/RewardsRoot/Reward" + std::to_string(i) + "/Text")
                                     ->GetComponent<Vell::UI::Text>()
                                     ->color()
                                     .r;
            // Node and reward must agree, so one value per index is enough to return. A mismatch
            // is reported with its index and the loop goes on.
            EXPECT_FLOAT_EQ(node, reward) << i;
            out.push_back(node);
        }
        return out;
    }
    static float Width(const std::shared_ptr<EliteChapterBattlePrepareView>& v) {
        return Find(v, "Panel/Process/ProcessRect")->GetComponent<Vell::RectTransform>()->rect().width;
    }
    static bool Grey(const std::shared_ptr<EliteChapterBattlePrepareView>& v) {
        // The button is grey exactly when a material is set on its image; its colour is not looked
        // at.
        return Find(v, "Panel/BattleBtn")->GetComponent<Vell::Image>()->material.IsSet();
    }
    // Asks the battle system itself, so it tells whether a press really started a battle and not
    // just how the button looked.
    static bool BattleAsked() {
        return GameArchitecture::Interface().GetSystem<System::EliteChapterBattleSystem>()->IsRunning();
    }
};

// The count of ticked entries lights the nodes, whichever entries they are.
TEST_F(EliteChapterBattlePrepareViewTest, TickedEntriesLightOneNodeEachAndTheBattleNeedsOne) {
    auto view = OpenPrepare(1);
    ASSERT_TRUE(view);
    // With n entries ticked the bar is (n - 1) / 2 of this width: 0 for one, 350 for two and 700
    // for three. The bar spans the gaps between nodes, so one lit node needs no bar, and with none
    // ticked the same sum gives -350, which is not clamped.
    const float full = 700;
    Tick(view, 2, true);
    EXPECT_EQ(Lit(view), (std::vector<float>{1, 0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(Width(view), 0);
    Tick(view, 0, true);
    EXPECT_EQ(Lit(view), (std::vector<float>{1, 1, 0.5f}));
    EXPECT_FLOAT_EQ(Width(view), full / 2);
    // The ids come back in the order they were ticked, 2 before 0, and are not sorted.
    EXPECT_EQ(view->SelectEntries(), (std::vector<std::int32_t>{2, 0}));
    Tick(view, 1, true);
    EXPECT_FLOAT_EQ(Width(view), full);
    EXPECT_FALSE(Grey(view));

    // Unticking all three in a different order from the ticking must still bring the count down to
    // zero.
    for (int e : {0, 1, 2}) Tick(view, e, false);
    EXPECT_EQ(Lit(view), (std::vector<float>{0.5f, 0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(Width(view), -full / 2);
    EXPECT_TRUE(Grey(view));
    // Pressing the grey button has to do nothing; the check below would fail if grey were only a
    // look.
    Click(view, "Panel/BattleBtn");
    EXPECT_FALSE(BattleAsked());
    // One ticked entry is enough for the same press to start the battle.
    Tick(view, 1, true);
    Click(view, "Panel/BattleBtn");
    EXPECT_TRUE(BattleAsked());
    EXPECT_TRUE(IsOpen<EliteChapterBattlePrepareView>());
    // What the battle itself logs is not this screen's.
    Vell::Log::ClearEntries();
}

TEST_F(EliteChapterBattlePrepareViewTest, AnUnknownChapterLeavesTheBarAsLastDrawn) {
    auto view = OpenPrepare(999);
    ASSERT_TRUE(view);
    // The asset's own colours: nothing was drawn.
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(Find(view, "Panel/Process/ProcessNode/Node" + std::to_string(i))
                            ->GetComponent<Vell::Image>()
                            ->color()
                            .g,
                        0.85f);
    // A known chapter with no entry ticked greys the button. Here it keeps its plain look, because
    // the drawing that would grey it did not take place.
    EXPECT_FALSE(Grey(view));
}

TEST_F(EliteChapterBattlePrepareViewTest, PassRewardRowsShowTheirItemsAndReceivedMarks) {
    auto view = Open<EliteChapterPassGainView>();
    ASSERT_TRUE(view);
    auto& list = *view->Controller.As<EliteChapterPassGainViewController>()->ListAdapter;
    const auto* rewards = GameArchitecture::Interface().GetModel<ChapterModle>()->GetChapterRewardCfg(1);
    // Guards the index 1 used below; a missing config or a shorter list ends the test here instead
    // of reading past the end.
    ASSERT_TRUE(rewards && rewards->FirstProcessReward.size() >= 2);
    const auto& two = rewards->FirstProcessReward[1].Items;  // 500 gold, 2 of item 101
    ASSERT_EQ(two.size(), 2u);
    std::vector<EliteChapterPassGainItemData> rows(2);
    rows[0].Name = "第一关";
    // The rows take addresses of items inside the config, which is why `two` is a reference:
    // pointers into a local copy would depend on that copy's lifetime.
    rows[0].RewardItems = {&two[0], &two[1]};
    // Matches RewardItems by index: the first item is received and the second is not.
    rows[0].IsReceived = {true, false};
    rows[1].Name = "第二关";
    rows[1].RewardItems = {&two[1]};
    rows[1].IsReceived = {false};
    // The rows are moved into the list, so the later steps read them back through list.Data().
    list.SetItems(std::move(rows));
    // The list needs frames to lay out its rows; the holders fetched below are dereferenced
    // without a null check.
    Frames(2);

    auto& first = *list.GetHolderIfVisible(0);
    EXPECT_EQ(TextAt(first, "Views/Title"), "第一关");
    EXPECT_EQ(TextAt(first, "Views/Rewards/Reward/num"), "X500");
    EXPECT_TRUE(Shown(first, "Views/Rewards/Reward/received"));
    // The second reward cell is reached by its child index, since the path used above leads to the
    // first.
    const auto second = first.root->Find("Views/Rewards")->GetChild(1);
    EXPECT_EQ(second->Find("num")->gameObject()->GetComponent<Vell::UI::Text>()->text(), "X2");
    EXPECT_FALSE(second->Find("received")->gameObject()->activeSelf());

    auto& other = static_cast<EliteChapterPassGainViewListItemViewsHolder&>(*list.GetHolderIfVisible(1));
    EXPECT_EQ(TextAt(other, "Views/Title"), "第二关");
    // This holder showed one reward. Row 0 makes it grow to two cells, and going back to row 1
    // leaves one in use. The spare cell is hidden and not destroyed, so the child count stays 2;
    // left active, it would show the previous row's reward.
    other.UpdateItemInfo(list.Data()[0]);
    other.UpdateItemInfo(list.Data()[1]);
    ASSERT_EQ(other.Rewards->childCount(), 2);
    EXPECT_FALSE(other.Rewards->GetChild(1)->gameObject()->activeSelf());
}

}  // namespace
}  // namespace App::Runtime::Progression::Test
