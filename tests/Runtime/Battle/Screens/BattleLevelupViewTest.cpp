/*
 * Opens the level-up pick screen over a fake battle shop and presses its offers as a player would.
 * The fixture loads a one-row cheats table, the responder in Progression's hooks opens the view,
 * and the chosen ID comes back through a callback. Frames are run after opening and after picking,
 * so the view can appear and close before it is examined.
 */
#include <gtest/gtest.h>

#include "App/Config/ConfigManager.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Battle/Screens/BattleLevelupView.h"
#include "App/Runtime/Progression/ProgressionHooks.h"
#include "Vell/UI/Selectable.h"
#include "tests/Config/ConfigFixtures.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Runtime/Battle/Screens/ScreensFixture.h"

namespace App::Runtime::Battle::Screens::Test {
namespace {

// The cheat offer of a battle as the pick screen reads it.
class FakeCheatsShop final : public FakeBattle, public Progression::IBattleCheatsShopCtrl {
public:
    int FreeRefreshCheatsAndSkillNum() const override { return 0; }
    const cfg::item::Simple* GetShopRefreshCost(Progression::RefreshShopType) override { return nullptr; }
    // Handed out by reference, so the screen reads the lists that the test fills.
    std::vector<int>& GetShopCheats() override { return offer; }
    std::vector<Progression::BattleCheats>& GetOwnCheats() override { return own; }
    bool BuyCheats(int) override { return true; }
    Vell::Task<bool> RefreshShopCheats(bool) override { co_return true; }
    int GetHeroLevel() override { return 2; }
    bool AllCheatsIsFull() override { return false; }
    std::vector<int> offer;
    std::vector<Progression::BattleCheats> own;
};

class BattleLevelupViewTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // ID 1, Fetter [3, 0], AddAttr Attack, ItemID 100027 (no such item here), DungeonCostPoint 2
        auto tables = std::make_shared<cfg::Tables>();
        tables->Load(
            ConfigTest::LoaderOf({{"cheatsment_cheats", ConfigTest::Hex("01 01 02 03 00 01 C1 86 BB 02")}}));
        Oru::App::Config::ConfigManager::SetTables(tables);
    }
};

// The pick is handed to the battle once, whatever the player presses after it.
TEST_F(BattleLevelupViewTest, APressedOfferIsChosenOnceAndTheEmptySlotDoesNothing) {
    InstallLevelupPicks();
    FakeCheatsShop shop;
    // ID 1 is the row loaded above and 0 stands for an empty slot. The cheat appears in
    // CheatsItem1 and the empty slot in CheatsItem0.
    shop.offer = {1, 0};
    Progression::BattleCheats record;
    record.id = 1;
    // One twentieth is 0.05, which the description shows as +5%.
    record.value = Vell::FP(1) / Vell::FP(20);
    shop.own = {record};
    std::vector<int> chosen;
    // The callback holds chosen by reference, so the vector has to live until the view has closed.
    Progression::Hooks().cheatPickResponder(shop, [&](int id) { chosen.push_back(id); });
    Frames(30);
    auto view = Oru::Core::UI::UIManager::Instance()->GetSingletonView<BattleLevelupView>();
    ASSERT_TRUE(view);
    // The battle stays paused while the pick is open and must resume after it, as the last line
    // checks.
    EXPECT_TRUE(shop.IsPaused());
    const std::string item = "Panel/RefreshCheatsArea/CheatsRoot/CheatsItem1";
    EXPECT_EQ(TextAt(view, item + "/Desc"), "<color=#7FDA40>+5%</color>");
    EXPECT_TRUE(Shown(view, item + "/Status/NotInBag"));
    EXPECT_FALSE(Shown(view, item + "/Status/Stars"));
    EXPECT_FALSE(Shown(view, "Panel/RefreshCheatsArea/CheatsRoot/CheatsItem0/Name"));
    Click(view, "Panel/RefreshCheatsArea/CheatsRoot/CheatsItem0");
    EXPECT_TRUE(chosen.empty());
    auto button = Find(view, item)->GetComponent<Vell::Button>();
    // Both presses come before another frame runs, so the second arrives before the view has had a
    // frame to close. Only the first may reach the callback.
    button->onClick.Invoke();
    button->onClick.Invoke();
    Frames(30);
    EXPECT_EQ(chosen, std::vector<int>{1});
    EXPECT_FALSE(IsOpen<BattleLevelupView>());
    EXPECT_FALSE(shop.IsPaused());
}

}  // namespace
}  // namespace App::Runtime::Battle::Screens::Test
