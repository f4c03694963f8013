/*
 * Checks the grid of learned books and their fetters through the view that lists them during a
 * battle. Each test fills the fake battle with Own, opens the view, then reads widgets through the
 * grid's two adapters, one for book cells and one for fetter rows. Later changes go in through
 * RefreshCheats, with a frame run before the result is read. The battle is expected to be paused
 * from the view's opening until its closing.
 */
#include <gtest/gtest.h>

#include "App/Runtime/BattleScreens/BattleCheatsGrid.h"
#include "App/Runtime/BattleScreens/BattleCheatsPopups.h"
#include "Vell/Core/Engine.h"
#include "Vell/UI/RecyclingListView.h"
#include "tests/Runtime/BattleScreens/CheatsFixture.h"

namespace App::Runtime::BattleScreens::Test {
namespace {

class BattleCheatsGridTest : public CheatsFixture {
protected:
    void SetUp() override {
        CheatsFixture::SetUp();
        // Set before a view is opened, so the mode already holds when the lists first build; the
        // tests then take holders by index without scrolling.
        Vell::RecyclingListView::bindAllMode(true);
    }
    std::shared_ptr<BattleAlreadyHaveCheatsView> OpenOwned() {
        auto p = std::make_shared<BattleAlreadyHaveCheatsViewParam>();
        p->BattleSystem = &battle;
        return Open<BattleAlreadyHaveCheatsView>(p);
    }
    static Vell::Ref<BattleCheatsGrid> GridOf(const Oru::Core::UI::ViewPtr& view) {
        const auto node = Find(view, "Panel/BattleCheatsGrid");
        return node.IsSet() ? node->GetComponent<BattleCheatsGrid>() : Vell::Ref<BattleCheatsGrid>();
    }
    // The cast is unchecked, so it relies on this adapter making no other type of holder; a null
    // holder stays null.
    static BattleCheatsItemViewsHolder* Cell(const Vell::Ref<BattleCheatsGrid>& grid, int i) {
        return static_cast<BattleCheatsItemViewsHolder*>(
            grid->BattleCheatsItemGridAdapter->GetHolderIfVisible(i));
    }
    static BattleFetterItemViewsHolder* Row(const Vell::Ref<BattleCheatsGrid>& grid, int i) {
        return static_cast<BattleFetterItemViewsHolder*>(
            grid->BattleFetterListAdapter->GetHolderIfVisible(i));
    }
    // Goes by the start of the child's name, so a suffix on it does not matter and the unlit stars
    // are left out of the count.
    static int LitStars(const Vell::Ref<BattleCheatsStars>& stars) {
        int lit = 0;
        for (int i = 0; i < stars->Contents->childCount(); ++i)
            if (stars->Contents->GetChild(i)->gameObject()->name().starts_with("ActiveStar")) ++lit;
        return lit;
    }

    // The views get a plain pointer to it through their params, so it lives in the fixture and
    // outlasts the test body.
    FakeCheatsBattle battle;
};

// Only learned books get a cell, by id; each fetter counts its learned members
// and is greyed until its first step.
TEST_F(BattleCheatsGridTest, CellsAreTheLearnedBooksByIdAndFettersCountTheirMembers) {
    battle.Own(14, 0, 0, 1);  // not learned: no cell, no count
    // Book 12 shows no lit star and still gets a cell, with progress 2/3, while 14 has zeros for
    // both and gets none. It is added before 11, so the order by id cannot come from the order of
    // adding.
    battle.Own(12, 0, 2, 3);
    battle.Own(11, 1, 0, 2);
    auto view = OpenOwned();
    ASSERT_TRUE(view);
    EXPECT_TRUE(battle.IsPaused());
    const auto grid = GridOf(view);
    ASSERT_EQ(grid->BattleCheatsItemGridAdapter->Data().size(), 2u);
    EXPECT_EQ(Cell(grid, 0)->Model.cfg->ID, 11);
    const auto* second = Cell(grid, 1);
    EXPECT_EQ(second->Model.cfg->ID, 12);
    EXPECT_EQ(second->Stars->Contents->childCount(), 3);
    EXPECT_EQ(LitStars(second->Stars), 0);
    EXPECT_EQ(second->Progress->Desc->text(), "2/3");
    EXPECT_EQ(LitStars(Cell(grid, 0)->Stars), 1);
    EXPECT_EQ(TextAt(view, "Panel/BattleCheatsGrid/CheatsTotal/CheatsTotalNum"), "2/3");
    // 100 holds 11 and 12 (first step 2), 300 holds 12 (step 1), 200 only 11.
    EXPECT_EQ(TextAt(view, "Panel/BattleCheatsGrid/FetterTotal/FetterTotalNum"), "2");
    const auto& rows = grid->BattleFetterListAdapter->Data();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows.back().cfg->Id, 200);
    // Only the last place is fixed above, by the fetter that has not reached a step; the other two
    // are told apart by id.
    for (int i = 0; i < 3; ++i) {
        const auto* row = Row(grid, i);
        const int id = rows[static_cast<std::size_t>(i)].cfg->Id;
        SCOPED_TRACE(id);
        if (id == 100) {
            EXPECT_EQ(row->Num->text(),
                      "<color=#37FF53>2</color>/<color=#FFFFFF>4</color>/<color=#FFFFFF>6</color>");
            EXPECT_EQ(row->HaveNum->text(), "2");
            // Counts the steps reached, not the books: 2 learned against steps 2, 4 and 6 reaches
            // one.
            EXPECT_EQ(rows[static_cast<std::size_t>(i)].activeCount, 1);
        }
        if (id == 200) {
            EXPECT_EQ(row->Num->text(), "<color=#FFFFFF>2</color>");
        }
        EXPECT_EQ(Grey(row->Name->gameObject()), id == 200);
        EXPECT_EQ(Grey(row->Num->gameObject()), id == 200);
    }
    Click(view, "Panel/CloseBtn");
    EXPECT_FALSE(IsOpen<BattleAlreadyHaveCheatsView>());
    EXPECT_FALSE(battle.IsPaused());
}

// The book highlights last until their 2.8 s are over, even across a rebuild
// without ids; the fetter highlights go with the next rebuild.
TEST_F(BattleCheatsGridTest, HighlightsEndAfterTheirTimeAndARebuildDropsOnlyTheFetterOnes) {
    battle.Own(11, 1, 0, 2);
    battle.Own(12, 1, 0, 2);
    auto view = OpenOwned();
    ASSERT_TRUE(view);
    const auto grid = GridOf(view);
    // The id lists name what to highlight: book 12, which is cell 1 as cells go by id, and fetter
    // 100.
    grid->RefreshCheats(&battle, battle.own, 3, {12}, {100});
    Frames(1);
    // Fetches the cell again on each call, since a rebuild may hand the index to another holder.
    auto fx = [&](int i) { return Playing(Cell(grid, i)->HighlightFx); };
    auto rowFx = [&] {
        for (int i = 0; i < 3; ++i)
            if (grid->BattleFetterListAdapter->Data()[static_cast<std::size_t>(i)].cfg->Id == 100)
                return Playing(Row(grid, i)->HighlightFx);
        // Differs from both expected answers, so a missing row fails the check for silence as well
        // as the one for the loop.
        return std::string("no row");
    };
    EXPECT_EQ(fx(0), "");
    EXPECT_EQ(fx(1), "PGFX_122 loop");
    EXPECT_EQ(rowFx(), "PGFX_120 loop");
    grid->RefreshCheats(&battle, battle.own, 3, {}, {});
    Frames(1);
    EXPECT_EQ(fx(1), "PGFX_122 loop");
    EXPECT_EQ(rowFx(), "");
    Frames(180);  // 3 s
    EXPECT_EQ(fx(1), "");
    // A rebuild after the time is over must not start the old highlight again.
    grid->RefreshCheats(&battle, battle.own, 3, {}, {});
    Frames(1);
    EXPECT_EQ(fx(1), "");
}

// A cell opens its book and a row its fetter, only over a battle that is ready.
TEST_F(BattleCheatsGridTest, CellsAndRowsOpenTheirPopupsOnlyWhenTheBattleIsReady) {
    battle.Own(11, 1, 0, 2);
    auto view = OpenOwned();
    ASSERT_TRUE(view);
    const auto grid = GridOf(view);
    battle.ready = false;
    Cell(grid, 0)->ShowTipsBtn->onClick.Invoke();
    Row(grid, 0)->ShowDetail->onClick.Invoke();
    // Gives a popup as long to appear as the presses below get, so finding it closed means
    // something.
    Frames(30);
    EXPECT_FALSE(IsOpen<BattleCheatsInfoView>());
    EXPECT_FALSE(IsOpen<BattleFetterInfoView>());
    battle.ready = true;
    grid->RefreshCheats(&battle, battle.own, 3, {}, {});
    Frames(1);
    Cell(grid, 0)->ShowTipsBtn->onClick.Invoke();
    Frames(30);
    EXPECT_TRUE(IsOpen<BattleCheatsInfoView>());
    // Pressed with the book's popup still open: invoking the handler directly does not depend on
    // what covers the row.
    Row(grid, 0)->ShowDetail->onClick.Invoke();
    Frames(30);
    EXPECT_TRUE(IsOpen<BattleFetterInfoView>());
}

}  // namespace
}  // namespace App::Runtime::BattleScreens::Test
