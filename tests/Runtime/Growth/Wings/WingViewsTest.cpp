#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Growth/Wings/Views/WingHeroDisplay.h"
#include "App/Runtime/Growth/Wings/Views/WingViews.h"
#include "App/Runtime/Growth/Wings/WingEvents.h"
#include "App/Runtime/Heroes/HeroAnimationCtrl.h"
#include "App/Runtime/Heroes/HeroModel.h"
#include "Vell/Anim/SkeletonGraphic.h"
#include "Vell/Assets/Assets.h"
#include "Vell/Assets/Resources.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/Screen.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/PrefabLoader.h"
#include "tests/Runtime/Activities/SevenDayLoginDayOfToday.h"
#include "tests/Runtime/Commerce/ShopDayOfToday.h"
#include "tests/Runtime/Dungeons/GodWarDayOfToday.h"
#include "tests/Runtime/Growth/GrowthFixture.h"
#include "tests/Runtime/Growth/Veins/VeinDayOfToday.h"
#include "tests/Runtime/Profile/ProfileOfToday.h"
#include "tests/Runtime/Progression/ThreadAllocations.h"
#include "tests/Runtime/Tasks/TaskDayOfToday.h"
#include "tests/Support/ScreenWidgets.h"
#include "tests/Support/ShippedScreens.h"

namespace App::Runtime::Growth::Test {
namespace {

using Oru::Test::TapWidget;
using Oru::Test::WidgetShown;
using Oru::Test::WidgetText;

// What the screen asked of the hero model.
struct FakeHero final : IWingHeroDisplay {
    // Borrowed from the fixture, because the factory hands the display to the screen as a
    // unique_ptr. The record stays readable after the screen has destroyed the display.
    std::vector<std::string>* log;
    explicit FakeHero(std::vector<std::string>* l) : log(l) {}
    bool LoadBattleHero() override {
        log->push_back("load hero");
        return true;
    }
    void ChangeWingModel(const cfg::WingCfg& wing) override {
        log->push_back("wing " + std::string(wing.WingName));
    }
    void SetShown(bool shown) override { log->push_back(shown ? "hero shown" : "hero hidden"); }
    void ResetIdle() override { log->push_back("idle"); }
};

// The wing function's lock, as the tabs ask it.
struct WingFunction final : Common::IMainViewLockQueries {
    bool open = true;
    // Despite the name, true means the function may be used: the test that sets `open` to false
    // expects the tabs to stay shut. The id is ignored, so one flag answers for every button.
    bool CheckMainViewBtnIsLock(std::int32_t) const override { return open; }
};

// The wing screens over the shipped prefabs, with the game's wing model and a recorded server.
class WingViewsTest : public GrowthTest {
protected:
    void SetUp() override {
        GrowthTest::SetUp();
        std::vector<cfg::Chapter::MainViewLockBtnCfg> functions(1);
        functions[0].ID = 17;
        functions[0].FunctionName = "羽翼";
        functions[0].UnlockYear = 3;
        extraBlocks[cfg::Chapter::MainViewLockBtn::kBlockName] = cfg::WriteTable(functions);
        // Wing 2 gets a single task, pass chapter 10, and its text goes into a separate list under
        // the same wing id. The ladder cases with 9 and 10 chapters passed sit on either side of
        // this limit.
        auto task = std::make_unique<cfg::WingTask::ThroughLevel>();
        task->Level = 10;
        wingTasks[2].push_back(cfg::FamilyPtr<cfg::WingTaskType>(std::move(task)));
        wingTaskTexts[2].push_back("通关第10章");
        // Comes after the blocks and tasks are filled in. A test that adds a block of its own
        // calls LoadTables again before it opens a screen.
        LoadTables();
        Oru::Test::UseShippedScreens();
        auto& game = GameArchitecture::Interface();
        GameArchitecture::MakeSureArchitecture();
        Profile::Test::HoldProfileOfToday();
        Dungeons::Test::HoldGodWarDayOfToday();
        Activities::Test::HoldSevenDayLoginDayOfToday();
        Commerce::Test::HoldShopDayOfToday();
        Tasks::Test::HoldTaskDayOfToday();
        Growth::Test::HoldVeinDayOfToday();
        // Both queries are registered through shared pointers that the fixture keeps, so a test
        // can change `chapters->passed` or `function->open` later without registering again.
        game.RegisterUtility<Common::IChapterQueries>(chapters);
        game.RegisterUtility<Common::IMainViewLockQueries>(function);
        model = game.GetModel<WingModel>();
        system = game.GetSystem<WingSystem>();
        system->SetApi(std::make_unique<RecordingWingApi>(&sent));
        // The bag is read at the time of each call, so a test may set its counts at any point
        // before the screen asks for them.
        system->Hooks.ItemCount = [this](std::int32_t id) { return bag[id]; };
        system->Hooks.Toast = [this](const std::string& t) { log.push_back("toast " + t); };
        // The factory is static state of WingMainView and the lambda captures this fixture, so it
        // must not outlive the test. TearDown resets it for that reason.
        WingMainView::HeroDisplay() = [this](const Vell::Ref<Vell::Transform>&,
                                             const Vell::Ref<Vell::Transform>&) {
            return std::make_unique<FakeHero>(&heroLog);
        };
        // Last step of the setup, so that teardown judges just what the test itself caused to be
        // logged.
        Vell::Log::ClearEntries();
    }
    void TearDown() override {
        WingMainView::HeroDisplay() = {};
        // Entries below error level count too when their text contains "not found", so a lookup
        // that merely logs a miss still fails the test.
        for (const Vell::LogEntry& e : Vell::Log::Entries())
            if (e.level >= Vell::LogLevel::Error || e.text.find("not found") != std::string::npos)
                ADD_FAILURE() << e.text;
        GrowthTest::TearDown();
    }
    // Steps the engine at a fixed sixtieth of a second. The default of 30 frames is half a second
    // of game time, which the tests allow for a view to open, switch or close.
    static void Frames(int n = 30) {
        for (int i = 0; i < n; ++i) Vell::Engine::Step(1.0f / 60.0f);
    }
    // Looks up a view that is already open instead of opening one, and yields null when there is
    // none. The tests use that both to fetch popups the game opened by itself and to prove that a
    // view has gone.
    template <class V>
    static std::shared_ptr<V> Open() {
        return Oru::Core::UI::UIManager::Instance()->GetSingletonView<V>();
    }
    // Builds the server's answer to an advance. `highest` is the wing id reached after it, not the
    // number of steps gained.
    Oru::App::ReplyPtr Unlocked(std::int32_t highest) {
        return Reply([highest](::Server::ServerMessage& m) {
            m.mutable_unlockwingresponse()->set_winghighestlevel(highest);
        });
    }

    // Both are looked up anew in every SetUp and are not deleted here.
    WingModel* model = nullptr;
    WingSystem* system = nullptr;
    std::vector<std::string> heroLog;
    std::shared_ptr<WingFunction> function = std::make_shared<WingFunction>();
};

TEST_F(WingViewsTest, TheHostOpensOneTabAtATimeAndMovesItsMarker) {
    const auto host = Oru::Test::OpenScreen<WingMainView>(std::make_shared<WingMainViewParam>());
    ASSERT_TRUE(host);
    EXPECT_EQ(host->ViewType(), WingViewType::WingEnhance);
    ASSERT_EQ(host->Subviews().size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<WingEnhanceView>(host->Subviews().front()));
    // Reads an icon's local height, which tells whether its tab is selected: 21 for the open tab,
    // 0 for one that is not.
    const auto icon = [&](const char* path) {
        return Oru::Test::FindWidget(host, path)->transform()->localPosition().y;
    };
    EXPECT_EQ(icon("Tabs/WingEnhanceBtn/WingEnhanceIconGme"), 21.0f);
    EXPECT_EQ(icon("Tabs/WingSpiritBtn/WingSpiritIconGme"), 0.0f);
    // Searched for anywhere in the log, since its place among the other display calls is not part
    // of the check.
    EXPECT_NE(std::find(heroLog.begin(), heroLog.end(), "load hero"), heroLog.end());

    ASSERT_TRUE(TapWidget(host, "Tabs/WingSpiritBtn"));
    Frames();
    EXPECT_EQ(host->ViewType(), WingViewType::WingSpirit);
    ASSERT_EQ(host->Subviews().size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<WingSpiritView>(host->Subviews().front()));
    EXPECT_EQ(icon("Tabs/WingSpiritBtn/WingSpiritIconGme"), 21.0f);
    EXPECT_EQ(icon("Tabs/WingEnhanceBtn/WingEnhanceIconGme"), 0.0f);
    // The marker is compared with the button's own position instead of a fixed number, so the tabs
    // can be moved in the prefab without touching this test.
    EXPECT_EQ(Oru::Test::FindWidget(host, "Tabs/SelectGme")->transform()->localPosition().x,
              Oru::Test::FindWidget(host, "Tabs/WingSpiritBtn")->transform()->localPosition().x);

    // Closing forgets the tab, so the next open shows one again.
    host->Close(true);
    // The closing has to run its course first, or the second open could meet the view that is
    // still going away.
    Frames();
    const auto again = Oru::Test::OpenScreen<WingMainView>(std::make_shared<WingMainViewParam>());
    ASSERT_TRUE(again);
    ASSERT_EQ(again->Subviews().size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<WingEnhanceView>(again->Subviews().front()));
}

TEST_F(WingViewsTest, TheAdvanceTabShowsTheLadderAndTheNextWingsTasks) {
    // `highest` is a wing id, which is not the step shown in the title. Id 3 is the fourth wing
    // and its title reads step 2, because several wings share a step.
    struct Case {
        const char* name;
        std::int32_t highest;
        std::int32_t passed;
        const char* title;
        bool atMax;
        const char* task;  // the one task of wing 2, when the next is 2
        // Not looked at for the last wing, where the whole LevelUpRoot is hidden and neither
        // button matters.
        bool canAdvance;
    };
    const Case cases[] = {
        {"before the first advance", 0, 0, "青羽0阶", false, nullptr, true},
        {"within the first step", 1, 9, "赤羽1阶", false, "通关第10章（9/10）", false},
        {"task met", 1, 10, "赤羽1阶", false, "通关第10章（10/10）", true},
        {"last wing", 3, 0, "紫羽2阶", true, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The state is written before the view opens, and the view is closed at the end of each
        // pass, so every case is drawn from a fresh open and not from a refresh.
        model->WingHighestCid = c.highest;
        chapters->passed = c.passed;
        auto view = Oru::Test::OpenScreen<WingEnhanceView>();
        ASSERT_TRUE(view);
        EXPECT_EQ(WidgetText(view, "WingTitle"), c.title);
        EXPECT_EQ(WidgetShown(view, "MaxTip"), c.atMax);
        EXPECT_EQ(WidgetShown(view, "AttrRoot/MaxAttrRoot"), c.atMax);
        EXPECT_EQ(WidgetShown(view, "AttrRoot/NextAttrRoot"), !c.atMax);
        EXPECT_EQ(WidgetShown(view, "LevelUpRoot"), !c.atMax);
        if (!c.atMax) {
            EXPECT_EQ(WidgetShown(view, "LevelUpRoot/LevelUpBtn"), c.canAdvance);
            EXPECT_EQ(WidgetShown(view, "LevelUpRoot/UnLevelUpBtn"), !c.canAdvance);
        }
        // Set just for the cases whose next wing is 2. As that wing has one task, the arrow on the
        // task and the right to advance must agree: 9 of 10 gives neither, 10 of 10 gives both.
        if (c.task) {
            EXPECT_EQ(WidgetText(view, "AttrRoot/NextAttrRoot/TarAttr1"), "30%");
            EXPECT_EQ(WidgetText(view, "LevelUpRoot/ConditionTran/Task/Text"), c.task);
            EXPECT_EQ(WidgetShown(view, "LevelUpRoot/ConditionTran/Task/Text/Arrow"), c.canAdvance);
        }
        view->Close(true);
        Frames();
    }
}

// Indexed by wing id, so `kNames[c.from]` is the wing before an advance and `kNames[c.from + 1]`
// the one after it.
const char* const kNames[] = {"青羽", "赤羽", "金羽", "紫羽"};

TEST_F(WingViewsTest, AnAdvanceShowsBeforeAndAfterAndANewStepOffersToWearIt) {
    // Going from 0 to 1 brings up the level-up popup alone. Going from 1 to 2 is followed by the
    // step view as well, which offers the new wing for wearing.
    struct Case {
        std::int32_t from;
        bool newStep;
    };
    for (const Case c : {Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE(c.from);
        // Meets the task of wing 2, without which the second case would find no button to tap.
        chapters->passed = 10;
        model->WingHighestCid = c.from;
        auto tab = Oru::Test::OpenScreen<WingEnhanceView>();
        ASSERT_TRUE(tab);
        ASSERT_TRUE(TapWidget(tab, "LevelUpRoot/LevelUpBtn"));
        // The request names the wing to be reached, so a start at 1 sends "UnlockWing 2". It is
        // checked while still unanswered, and the reply given next is what opens the popup.
        EXPECT_EQ(Sent(), std::vector<std::string>{fmt::format("UnlockWing {}", c.from + 1)});
        Answer(Unlocked(c.from + 1));
        Frames();
        const auto popup = Open<WingLevelUpView>();
        ASSERT_TRUE(popup);
        EXPECT_EQ(WidgetText(popup, "Panel/WingItem1/WingItem1Name"), kNames[c.from]);
        EXPECT_EQ(WidgetText(popup, "Panel/Attrs/TarWingName"), kNames[c.from + 1]);
        EXPECT_EQ(WidgetText(popup, "Panel/Attrs/TarWingAttr2"), c.from == 0 ? "50%" : "60%");
        // Each side shows its wing's picture.
        Frames(2);
        // Gives "none" when the widget has no image or the image no sprite, so a missing picture
        // shows up as a failed comparison and not as a crash. A name such as "Wing_QingYu(Clone)"
        // is cut to "Wing_QingYu", and one without the suffix is kept whole.
        const auto picture = [&](const char* path) {
            const auto image = Oru::Test::FindWidget(popup, path)->GetComponent<Vell::Image>();
            if (!image.IsSet() || !image->sprite().IsSet()) return std::string("none");
            // The atlas hands out its own copy of the sprite.
            const std::string name = image->sprite()->name();
            return name.substr(0, name.find("(Clone)"));
        };
        // In the advance from 1 to 2 both sides carry the same picture, so the names checked above
        // are what tells the two wings apart.
        EXPECT_EQ(picture("Panel/WingItem1/WingItem1bg"), c.from == 0 ? "Wing_None" : "Wing_QingYu");
        EXPECT_EQ(picture("Panel/WingItem2/WingItem2bg"), "Wing_QingYu");
        const auto title =
            Oru::Test::FindWidget(popup, "Panel/TitleAni")->GetComponent<Vell::SkeletonGraphic>();
        ASSERT_TRUE(title.IsSet());
        EXPECT_EQ(title->currentAnimationName(), "Wing_JJCG");
        // The tab refreshed on the reply.
        EXPECT_EQ(WidgetText(tab, "WingTitle"), c.from == 0 ? "赤羽1阶" : "金羽2阶");
        popup->Close(true);
        Frames();
        const auto step = Open<WingUnlockStepView>();
        // Works in both directions: it fails if the step view is missing after the second advance,
        // and also if it turns up after the first.
        ASSERT_EQ(step != nullptr, c.newStep);
        if (step) {
            EXPECT_EQ(WidgetText(step, "Panel/Title"), "金羽解锁");
            // The background plays its opening once, then idles; a wing row without its art shows none.
            const auto bg = Oru::Test::FindWidget(step, "Panel/BgAni")->GetComponent<Vell::SkeletonGraphic>();
            ASSERT_TRUE(bg.IsSet());
            EXPECT_EQ(bg->currentAnimationName(), "start");
            // One second is enough for the opening to end. The further 90 frames show that the
            // idle animation stays and the opening does not start over.
            Frames(60);
            EXPECT_EQ(bg->currentAnimationName(), "idle");
            Frames(90);
            EXPECT_EQ(bg->currentAnimationName(), "idle");
            EXPECT_FALSE(WidgetShown(step, "Panel/WingAni/WingSpine"));
            ASSERT_TRUE(TapWidget(step, "Panel/CertainBtn"));
            EXPECT_EQ(Sent(), std::vector<std::string>{"WearWing 2"});
            // The wear request gets no reply here, so it is taken off the record by hand. The view
            // is expected to close all the same.
            sent.clear();
            Frames();
            EXPECT_FALSE(Open<WingUnlockStepView>());
        }
        tab->Close(true);
        Frames();
    }
}

TEST_F(WingViewsTest, TheChoiceTabListsOneRowPerStepAndPreviewsOnTheHero) {
    std::vector<cfg::RankToResCfg> ranks(1);
    ranks[0].Rank = cfg::TypeQuality::N;
    ranks[0].CubeBgKye = "CubeBg_N";
    extraBlocks[cfg::RankToRes::kBlockName] = cfg::WriteTable(ranks);
    LoadTables();
    // Wings 0 and 1 are unlocked and wing 1 is worn, which makes the first row owned but not the
    // one being worn.
    model->WingHighestCid = 1;
    model->WearWingCid = 1;
    const auto host = Oru::Test::OpenScreen<WingMainView>(std::make_shared<WingMainViewParam>());
    ASSERT_TRUE(host);
    ASSERT_TRUE(TapWidget(host, "Tabs/WingMagicallyBtn"));
    Frames();
    const auto view = Open<WingMagicallyView>();
    ASSERT_TRUE(view);
    // Rows 0 and 2 open steps 1 and 2; row 1 is the second star of step 1.
    ASSERT_EQ(view->Entries().size(), 2u);
    // The children of the list stand in the same order as `Entries()`, which lets one index serve
    // both in the loop below.
    const auto rows = view->Controller->transform()->Find("Scroll/Content");
    struct Want {
        const char* step;
        int stars;
        bool locked, wearable, worn;
    };
    // The stars count the unlocked wings of a step: 0 and 1 both belong to step 1, giving two,
    // while wing 2 is still out of reach, giving none and a lock. The first row stands for wing 0,
    // so with wing 1 worn it still offers its button.
    const Want want[] = {{"1阶", 2, false, true, false}, {"2阶", 0, true, false, false}};
    Frames(2);
    const auto sprite = [](const Vell::Ref<Vell::Transform>& row, const char* path) {
        const auto image = row->Find(path)->gameObject()->GetComponent<Vell::Image>();
        if (!image.IsSet() || !image->sprite().IsSet()) return std::string("none");
        const std::string name = image->sprite()->name();
        return name.substr(0, name.find("(Clone)"));
    };
    // Each row's picture on the cube of its quality.
    EXPECT_EQ(sprite(rows->GetChild(0), "Head/IconBG"), "CubeBg_N");
    EXPECT_EQ(sprite(rows->GetChild(1), "Head/Icon"), "WingView_Placeholder");
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const auto row = rows->GetChild(i);
        EXPECT_EQ(WidgetText(row, "Head/LevelTxt"), want[i].step);
        EXPECT_EQ(view->Entries()[static_cast<std::size_t>(i)].StarLevel, want[i].stars);
        EXPECT_EQ(WidgetShown(row, "Lock"), want[i].locked);
        EXPECT_EQ(WidgetShown(row, "MagicallyBtn"), want[i].wearable);
        EXPECT_EQ(WidgetShown(row, "MagicallyedBtn"), want[i].worn);
    }
    // Opening the host has already logged calls, so the log is emptied to leave the tap's own
    // entry.
    heroLog.clear();
    ASSERT_TRUE(TapWidget(view, rows->GetChild(1)->gameObject()));
    // This row is locked, yet tapping it still previews its wing: a preview does not depend on
    // owning the wing.
    EXPECT_EQ(heroLog, std::vector<std::string>{"wing 金羽"});
    // The same model again is no new preview.
    ASSERT_TRUE(TapWidget(view, rows->GetChild(1)->gameObject()));
    EXPECT_EQ(heroLog.size(), 1u);
    ASSERT_TRUE(TapWidget(view, rows->GetChild(0)->Find("MagicallyBtn")->gameObject()));
    EXPECT_EQ(Sent(), std::vector<std::string>{"WearWing 0"});
}

TEST_F(WingViewsTest, TheSpiritTabShowsCountsLimitsAndUsesARow) {
    model->WearWingCid = 2;  // limit ratio 2: spirit 201 six uses, 202 four
    model->SpiritUseData = {{201, 3}};
    bag[201] = 4;
    const auto view = Oru::Test::OpenScreen<WingSpiritView>();
    ASSERT_TRUE(view);
    const auto rows = view->Controller->transform()->Find("SpiritScr/Content");
    ASSERT_GE(rows->childCount(), 2);
    const auto first = rows->GetChild(0), second = rows->GetChild(1);
    EXPECT_EQ(WidgetText(first, "ProcessTxt"), "3/6");
    EXPECT_EQ(WidgetText(second, "ProcessTxt"), "0/4");
    // Three of six uses fill half the bar, which puts its full width at 430. The nine of six
    // further down give 1.5 times that, or 645.
    EXPECT_EQ(
        Oru::Test::FindWidget(first, "ProcessMask")->transform().As<Vell::RectTransform>()->rect().width,
        215.0f);
    EXPECT_EQ(WidgetText(first, "ItemBg/num"), "4");
    // The component itself is fetched because the colour matters as well as the text: a count of
    // zero is drawn in red.
    const auto num2 = Oru::Test::FindWidget(second, "ItemBg/num")->GetComponent<Vell::UI::Text>();
    EXPECT_EQ(num2->text(), "0");
    EXPECT_EQ(num2->color(), Vell::Color(1, 0, 0, 1));
    EXPECT_TRUE(WidgetShown(first, "UseBtn"));
    // This spirit has all four uses left but none in the bag, so the lack of the item alone swaps
    // the button for its disabled twin.
    EXPECT_FALSE(WidgetShown(second, "UseBtn"));
    EXPECT_TRUE(WidgetShown(second, "NotUseBtn"));
    ASSERT_TRUE(TapWidget(view, first->Find("UseBtn")->gameObject()));
    EXPECT_EQ(Sent(), std::vector<std::string>{"UseWingSpiritItem 201"});

    // Used past the limit, the bar runs past its width as counted.
    model->SpiritUseData = {{201, 9}};
    // The model's field was overwritten directly, so the view is told to redraw by hand.
    view->RefreshView();
    EXPECT_EQ(
        Oru::Test::FindWidget(first, "ProcessMask")->transform().As<Vell::RectTransform>()->rect().width,
        645.0f);
    // Back to three uses, so that the next check differs from the first one just in its limit.
    model->SpiritUseData = {{201, 3}};

    // A worn wing the table lacks leaves no use at all: an empty bar, not a division by zero.
    model->WearWingCid = 9;
    view->RefreshView();
    EXPECT_EQ(WidgetText(first, "ProcessTxt"), "3/0");
    EXPECT_EQ(
        Oru::Test::FindWidget(first, "ProcessMask")->transform().As<Vell::RectTransform>()->rect().width,
        0.0f);
    // Four of the item are still in the bag, so it is the limit of zero that takes the button
    // away.
    EXPECT_FALSE(WidgetShown(first, "UseBtn"));
}

TEST_F(WingViewsTest, ALockedFunctionKeepsTheTabsShut) {
    function->open = false;
    const auto host = Oru::Test::OpenScreen<WingMainView>(std::make_shared<WingMainViewParam>());
    ASSERT_TRUE(host);
    for (const char* tab : {"Tabs/WingSpiritBtn", "Tabs/WingMagicallyBtn"}) {
        SCOPED_TRACE(tab);
        // The result of the tap is left unchecked on purpose of the assertion below: whether or
        // not the tap lands, the open tab must stay the same.
        TapWidget(host, tab);
        Frames();
        EXPECT_EQ(host->ViewType(), WingViewType::WingEnhance);
    }
}

TEST_F(WingViewsTest, IdleFramesWithEachTabOpenAllocateNothingOnceWarm) {
    using Progression::Test::ThreadAllocations;
    model->WingHighestCid = 1;
    bag[201] = 2;
    const auto host = Oru::Test::OpenScreen<WingMainView>(std::make_shared<WingMainViewParam>());
    ASSERT_TRUE(host);
    for (const char* tab : {"Tabs/WingEnhanceBtn", "Tabs/WingMagicallyBtn", "Tabs/WingSpiritBtn"}) {
        SCOPED_TRACE(tab);
        TapWidget(host, tab);
        // A second and a half for the tab to switch and for whatever it sets up on first use.
        // Allocations made in that time do not count.
        Frames(90);
        // Counts the steps that allocated, out of 120, so a single allocation in any one frame is
        // enough to fail.
        EXPECT_EQ(ThreadAllocations::AllocatingSteps(120), 0) << "idle frames that allocated";
    }
}

TEST_F(WingViewsTest, TheGamesHeroDisplayShowsTheBattleHeroWithTheWornWingAndFollowsAWear) {
    std::vector<cfg::Hero::HeroBaseCfg> heroes(1);
    heroes[0].ID = 1;
    heroes[0].HeroName = "剑灵";
    heroes[0].ResName = "Hero_SwordSpirit";
    heroes[0].WeaponRes = "Weapon_Sword";
    heroes[0].WeaponPosRes = "weapon";
    extraBlocks[cfg::Hero::HeroBase::kBlockName] = cfg::WriteTable(heroes);
    LoadTables();
    // From here on the screen gets the game's own display instead of the recording one. It has to
    // be installed before the host opens, and teardown removes it like the other.
    Growth::InstallWingHeroDisplay();
    auto* heroModel = GameArchitecture::Interface().GetModel<Heroes::HeroModel>();
    ::App::HeroInfoData held;
    held.set_heroid(1);
    held.set_unlock(true);
    held.set_skinid(1);
    held.set_weaponid(1);
    ASSERT_TRUE(heroModel->CreateHero(held));
    // The hero is created first, from the table row with id 1, and then named as the battle hero
    // whose name and model the screen must show.
    heroModel->BattleHeroId = 1;
    model->WingHighestCid = 2;
    model->WearWingCid = 1;
    const auto host = Oru::Test::OpenScreen<WingMainView>(std::make_shared<WingMainViewParam>());
    ASSERT_TRUE(host);
    const auto ctrl = Oru::Test::FindWidget(host, "HeroAniCtrl")->GetComponent<Heroes::HeroAnimationCtrl>();
    ASSERT_TRUE(ctrl.IsAlive());
    ASSERT_TRUE(ctrl->_data);
    EXPECT_EQ(ctrl->_data->RoleModelName, "Hero_SwordSpirit");
    EXPECT_EQ(WidgetText(host, "HeroName"), "剑灵") << "the name of the hero the battle-hero reply named";
    // The worn wing appears among the hero's bone models under a key ending in its id, so wing 1
    // is looked up as "WingModel1".
    EXPECT_NE(ctrl->_data->BoneModelResDict.Find("WingModel1"), nullptr);
    EXPECT_TRUE(WidgetShown(host, "HeroAniCtrl"));
    EXPECT_TRUE(WidgetShown(host, "PetAniCtrl"));

    // The model changes before the event goes out. The event is sent without any data, so a
    // listener has to read the worn wing from the model.
    model->WearWing(2);
    GameArchitecture::Interface().SendEvent(WearWingEvent{});
    Frames(5);
    ASSERT_TRUE(ctrl->_data);
    EXPECT_NE(ctrl->_data->BoneModelResDict.Find("WingModel2"), nullptr);
    // The old wing must be gone too: adding the new model without removing the first would leave
    // the hero with both.
    EXPECT_EQ(ctrl->_data->BoneModelResDict.Find("WingModel1"), nullptr);
}

}  // namespace
}  // namespace App::Runtime::Growth::Test
