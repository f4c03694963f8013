/*
 * Opens the main screen for a logged-in player, presses its buttons by widget path and checks the
 * texts, visibility, toasts, screens and battles that follow. A typical test calls Open, which
 * logs in and opens the screen, and keeps the result in `view`; the lookup helpers and Click go
 * through that member, so it must be set first and set again after a reopening. Server-side
 * progress is seeded through `prepare` before the login, while PassChapter changes progress on the
 * running game. Feature answers are swapped by registering a fake under its query interface.
 * Registering a fake redraws nothing, so an event or a refresh call follows where a widget has to
 * show its answer.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Activities/Views/OperationActivityView.h"
#include "App/Runtime/Common/FeatureInstall.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/PushGiftQueries.h"
#include "App/Runtime/Common/Queries/ActivityQueries.h"
#include "App/Runtime/Common/Queries/ArenaQueries.h"
#include "App/Runtime/Common/Queries/ChargeGiftQueries.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "App/Runtime/Common/Queries/EquipmentQueries.h"
#include "App/Runtime/Common/Queries/HeroQueries.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/Queries/TaskQueries.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/CommonButtomView.h"
#include "App/Runtime/Growth/Wings/Views/WingViews.h"
#include "App/Runtime/Growth/Wings/WingModel.h"
#include "App/Runtime/Progression/ChapterBattleSystem.h"
#include "App/Runtime/Progression/ChapterModle.h"
#include "App/Runtime/Progression/EliteChapterBattleSystem.h"
#include "App/Runtime/Progression/EliteChapterModel.h"
#include "App/Runtime/Progression/PlayerModel.h"
#include "App/Runtime/Progression/ProgressionEvents.h"
#include "App/Runtime/Progression/ProgressionInstall.h"
#include "App/Runtime/Progression/Views/MainView.h"
#include "App/Runtime/Progression/Views/UnLockFunctionView.h"
#include "App/Runtime/Tasks/Views/TaskView.h"
#include "Oru/App/Dialogs/IAppDialogs.h"
#include "Oru/App/Views/SettingView.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Anim/SkeletonGraphic.h"
#include "Vell/Assets/Assets.h"
#include "Vell/Assets/Resources.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "Vell/Platform/Net/Reachability.h"
#include "Vell/Platform/Screen.h"
#include "Vell/UI/PrefabLoader.h"
#include "Vell/UI/RectTransform.h"
#include "tests/Runtime/Progression/ProgressionFixture.h"
#include "tests/Support/ScreenWidgets.h"
#include "tests/Support/ToastTexts.h"
#include "tools/playserver/PlayerStore.h"

namespace App::Runtime::Progression::Test {
namespace {

using Oru::Core::UI::UIManager;

// ORU_ROOT wins over the working directory. Without it the tests have to be started from the
// repository root, because SetUp appends "assets" to whatever comes back here.
std::filesystem::path RepoRoot() {
    const char* root = std::getenv("ORU_ROOT");
    return root ? std::filesystem::path(root) : std::filesystem::current_path();
}

// The shipped main screen over a logged-in new player, driven by clicks on its widget paths.
class MainViewTest : public ProgressionFixture {
protected:
    // The screen size is fixed before a view opens, so the test that compares widget corners
    // measures the same 1080 by 2160 portrait layout on each machine.
    void SetUp() override {
        ProgressionFixture::SetUp();
        Vell::Screen::SetSize(1080, 2160);
        Vell::Resources::SetRoot(RepoRoot() / "assets");
        Vell::PrefabLoader::RegisterAssetKind();
        Vell::Assets::UseDirectory(RepoRoot() / "assets");
    }

    // Returns null when the screen did not open, after adding the reasons as test failures, so
    // callers assert on `view` before using a path. The login comes first because the screen is
    // meant to show a player's data, and the ten frames let the opened screen settle before its
    // widgets are read.
    std::shared_ptr<MainView> Open() {
        Login();
        MainView::InstallHooks();
        auto task = UIManager::Instance()->OpenView(typeid(MainView));
        EXPECT_TRUE(Until([&] { return task.IsCompleted(); }));
        Frames(10);
        // Asking a faulted task for its result throws the stored exception again; it is caught
        // here only to put its text in the test report.
        if (task.IsFaulted()) try {
                task.Result();
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
            }
        // Covers a task that is faulted, cancelled or still unfinished after the wait. The whole
        // log is added as failures, since the cause may have been logged rather than thrown.
        if (!task.IsSucceeded())
            for (const auto& e : Vell::Log::Entries()) ADD_FAILURE() << e.text;
        return task.IsSucceeded() ? std::dynamic_pointer_cast<MainView>(task.Result()) : nullptr;
    }
    // Looks below the current `view`. A node fetched earlier still belongs to the screen it came
    // from, so it has to be fetched again once the screen is reopened.
    Vell::Ref<Vell::GameObject> Node(const std::string& path) const {
        return Oru::Test::FindWidget(view, path);
    }
    bool Shown(const std::string& path) const { return Oru::Test::WidgetShown(view, path); }
    std::string Text(const std::string& path) const { return Oru::Test::WidgetText(view, path); }
    // Invokes the handler directly, without a pointer or hit test, so a press here says nothing
    // about whether a player could reach the button; visibility is checked separately with Shown.
    // The path must name a node that carries a Button. Three frames then pass, which matters to
    // tests that look at short animations.
    void Click(const std::string& path) {
        Node(path)->GetComponent<Vell::Button>()->onClick.Invoke();
        Frames(3);
    }
    std::vector<std::string> Toasts() const { return Oru::Test::ToastTexts(); }
    template <class T>
    T* Model() {
        return GameArchitecture::Interface().GetModel<T>();
    }
    // The model is written before the event goes out, so a handler that reads the model sees the
    // new chapter. The play server's store is not written here; a test that needs the server to
    // agree seeds it through `prepare`.
    void PassChapter(std::int32_t chapter) {
        Model<ChapterModle>()->SetPassHighestChapter(chapter);
        GameArchitecture::Interface().SendEvent(RefreshPassHighestChapterEvent{chapter});
        Frames(3);
    }

    // A strong reference: as long as it is set, the screen object outlives its closing. The test
    // on the screen's lifetime has to reset it for that reason.
    std::shared_ptr<MainView> view;
};

TEST_F(MainViewTest, ANewPlayerSeesChapterOneWithoutSweepOrArrowsAndLockedFeaturesHidden) {
    view = Open();
    ASSERT_TRUE(view);
    EXPECT_EQ(Text("Chapter/NorChapterTitleTxt"), "第一章");
    const auto* vertical = Oru::App::Config::ConfigManager::Tables()->Vertical();
    // Both costs are read from the config tables, so a changed price does not break the test. The
    // chapter and function names below are literals and do depend on the shipped tables.
    EXPECT_EQ(Text("Chapter/NorChapterChallengeBtn/NorChapterCostTxt"),
              "X" + std::to_string(vertical->ChanllengeTiLiCost()));
    EXPECT_EQ(Text("Chapter/EliteChapterChallengeBtn/EliteChapterCostTxt"),
              "X" + std::to_string(vertical->EliteChapterChallengeCost()));
    // A search from the end limited to position 0 is a "starts with" check. It pins the label and
    // its colour tag but leaves the amount open.
    EXPECT_EQ(Text("Chapter/NorChapterGainGme/NorChapterGainText").rfind("章节收益：<color=#77DC32>", 0), 0u);
    for (const char* hidden :
         {"Chapter/SweepBtn", "Chapter/LeftChangeChapterBtn", "Chapter/RightChangeChapterBtn",
          "Chapter/EliteChapterChallengeBtn", "Bottom/TaskBtn", "Right/Row/PrivilegeBtn"})
        EXPECT_FALSE(Shown(hidden)) << hidden;
    for (const char* shown : {"Chapter/NorChapterChallengeBtn", "Chapter/HangUpGainBtn",
                              "Chapter/ChapterRewardBtn", "Right/Row/HeiShiBtn", "Chapter/PrepareShowRoot"})
        EXPECT_TRUE(Shown(shown)) << shown;
    // The next function to unlock: the first of the smallest chapter among the teased ones.
    EXPECT_EQ(Text("Chapter/PrepareShowRoot/PrepareShowName"), "秘籍");
    EXPECT_EQ(Text("Chapter/PrepareShowRoot/PrepareShowTip"), "通关第1章后解锁");
    EXPECT_EQ(Text("Player/VipLevel"), "VIP0");
    EXPECT_NE(Text("Player/BattleValue"), "0") << "the starter hero's combat power";
}

// With chapter 1 passed, chapters 1 and 2 can be selected. The selection moves to 2, so only the
// left arrow shows and the sweep names chapter 1. One step left selects 1: now only the right
// arrow shows, and the sweep is hidden although chapter 1 is passed.
TEST_F(MainViewTest, PassingAChapterMovesTheSelectionShowsTheSweepAndUnlocksItsButtons) {
    view = Open();
    ASSERT_TRUE(view);
    PassChapter(1);
    EXPECT_EQ(Text("Chapter/NorChapterTitleTxt"), "第二章");
    EXPECT_TRUE(Shown("Chapter/SweepBtn"));
    EXPECT_EQ(Text("Chapter/SweepBtn/NorSweepChapterTxt"), "第1章");
    EXPECT_TRUE(Shown("Chapter/LeftChangeChapterBtn"));
    EXPECT_FALSE(Shown("Chapter/RightChangeChapterBtn"));
    EXPECT_TRUE(Shown("Bottom/TaskBtn"));

    Click("Chapter/LeftChangeChapterBtn");
    EXPECT_EQ(Text("Chapter/NorChapterTitleTxt"), "第一章");
    EXPECT_FALSE(Shown("Chapter/SweepBtn"));
    EXPECT_TRUE(Shown("Chapter/RightChangeChapterBtn"));
    EXPECT_FALSE(Shown("Chapter/LeftChangeChapterBtn"));
}

// The shop's advert offers, recording which purchase screens were asked for.
struct RecordingAdOffers : Common::IShopAdOffers {
    // One entry per request, in order, so a test can tell both which purchase was asked for and
    // that it was asked for once.
    std::vector<std::int32_t> shown;
    std::int32_t WatchAdGetCollegeBadgeNum() const override { return 0; }
    std::int32_t GetWatchAdNumByType(std::int32_t) const override { return 0; }
    void WatchResAd(std::int32_t) override {}
    void ShowWatchAdToast(std::int32_t type) override { shown.push_back(type); }
};

TEST_F(MainViewTest, AChallengeShortOfEnergyOpensTheEnergyPurchaseAndSaysSo) {
    view = Open();
    ASSERT_TRUE(view);
    auto offers = std::make_shared<RecordingAdOffers>();
    GameArchitecture::Interface().RegisterUtility<Common::IShopAdOffers>(offers);
    auto bag = Common::ItemManager::Instance();
    const Common::Item* energy = bag->GetItemByFlag(Common::ItemFlag::Energy);
    ASSERT_NE(energy, nullptr);
    const std::int32_t cost = Oru::App::Config::ConfigManager::Tables()->Vertical()->ChanllengeTiLiCost();
    // Sets the energy count through an item update, as a server message would, reusing the ids of
    // the item already held so that the update names that same item. The ASSERT inside leaves only
    // this lambda when it fails; the test body goes on.
    const auto hold = [&](std::int64_t n) {
        ::Server::UpdateItemData update;
        ::App::ItemInfoData* item = update.add_items();
        item->set_id(energy->ID());
        item->set_itemsid(energy->Sid());
        item->set_num(n);
        bag->OnUpdateItemData(update);
        ASSERT_EQ(bag->GetItemCount(energy->ID()), n);
    };
    // One less than the cost is the largest amount that is still too little, and the cost itself
    // is the smallest that is enough. The two calls to `hold` therefore test both sides of the
    // limit.
    hold(cost - 1);
    // Toasts are counted against this starting number, as the login or the opening may already
    // have left some.
    const std::size_t toasts = Toasts().size();
    Click("Chapter/NorChapterChallengeBtn");
    EXPECT_EQ(offers->shown, std::vector<std::int32_t>{::App::ShopWatchAdType_Energy});
    ASSERT_EQ(Toasts().size(), toasts + 1);
    EXPECT_EQ(Toasts().back(), "体力不足");
    // Exactly the cost is enough: the challenge goes to the server, with no offer.
    hold(cost);
    Click("Chapter/NorChapterChallengeBtn");
    EXPECT_EQ(offers->shown.size(), 1u);
    EXPECT_EQ(Toasts().size(), toasts + 1);
}

TEST_F(MainViewTest, TheLockedEliteTabAndATooShortIdleSpanAreRefusedWithToasts) {
    view = Open();
    ASSERT_TRUE(view);
    Click("Chapter/Tabs/EliteChapterBtn");
    EXPECT_EQ(Toasts().back(), "通关第2章解锁该功能！");
    EXPECT_TRUE(Shown("Chapter/NorChapterChallengeBtn"));
    EXPECT_FALSE(Shown("Chapter/EliteChapterChallengeBtn"));

    // The box opens from 1.016 minutes on, not from one minute.
    auto* player = Model<PlayerModel>();
    // The limit of 1.016 minutes is 60.96 seconds, so 60 is refused and 61.5 is accepted, each
    // more than half a second away from it. The 61 in the check below only separates these two
    // samples; it is not the limit itself.
    for (const double seconds : {60.0, 61.5}) {
        SCOPED_TRACE(seconds);
        player->SetHangUpStartTime(Oru::Core::Utils::TimeUtil::LocalNow() -
                                   Vell::Lang::TimeSpan::FromSeconds(seconds));
        const std::size_t before = Toasts().size();
        Click("Chapter/HangUpGainBtn");
        // Text alone is not enough: in the second pass the refusal from the first may still be the
        // last toast. Only a new toast with this text counts as a refusal, which must be true for
        // 60 and false for 61.5.
        EXPECT_EQ(Toasts().size() > before && Toasts().back() == "挂机时间过短", seconds < 61);
    }
}

TEST_F(MainViewTest, TheEliteModeExplainsWhyAChapterCannotBeChallengedAndGreysItsButton) {
    view = Open();
    ASSERT_TRUE(view);
    // Two passed chapters are enough to open the elite tab but not to challenge elite chapter 1,
    // which asks for chapter 3. That gap is the state this test is about.
    PassChapter(2);
    Click("Chapter/Tabs/EliteChapterBtn");
    EXPECT_TRUE(Shown("Chapter/EliteChapterChallengeBtn"));
    EXPECT_FALSE(Shown("Chapter/NorChapterChallengeBtn"));
    EXPECT_FALSE(Shown("Chapter/HangUpGainBtn"));
    EXPECT_FALSE(Shown("Chapter/SweepBtn"));
    // The shipped elite chapter 1 asks for normal chapter 3.
    EXPECT_EQ(Model<EliteChapterModel>()->SelectedChapter, 1);
    EXPECT_EQ(Text("Chapter/EliteChapterTitleTxt"), "第一章");
    EXPECT_TRUE(Shown("Chapter/EliteLockTipGme"));
    EXPECT_EQ(Text("Chapter/EliteLockTipGme/EliteLockTip"), "通关普通章节第3章开启");
    // The button is fetched once and checked through all three states. A set material marks it as
    // greyed, and an unset one as normal.
    const auto button = Node("Chapter/EliteChapterChallengeBtn")->GetComponent<Vell::Graphic>();
    EXPECT_TRUE(button->material.IsSet());
    Click("Chapter/EliteChapterChallengeBtn");
    // The greyed button still answers a press, and its toast carries the same words as the lock
    // tip.
    EXPECT_EQ(Toasts().back(), "通关普通章节第3章开启");

    PassChapter(3);
    view->RefreshChapterShow();
    EXPECT_FALSE(Shown("Chapter/EliteLockTipGme"));
    EXPECT_FALSE(button->material.IsSet());
    EXPECT_TRUE(Shown("Chapter/EquipStepTipGme"));
    EXPECT_EQ(Text("Chapter/EquipStepTipGme/EquipStepTxt"),
              "通关本章后商城解锁<color=#7DD93F>1阶装备宝箱</color>");
    Click("Chapter/Tabs/NorChapterBtn");
    EXPECT_TRUE(Shown("Chapter/NorChapterChallengeBtn"));
    // Asks about the whole hierarchy because the button may be hidden through a parent, in which
    // case its own active flag would still be true.
    EXPECT_FALSE(button->gameObject()->activeInHierarchy());
}

TEST_F(MainViewTest, TheChallengeButtonEntersTheAdmittedChapterAndFeatureButtonsOpenTheirScreens) {
    view = Open();
    ASSERT_TRUE(view);
    Click("Chapter/NorChapterChallengeBtn");
    auto* battle = GameArchitecture::Interface().GetSystem<System::ChapterBattleSystem>();
    // The battle's scene comes once the server has listed the battle's cheat books.
    ASSERT_TRUE(Until([&] { return battle->IsBattle(); }));
    EXPECT_EQ(battle->ChapterId(), 1);
    EXPECT_FALSE(UIManager::Instance()->GetSingletonView<MainView>()) << "the battle takes the whole screen";
    battle->ExitBattle().Forget();
    // Leaving the battle opens the main screen anew.
    ASSERT_TRUE(Until([&] {
        // The condition also replaces `view` at each poll, since the old pointer refers to the
        // screen closed for the battle. A screen can be registered before it is set up, hence the
        // second check before its widgets are used.
        view = UIManager::Instance()->GetSingletonView<MainView>();
        return view && view->IsInitialized;
    }));
    Frames(10);

    Click("Player/SettingBtn");
    EXPECT_TRUE(Until(
        [] { return UIManager::Instance()->GetSingletonView<Oru::App::Views::SettingView>() != nullptr; }));

    std::vector<Common::ViewType> tabs;
    auto sub = GameArchitecture::Interface().RegisterEvent<Common::CommonButtonViewChangeEvent>(
        [&](const Common::CommonButtonViewChangeEvent& e) {
            // Only changes to the HeiShi tab are recorded, so the exact comparison below is not
            // upset by other tab changes.
            if (e.ShopTagType == cfg::ShopTagType::HeiShi) tabs.push_back(e.ViewType);
        });
    Click("Right/Row/HeiShiBtn");
    EXPECT_EQ(tabs, std::vector<Common::ViewType>{Common::ViewType::Shop});
    // The activity button opens the activity hub.
    Click("Right/Row/ActiveBtn");
    EXPECT_TRUE(Until([] {
        return UIManager::Instance()->GetSingletonView<Activities::OperationActivityView>() != nullptr;
    }));
}

// The equipment feature as it is, with a bag that can be made full.
struct FillableBag : Common::IEquipQueries {
    // Passes each question on to the existing feature except whether the bag is full, so the rest
    // of the screen keeps its real equipment data.
    explicit FillableBag(Common::IEquipQueries* real) : real(real) {}
    void IsEquipRedDot() override { real->IsEquipRedDot(); }
    bool IsEquipResonanceLevelUp() const override { return real->IsEquipResonanceLevelUp(); }
    Common::EquipAttrShare WornShare(const std::array<float, Common::kEquipPartCount>& b) const override {
        return real->WornShare(b);
    }
    bool EquipContentIsMax() const override { return full; }
    bool SetSuitIcon(std::int64_t uid, const Vell::Ref<Vell::Image>& image) const override {
        return real->SetSuitIcon(uid, image);
    }
    Common::IEquipQueries* real;
    // Starts true, so challenges are refused from the moment the object is registered. The test
    // clears it later on the same object, with no new registration.
    bool full = true;
};

TEST_F(MainViewTest, AFullBagRefusesEveryChallengeAndTheEliteChallengeEntersTheAdmittedEliteBattle) {
    // Must be set before Open, which logs in. Chapter 3 is seeded in the server's store because
    // the server itself refuses an elite challenge to a player who has not got that far; changing
    // only the game's model would not get the battle admitted.
    prepare = [](PlayServer::PlayerStore& store, std::int64_t userId) {
        ::Server::ChapterDataResponse chapters;
        chapters.set_passhighestchapter(3);
        store.SaveRecord(userId, "chapter", chapters.SerializeAsString());
    };
    view = Open();
    ASSERT_TRUE(view);
    auto& game = GameArchitecture::Interface();
    // The existing feature is looked up before the wrapper is registered under the same interface.
    // Looked up afterwards it would be the wrapper, and each forwarded call would call itself
    // without end.
    auto bag = std::make_shared<FillableBag>(game.GetUtility<Common::IEquipQueries>());
    ASSERT_TRUE(bag->real);
    game.RegisterUtility<Common::IEquipQueries>(bag);
    auto* chapter = game.GetSystem<System::ChapterBattleSystem>();
    auto* elite = game.GetSystem<System::EliteChapterBattleSystem>();

    for (const char* button : {"Chapter/NorChapterChallengeBtn", "Chapter/SweepBtn"}) {
        const std::size_t before = Toasts().size();
        Click(button);
        // Waits until the requests have been answered, so a challenge that was wrongly sent would
        // have had its reply by the time the toast and the battle systems are checked.
        ASSERT_TRUE(Answered());
        // Both buttons are refused in the same words, so the count has to grow to show that this
        // press, and not the one before it, caused the toast.
        ASSERT_GT(Toasts().size(), before) << button;
        EXPECT_EQ(Toasts().back(), "装备背包已满请清理后再试!") << button;
    }
    EXPECT_FALSE(chapter->IsRunning());
    Click("Chapter/Tabs/EliteChapterBtn");
    Click("Chapter/EliteChapterChallengeBtn");
    ASSERT_TRUE(Answered());
    EXPECT_EQ(Toasts().back(), "装备背包已满请清理后再试!");
    EXPECT_FALSE(elite->IsRunning());

    // Without a month card the auto-play button is the locked one; a bought card swaps them.
    EXPECT_TRUE(Shown("Chapter/EliteAutoTouchGme/EliteAutoTouchLockBtn"));
    EXPECT_FALSE(Shown("Chapter/EliteAutoTouchGme/EliteAutoTouchBtn"));
    // No frame passes between the event and the checks, so the two buttons have to be swapped
    // while the event is being handled.
    game.SendEvent(Common::BuyMonthCardEvent{});
    EXPECT_TRUE(Shown("Chapter/EliteAutoTouchGme/EliteAutoTouchBtn"));
    EXPECT_FALSE(Shown("Chapter/EliteAutoTouchGme/EliteAutoTouchLockBtn"));

    bag->full = false;
    Click("Chapter/EliteChapterChallengeBtn");
    ASSERT_TRUE(Until([&] { return elite->IsBattle(); }));
    EXPECT_EQ(elite->ChapterId(), 1);
    elite->ExitBattle().Forget();
    // Leaving takes further frames, as the battle scene has to unload. The wait keeps the test
    // from ending with a battle still running.
    ASSERT_TRUE(Until([&] { return !elite->IsRunning(); }));
}

// A grown player's column holds up to seven offers (the seven-day login and
// celebration never show together); none of them may sit over the idle box.
TEST_F(MainViewTest, TheLeftColumnsOffersAllStayAboveTheIdleBox) {
    view = Open();
    ASSERT_TRUE(view);
    const auto row = Node("Left/Row");
    // Switches on each entry of the column, whatever its feature says, to get the fullest column.
    // One of the two entries that exclude each other is then switched off again.
    for (int i = 0; i < row->transform()->childCount(); ++i)
        row->transform()->GetChild(i)->gameObject()->SetActive(true);
    Node("Left/Row/SevenDayLoginBtn")->SetActive(false);
    Node("Left/Row/SevenDayCelebrationBtn")->SetActive(true);
    // The layout has to run after the entries were switched on, or the corners read below would be
    // those of the old arrangement.
    Frames(2);
    const auto bottomOf = [](const Vell::Ref<Vell::GameObject>& g) {
        // Corner 0 is a bottom corner and corner 1 a top one, and y grows upwards. "Above the box"
        // therefore means that a button's bottom has a greater y than the box's top.
        return g->GetComponent<Vell::RectTransform>()->GetWorldCorners()[0].y;
    };
    const auto topOf = [](const Vell::Ref<Vell::GameObject>& g) {
        return g->GetComponent<Vell::RectTransform>()->GetWorldCorners()[1].y;
    };
    const float box = topOf(Node("Chapter/HangUpGainBtn"));
    const float frame = bottomOf(Node("Left/Frame"));
    for (int i = 0; i < row->transform()->childCount(); ++i) {
        const auto button = row->transform()->GetChild(i)->gameObject();
        if (!button->activeSelf()) continue;
        EXPECT_GT(bottomOf(button), box) << button->name();
        // A button may end exactly on the frame's lower edge but not below it, while touching the
        // idle box already fails the strict check above.
        EXPECT_GE(bottomOf(button), frame) << button->name();
    }
}

// The hero screen opens over the main screen, which gets its focus back but no
// new show: the card's power follows the change all the same.
struct SetPower : Common::IPlayerPowerQueries {
    std::int64_t CalcPlayerPower() override { return power; }
    std::int64_t power = 2641;
};

TEST_F(MainViewTest, TheCardsPowerFollowsAPowerChangeMadeWhileTheScreenStaysOpen) {
    view = Open();
    ASSERT_TRUE(view);
    auto power = std::make_shared<SetPower>();
    GameArchitecture::Interface().RegisterUtility<Common::IPlayerPowerQueries>(power);
    // Registering the fake draws nothing, so the first value needs this call. The second value,
    // 2946, must then arrive through the event alone, with no further refresh.
    view->RefreshPlayerInfo();
    EXPECT_EQ(Text("Player/BattleValue"), "2641");
    power->power = 2946;
    GameArchitecture::Interface().SendEvent(Common::CombatCapacityChangeEvent{});
    EXPECT_EQ(Text("Player/BattleValue"), "2946");
}

TEST_F(MainViewTest, TheFeatureButtonsAreTheInstallsEntriesSoOneLeftOutOpensNothing) {
    view = Open();
    ASSERT_TRUE(view);
    // The task button is hidden for a new player, so chapter 1 has to be passed before the button
    // is pressed.
    PassChapter(1);
    const auto taskView = [] { return UIManager::Instance()->GetSingletonView<Tasks::TaskView>(); };
    Click("Bottom/TaskBtn");
    ASSERT_TRUE(Until([&] { return taskView() != nullptr; }));
    UIManager::Instance()->CloseView(typeid(Tasks::TaskView));
    UIManager::Instance()->CloseView(typeid(MainView));
    Frames(3);

    // Every install but the tasks' and the activities', the activity button naming a screen this
    // build lacks, then the main screen anew.
    Common::FeatureInstall install;
    for (const GameArchitecture::FeatureEntry& feature : GameArchitecture::Features())
        if (feature.name != "Tasks" && feature.name != "Activities") feature.install(install);
    install.MainScreen("Right/Row/ActiveBtn", "AScreenNotInThisBuild");
    // The new list is registered while the main screen is closed, so that the screen opened next
    // is built with it.
    GameArchitecture::Interface().RegisterUtility(
        std::make_shared<Common::MainScreenEntries>(Common::MainScreenEntries{install.MainScreenList()}));
    auto task = UIManager::Instance()->OpenView(typeid(MainView));
    ASSERT_TRUE(Until([&] { return task.IsCompleted(); }));
    Frames(10);
    view = std::dynamic_pointer_cast<MainView>(task.Result());
    ASSERT_TRUE(view);

    const std::size_t shown = Oru::Test::ToastTexts(true).size();
    Click("Bottom/TaskBtn");
    Frames(10);
    EXPECT_FALSE(taskView());
    // "At most" rather than "equal", because older toasts may disappear during the ten frames;
    // only an added one is a failure.
    EXPECT_LE(Oru::Test::ToastTexts(true).size(), shown) << "a press without an entry says nothing either";

    std::vector<Common::ViewType> tabs;
    auto sub = GameArchitecture::Interface().RegisterEvent<Common::CommonButtonViewChangeEvent>(
        [&](const Common::CommonButtonViewChangeEvent& e) { tabs.push_back(e.ViewType); });
    Click("Right/Row/HeiShiBtn");
    EXPECT_EQ(tabs, std::vector<Common::ViewType>{Common::ViewType::Shop});
    // An entry that names an unknown screen answers with a toast, unlike the task button above,
    // which has no entry at all and stays silent.
    Click("Right/Row/ActiveBtn");
    ASSERT_FALSE(Toasts().empty());
    EXPECT_EQ(Toasts().back(), "该功能暂未解锁，敬请期待！");
}

TEST_F(MainViewTest, TheChapterArtWaitEndsWithItsAnimationWithoutAnEffectAndWithTheScreen) {
    view = Open();
    ASSERT_TRUE(view);
    // The shipped chapters name no effect: the wait ends once the entry animation has played.
    Frames(90);
    EXPECT_EQ(view->PendingChapterRefreshes(), 0);
    EXPECT_TRUE(Shown("Chapter/Art/ChapterSpine"));

    // Two refreshes in a row leave two separate waits pending, so the screen is closed while both
    // are still running.
    view->RefreshChapterShow();
    view->RefreshChapterShow();
    EXPECT_EQ(view->PendingChapterRefreshes(), 2);
    UIManager::Instance()->CloseView(typeid(MainView));
    // Taken while `view` still holds the screen. Once the manager has closed it and `view` is
    // reset, the object can be alive only if something else, such as one of the two waits, owns
    // it.
    std::weak_ptr<MainView> weak = view;
    view.reset();
    // Its scene object lives to the end of the frame; a reply heard before then
    // (the gift activity's, at login) must not reach the freed screen.
    EXPECT_TRUE(weak.expired());
    // Both events go out before a frame is stepped, while the scene object still exists. After the
    // frames that follow it would be gone, and the case would no longer be tested.
    GameArchitecture::Interface().SendEvent(Common::RefreshChargeGiftUIEvent{});
    GameArchitecture::Interface().SendEvent(Common::TaskProgressChangeEvent{});
    Frames(5);
    // Nothing still waiting holds the closed screen.
    EXPECT_TRUE(weak.expired());
}

TEST_F(MainViewTest, PassingAChapterOpensTheFunctionUnlockPopupOfThatChapter) {
    view = Open();
    ASSERT_TRUE(view);
    PassChapter(1);
    ASSERT_TRUE(Until([] { return Oru::Test::IsScreenOpen<UnLockFunctionView>(); }));
    // A screen counts as open before its contents are ready, so frames pass and IsInitialized is
    // checked before its texts are read.
    Frames(30);
    const auto popup = UIManager::Instance()->GetSingletonView<UnLockFunctionView>();
    ASSERT_TRUE(popup && popup->IsInitialized);
    EXPECT_EQ(Oru::Test::WidgetText(popup, "Panel/FunctionName"), "秘籍");
    EXPECT_EQ(Oru::Test::WidgetText(popup, "Panel/FunctionDes"), "秘籍功能已开启");
    // This flag tells the rest of the game that the popup is up. The seven-day login test below
    // waits for it to fall before it expects the login screen.
    EXPECT_TRUE(GameArchitecture::Interface().GetSystem<ChapterSystem>()->IsShowFunctionLockView);
}

TEST_F(MainViewTest, AModeSwitchPlaysItsAnimationOnceAndHidesItAfterwards) {
    view = Open();
    ASSERT_TRUE(view);
    PassChapter(3);
    const auto change = Node("Chapter/Art/ChangeModeSpine");
    EXPECT_FALSE(change->activeSelf());
    Click("Chapter/Tabs/EliteChapterBtn");
    // Click has already stepped three frames, so the animation must still be running here; the 60
    // frames below must be enough for it to finish.
    ASSERT_TRUE(change->activeSelf());
    EXPECT_EQ(change->GetComponent<Vell::SkeletonGraphic>()->currentAnimationName(), "JingYing");
    Frames(60);
    EXPECT_FALSE(change->activeSelf());

    // Switching back before it ends: the later animation owns the node.
    Click("Chapter/Tabs/NorChapterBtn");
    EXPECT_EQ(change->GetComponent<Vell::SkeletonGraphic>()->currentAnimationName(), "PuTong");
    Click("Chapter/Tabs/NorChapterBtn");  // the current mode: nothing
    EXPECT_EQ(change->GetComponent<Vell::SkeletonGraphic>()->currentAnimationName(), "PuTong");
    Frames(60);
    EXPECT_FALSE(change->activeSelf());
}

// Pushed gift packs as a test keeps them; no such feature is built yet.
struct FakePushGifts : Common::IPushGiftPackQueries {
    std::vector<Common::PushGiftPack> packs;
    // A keeper that also answers a pack ending at the very moment asked.
    bool answersEndingNow = false;
    // Mutable because the query is const. Tests compare it before and after a step to show that
    // the screen asked once and not in a loop.
    mutable int asked = 0;
    int stopPopups = 0;
    std::optional<Common::PushGiftPack> GetMinTimeNoEndPackGift(double now) const override {
        // A screen that keeps asking about an ended pack would never stop; end it here instead.
        if (++asked > 50) return std::nullopt;
        if (answersEndingNow) return Common::PushGiftPack{9, now};
        // Picks the pack that ends soonest, whatever its place in the list, and skips one that
        // ends exactly at `now`. With ends at 102.5 and 3703, a question at 100 gives the first,
        // one at 103 gives the second, and one at 3703 gives none.
        std::optional<Common::PushGiftPack> first;
        for (const Common::PushGiftPack& p : packs)
            if (p.EndTime > now && (!first || p.EndTime < first->EndTime)) first = p;
        return first;
    }
    // Adding and reducing move the same counter, so it holds the number of holds not yet released
    // rather than the number of calls.
    void AddStopPopupNum() override { ++stopPopups; }
    void ReducePopupNum() override { --stopPopups; }
    bool IsPopupIng() const override { return false; }
};

// A seven-day celebration that is over: the login's entry is held back only while one runs.
struct ClosedCelebration : Common::ISevenDayCelebrationQueries {
    bool IsTaskDayReward(std::int32_t) const override { return false; }
    bool IsWalfDayReward(std::int32_t) const override { return false; }
    std::int32_t GetNodeRewardState(std::int32_t) const override { return -1; }
};

// The seven-day login as a test keeps it.
struct FakeSevenDayLogin : Common::ISevenDayLoginQueries {
    // With both false the login may open. The screen's own call to SetThisTimeHaveShown turns
    // `shown` on, and that is what keeps it from opening a second time.
    bool received = false, shown = false;
    int entered = 0;
    bool TodayIsReceived() const override { return received; }
    bool ThisTimeHaveShown() const override { return shown; }
    void SetThisTimeHaveShown() override { shown = true; }
    // Only counts. The screen seen to open is the one the test registers under the name
    // "SevenDayLoginView".
    void EnterSevenDayLogin() override { ++entered; }
};
// Empty on purpose: the test only needs a type it can look for with IsScreenOpen.
class SevenDayLoginStandInView : public Oru::Core::UI::UIViewOf<Oru::Core::UI::UIController> {};

TEST_F(MainViewTest, TheSevenDayLoginOpensByItselfOncePerRunAfterTheFirstChapterAndNotOverTheUnlockPopup) {
    Oru::Core::UI::RegisterView<SevenDayLoginStandInView>(
        Oru::Core::UI::UIViewInfo("SevenDayLoginView", "CommonView"));
    // Logs in without Open, because the fakes have to be registered before the main screen first
    // opens: the automatic login screen is decided on when it opens.
    Login();
    auto login = std::make_shared<FakeSevenDayLogin>();
    GameArchitecture::Interface().RegisterUtility<Common::ISevenDayLoginQueries>(login);
    GameArchitecture::Interface().RegisterUtility<Common::ISevenDayCelebrationQueries>(
        std::make_shared<ClosedCelebration>());
    auto gifts = std::make_shared<FakePushGifts>();
    GameArchitecture::Interface().RegisterUtility<Common::IPushGiftPackQueries>(gifts);
    MainView::InstallHooks();
    // Each call gives the screen a new chance to open the login, so the test steps through the
    // conditions: no chapter passed, the unlock popup up, nothing in the way, and already shown.
    // Only the third opens it.
    const auto reopen = [this] {
        UIManager::Instance()->CloseView(typeid(MainView));
        Frames(2);
        auto task = UIManager::Instance()->OpenView(typeid(MainView));
        EXPECT_TRUE(Until([&] { return task.IsCompleted(); }));
        Frames(5);
        view = std::dynamic_pointer_cast<MainView>(UIManager::Instance()->GetSingletonView(typeid(MainView)));
    };
    reopen();
    EXPECT_FALSE(Shown("Left/Row/SevenDayLoginBtn"));  // no chapter passed
    EXPECT_FALSE(Oru::Test::IsScreenOpen<SevenDayLoginStandInView>());

    PassChapter(1);  // opens the function-unlock popup
    ASSERT_TRUE(Until([] { return Oru::Test::IsScreenOpen<UnLockFunctionView>(); }));
    reopen();
    EXPECT_TRUE(Shown("Left/Row/SevenDayLoginBtn"));
    EXPECT_FALSE(Oru::Test::IsScreenOpen<SevenDayLoginStandInView>());

    UIManager::Instance()->CloseView(typeid(UnLockFunctionView));
    // The flag, not just the closed popup, must have cleared before the next reopening, or the
    // login could still be held back.
    ASSERT_TRUE(Until(
        [] { return !GameArchitecture::Interface().GetSystem<ChapterSystem>()->IsShowFunctionLockView; }));
    reopen();
    EXPECT_TRUE(Oru::Test::IsScreenOpen<SevenDayLoginStandInView>());
    EXPECT_EQ(login->entered, 1);
    EXPECT_EQ(gifts->stopPopups, 1);  // the login holds back one pushed-gift popup
    UIManager::Instance()->CloseView(typeid(SevenDayLoginStandInView));
    reopen();
    EXPECT_FALSE(Oru::Test::IsScreenOpen<SevenDayLoginStandInView>());
    EXPECT_EQ(login->entered, 1);
}

class MainViewPushGiftTest : public MainViewTest {
protected:
    // The fake is registered after the screen opened, so its packs show only once Refresh is
    // called. The ASSERTs leave this helper alone and do not end the calling test.
    void OpenWithGifts() {
        view = Open();
        ASSERT_TRUE(view);
        GameArchitecture::Interface().RegisterUtility<Common::IPushGiftPackQueries>(gifts);
        // Replies set the game's clock and the packs are timed on it. Once the
        // last exchange has ended, the network goes: what the game asks from
        // here waits unsent, so no reply can land while a pack counts down.
        ASSERT_TRUE(Answered());
        auto* dialogs = dynamic_cast<Oru::App::RecordingAppDialogs*>(Oru::App::AppDialogs::Current());
        ASSERT_NE(dialogs, nullptr);
        ASSERT_TRUE(Until([dialogs] { return !dialogs->waitingOpen; }));
        Vell::Network::SetReachabilityForTest(Vell::NetworkReachability::None);
    }
    void Refresh() {
        GameArchitecture::Interface().SendEvent(Common::RefreshPushGiftEvent{});
        Frames(1);
    }
    // StaticHelper hands out references, so these assignments change the settings themselves. Both
    // are switched together, and the gift entry stays hidden while they are off, even with a
    // running pack.
    static void AllowPaidEntries(bool on) {
        Common::StaticHelper::IsCanPay() = on;
        Common::StaticHelper::IsAuditPassed() = on;
    }
    static double Now() { return Oru::Core::Utils::TimeUtil::CurrentUnixTime(); }

    static constexpr const char* kBtn = "Left/Row/GiftPackBtn";
    static constexpr const char* kTime = "Left/Row/GiftPackBtn/PushGiftTimeText";
    // The test keeps the same object it registers, so packs and flags can be changed later without
    // registering again.
    std::shared_ptr<FakePushGifts> gifts = std::make_shared<FakePushGifts>();
};

TEST_F(MainViewPushGiftTest, TheCountdownRunsOnRealTimeMovesToTheNextPackAndHidesAfterTheLast) {
    OpenWithGifts();
    const double start = Now();
    // Half seconds keep the whole seconds shown clear of the frame the timer fires in.
    gifts->packs = {{2, start + 2.5 + 3600.5}, {1, start + 2.5}};
    Refresh();
    EXPECT_FALSE(Shown(kBtn));  // paid entries not allowed

    AllowPaidEntries(true);
    Refresh();
    ASSERT_TRUE(Shown(kBtn));
    EXPECT_EQ(Text(kTime), "00:00:02");
    // Real time runs on while the game is paused.
    Vell::Time::timeScale = 0.0f;
    Frames(60);
    EXPECT_EQ(Text(kTime), "00:00:01");
    Vell::Time::timeScale = 1.0f;
    Frames(90);
    ASSERT_TRUE(Shown(kBtn));
    EXPECT_EQ(Text(kTime), "01:00:00");

    const int asked = gifts->asked;
    // 61 steps of 60 seconds make 3660, more than the second pack has left. The screen must then
    // ask once more, get nothing, hide the entry and stop its timer.
    Frames(61, 60.0f);
    EXPECT_FALSE(Shown(kBtn));
    EXPECT_FALSE(view->_pushGiftTimer.IsActive());
    EXPECT_EQ(gifts->asked, asked + 1);
}

TEST_F(MainViewPushGiftTest, APackEndingAtTheMomentAskedHidesTheEntryWithoutAskingAgain) {
    OpenWithGifts();
    AllowPaidEntries(true);
    gifts->packs = {{1, Now() + 30.5}};
    Refresh();
    ASSERT_TRUE(Shown(kBtn));
    ASSERT_TRUE(view->_pushGiftTimer.IsActive());

    // From here the answer is a pack with no time left. A screen that reacted by asking again
    // would get the same answer each time, so the count must rise by exactly one; the fake's limit
    // of 50 makes such a loop end in a failed check instead of a hang.
    gifts->answersEndingNow = true;
    const int asked = gifts->asked;
    Refresh();
    EXPECT_FALSE(Shown(kBtn));
    EXPECT_FALSE(view->_pushGiftTimer.IsActive());
    EXPECT_EQ(gifts->asked, asked + 1);
}

// Whether a task reward is ready, as a test sets it.
struct FakeTasks : Common::ITaskQueries {
    bool ready = false;
    // Ignores both arguments, so the one flag answers for whatever kind of task the screen asks
    // about.
    bool HaveCanReceiveRewardTask(bool, cfg::TaskType) const override { return ready; }
    void JumpToTargetView(std::int32_t, std::vector<std::type_index>) override {}
};

TEST_F(MainViewTest, TheTaskButtonLoopsItsAnimationWhileARewardIsReady) {
    view = Open();
    ASSERT_TRUE(view);
    auto tasks = std::make_shared<FakeTasks>();
    GameArchitecture::Interface().RegisterUtility<Common::ITaskQueries>(tasks);
    const auto icon = Node("Bottom/TaskBtn/TaskIcon");
    const auto spine = Node("Bottom/TaskBtn/TaskSpine");
    GameArchitecture::Interface().SendEvent(Common::TaskProgressChangeEvent{});
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_FALSE(spine->activeSelf());

    tasks->ready = true;
    GameArchitecture::Interface().SendEvent(Common::TaskProgressChangeEvent{});
    Frames(150);  // longer than one pass of the animation
    EXPECT_FALSE(icon->activeSelf());
    ASSERT_TRUE(spine->activeSelf());
    EXPECT_EQ(spine->GetComponent<Vell::SkeletonGraphic>()->currentAnimationName(), "PGFX_103");

    tasks->ready = false;
    // A different event from the two above: collecting a reward must redraw the button just as
    // progress does. `ready` is lowered first because the handler asks for it while the event is
    // being sent.
    GameArchitecture::Interface().SendEvent(Common::SuccessReceiveTaskRewardEvent{});
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_FALSE(spine->activeSelf());
}

TEST_F(MainViewTest, TheWingButtonShowsTheHighestWingFollowsAnUnlockAndOpensTheWingScreen) {
    view = Open();
    ASSERT_TRUE(view);
    auto* wings = Model<Growth::WingModel>();
    // The highest wing's row is dereferenced below, so a missing one has to stop the test here.
    ASSERT_NE(wings->GetHighestWingCfg(), nullptr);
    EXPECT_TRUE(Shown("Bottom/WingBtn"));
    EXPECT_EQ(Text("Bottom/WingBtn/WingName"), std::string(wings->GetHighestWingCfg()->WingName));

    // The model is changed before the event is sent, so the redraw finds wing 2 as the highest.
    // The name must change, and exactly two star nodes must be active.
    wings->UnlockWing(2);
    GameArchitecture::Interface().SendEvent(Common::UnlockWingEvent{});
    Frames(3);
    EXPECT_EQ(Text("Bottom/WingBtn/WingName"), "青羽");
    const auto stars = Node("Bottom/WingBtn/WingStar")->transform();
    // Counts the star nodes by their own active flag, so any surplus stars must be switched off
    // and not merely drawn differently.
    int lit = 0;
    for (int i = 0; i < stars->childCount(); ++i)
        lit += stars->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(lit, 2);

    Click("Bottom/WingBtn");
    EXPECT_TRUE(
        Until([] { return UIManager::Instance()->GetSingletonView<Growth::WingMainView>() != nullptr; }));
}

}  // namespace
}  // namespace App::Runtime::Progression::Test
