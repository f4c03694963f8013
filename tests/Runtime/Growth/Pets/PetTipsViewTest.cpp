/*
 * Opens the pet card over the shipped prefab and reads its widgets back. The card is reached in
 * three ways: with a parameter naming the pet, through the show action of the pet's item, and with
 * no parameter at all. Its data comes from the pet model of the game's architecture, which SetUp
 * fills before a test opens the screen. The log is part of the result, as TearDown turns what is
 * left there into failures.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Growth/Pets/Views/PetTipsView.h"
#include "Vell/Assets/Assets.h"
#include "Vell/Assets/Resources.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/Screen.h"
#include "Vell/UI/PrefabLoader.h"
#include "tests/Runtime/Growth/GrowthFixture.h"
#include "tests/Support/ScreenWidgets.h"
#include "tests/Support/ShippedScreens.h"

namespace App::Runtime::Growth::Test {
namespace {

// The pet card over the shipped prefab, with fox (pet 1) at level 2 in the game's pet model.
class PetTipsViewTest : public GrowthTest {
protected:
    // The order matters: the architecture has to be complete before its pet model is fetched and
    // filled, and the log is cleared last so that TearDown sees only what the test caused.
    void SetUp() override {
        GrowthTest::SetUp();
        Oru::Test::UseShippedScreens();
        GameArchitecture::Interface();
        GameArchitecture::MakeSureArchitecture();
        ::Server::GetAllPetDataResponse r;
        *r.add_petinfodata() = Pet(1, 2, 1);
        GameArchitecture::Interface().GetModel<PetModel>()->InitPetData(&r.petinfodata());
        // What the other features log of these few tables at their start is not this screen's.
        Vell::Log::ClearEntries();
    }
    // An error entry, or any entry saying "not found", fails the test. A test that provokes an
    // error has to clear the log itself.
    void TearDown() override {
        for (const Vell::LogEntry& e : Vell::Log::Entries())
            if (e.level >= Vell::LogLevel::Error || e.text.find("not found") != std::string::npos)
                ADD_FAILURE() << e.text;
        GrowthTest::TearDown();
    }
    static std::string TextAt(const Oru::Core::UI::ViewPtr& view, const std::string& path) {
        return Oru::Test::WidgetText(view, path);
    }
    static bool Shown(const Oru::Core::UI::ViewPtr& view, const std::string& path) {
        return Oru::Test::WidgetShown(view, path);
    }
};

TEST_F(PetTipsViewTest, ShowsLevelAttributesAndEachTalentWithItsLock) {
    auto p = std::make_shared<PetTipsViewParam>();
    p->Id = 1;
    const auto view = Oru::Test::OpenScreen<PetTipsView>(p);
    ASSERT_TRUE(view);
    EXPECT_EQ(TextAt(view, "Panel/Name"), "火狐");
    EXPECT_EQ(TextAt(view, "Panel/Level"), "强化等级：2/4");  // the last cost row's level
    // Pet 1 has quality R, where level 2 gives 100 x 3 = 300 attack and ten times that in HP.
    EXPECT_EQ(TextAt(view, "Panel/AttackValue"), "300");
    EXPECT_EQ(TextAt(view, "Panel/HpValue"), "3000");
    const auto cells = view->Controller->transform()->Find("Panel/SKillRoot");
    ASSERT_TRUE(cells.IsSet());
    // One cell stands for each of pet 1's three talents.
    ASSERT_EQ(cells->childCount(), 3);
    // At level 2 only the first talent is open. The lock texts are filled in for open talents too.
    const bool wantLock[] = {false, true, true};
    const char* wantText[] = {"Lv.2解锁", "Lv.3解锁", "Lv.5解锁"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto cell = cells->GetChild(i);
        EXPECT_TRUE(cell->gameObject()->activeSelf());
        EXPECT_EQ(cell->Find("Lock")->gameObject()->activeSelf(), wantLock[i]);
        EXPECT_EQ(cell->Find("Lock/lockTxt")->gameObject()->GetComponent<Vell::UI::Text>()->text(),
                  wantText[i]);
    }
}

TEST_F(PetTipsViewTest, ThePetsItemShowActionOpensTheCardOfANotOwnedPetAtLevelOne) {
    // The item's type, 7, selects the registered show action, which opens the card for pet 2. The
    // start state has no record of that pet.
    Common::ItemManager::Instance()->ShowItem(2, 7, {}, 1, false);
    // Half a second of frames lets the screen finish opening before it is looked up.
    for (int i = 0; i < 30; ++i) Vell::Engine::Step(1.0f / 60.0f);
    const auto view = Oru::Core::UI::UIManager::Instance()->GetSingletonView<PetTipsView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(TextAt(view, "Panel/Name"), "雷鸟");
    // The level line keeps the real level 0, while the attributes below come from level 1.
    EXPECT_EQ(TextAt(view, "Panel/Level"), "强化等级：0/4");
    EXPECT_EQ(TextAt(view, "Panel/AttackValue"), "400");  // level 0 shows level 1's values
    EXPECT_EQ(view->Controller->transform()->Find("Panel/SKillRoot")->childCount(), 1);
}

TEST_F(PetTipsViewTest, WithoutItsParameterTheCardOpensEmptyAndSaysSo) {
    // The missing parameter is reported in the log, but the view still opens.
    ASSERT_TRUE(Oru::Test::OpenScreen<PetTipsView>());
    std::vector<std::string> errors;
    for (const Vell::LogEntry& e : Vell::Log::Entries())
        if (e.level >= Vell::LogLevel::Error) errors.push_back(e.text);
    EXPECT_EQ(errors, std::vector<std::string>{"PetTipsViewParam Is Null"});
    // The error was expected; left in the log it would fail the test in TearDown.
    Vell::Log::ClearEntries();
}

}  // namespace
}  // namespace App::Runtime::Growth::Test
