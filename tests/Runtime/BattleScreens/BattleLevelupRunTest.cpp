#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/BattleModes/ProgressionHooks.h"
#include "App/Runtime/BattleScreens/BattleLevelUpPanelCtrl.h"
#include "App/Runtime/BattleScreens/BattleLevelupView.h"
#include "App/Runtime/BattleScreens/BattleShopView.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Progression/CombatPrepareSystem.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Assets/FakeAssetProvider.h"
#include "Vell/Core/Time.h"
#include "Vell/Math/Random.h"
#include "Vell/Platform/Screen.h"
#include "Vell/UI/PrefabLoader.h"
#include "Vell/UI/Selectable.h"
#include "tests/Runtime/Progression/BattleRunFixture.h"
#include "tests/Support/InChild.h"
#include "tests/Support/ScreenWidgets.h"
#include "tests/Support/ToastTexts.h"
#include "tools/battlesim/BattleHash.h"
#include "tools/playserver/PlayerStore.h"

namespace App::Runtime::BattleScreens::Test {
namespace {

// A chapter battle whose level-up panel opens the shipped pick screen.
class BattleLevelupRunTest : public Progression::Test::BattleRunFixture {
protected:
    void SetUp() override {
        BattleRunFixture::SetUp();
        Vell::Screen::SetSize(1080, 2160);
    }
    // The screens the pick needs, the pick's own taking `loadFrames` to load.
    static void InstallScreens(int loadFrames) {
        const char* env = std::getenv("ORU_ROOT");
        const std::filesystem::path ui =
            (env ? std::filesystem::path(env) : std::filesystem::current_path()) / "assets/ui";
        std::vector<Vell::FakeAssetProvider::Item> items;
        for (const char* name : {"BattleLevelupView", "BattleShopView", "UIMask", "UIToast", "WaitingView"}) {
            Vell::FakeAssetProvider::Item item;
            item.key = name;
            item.object = Vell::PrefabLoader::Load(
                nlohmann::json::parse(std::ifstream(ui / (std::string(name) + ".json"))), name);
            item.kind = "prefab";
            if (item.key == "BattleLevelupView" && loadFrames > 0) {
                item.mode = Vell::FakeAssetProvider::Mode::AfterFrames;
                item.frames = loadFrames;
            }
            items.push_back(item);
        }
        Vell::FakeAssetProvider::Install(std::move(items));
    }
    void BeforeLogin() override {
        BattleModes::Hooks().makeLevelUpPanel = [] { return std::make_unique<BattleLevelUpPanelCtrl>(); };
    }

    struct Run {
        std::uint64_t hash = 0;
        std::vector<int> pickTicks;
        bool heldWhileOpen = true;
    };

    // The battle to `ticks`, each pick taken `clickAfter` frames after the
    // screen has shown its offers, by pressing the first offer.
    Run Play(int ticks, int clickAfter, int loadFrames) {
        InstallScreens(loadFrames);
        Run run;
        int shownAt = -1;
        Vell::Random::InitState(5);
        System::ChapterBattleSystem& mode = Enter();
        Battle::Logic& logic = *mode.GetLogic();
        Vell::Time::fixedDeltaTime = 0.034f;
        int shownFor = -1;
        for (int frame = 0; frame < 100000 && logic.LogicFrameCount < ticks; ++frame) {
            Vell::Engine::Step(0.034f);
            // A headless battle shows no drop pieces, whose landing credits a
            // kill's experience: the run hands the hero both its levels.
            if (logic.LogicFrameCount == 100 && mode.BattleModel()->HeroLevel() == 1)
                mode.OnBattleExpChange({120});
            if (logic.LogicFrameCount == 400 && mode.BattleModel()->HeroLevel() == 2)
                mode.OnBattleExpChange({200});
            // A skill pick that follows is taken at once.
            if (auto shop = Oru::Core::UI::UIManager::Instance()->GetSingletonView<BattleShopView>();
                shop && shop->Controller.IsAlive())
                if (const auto offers = shop->Controller->transform()->Find("Panel/SkillRoot");
                    offers.IsSet() && offers->childCount() > 0)
                    offers->GetChild(0)->gameObject()->GetComponent<Vell::Button>()->onClick.Invoke();
            auto view = Oru::Core::UI::UIManager::Instance()->GetSingletonView<BattleLevelupView>();
            const auto root = view && view->Controller.IsAlive()
                                  ? view->Controller->transform()->Find("Panel/RefreshCheatsArea/CheatsRoot")
                                  : Vell::Ref<Vell::Transform>();
            if (!root.IsSet() || root->childCount() == 0) {
                shownFor = -1;
                continue;
            }
            if (shownFor < 0) shownAt = logic.LogicFrameCount;
            if (logic.LogicFrameCount != shownAt) run.heldWhileOpen = false;
            if (++shownFor < clickAfter) continue;
            run.pickTicks.push_back(logic.LogicFrameCount);
            root->GetChild(0)->gameObject()->GetComponent<Vell::Button>()->onClick.Invoke();
            shownFor = -1;
        }
        if (logic.LogicFrameCount == ticks) run.hash = Battle::BattleStateHash(logic);
        return run;
    }
};

// The pick stops the battle at the tick the run levels up, and the battle then
// runs the same however long the screen took to load and the player looked.
TEST_F(BattleLevelupRunTest, APickHoldsTheBattleAtItsTickWhateverTheLoadAndClickSpeed) {
    auto played = [this](int clickAfter, int loadFrames) {
        return Oru::Test::InChild([this, clickAfter, loadFrames] {
            const Run r = Play(1500, clickAfter, loadFrames);
            // No answer unless two picks were taken, each at the tick its screen stopped.
            if (!r.heldWhileOpen || r.pickTicks.size() < 2) return std::uint64_t{0};
            std::uint64_t h = r.hash;
            for (const int t : r.pickTicks) h = h * 31 + static_cast<std::uint64_t>(t);
            return h;
        });
    };
    const std::uint64_t quick = played(1, 0);
    EXPECT_NE(quick, 0u);
    EXPECT_EQ(quick, played(45, 0)) << "slow click";
    EXPECT_EQ(quick, played(1, 12)) << "slow load";
}

// The pick screen's re-roll bar over a running chapter battle and the play
// server: the level's free rolls, then the price of a roll, paid in badges.
class PickRerollTest : public BattleLevelupRunTest {
protected:
    static constexpr std::int32_t kBadge = 100003;
    void SetUp() override {
        // One roll's price (10 badges) and a little more.
        prepare = [](PlayServer::PlayerStore& store, std::int64_t userId) {
            store.Grant(userId, {{kBadge, 15}});
        };
        BattleLevelupRunTest::SetUp();
    }
};

TEST_F(PickRerollTest, TappedRerollsUseTheFreeRollsThenPayTheServersPriceAndStopWhenBadgesRunShort) {
    InstallScreens(0);
    Vell::Random::InitState(5);
    // The server charges a roll only in a battle it admitted.
    std::int32_t admitted = 0;
    GameArchitecture::Interface().GetSystem<Progression::CombatPrepareSystem>()->ChapterChallenge(
        1, [&](std::int32_t id) { admitted = id; });
    ASSERT_TRUE(Until([&] { return admitted == 1; }));
    System::ChapterBattleSystem& mode = Enter();
    Vell::Time::fixedDeltaTime = 0.034f;
    std::shared_ptr<BattleLevelupView> view;
    auto offers = [&] {
        const auto root = Oru::Test::FindWidget(view, "Panel/RefreshCheatsArea/CheatsRoot");
        return root.IsSet() && root->transform()->childCount() > 0
                   ? root->transform()->GetChild(0)->gameObject()
                   : Vell::Ref<Vell::GameObject>();
    };
    for (int frame = 0; frame < 400 && !offers().IsSet(); ++frame) {
        Vell::Engine::Step(0.034f);
        if (frame == 20) mode.OnBattleExpChange({60});
        view = Oru::Core::UI::UIManager::Instance()->GetSingletonView<BattleLevelupView>();
    }
    ASSERT_TRUE(offers().IsSet());
    Frames(30);
    const auto bar = [&](const char* path) {
        return Oru::Test::WidgetText(view, std::string("Panel/RefreshArea/") + path);
    };
    const auto shown = [&](const char* path) {
        return Oru::Test::WidgetShown(view, std::string("Panel/RefreshArea/") + path);
    };
    EXPECT_EQ(bar("Free/FreeNum"), "3");
    EXPECT_FALSE(shown("NeedCostTrans"));
    EXPECT_EQ(bar("ResCollegeBadgeGme/CollegeBadgeNum"), "15");

    struct Step {
        const char* name;
        bool rerolled;
        std::string free, price, badges;
    };
    const Step steps[] = {
        {"first free roll", true, "2", "", "15"},
        {"second free roll", true, "1", "", "15"},
        {"last free roll: the price shows", true, "", "10", "15"},
        // The bar shows the next roll's price once this one is charged.
        {"paid roll", true, "", "20", "5"},
        {"too few badges", false, "", "20", "5"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const auto before = offers();
        ASSERT_TRUE(Oru::Test::TapWidget(view, "Panel/RefreshArea/RefreshBtn"));
        ASSERT_TRUE(Answered());
        Frames(5);
        EXPECT_EQ(!before.IsAlive(), step.rerolled) << "the row is refilled only by a roll";
        EXPECT_TRUE(offers().IsSet());
        EXPECT_EQ(shown("Free"), !step.free.empty());
        if (!step.free.empty()) {
            EXPECT_EQ(bar("Free/FreeNum"), step.free);
        }
        EXPECT_EQ(shown("NeedCostTrans"), !step.price.empty());
        if (!step.price.empty()) {
            EXPECT_EQ(bar("NeedCostTrans/NeedResNum"), step.price);
        }
        EXPECT_EQ(bar("ResCollegeBadgeGme/CollegeBadgeNum"), step.badges);
        EXPECT_EQ(Count(kBadge), std::stoll(step.badges));
    }
    EXPECT_EQ(Oru::Test::ToastTexts().back(), "学院徽章不足！");
    EXPECT_NE(Oru::Core::UI::UIManager::Instance()->GetSingletonView<BattleLevelupView>(), nullptr)
        << "a refused roll leaves the pick open";
}

}  // namespace
}  // namespace App::Runtime::BattleScreens::Test
