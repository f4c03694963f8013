/*
 * Lets tests drive the tutorial overlay with groups written in code. LoadGroups turns the specs
 * into config tables, Screen and Button build the widgets that steps point at, and Show opens the
 * overlay for a group and runs frames. The overlay reports to FakeGuideDriver, whose log, slow
 * actions and conditions the test reads or changes between frames. SetUp installs that driver, and
 * the groups must be loaded before Show is called.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "App/Runtime/Tutorial/GuideTempDriver.h"
#include "App/Runtime/Tutorial/UIManagerExtension.h"
#include "App/Runtime/Tutorial/Views/GuideTempView.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Log.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/UiTestDriver.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Support/EngineTest.h"
#include "tests/Support/ScreenWidgets.h"
#include "tests/Support/ShippedScreens.h"

namespace App::Runtime::Tutorial::Test {

using Oru::App::UI::GuideTempView;
using Oru::Core::UI::UIManager;
using Vell::Ref;

// The driver as the overlay sees it: it records the actions run and the
// groups ended, answers step-advance conditions from a table, and lets the
// actions named slow take a frame.
class FakeGuideDriver final : public IGuideTempDriver {
public:
    // Entries stand in call order, a bare name for an action and "end 1" for the end of group 1,
    // so one list comparison checks both content and order.
    std::vector<std::string> log;
    std::set<std::string> slowActions;
    // A name without an entry counts as not met. A test can set one while the overlay is waiting
    // on it.
    std::map<std::string, bool> conditions;

    bool IsGuideShowing() const override { return true; }
    void EndGuide(std::int32_t groupId) override { log.push_back("end " + std::to_string(groupId)); }
    Vell::Task<void> RunStepAction(std::string name) override {
        // Logged before the task is created, so a slow action shows in the log from its start, not
        // its finish.
        log.push_back(name);
        return Run(slowActions.contains(name));
    }
    bool CheckNextAddConditons(const std::string& name) const override {
        // A step without a condition passes an empty name and must get yes, or it could not
        // advance without an entry here.
        if (name.empty()) return true;
        const auto it = conditions.find(name);
        return it != conditions.end() && it->second;
    }

private:
    // Takes the looked-up flag, not the name, so a suspended action depends neither on the string
    // nor on later changes to slowActions. A fast action finishes without waiting for a frame.
    static Vell::Task<void> Run(bool slow) {
        if (slow) co_await Vell::NextFrame();
    }
};

// A step of the in-code design table.
struct StepSpec {
    std::int32_t id = 0;
    // Kinds combine within a step: 0 shows the dialogue, 1 the tap hole, 2 the tips box and 3 the
    // highlights.
    std::vector<std::int32_t> type{};
    std::string dialog{};
    // Paths that begin with the screen's name. The first is the tap target of a step with type 1;
    // type 3 then highlights the rest, or starts at the first when it stands alone.
    std::vector<std::string> targets{};
    // Names of the driver actions run on entering and leaving, of the screen to wait for, and of
    // the condition for advancing. Empty means none.
    std::string enter{}, leave{}, focus{}, next{};
    // Seconds of real time to wait for the focus screen. Running out ends a function guide, while
    // an ordinary one keeps waiting.
    float limit = 0.0f;
    // Shifts the finger from its target: positive x is right, negative y is down.
    Vell::Vector2 handOffset{};
    std::int32_t tipType = 2;
};

struct GroupSpec {
    std::int32_t id = 0;
    bool isFuncGuide = false;
    std::vector<StepSpec> steps;
};

// The shipped overlay over a stand-in screen named "MainView" (registered as
// the top view) whose buttons count their taps, with the groups given in code
// and a fake driver.
class GuideTempViewTest : public Vell::Test::EngineTest {
protected:
    // Some tests call TearDown and SetUp again for each case on the same fixture object, so the
    // log and the tap counts are emptied here instead of relying on a fresh object.
    void SetUp() override {
        EngineTest::SetUp();
        Oru::Test::UseShippedScreens();
        driver.log.clear();
        taps.clear();
        IGuideTempDriver::Current() = &driver;
        UIManager::Instance();
        // Comes last, so that messages logged during set-up are not counted against the test in
        // TearDown.
        Vell::Log::ClearEntries();
    }
    void TearDown() override {
        // Fails the test on logged errors and also on milder messages that say "not found", so a
        // wrong widget or target path cannot pass unnoticed. ADD_FAILURE does not return, so the
        // clean-up below still runs.
        for (const Vell::LogEntry& e : Vell::Log::Entries())
            if (e.level >= Vell::LogLevel::Error || e.text.find("not found") != std::string::npos)
                ADD_FAILURE() << e.text;
        // The driver is a member of the fixture, so the global pointer must be dropped before the
        // fixture is destroyed.
        IGuideTempDriver::Current() = nullptr;
        EngineTest::TearDown();
    }

    // Replaces the current tables with ones that hold only these groups. The rows are written out
    // and loaded back, so the overlay reads them as loaded config and not as the structs built
    // here.
    static void LoadGroups(const std::vector<GroupSpec>& specs) {
        std::vector<cfg::GuideGroup> groups;
        for (const GroupSpec& g : specs) {
            cfg::GuideGroup& group = groups.emplace_back();
            group.Id = g.id;
            group.IsFuncGuide = g.isFuncGuide;
            for (const StepSpec& s : g.steps) {
                cfg::GuideStep step;
                step.Id = s.id;
                step.Type = cfg::List<std::int32_t>(s.type);
                step.Dialog = s.dialog;
                for (const std::string& t : s.targets) step.ClickTarget.push_back(cfg::Text(t));
                step.EnterAction = s.enter;
                step.LeaveAction = s.leave;
                step.FocusView = s.focus;
                step.NextAddCondition = s.next;
                step.OpenFocusViewWaitMaxTime = s.limit;
                step.HandOffset = {s.handOffset.x, s.handOffset.y};
                step.TipType = s.tipType;
                step.MaskAlpha = 0.6f;
                group.StepList.push_back(std::move(step));
            }
        }
        auto tables = std::make_shared<cfg::Tables>();
        tables->Load(ConfigTest::LoaderOf({{cfg::TbGuide::kBlockName, cfg::WriteTable(groups)}}));
        Oru::App::Config::ConfigManager::SetTables(tables);
    }

    // A stand-in screen under the safe area, on top of the view order.
    Ref<Vell::GameObject> Screen(const std::string& name) {
        auto ui = UIManager::Instance();
        Ref<Vell::GameObject> g = Vell::GameObject::Create<Vell::RectTransform>(name);
        g->transform()->SetParent(ui->SafeAreaRT, false);
        auto rt = g->transform().As<Vell::RectTransform>();
        // Anchors in opposite corners with no size offset make the screen fill its parent, which
        // puts a button at (0, 0) in the middle.
        rt->anchorMin({0, 0});
        rt->anchorMax({1, 1});
        rt->sizeDelta({0, 0});
        auto view = std::make_shared<Oru::Core::UI::UIView>();
        view->Name = name;
        view->ViewObject = g;
        view->Controller = g->AddComponent<Oru::Core::UI::UIController>();
        view->IsInitialized = true;
        // Enters the view straight into the manager's list of open views, so no prefab is loaded.
        // The sorting has to follow, as it is what brings the new view into the order.
        UIManager::_openedViewsByType().Add(typeid(Oru::Core::UI::UIView), {view});
        ui->ProcessViewSorting();
        screenView = view;
        return g;
    }
    // A button of the stand-in screen, at (x, y) from the screen's centre.
    Ref<Vell::Button> Button(const Ref<Vell::GameObject>& screen, const std::string& name, Vell::Vector2 at,
                             Vell::Vector2 size = {200, 100}) {
        Ref<Vell::GameObject> g = Vell::GameObject::Create<Vell::RectTransform>(name);
        g->transform()->SetParent(screen->transform(), false);
        auto rt = g->transform().As<Vell::RectTransform>();
        rt->sizeDelta(size);
        rt->anchoredPosition(at);
        g->AddComponent<Vell::Image>();
        Ref<Vell::Button> b = g->AddComponent<Vell::Button>();
        // The name is captured by value because the listener outlives this call. Buttons that
        // share a name share a count.
        b->onClick.AddListener([this, name] { ++taps[name]; });
        return b;
    }

    // Runs at most 30 frames for the opening and then two more, so typing and waits have already
    // begun when a test starts counting its own frames. Returns null if the group has ended by
    // then.
    std::shared_ptr<GuideTempView> Show(std::int32_t groupId) {
        Oru::App::UI::GuideTempViewParam param;
        param.groupId = groupId;
        auto task = Oru::App::UI::UIManagerExtension::ShowGuide(param);
        for (int i = 0; i < 30 && !task.IsCompleted(); ++i) Frames(1);
        EXPECT_TRUE(task.IsSucceeded());
        Frames(2);
        return Overlay();
    }
    static std::shared_ptr<GuideTempView> Overlay() {
        return UIManager::Instance()->GetSingletonView<GuideTempView>();
    }
    static Oru::App::UI::GuideTempViewController& Widgets(const std::shared_ptr<GuideTempView>& v) {
        return *v->Controller.As<Oru::App::UI::GuideTempViewController>();
    }
    static bool Tap(const std::shared_ptr<GuideTempView>& v, const std::string& path) {
        return Oru::Test::TapWidget(v, path);
    }
    static bool Shown(const std::shared_ptr<GuideTempView>& v, const std::string& path) {
        return Oru::Test::WidgetShown(v, path);
    }
    static std::string Text(const std::shared_ptr<GuideTempView>& v, const std::string& path) {
        return Oru::Test::WidgetText(v, path);
    }
    // The world rectangle's centre of a node.
    static Vell::Vector3 Centre(const Ref<Vell::RectTransform>& rt) {
        // Corners 0 and 2 lie diagonally opposite, so their mean is the centre wherever the pivot
        // is: (0, 0) and (200, 100) give (100, 50).
        const auto c = rt->GetWorldCorners();
        return (c[0] + c[2]) * 0.5f;
    }
    static Ref<Vell::RectTransform> Rect(const Ref<Vell::GameObject>& g) {
        return g->transform().As<Vell::RectTransform>();
    }

    FakeGuideDriver driver;
    std::map<std::string, int> taps;
    // The view made by the latest Screen call, kept so that a test can rename it.
    std::shared_ptr<Oru::Core::UI::UIView> screenView;
};

}  // namespace App::Runtime::Tutorial::Test
