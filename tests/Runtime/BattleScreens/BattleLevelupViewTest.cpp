/*
 * Opens the level-up pick screen over a fake battle and compares what it draws with the state the
 * test gave that battle. OpenPick passes one FakeCheatsBattle as both the battle system and the
 * controller, so offers, owned books, rolls, purchases and the pause can be read back from a
 * single object. A test sets the books and the queue of rolls first, then opens the screen, which
 * rolls once as it opens, and after that clicks or refreshes it. Widgets are found by path, with
 * an offer's id as part of its name.
 */
#include <gtest/gtest.h>

#include "App/Runtime/BattleScreens/BattleCheatsPopups.h"
#include "App/Runtime/BattleScreens/BattleLevelupView.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Selectable.h"
#include "tests/Runtime/BattleScreens/CheatsFixture.h"

namespace App::Runtime::BattleScreens::Test {
namespace {

// Row items are named by offer id, so kRow + "CheatsItem11" finds offer 11 wherever it stands in
// the row, and an empty offer is CheatsItem0.
const std::string kRow = "Panel/RefreshCheatsArea/CheatsRoot/";

class BattleLevelupViewTest : public CheatsFixture {
protected:
    std::shared_ptr<BattleLevelupView> OpenPick() {
        auto p = std::make_shared<BattleLevelupViewParam>();
        p->BattleSystem = &battle;
        p->Ctrl = &battle;
        return Open<BattleLevelupView>(p);
    }
    // The view gets raw pointers to this battle, so it is a member of the fixture and not a local
    // of OpenPick.
    FakeCheatsBattle battle;
};

// Offers: 0 (empty), 11 owned at one copy short of its next star, 14 not owned.
TEST_F(BattleLevelupViewTest, TheRowShowsEachOfferInItsStateOfTheRun) {
    battle.Own(11, 1, 1, 2);
    battle.Own(12, 1, 0, 2);  // 100 first, 300 second
    battle.Own(13, 1, 0, 2);  // 300 first, 100 second
    battle.Own(14, 0, 0, 1);
    battle.nextOffers = {{0, 11, 14}};
    // Fetter 200 is the one that another book can raise. That lights Part1 of offer 14 below,
    // while its Part2, fetter 300, stays dark.
    battle.canUp = {200};
    auto view = OpenPick();
    ASSERT_TRUE(view);
    EXPECT_TRUE(battle.IsPaused());
    // The single false is the opening roll, which asks for no payment; a re-roll adds a true after
    // it.
    EXPECT_EQ(battle.rolls, std::vector<bool>{false});
    // The odds of run level 2, in the table's order.
    const auto odds = Find(view, "Panel/Ratings/RatingsRoot")->transform();
    ASSERT_EQ(odds->childCount(), 3);
    EXPECT_EQ(odds->GetChild(0)->Find("Rate")->gameObject()->GetComponent<Vell::UI::Text>()->text(), "50%");
    EXPECT_EQ(odds->GetChild(1)->Find("Rate")->gameObject()->GetComponent<Vell::UI::Text>()->text(), "37.5%");

    const auto empty = Find(view, kRow + "CheatsItem0");
    ASSERT_TRUE(empty.IsSet());
    EXPECT_FALSE(Shown(view, kRow + "CheatsItem0/Name"));
    EXPECT_FALSE(empty->GetComponent<Vell::Image>()->enabled());
    EXPECT_FALSE(empty->GetComponent<Vell::Button>()->enabled());

    const std::string owned = kRow + "CheatsItem11/";
    EXPECT_EQ(TextAt(view, owned + "Desc"), "攻击力<color=#7FDA40>+5%</color>");
    EXPECT_TRUE(Shown(view, owned + "Status/Stars"));
    // The last two arguments of Own(11, 1, 1, 2) come back here: one copy held of the two needed.
    EXPECT_EQ(TextAt(view, owned + "Status/Progress/Desc"), "1/2");
    EXPECT_FALSE(Shown(view, owned + "Status/NotInBag"));
    // The star that the next copy raises lights its effect.
    const auto stars = Find(view, owned + "Status/Stars/Contents")->transform();
    EXPECT_EQ(Playing(stars->GetChild(1)->Find("StarFx")->gameObject()), "PGFX_124 loop");
    EXPECT_EQ(Playing(stars->GetChild(0)->Find("StarFx")->gameObject()), "");
    // A fetter counts the books that hold it where the offer does: 100 first (11, 12, not 13).
    EXPECT_EQ(TextAt(view, owned + "Part1/Num"), "<color=#7FDA40>（2）</color>");
    EXPECT_EQ(TextAt(view, owned + "Part2/Name"), "<color=#7FDA40>坚韧</color>");
    EXPECT_EQ(TextAt(view, owned + "Part2/Num"), "<color=#7FDA40>（1）</color>");
    EXPECT_FALSE(Shown(view, owned + "Part2/FetterSpine"));  // owned: takes no fetter higher

    const std::string fresh = kRow + "CheatsItem14/";
    EXPECT_TRUE(Shown(view, fresh + "Status/NotInBag"));
    EXPECT_FALSE(Shown(view, fresh + "Status/Stars"));
    EXPECT_FALSE(Shown(view, fresh + "Status/Progress"));
    EXPECT_EQ(TextAt(view, fresh + "Desc"), "血量上限<color=#7FDA40>+0%</color>");
    EXPECT_EQ(TextAt(view, fresh + "Part2/Num"), "<color=#7FDA40>（1）</color>");  // 300 second: 12, not 13
    EXPECT_EQ(TextAt(view, fresh + "Part1/Num"), "<color=#B0B1B1>（0）</color>");  // 200 first: none
    EXPECT_EQ(Playing(Find(view, fresh + "Part1/FetterSpine")), "PGFX_135 loop");  // taking it raises 200
    EXPECT_EQ(Playing(Find(view, fresh + "Part2/FetterSpine")), "");

    // Books 11, 12 and 13 count as held; 14 is on offer but not owned, so it is left out.
    EXPECT_EQ(TextAt(view, "Panel/TotalCheatsNum"), "<color=#35FF52>3/3</color>");
    EXPECT_EQ(TextAt(view, "Panel/TotalFetterNum"), "<color=#35FF52>2</color>");
}

// An offer of quality SSR or above flashes its quality once, then hides it.
TEST_F(BattleLevelupViewTest, OnlyOffersOfSsrAndAboveFlashTheirQualityOnce) {
    const struct {
        int id;
        const char* quality;
        const char* playing;
    } cases[] = {{11, "R", ""}, {13, "SR", ""}, {16, "SSR", "PGFX_125 once"}, {17, "UR", "PGFX_123 once"}};
    for (const auto& c : cases) battle.Own(c.id, 0, 0, 1);
    battle.nextOffers = {{11, 13, 16, 17}};
    auto view = OpenPick();
    ASSERT_TRUE(view);
    for (const auto& c : cases)
        EXPECT_EQ(Playing(Find(view, kRow + "CheatsItem" + std::to_string(c.id) + "/RefreshSpine")),
                  c.playing)
            << c.quality;
    Frames(60);  // past the 1.2 s of either flash
    for (const auto& c : cases)
        EXPECT_FALSE(Shown(view, kRow + "CheatsItem" + std::to_string(c.id) + "/RefreshSpine")) << c.quality;
}

// The screen closes only through a purchase: its mask takes no taps.
TEST_F(BattleLevelupViewTest, RefusedPurchasesAndUnpaidRerollsKeepTheOffersAndOnlyAPurchaseCloses) {
    battle.Own(11, 1, 0, 2);
    battle.Own(14, 0, 0, 1);
    // Opening takes {11, 14}. The second list is what a roll that goes through would bring, so an
    // offer still equal to the first proves that the refused roll changed nothing.
    battle.nextOffers = {{11, 14}, {14, 11}};
    auto view = OpenPick();
    ASSERT_TRUE(view);
    const auto mask = view->ViewObject->transform()->Find("UIMask")->gameObject();
    EXPECT_FALSE(mask->GetComponent<Vell::Button>()->interactable());

    battle.paidRollPays = false;
    view->Refresh();
    Frames(2);
    // The true shows that the screen did ask for a paid roll; the refusal came from the battle,
    // not from the screen.
    EXPECT_EQ(battle.rolls, (std::vector<bool>{false, true}));
    EXPECT_EQ(battle.offer, (std::vector<int>{11, 14}));
    EXPECT_TRUE(Find(view, kRow + "CheatsItem11").IsSet());

    battle.buyAccepted = false;
    Click(view, kRow + "CheatsItem14");
    EXPECT_EQ(battle.bought, std::vector<int>{14});
    EXPECT_TRUE(IsOpen<BattleLevelupView>());
    // With full set, the same click closes the screen although buyAccepted is still false, and
    // closing lifts the pause.
    battle.full = true;
    Click(view, kRow + "CheatsItem14");
    EXPECT_FALSE(IsOpen<BattleLevelupView>());
    EXPECT_FALSE(battle.IsPaused());
}

TEST_F(BattleLevelupViewTest, ThePaidRerollShowsTheNewRowAndTheOwnedBooksOpenOverThePick) {
    battle.Own(11, 1, 0, 2);
    battle.nextOffers = {{11}, {14}};
    auto view = OpenPick();
    ASSERT_TRUE(view);
    view->Refresh();
    Frames(2);
    EXPECT_TRUE(Find(view, kRow + "CheatsItem14").IsSet());
    EXPECT_FALSE(Find(view, kRow + "CheatsItem11").IsSet());
    Click(view, "Panel/ShowCurrCheatsBtn");
    EXPECT_TRUE(IsOpen<BattleAlreadyHaveCheatsView>());
    // Closed by type through the manager, because the test holds no pointer to this second view.
    // The frames let its closing finish before the pause is checked.
    Oru::Core::UI::UIManager::Instance()->CloseView(typeid(BattleAlreadyHaveCheatsView));
    Frames(30);
    EXPECT_TRUE(battle.IsPaused());  // the pick still holds the battle
}

}  // namespace
}  // namespace App::Runtime::BattleScreens::Test
