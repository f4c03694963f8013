/*
 * Checks when a function button is open, what a press on it does and how its locked state looks,
 * for both the hiding and the shadowed kind. The fixture supplies lock rows, a toast prefab, a
 * grey material and one progress object that the widgets query through the game architecture. A
 * test sets the progress first and then makes a widget, which works out its state on waking; later
 * changes reach it through an event, a new condition or a direct call. Presses go in through the
 * plain button and come out at the widget's own handler or as a toast.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/TableWriter.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/CanLockBtn.h"
#include "App/Runtime/Progression/ProgressionEvents.h"
#include "Vell/Assets/FakeAssetProvider.h"
#include "Vell/Render/Material.h"
#include "Vell/UI/PrefabLoader.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Support/EngineTest.h"
#include "tests/Support/ToastTexts.h"

namespace App::Runtime::Common {
namespace {

using cfg::Chapter::MainViewLockBtnCfg;
using Vell::Ref;

// The progress the unlock tests read.
class FakeProgress final : public IChapterQueries, public IPlayerQueries {
public:
    std::int32_t PassHighestChapter() const override { return pass; }
    std::int32_t PassingChapter() const override { return pass + 1; }
    std::int32_t LoginCount() const override { return logins; }
    bool ADIsCostItem() const override { return false; }
    // Answers at once, within the call, and keeps no watcher.
    void WatchADCostItem(std::function<void(bool)> done) override { done(false); }
    std::int32_t pass = 0;
    std::int32_t logins = 0;
};

// The names tell how each row opens. kNoRow is deliberately left out of the table, to give a
// widget that finds no configuration.
enum : std::int32_t { kByChapter = 4, kNever = 5, kAt998 = 6, kStoreOnly = 7, kByDay = 8, kNoRow = 77 };

MainViewLockBtnCfg Row(std::int32_t id, std::int32_t year, std::int32_t day, bool ios = false) {
    MainViewLockBtnCfg r;
    r.ID = id;
    // Despite its name this column is compared with the highest passed chapter, while UnlockDay is
    // compared with the login count. The row {20, 3} opens after chapter 20 or on the third login,
    // whichever comes first; a day of 0 gives no opening by login, as 50 logins do not open the
    // row {3, 0}.
    r.UnlockYear = year;
    r.UnlockDay = day;
    r.IsIOSCheck = ios;
    return r;
}

// The toast prefab is read from the repository's assets, so without ORU_ROOT the tests must be run
// from the repository root.
std::filesystem::path RepoRoot() {
    const char* root = std::getenv("ORU_ROOT");
    return root ? std::filesystem::path(root) : std::filesystem::current_path();
}

class LockButtonsTest : public Vell::Test::EngineTest {
protected:
    // Some tests call this again after an engine reset, so it has to rebuild everything they use.
    // The progress object is new each time and starts again at chapter 0 and login 0.
    void SetUp() override {
        EngineTest::SetUp();
        std::vector<MainViewLockBtnCfg> rows;
        rows.push_back(Row(kByChapter, 3, 0));
        rows.push_back(Row(kNever, 999, 0));
        rows.push_back(Row(kAt998, 998, 0));
        rows.push_back(Row(kStoreOnly, 0, 0, true));
        rows.push_back(Row(kByDay, 20, 3));
        auto tables = std::make_shared<cfg::Tables>();
        tables->Load(ConfigTest::LoaderOf({{"chapter_mainviewlockbtn", cfg::WriteTable(rows)}}));
        Oru::App::Config::ConfigManager::SetTables(tables);
        std::vector<Vell::FakeAssetProvider::Item> items;
        Vell::FakeAssetProvider::Item toast;
        toast.key = "UIToast";
        toast.kind = "prefab";
        toast.object = Vell::PrefabLoader::Load(
            nlohmann::json::parse(std::ifstream(RepoRoot() / "assets/ui/UIToast.json")), "UIToast");
        items.push_back(toast);
        Vell::FakeAssetProvider::Item gray;
        gray.key = "UIGray";
        gray.kind = "material";
        // An empty material is enough, since the test only compares whether the icon holds this
        // very object.
        gray.object = Vell::MakeRef<Vell::Material>();
        grayMaterial = gray.object;
        items.push_back(gray);
        Vell::FakeAssetProvider::Install(std::move(items));
        GameArchitecture& game = GameArchitecture::Interface();
        GameArchitecture::MakeSureArchitecture();
        progress = std::make_shared<FakeProgress>();
        // One object answers both interfaces, so a test moves chapter and logins through the same
        // pointer. It must be registered before a widget wakes and asks for it.
        game.RegisterUtility<IChapterQueries>(progress);
        game.RegisterUtility<IPlayerQueries>(progress);
        // The lock test switches paying off for one case, so the flag is set again here for each
        // test.
        StaticHelper::IsCanPay() = true;
        StaticHelper::IsAuditPassed() = true;
    }

    // A button with the widget, created (woken) once its id is set.
    template <class T>
    Ref<T> Make(std::int32_t id, const std::function<void(T&)>& setUp = {}) {
        auto node = Vell::GameObject::Create("Btn");
        node->SetActive(false);
        node->AddComponent<Vell::Button>();
        Ref<T> widget = node->AddComponent<T>();
        widget->ID = id;
        // Runs while the node is still inactive, so a condition, icon or tip assigned here is in
        // place when the widget first works out its state.
        if (setUp) setUp(*widget);
        node->SetActive(true);
        return widget;
    }
    static void Press(const Ref<CanLockBtn>& widget) {
        // Invokes the Button's event, not the widget's own onClick. The widget stands between the
        // two and decides whether the press is passed on; the frames after it give a toast time to
        // appear.
        widget->GetComponent<Vell::Button>()->onClick.Invoke();
        Frames(2);
    }

    std::shared_ptr<FakeProgress> progress;
    Ref<Vell::Object> grayMaterial;
};

TEST_F(LockButtonsTest, TheLockFollowsChapterLoginDayStoreReviewAndTheExtraCondition) {
    struct Case {
        const char* what;
        std::int32_t id;
        std::int32_t pass, logins;
        bool canPay;
        int extra;  // -1: none, else the condition's answer
        bool open;
    };
    // Chapter and login day are alternatives, but the extra condition is a further demand: it can
    // close an open function (chapter 3 passed, answer 0) and cannot open a locked one (chapter 0,
    // answer 1).
    const Case cases[] = {
        {"chapter not passed", kByChapter, 2, 50, true, -1, false},
        {"chapter passed", kByChapter, 3, 0, true, -1, true},
        {"login day reached before the chapter", kByDay, 1, 3, true, -1, true},
        {"login day not reached", kByDay, 1, 2, true, -1, false},
        {"store check while paying is off", kStoreOnly, 10, 10, false, -1, false},
        {"store check while paying is on", kStoreOnly, 10, 10, true, -1, true},
        {"open function, failing condition", kByChapter, 3, 0, true, 0, false},
        {"open function, passing condition", kByChapter, 3, 0, true, 1, true},
        {"locked function, passing condition", kByChapter, 0, 0, true, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        progress->pass = c.pass;
        progress->logins = c.logins;
        StaticHelper::IsCanPay() = c.canPay;
        Ref<CanHideBtn> button = Make<CanHideBtn>(c.id, [&](CanHideBtn& b) {
            if (c.extra >= 0) b.CheackFunc = [answer = c.extra == 1] { return answer; };
        });
        EXPECT_EQ(button->IsUnLock, c.open);
        // Make has just activated the node, so an inactive one here means that the widget hid
        // itself while waking.
        EXPECT_EQ(button->gameObject()->activeSelf(), c.open);
    }
}

TEST_F(LockButtonsTest, ALockedPressToastsTheChapterOrThatNoChapterUnlocksIt) {
    struct Case {
        std::int32_t id;
        const char* toast;
    };
    // Unlock chapter 999 means that no chapter opens the function, while 998 is still treated as a
    // real chapter and spelled out in the toast. The row that also has a login day names just its
    // chapter, 20.
    for (const Case c : {Case{kNever, "该功能暂未解锁，敬请期待！"},
                         Case{kAt998, "通关第九百九十八章后解锁！"}, Case{kByDay, "通关第二十章后解锁！"}}) {
        SCOPED_TRACE(c.id);
        // Clears the toast of the previous case, because the list is expected to hold exactly one
        // text. SetUp must follow, as the reset takes the installed fixtures with it.
        Vell::Engine::ResetForTest();
        SetUp();
        Ref<CanShadowed> button = Make<CanShadowed>(c.id);
        int handled = 0;
        button->onClick.AddListener([&] { ++handled; });
        Press(button);
        EXPECT_EQ(Oru::Test::ToastTexts(), std::vector<std::string>{c.toast});
        EXPECT_EQ(handled, 0);
    }
}

TEST_F(LockButtonsTest, AnUnlockedPressRaisesTheScreensHandlerAndAWidgetWithoutARowStaysInert) {
    progress->pass = 3;
    Ref<CanHideBtn> open = Make<CanHideBtn>(kByChapter);
    int handled = 0;
    open->onClick.AddListener([&] { ++handled; });
    Press(open);
    EXPECT_EQ(handled, 1);

    Ref<CanHideBtn> inert = Make<CanHideBtn>(kNoRow);
    inert->onClick.AddListener([&] { ++handled; });
    Press(inert);
    // Without a row the widget does not hide its button, though it does not count as unlocked
    // either. A press then reaches no handler and shows no toast.
    EXPECT_TRUE(inert->gameObject()->activeSelf());
    EXPECT_FALSE(inert->IsUnLock);
    EXPECT_EQ(handled, 1);
    EXPECT_TRUE(Oru::Test::ToastTexts().empty());
}

TEST_F(LockButtonsTest, AHiddenButtonAppearsWhenItsChapterIsPassedAndFollowsANewCondition) {
    Ref<CanHideBtn> button = Make<CanHideBtn>(kByChapter);
    EXPECT_FALSE(button->gameObject()->activeSelf());
    progress->pass = 3;
    // The button's object is inactive at this moment, so the widget must go on receiving the event
    // while hidden or it could never come back.
    GameArchitecture::Interface().SendEvent(Progression::RefreshPassHighestChapterEvent{3});
    EXPECT_TRUE(button->gameObject()->activeSelf());
    // Setting a condition has the state worked out again right away, with no event in between.
    button->SetCheackFunc([] { return false; });
    EXPECT_FALSE(button->gameObject()->activeSelf());
    EXPECT_FALSE(button->IsUnLock);
}

TEST_F(LockButtonsTest, AShadowedButtonGreysItsIconAndShowsItsTipWhileLocked) {
    for (const bool sample : {false, true}) {
        SCOPED_TRACE(sample);
        Vell::Engine::ResetForTest();
        SetUp();
        Ref<Vell::Image> icon;
        Ref<Vell::UI::Text> tip;
        Ref<Vell::GameObject> lock;
        Ref<CanShadowed> button = Make<CanShadowed>(kByChapter, [&](CanShadowed& b) {
            icon = Vell::GameObject::Create("Icon")->AddComponent<Vell::Image>();
            icon->transform()->SetParent(b.transform());
            tip = Vell::GameObject::Create("LockTip")->AddComponent<Vell::UI::Text>();
            tip->transform()->SetParent(b.transform());
            lock = Vell::GameObject::Create("Lock");
            lock->transform()->SetParent(b.transform());
            // The lock starts switched off and is not assigned to the widget, only placed under
            // it. Finding it active later shows that the widget located and switched it on by
            // itself.
            lock->SetActive(false);
            b.Icon = icon;
            b.LockTip = tip;
            b.IsSampletxt = sample;
        });
        Frames(2);
        EXPECT_EQ(icon->material, grayMaterial);
        EXPECT_EQ(tip->text(), sample ? "3章解锁" : "通关第3章解锁");
        EXPECT_TRUE(tip->gameObject()->activeSelf());
        EXPECT_TRUE(lock->activeSelf());
        // The shadowed kind stays visible while locked, unlike the hiding one.
        EXPECT_TRUE(button->gameObject()->activeSelf());

        progress->pass = 3;
        // Raising the chapter is followed by a direct call here, not by the event. Unlocking
        // leaves the icon with no material at all and takes the tip and the lock away.
        button->DoUnlock();
        EXPECT_FALSE(icon->material.IsSet());
        EXPECT_FALSE(tip->gameObject()->activeSelf());
        EXPECT_FALSE(lock->activeSelf());
    }
}

TEST_F(LockButtonsTest, AGroupFrameHidesOnceAllItsButtonsHidAndReturnsWithOne) {
    auto frame = Vell::GameObject::Create("Frame");
    auto row = Vell::GameObject::Create("Row");
    row->transform()->SetParent(frame->transform());
    std::vector<Ref<Vell::GameObject>> buttons;
    for (int i = 0; i < 2; ++i) {
        buttons.push_back(Vell::GameObject::Create("B" + std::to_string(i)));
        buttons.back()->transform()->SetParent(row->transform());
    }
    // The watcher sits on an object outside the frame, so switching the frame off does not switch
    // off the watcher that has to bring it back.
    auto watcher = Vell::GameObject::Create("Watcher")->AddComponent<CheckChildContentToHide>();
    watcher->ChildParent = row->transform();
    watcher->ShowRoot = frame;
    for (auto& b : buttons) b->SetActive(false);
    Frames(1);
    EXPECT_FALSE(frame->activeSelf());
    // The frame above is still hidden, so this button is not active in the hierarchy yet. The
    // watcher has to go by the button's own active flag for the frame to return.
    buttons[1]->SetActive(true);
    Frames(1);
    EXPECT_TRUE(frame->activeSelf());
}

}  // namespace
}  // namespace App::Runtime::Common
