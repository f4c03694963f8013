/*
 * Binds a growth track row to entries while its atlas is still loading and checks which text,
 * reward cells and sprite it ends up with. SetUp installs the delayed atlas and builds the node
 * tree the row collects its views from; the tests then call UpdateViews, advance frames and read
 * the row back. What happens between those frames is the point, so the frame counts matter.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "App/Runtime/Commerce/Views/GrowthMainView.h"
#include "Vell/Assets/FakeAssetProvider.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/Selectable.h"
#include "tests/Runtime/Commerce/GrowthCardFixture.h"
#include "tests/Support/FakeAtlas.h"

namespace App::Runtime::Commerce::Test {
namespace {

// One track row over an atlas that arrives two frames after it is asked for; it lacks the
// frame of a milestone still ahead.
class GrowthRowTest : public GrowthCardTest {
protected:
    void SetUp() override {
        GrowthCardTest::SetUp();
        Vell::FakeAssetProvider::Item atlas =
            Vell::Test::FakeAtlas("GrowthCardAtlas", {"Ord_Frame_2_1", "Ord_Check_1_1"});
        atlas.mode = Vell::FakeAssetProvider::Mode::AfterFrames;
        // Two frames leave a gap in which a row is bound but its frame is not there; the tests
        // rebind or destroy rows inside it.
        atlas.frames = 2;
        fake = Vell::FakeAssetProvider::Install({atlas, Vell::Test::FakeAtlas("CommonAtlas", {})});
        MakeRow(row);
    }

    // Takes its target so that a test can build a second row beside the fixture's own.
    static void MakeRow(GrowthItem& into) {
        const auto cell = Node("Row", {});
        Node("level", cell)->gameObject()->AddComponent<Vell::Image>();
        Node("Text", cell->Find("level"))->gameObject()->AddComponent<Vell::UI::Text>();
        Node("Content", Node("Left", cell));
        Node("Content", Node("Right", cell));
        const auto item = Node("Item", cell);
        item->gameObject()->AddComponent<Vell::Button>();
        Node("Count", item)->gameObject()->AddComponent<Vell::UI::Text>();
        for (const char* child : {"Mask", "tipImag", "spine", "SSRSpine", "URSpine"}) Node(child, item);
        item->gameObject()->SetActive(false);
        into.root = cell;
        // Comes last, when root is set and the tree below it is complete.
        into.CollectViews();
    }

    static Vell::Ref<Vell::RectTransform> Node(const std::string& name,
                                               const Vell::Ref<Vell::Transform>& parent) {
        const auto t =
            Vell::GameObject::Create<Vell::RectTransform>(name)->transform().As<Vell::RectTransform>();
        if (parent.IsSet()) t->SetParent(parent, false);
        return t;
    }
    GrowthItemData Entry(std::int32_t chapter, std::int64_t freeCount) const {
        GrowthItemData d;
        d.GrowthCardId = kSilver;
        d.PassChapter = chapter;
        // Marks the milestone as reached, which selects a frame the atlas has. A test that wants
        // the missing frame clears the flag afterwards.
        d.IsCanGetReward = true;
        d.LeftSimple.push_back(Reward(1, freeCount));
        return d;
    }
    std::string Level() const { return row.LevelText->text(); }
    std::string FreeCount() const {
        const auto content = row.LeftContent;
        // Any other number of cells comes back as text such as "cells: 2", so cells left over from
        // an earlier binding fail the comparison instead of hiding behind the first one.
        if (content->childCount() != 1) return "cells: " + std::to_string(content->childCount());
        return content->GetChild(0)->Find("Count")->GetComponent<Vell::UI::Text>()->text();
    }

    std::shared_ptr<Vell::FakeAssetProvider> fake;
    GrowthItem row;
};

TEST_F(GrowthRowTest, TheLevelFrameArrivesBeforeTheTextAndCells) {
    row.UpdateViews(Entry(4, 40));
    EXPECT_EQ(Level(), "");
    EXPECT_EQ(row.LeftContent->childCount(), 0);
    // Four frames cover the two-frame load with room to spare.
    Frames(4);
    EXPECT_TRUE(row.LevelImage->sprite().IsSet());
    EXPECT_EQ(Level(), "4");
    EXPECT_EQ(FreeCount(), "40");
}

// The list may rebind a row, or drop it, while its frame loads.
TEST_F(GrowthRowTest, ARowReboundOrDroppedWhileItsFrameLoadsShowsOnlyTheNewerEntry) {
    // Held on the heap so that it can be destroyed while its load is pending; the late arrival
    // must not touch it.
    auto dropped = std::make_unique<GrowthItem>();
    MakeRow(*dropped);
    dropped->UpdateViews(Entry(3, 30));
    dropped.reset();
    row.UpdateViews(Entry(4, 40));
    // One frame of two: the load for entry 4 is still under way when entry 5 is bound.
    Frames(1);
    row.UpdateViews(Entry(5, 50));
    Frames(4);
    EXPECT_EQ(Level(), "5");
    EXPECT_EQ(FreeCount(), "50");
    // Runs on so that a late result for entry 4 would have time to overwrite the row.
    Frames(4);
    EXPECT_EQ(Level(), "5");
    EXPECT_EQ(FreeCount(), "50");
}

// A recycled row whose new frame does not load shows none, not the frame of the entry before.
TEST_F(GrowthRowTest, AFrameThatDoesNotLoadLeavesNoneRatherThanTheEntryBefore) {
    row.UpdateViews(Entry(4, 40));
    Frames(4);
    // The row must have a sprite first, or finding none at the end would prove nothing.
    ASSERT_TRUE(row.LevelImage->sprite().IsSet());
    GrowthItemData ahead = Entry(5, 50);
    ahead.IsCanGetReward = false;
    row.UpdateViews(ahead);
    Frames(4);
    EXPECT_FALSE(row.LevelImage->sprite().IsSet());
    // The text does not depend on the frame's success and is filled in all the same.
    EXPECT_EQ(Level(), "5");
    Vell::Log::ClearEntries();  // the atlas's own note of the missing sprite
}

}  // namespace
}  // namespace App::Runtime::Commerce::Test
