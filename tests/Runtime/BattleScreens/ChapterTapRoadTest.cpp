#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Events/BattleEvents.h"
#include "App/Runtime/Battle/View/BattleScene.h"
#include "App/Runtime/BattleModes/ProgressionHooks.h"
#include "App/Runtime/Battle/Controllers/BattleDropRewardCtrl.h"
#include "App/Runtime/BattleScreens/BattleLevelUpPanelCtrl.h"
#include "App/Runtime/BattleScreens/BattleLevelupView.h"
#include "App/Runtime/BattleScreens/BattleResultView.h"
#include "App/Runtime/BattleScreens/BattleReviveView.h"
#include "App/Runtime/BattleScreens/BattleScreens.h"
#include "App/Runtime/BattleScreens/BattleShopView.h"
#include "App/Runtime/BattleScreens/BattleView.h"
#include "App/Runtime/BattleScreens/EliteBoxView.h"
#include "App/Runtime/BattleScreens/HurtStatisticsCtrl.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Progression/ChapterBattleSystem.h"
#include "App/Runtime/Progression/ChapterModle.h"
#include "App/Runtime/Progression/Views/MainView.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Assets/Assets.h"
#include "Vell/Assets/Resources.h"
#include "Vell/Core/Time.h"
#include "Vell/Platform/Screen.h"
#include "Vell/UI/PrefabLoader.h"
#include "tests/Runtime/Progression/ProgressionFixture.h"
#include "tests/Support/ScreenWidgets.h"

namespace App::Runtime::BattleScreens::Test {
namespace {

using Oru::Core::UI::UIManager;
using Oru::Core::UI::ViewPtr;

std::filesystem::path RepoRoot() {
    const char* root = std::getenv("ORU_ROOT");
    return root ? std::filesystem::path(root) : std::filesystem::current_path();
}

template <class T>
std::shared_ptr<T> Screen() {
    return UIManager::Instance()->GetSingletonView<T>();
}

// A chapter as a player goes through it, every step a tap on the shipped
// screens: the main screen's challenge, the battle screen, each pick the
// battle asks for, the result screen's collect and the main screen again,
// every request answered by the play server.
class ChapterTapRoadTest : public Progression::Test::ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        fakeModes = false;
        Vell::Screen::SetSize(1080, 2160);
        Vell::Screen::SetSafeArea(Vell::Rect(0, 0, 1080, 2160));
        Vell::Resources::SetRoot(RepoRoot() / "assets");
        Vell::PrefabLoader::RegisterAssetKind();
        Vell::Assets::UseDirectory(RepoRoot() / "assets");
        auto& hooks = BattleModes::Hooks();
        // The game's own scene: a kill's experience comes with its drop piece, which only it shows.
        hooks.makeBattleScene = &Battle::BattleScene::Create;
        hooks.makeLevelUpPanel = [] { return std::make_unique<BattleLevelUpPanelCtrl>(); };
        hooks.makeHurtStatistics = [] { return std::make_unique<HurtStatisticsCtrl>(); };
        hooks.makeDropRewardCtrl = [] { return std::make_unique<Battle::Controllers::BattleDropRewardCtrl>(); };
        InstallBattleScreens();
        // Battle frames pass engine time far faster than replies come: no request may time out meanwhile.
        Oru::App::ApiManager::Settings().timeoutSeconds = 1e6;
        Oru::App::ApiManager::Settings().connectTimeoutSeconds = 1e6;
    }

    std::shared_ptr<Progression::MainView> OpenMainScreen() {
        Login();
        Progression::MainView::InstallHooks();
        auto task = UIManager::Instance()->OpenView(typeid(Progression::MainView));
        EXPECT_TRUE(Until([&] { return task.IsCompleted(); }));
        Frames(10);
        return task.IsSucceeded() ? std::dynamic_pointer_cast<Progression::MainView>(task.Result()) : nullptr;
    }

    static bool Tap(const ViewPtr& view, const Vell::Ref<Vell::GameObject>& node) {
        return Oru::Test::TapWidget(view, node);
    }
    static bool Tap(const ViewPtr& view, const std::string& path) { return Oru::Test::TapWidget(view, path); }
    // The first offer under a row of a screen.
    static Vell::Ref<Vell::GameObject> FirstOffer(const ViewPtr& view, const std::string& row) {
        const auto root = Oru::Test::FindWidget(view, row);
        return root.IsSet() && root->transform()->childCount() > 0
                   ? root->transform()->GetChild(0)->gameObject()
                   : Vell::Ref<Vell::GameObject>();
    }

    struct Road {
        int cheatPicks = 0, skillPicks = 0, boxes = 0, revives = 0;
        bool pickOpenAtResult = false;
        std::string time;
        bool failTip = false;
        int rewardCells = 0;
        bool backOnMainScreen = false;
    };

    // Plays the entered battle by tapping whatever it asks for, reads the
    // result screen and taps its collect button; `giveUp` closes a revive offer.
    Road Play(int maxTicks, bool giveUp) {
        Road road;
        Vell::Time::fixedDeltaTime = 0.034f;
        const std::int64_t base = now;
        auto* mode = GameArchitecture::Interface().GetSystem<System::ChapterBattleSystem>();
        // Replies come in wall time, however few frames the battle needs meanwhile.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // The tick budget holds until the result is reported; the ended battle ticks on while its reply
        // comes.
        bool ended = false;
        auto end = GameArchitecture::Interface().RegisterEvent<Battle::ChallengeResultEvent>(
            [&ended](const Battle::ChallengeResultEvent&) { ended = true; });
        // A tap that met something in front of its button is repeated a few frames later.
        int quietUntil = 0;
        bool opened = false;
        for (int frame = 0; std::chrono::steady_clock::now() < deadline; ++frame) {
            if (const Battle::Logic* logic = mode->GetLogic();
                !ended && logic && logic->LogicFrameCount > maxTicks)
                break;
            Vell::Engine::Step(0.034f);
            // The server's clock keeps up with battle time at normal speed (no permanent card).
            now = base + static_cast<std::int64_t>(frame * 0.034) + 1;
            if (frame < quietUntil) continue;
            const auto pause = [&] { quietUntil = frame + 5; };
            if (auto result = Screen<BattleResultView>(); result && result->IsInitialized) {
                road.pickOpenAtResult = Screen<BattleLevelupView>() || Screen<BattleShopView>() ||
                                        Screen<EliteBoxView>() || Screen<BattleReviveView>();
                road.time = Oru::Test::WidgetText(result, "Panel/TotalTime");
                road.failTip = Oru::Test::WidgetShown(result, "Panel/FailTip");
                const auto grid = Oru::Test::FindWidget(result, "Panel/BattleResultGrid");
                // Each shown cell carries its count.
                if (grid.IsSet())
                    for (const auto& text : grid->GetComponentsInChildren<Vell::UI::Text>())
                        if (text->gameObject()->name() == "Num") ++road.rewardCells;
                if (!Tap(result, "Panel/GetRewardBtn")) continue;
                road.backOnMainScreen = Until([] {
                    const auto main = Screen<Progression::MainView>();
                    return main && main->IsInitialized && !Screen<BattleView>() &&
                           !Screen<BattleResultView>();
                });
                return road;
            }
            if (auto pick = Screen<BattleLevelupView>()) {
                if (Tap(pick, FirstOffer(pick, "Panel/RefreshCheatsArea/CheatsRoot"))) {
                    ++road.cheatPicks;
                    pause();
                }
                continue;
            }
            if (auto shop = Screen<BattleShopView>()) {
                if (Tap(shop, FirstOffer(shop, "Panel/SkillRoot"))) {
                    ++road.skillPicks;
                    pause();
                }
                continue;
            }
            // The details are pressed once per box: a press again restarts the reveal.
            if (auto box = Screen<EliteBoxView>()) {
                if (Tap(box, "Panel/Confirm")) {
                    ++road.boxes;
                    opened = false;
                    pause();
                } else if (!opened && Tap(box, "Panel/ShowDetail")) {
                    opened = true;
                    pause();
                }
                continue;
            }
            if (auto revive = Screen<BattleReviveView>(); revive && giveUp) {
                if (Tap(revive, "Panel/btnClose")) {
                    ++road.revives;
                    pause();
                }
            }
        }
        ADD_FAILURE() << "no result screen within " << maxTicks << " battle ticks";
        return road;
    }
};

TEST_F(ChapterTapRoadTest, AWonChapterIsPickedThroughCollectedAndLeftForTheMainScreen) {
    BattleModes::Hooks().battleHero = &StrongHero;
    const auto main = OpenMainScreen();
    ASSERT_TRUE(main);
    ASSERT_TRUE(Tap(main, "Chapter/NorChapterChallengeBtn"));
    ASSERT_TRUE(Until([] { return Screen<BattleView>() != nullptr; }));
    const Road road = Play(8000, false);
    EXPECT_GE(road.cheatPicks, 1);
    EXPECT_GE(road.skillPicks, 1);
    EXPECT_EQ(road.boxes, 1);
    EXPECT_FALSE(road.pickOpenAtResult);
    // The boss falls after the three minutes have run out.
    EXPECT_TRUE(road.time.starts_with("坚持时间:03:")) << road.time;
    EXPECT_FALSE(road.failTip);
    EXPECT_GE(road.rewardCells, 1);
    EXPECT_TRUE(road.backOnMainScreen);
    EXPECT_EQ(GameArchitecture::Interface().GetModel<Progression::ChapterModle>()->PassHighestChapter(), 1);
}

// No hero is handed to the battle: a new account fights with what the design
// data gives its starter hero, and must see chapter 1 through to its rewards.
TEST_F(ChapterTapRoadTest, ANewAccountsStarterHeroWinsChapterOneAndCollectsItsRewards) {
    constexpr std::int32_t kGold = 100001;
    const auto main = OpenMainScreen();
    ASSERT_TRUE(main);
    const std::int64_t gold = Count(kGold);
    ASSERT_TRUE(Tap(main, "Chapter/NorChapterChallengeBtn"));
    ASSERT_TRUE(Until([] { return Screen<BattleView>() != nullptr; }));
    auto* mode = GameArchitecture::Interface().GetSystem<System::ChapterBattleSystem>();
    ASSERT_TRUE(Until([mode] { return mode->GetLogic() && mode->GetLogic()->MainGamePlayer(); }));
    const Battle::Role& hero = *mode->GetLogic()->MainGamePlayer();
    ASSERT_TRUE(hero.Attributes);
    EXPECT_GT(hero.Attributes->GetValue(cfg::Role::AttrType::HP), 0);
    EXPECT_GT(hero.Attributes->GetValue(cfg::Role::AttrType::Attack), 0);

    const Road road = Play(8000, false);
    EXPECT_EQ(road.revives, 0);
    EXPECT_FALSE(road.failTip);
    EXPECT_TRUE(road.time.starts_with("坚持时间:03:")) << road.time;
    EXPECT_GE(road.rewardCells, 1);
    EXPECT_TRUE(road.backOnMainScreen);
    EXPECT_EQ(GameArchitecture::Interface().GetModel<Progression::ChapterModle>()->PassHighestChapter(), 1);
    EXPECT_GT(Count(kGold), gold);
}

TEST_F(ChapterTapRoadTest, AFallenHeroWhoseReviveIsClosedLosesAndIsLeftForTheMainScreen) {
    BattleModes::Hooks().battleHero = [] {
        Battle::BattleRoleData hero = StrongHero();
        hero.extraAttr.roleAttrs = {{cfg::Role::AttrType::HP, 50},
                                    {cfg::Role::AttrType::Attack, 1},
                                    {cfg::Role::AttrType::MoveSpeed, 300}};
        return hero;
    };
    const auto main = OpenMainScreen();
    ASSERT_TRUE(main);
    ASSERT_TRUE(Tap(main, "Chapter/NorChapterChallengeBtn"));
    ASSERT_TRUE(Until([] { return Screen<BattleView>() != nullptr; }));
    const Road road = Play(8000, true);
    EXPECT_EQ(road.revives, 1);
    EXPECT_FALSE(road.pickOpenAtResult);
    EXPECT_TRUE(road.failTip);
    EXPECT_TRUE(road.time.starts_with("坚持时间:00:")) << road.time;
    EXPECT_TRUE(road.backOnMainScreen);
    EXPECT_EQ(GameArchitecture::Interface().GetModel<Progression::ChapterModle>()->PassHighestChapter(), 0);
}

}  // namespace
}  // namespace App::Runtime::BattleScreens::Test
