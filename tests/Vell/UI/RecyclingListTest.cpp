/*
 * Exercises a scrolling list that keeps row objects for the visible part of its data and reuses
 * them as the content moves. The fixture builds a viewport, a content strip and an inactive row
 * template, then attaches a small adapter that writes integers into labels. Tests hand over items,
 * scroll or edit the list, and read the labels and corners of the holders on show. Layout settings
 * such as cells per line are changed before the items are set.
 */
#include <gtest/gtest.h>

#include "Vell/UI/RecyclingListView.h"
#include "Vell/UI/Text.h"
#include "Vell/UI/UiTestDriver.h"
#include "tests/Vell/UI/UiFixture.h"

namespace Vell::Test {
namespace {

// The per-row view state. It looks up its label once, and the counter lets a test tell a reused
// holder from one whose views were searched for again.
struct RowHolder : ViewsHolder {
    Ref<UI::Text> label;
    int collected = 0;
    void CollectViews() override {
        // The path is relative to the row's root and must match the Views and Label nodes created
        // in SetUp.
        label = GetComponentAtPath<UI::Text>("Views/Label");
        ++collected;
    }
};

class NumberList : public Cloneable<NumberList, RecyclingListAdapter<int, RowHolder>> {
protected:
    // Runs for a holder that may have shown another item before, so it must overwrite whatever
    // depends on the item.
    void UpdateViewsHolder(RowHolder& h, const int& item) override { h.label->text(std::to_string(item)); }
};

// A 400x500 viewport showing rows 50 high: ten rows at a time.
class RecyclingListTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Ref<GameObject> view = Box("List", canvasObject, {0, 0}, {400, 500});
        auto scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        scroll->movementType = ScrollRect::MovementType::Clamped;
        // Content hangs from the top edge with its pivot there, so its anchored y equals the
        // distance scrolled down.
        scroll->content = Rt(Node("Content", view, {0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1}));
        Ref<GameObject> row = Node("Row", view, {0, 1}, {0, 1}, {0, 0}, {400, 50}, {0, 1});
        Node("Label", Node("Views", row, {0, 0}, {1, 1}, {0, 0}, {0, 0}), {0, 0}, {1, 1}, {0, 0}, {0, 0})
            ->AddComponent<UI::Text>();
        // The template stays in the viewport's tree, and being inactive keeps it from appearing as
        // an extra row.
        row->SetActive(false);
        list = view->AddComponent<NumberList>();
        list->itemPrefab = Rt(row);
        this->scroll = scroll;
    }
    // Values are ten times their index, so a label showing an index instead of an item would be
    // noticed.
    std::vector<int> Items(int n) {
        std::vector<int> v(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = i * 10;
        return v;
    }
    std::string LabelOf(int index) const {
        // The downcast relies on the adapter creating RowHolder objects, and a null result means
        // that no holder currently shows the index.
        auto* h = static_cast<RowHolder*>(list->GetHolderIfVisible(index));
        return h ? h->label->text() : std::string("<hidden>");
    }

    Ref<NumberList> list;
    Ref<ScrollRect> scroll;
};

TEST_F(RecyclingListTest, BindsOnlyTheVisibleWindowAndRefillsOnScroll) {
    list->SetItems(Items(1000));
    EXPECT_EQ(list->visibleHolders().size(), 10u);
    EXPECT_EQ(LabelOf(9), "90");
    EXPECT_EQ(LabelOf(10), "<hidden>");
    EXPECT_FLOAT_EQ(scroll->content->rect().height, 50000.0f);

    const int made = list->holdersCreated();
    UiTestDriver::Drag({540, 1080}, {540, 1080 + 260}, 2);  // begins after the first 130
    // The view now covers 130 to 630. Row 2 (100 to 150) and row 12 (600 to 650) are partly
    // visible, while row 1 ends at 100.
    EXPECT_FLOAT_EQ(scroll->content->anchoredPosition().y, 130.0f);
    EXPECT_EQ(LabelOf(2), "20");
    EXPECT_EQ(LabelOf(12), "120");
    EXPECT_EQ(LabelOf(1), "<hidden>");
    // Eleven rows now overlap the view where ten did before, so one additional holder is allowed;
    // the others must be reused.
    EXPECT_LE(list->holdersCreated(), made + 1);
    for (const auto& h : list->visibleHolders()) EXPECT_EQ(static_cast<RowHolder&>(*h).collected, 1);
}

TEST_F(RecyclingListTest, ScrollToLandsTheAskedCell) {
    list->SetItems(Items(1000));
    // With both fractions at 0, the top of the cell is aligned with the top of the view.
    list->ScrollTo(500, 0.0f, 0.0f);
    EXPECT_EQ(LabelOf(500), "5000");
    const auto view = Rt(list->gameObject())->GetWorldCorners();
    const auto cell = list->GetHolderIfVisible(500)->root->GetWorldCorners();
    EXPECT_FLOAT_EQ(cell[1].y, view[1].y);

    // The last cell cannot scroll past the end: it lands at the bottom.
    list->ScrollTo(999, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(list->GetHolderIfVisible(999)->root->GetWorldCorners()[0].y, view[0].y);
}

TEST_F(RecyclingListTest, BindAllModeBindsEveryEntry) {
    RecyclingListView::bindAllMode(true);
    list->SetItems(Items(1000));
    // The viewport no longer limits the binding: all 1000 entries have holders instead of ten.
    EXPECT_EQ(list->visibleHolders().size(), 1000u);
    EXPECT_EQ(LabelOf(999), "9990");
}

TEST_F(RecyclingListTest, GridPlacesCellsAlongLinesAndScrollsByLine) {
    list->cellsPerLine = 4;
    list->cellSpacing = 0;
    list->itemPrefab->sizeDelta({100, 50});
    list->SetItems(Items(1000));
    EXPECT_EQ(list->visibleHolders().size(), 40u);
    // 1000 items at four per line make 250 lines. Ten lines fit the view, hence 40 holders, and
    // cell 5 is the second cell of the second line, 100 right and 50 down.
    EXPECT_FLOAT_EQ(scroll->content->rect().height, 250 * 50.0f);
    const auto cell = list->GetHolderIfVisible(5)->root->GetWorldCorners();
    const auto view = Rt(list->gameObject())->GetWorldCorners();
    EXPECT_EQ(Vector2(cell[1]), Vector2(view[1].x + 100, view[1].y - 50));
    list->ScrollTo(402, 0.5f, 0.5f);  // line 100 centred in the view
    EXPECT_EQ(LabelOf(400), "4000");
    EXPECT_FLOAT_EQ(scroll->content->anchoredPosition().y, 100 * 50.0f + 25 - 250);
}

TEST_F(RecyclingListTest, CentredLinesMoveByWhatTheFirstLineLeavesOfTheView) {
    list->cellsPerLine = 3;
    list->itemPrefab->sizeDelta({100, 50});
    list->lineAlignment = 0.5f;
    const float left = Rt(list->gameObject())->GetWorldCorners()[1].x;
    struct Case {
        int items;
        float firstX, lastX;
    };
    // A full first line leaves 100 of the 400: every line starts 50 in.
    for (const Case c : {Case{2, 100, 200}, Case{5, 50, 150}, Case{1, 150, 150}}) {
        SCOPED_TRACE(c.items);
        list->SetItems(Items(c.items));
        EXPECT_FLOAT_EQ(list->GetHolderIfVisible(0)->root->GetWorldCorners()[1].x - left, c.firstX);
        EXPECT_FLOAT_EQ(list->GetHolderIfVisible(c.items - 1)->root->GetWorldCorners()[1].x - left, c.lastX);
    }
}

TEST_F(RecyclingListTest, AddingAndRemovingRangesRefillsShownCells) {
    list->SetItems(Items(20));
    list->AddItemsAt(0, {-1, -2});
    EXPECT_EQ(LabelOf(0), "-1");
    EXPECT_EQ(LabelOf(2), "0");
    // The list begins -1, -2, 0, 10, so removing three leaves 10 in front, and 20 + 2 - 3 = 19
    // items remain.
    list->RemoveItemsFrom(0, 3);
    EXPECT_EQ(LabelOf(0), "10");
    EXPECT_EQ(list->itemsCount(), 19);
    list->RemoveItemsFrom(100, 1);  // outside the list: nothing
    EXPECT_EQ(list->itemsCount(), 19);
    list->SetItems({});
    EXPECT_TRUE(list->visibleHolders().empty());
}

}  // namespace
}  // namespace Vell::Test
