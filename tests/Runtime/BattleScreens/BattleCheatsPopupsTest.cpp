/*
 * Checks the two popups that explain a book and a fetter. Each test records books in the fake
 * battle where it needs them, opens a popup by id and reads its texts, grey states and child
 * counts. The book popup works out its fetters' counts from the run, whereas the fetter popup is
 * handed its count as Num. Opened within a battle they pause it until the mask is tapped; a forced
 * open leaves the battle alone.
 */
#include <gtest/gtest.h>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/BattleScreens/BattleCheatsPopups.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Queries/PowerQueries.h"
#include "tests/Runtime/BattleScreens/CheatsFixture.h"

namespace App::Runtime::BattleScreens::Test {
namespace {

class BattleCheatsPopupsTest : public CheatsFixture {
protected:
    // With force set the popup opens as it does outside a battle, without pausing; the battle is
    // passed along either way.
    std::shared_ptr<BattleCheatsInfoView> OpenCheat(int id, bool force) {
        auto p = std::make_shared<BattleCheatsInfoParam>();
        p->Id = id;
        p->IsForceOpen = force;
        p->BattleSystem = &battle;
        return Open<BattleCheatsInfoView>(p);
    }
    // The count shown comes from num and need not agree with the books recorded in the battle.
    std::shared_ptr<BattleFetterInfoView> OpenFetter(int id, int num) {
        auto p = std::make_shared<BattleFetterInfoParam>();
        p->Id = id;
        p->Num = num;
        p->BattleSystem = &battle;
        return Open<BattleFetterInfoView>(p);
    }
    // Presses the mask behind the popup as a player would to dismiss it, then runs frames so that
    // the closing is over before the caller looks.
    static void TapMask(const Oru::Core::UI::ViewPtr& view) {
        view->ViewObject->transform()
            ->Find("UIMask")
            ->gameObject()
            ->GetComponent<Vell::Button>()
            ->onClick.Invoke();
        Frames(30);
    }

    FakeCheatsBattle battle;
};

// Book 11 is of quality R: 5, 10 and 20 % at its three stars at level 1.
TEST_F(BattleCheatsPopupsTest, TheCheatPopupShowsEachStarsBonusWithTheCurrentStarInFullColour) {
    battle.Own(11, 2, 1, 3);
    battle.Own(12, 1, 0, 2);  // fetter 100 counts 2
    auto view = OpenCheat(11, false);
    ASSERT_TRUE(view);
    EXPECT_TRUE(battle.IsPaused());
    EXPECT_EQ(TextAt(view, "Root/Top/Progress/Desc"), "1/3");
    const auto lines = Find(view, "Root/StarDescRoot")->transform();
    ASSERT_EQ(lines->childCount(), 3);
    const char* texts[] = {"攻击力 +5%", "攻击力 +10%", "攻击力 +20%"};
    for (int s = 0; s < 3; ++s) {
        const auto text = lines->GetChild(s)->Find("bg/Text")->gameObject();
        EXPECT_EQ(text->GetComponent<Vell::UI::Text>()->text(), texts[s]);
        // Index 1 is star 2, the current one. Star 1 is grey as well although it has been passed:
        // the lines show the bonus in force, not a sum.
        EXPECT_EQ(Grey(text), s != 1) << s;
    }
    // Fetter 100 at count 2 of steps 2, 4, 6: only its first step in full colour.
    const std::string f1 = "Root/FetterRect1/FetterDescRect1/";
    EXPECT_EQ(TextAt(view, f1 + "FetterName"), "刚猛");
    EXPECT_FALSE(Shown(view, f1 + "FetterStatus"));
    EXPECT_EQ(TextAt(view, f1 + "FetterDesc/Step1"), "【2】甲");
    EXPECT_EQ(TextAt(view, f1 + "FetterDesc/Step3"), "【6】丙");
    EXPECT_FALSE(Grey(Find(view, f1 + "FetterDesc/Step1")));
    EXPECT_TRUE(Grey(Find(view, f1 + "FetterDesc/Step2")));
    EXPECT_FALSE(Shown(view, f1 + "FetterDesc/Step4"));
    EXPECT_EQ(TextAt(view, "Root/FetterRect2/FetterDescRect2/FetterName"), "坚韧");
    TapMask(view);
    EXPECT_FALSE(IsOpen<BattleCheatsInfoView>());
    EXPECT_FALSE(battle.IsPaused());
}

// A level's growth makes bonuses a float cannot hold exactly: they read at its own precision.
TEST_F(BattleCheatsPopupsTest, ABonusReadsAtAFloatsPrecision) {
    // Level 2 adds a tenth: 5 becomes 5.5, 10 becomes 11 and 20 becomes 22. As 1.1 has no exact
    // binary form, printing more digits than a float holds could let stray ones into the text.
    battle.Own(11, 2, 1, 3).level = 2;
    auto view = OpenCheat(11, false);
    ASSERT_TRUE(view);
    const auto lines = Find(view, "Root/StarDescRoot")->transform();
    ASSERT_EQ(lines->childCount(), 3);
    const char* texts[] = {"攻击力 +5.5%", "攻击力 +11%", "攻击力 +22%"};
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(lines->GetChild(s)->Find("bg/Text")->gameObject()->GetComponent<Vell::UI::Text>()->text(), texts[s]);
}

// Star 2: the first line waits for its grey material before the next two are made.
TEST_F(BattleCheatsPopupsTest, AGreyBonusLineIsGreyBeforeTheNextLineIsMade) {
    battle.Own(11, 2, 1, 3);
    // Has to come before the popup opens: in manual mode the load stays pending until Complete,
    // which holds the popup at its first grey line.
    assets->SetMode("UIGreyMat", Vell::FakeAssetProvider::Mode::Manual);
    auto view = OpenCheat(11, false);
    ASSERT_TRUE(view);
    const auto lines = Find(view, "Root/StarDescRoot")->transform();
    // One line rather than three shows that the lines are made in turn; starting them together
    // would already have given three.
    ASSERT_EQ(lines->childCount(), 1);
    EXPECT_FALSE(Grey(lines->GetChild(0)->Find("bg/Text")->gameObject()));
    assets->Complete("UIGreyMat");
    Frames(2);
    // A single Complete is enough for both grey lines, stars 1 and 3; star 2 needs no grey.
    ASSERT_EQ(lines->childCount(), 3);
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(Grey(lines->GetChild(s)->Find("bg/Text")->gameObject()), s != 1) << s;
}

TEST_F(BattleCheatsPopupsTest, OpenedOutsideABattleTheCheatPopupPausesNothing) {
    auto view = OpenCheat(11, true);
    ASSERT_TRUE(view);
    // The run holds no record of it: no bonus is made up, the fetters still show.
    EXPECT_EQ(Find(view, "Root/StarDescRoot")->transform()->childCount(), 0);
    EXPECT_EQ(TextAt(view, "Root/FetterRect1/FetterDescRect1/FetterName"), "刚猛");
    TapMask(view);
    EXPECT_FALSE(IsOpen<BattleCheatsInfoView>());
    // Counts calls rather than asking IsPaused, which would also read false after a pause that had
    // been undone.
    EXPECT_EQ(battle.pauseCalls, 0);
}

// Members of 100: 11 owned, 12 in the run but not learned, 13 (SR) and 15 (N)
// not in the run at all.
TEST_F(BattleCheatsPopupsTest, TheFetterPopupListsOwnedThenTakenThenTheRestByQuality) {
    // Recorded in the opposite order to the one expected, so the list has to sort the learned book
    // first by itself.
    battle.Own(12, 0, 0, 1);
    battle.Own(11, 1, 0, 2);
    // The run alone has one learned member, 11. Being told 4 turns steps 2 and 4 green in the
    // status and leaves 6 white, while in the descriptions only step 2, the highest reached, keeps
    // its full colour.
    auto view = OpenFetter(100, 4);
    ASSERT_TRUE(view);
    EXPECT_TRUE(battle.IsPaused());
    const std::string desc = "Root/FetterInfoRect/FetterDescRect/";
    EXPECT_EQ(TextAt(view, desc + "FetterStatus"),
              "<color=#37FF53>2</color>/<color=#37FF53>4</color>/<color=#FFFFFF>6</color>");
    EXPECT_TRUE(Grey(Find(view, desc + "FetterDesc/Step1")));
    EXPECT_FALSE(Grey(Find(view, desc + "FetterDesc/Step2")));
    EXPECT_TRUE(Grey(Find(view, desc + "FetterDesc/Step3")));
    const auto cells = Find(view, "Root/CheatsRect/CheatsRoot")->transform();
    ASSERT_EQ(cells->childCount(), 4);
    struct Expect {
        int item;
        bool unlock, mask;
    };
    // In order these are books 11, 12, 13 and 15. Books 12 and 15 share an item and so a name, and
    // Unlock tells them apart. With no player's books given, Unlock marks a book absent from the
    // run, and Mask one not learned in it.
    const Expect expected[] = {
        {30003, false, false}, {30001, false, true}, {30005, true, true}, {30001, true, true}};
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    for (int i = 0; i < 4; ++i) {
        const auto cell = cells->GetChild(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(cell->Find("Name")->gameObject()->GetComponent<Vell::UI::Text>()->text(),
                  std::string(t->Item()->Get(expected[i].item).Name));
        EXPECT_EQ(cell->Find("Unlock")->gameObject()->activeSelf(), expected[i].unlock);
        EXPECT_EQ(cell->Find("Mask")->gameObject()->activeSelf(), expected[i].mask);
    }
    TapMask(view);
    EXPECT_FALSE(battle.IsPaused());
}

// Supplies the player's own books as a utility, which the popup then prefers to the run's records
// when it decides on Unlock.
struct PlayersBooks final : Common::ICheatsOwnedQueries {
    std::vector<std::pair<std::int32_t, std::int32_t>> books;
    std::vector<std::pair<std::int32_t, std::int32_t>> OwnedCheats() const override { return books; }
};

// With the player's own books known, "Unlock" follows them, not the run: the
// run's 11 is not the player's, and 13 is the player's though not in the run.
TEST_F(BattleCheatsPopupsTest, TheFetterPopupMarksTheBooksThePlayerHasNotUnlocked) {
    const auto books = std::make_shared<PlayersBooks>();
    books->books = {{12, 1}, {13, 1}};
    // Registered before the popup opens, so that its cells are built with the player's books
    // known.
    GameArchitecture::Interface().RegisterUtility<Common::ICheatsOwnedQueries>(books);
    battle.Own(12, 0, 0, 1);
    battle.Own(11, 1, 0, 2);
    auto view = OpenFetter(100, 4);
    ASSERT_TRUE(view);
    const auto cells = Find(view, "Root/CheatsRect/CheatsRoot")->transform();
    ASSERT_EQ(cells->childCount(), 4);
    // Same order as in the test above: 11 and 15 are not the player's, 12 and 13 are.
    const bool unlock[] = {true, false, false, true};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cells->GetChild(i)->Find("Unlock")->gameObject()->activeSelf(), unlock[i]);
        // Mask covers the first cell too: 11 is learned in the run, but a book the player has not
        // unlocked is masked all the same. Books 12 and 13 are unlocked and masked for not being
        // learned.
        EXPECT_TRUE(cells->GetChild(i)->Find("Mask")->gameObject()->activeSelf());
    }
}

}  // namespace
}  // namespace App::Runtime::BattleScreens::Test
