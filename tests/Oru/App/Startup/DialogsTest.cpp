/*
 * Opens the real dialog prefabs through the view manager and checks what a player would see and
 * press: labels, hidden rows, buttons, icons, text links and the waiting spinner. Most tests call
 * UIManagerExtension, step the engine until the opening task is done and then look at the view's
 * controller. Two others go through AppDialogs, the interface the services use, and find the
 * resulting view in the manager. Button presses are made by invoking onClick directly, while the
 * popup's links get pointer events at computed positions.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "Oru/App/Dialogs/IAppDialogs.h"
#include "Oru/App/Views/UIManagerExtension.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Assets/Sprite.h"
#include "Vell/Core/Time.h"
#include "Vell/Platform/Screen.h"
#include "Vell/UI/PrefabLoader.h"
#include "Vell/UI/RectTransform.h"
#include "tests/Oru/App/Startup/StartupFixture.h"

namespace Oru::App::Test {
namespace {

using Core::UI::UIManager;
using Views::AlertView;
using Views::AlertViewController;
using Views::AlertViewParam;
using Views::UIManagerExtension;

// A file that cannot be opened gives an empty vector and no error here.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The shipped dialog prefabs served by a test catalog, under the view manager.
class DialogsTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The safe area equals the whole screen, so no inset shifts the layout.
        Vell::Screen::SetSize(1080, 2160);
        Vell::Screen::SetSafeArea(Vell::Rect(0, 0, 1080, 2160));
        Vell::Resources::SetRoot(RepoRoot() / "assets");
        // Each item is keyed by the bare prefab name, which is also its file name under assets/ui.
        std::vector<Vell::FakeAssetProvider::Item> items;
        for (const char* name :
             {"UIMask", "UIToast", "AlertView", "WaitingView", "MessagePopupView", "MessageDrawerView"}) {
            Vell::FakeAssetProvider::Item item;
            item.key = name;
            item.object = Vell::PrefabLoader::Load(
                ReadBytes(RepoRoot() / "assets/ui" / (std::string(name) + ".json")), name);
            item.kind = "prefab";
            items.push_back(item);
        }
        Vell::FakeAssetProvider::Install(std::move(items));
        // Cleared last, so that the log checks in the tests see only what the test itself caused
        // and nothing from loading the prefabs.
        Vell::Log::ClearEntries();
    }

    // Steps at most 60 frames of 1/60 s, one second of engine time, until the task completes. A
    // failed or unfinished task fails the test without stopping it and gives null, and so does a
    // view of another type, so callers check for null before using the result.
    template <class T>
    static std::shared_ptr<T> Opened(Vell::Task<std::shared_ptr<Core::UI::UIView>>& task) {
        for (int i = 0; i < 60 && !task.IsCompleted(); ++i) Vell::Engine::Step(1.0f / 60.0f);
        EXPECT_TRUE(task.IsSucceeded());
        return task.IsSucceeded() ? std::dynamic_pointer_cast<T>(task.Result()) : nullptr;
    }

    // The view must not be null, as it is dereferenced without a check.
    static Vell::Ref<AlertViewController> ControllerOf(const std::shared_ptr<AlertView>& v) {
        return v->Controller.As<AlertViewController>();
    }

    // The manager may hand back a null list, which counts as no open alert.
    static std::size_t OpenAlerts() {
        const auto* views = UIManager::Instance()->GetViews(typeid(AlertView));
        return views ? views->size() : 0;
    }
};

TEST_F(DialogsTest, AnAlertWithOnlyContentHasTwoDefaultButtonsAndNoTitleOrClose) {
    auto p = std::make_shared<AlertViewParam>();
    p->content = "内容";
    auto task = UIManagerExtension::ShowAlert(UIManager::Instance(), p);
    auto view = Opened<AlertView>(task);
    ASSERT_NE(view, nullptr);
    auto c = ControllerOf(view);
    EXPECT_EQ(c->txtContent->text(), "内容");
    // The flag is read on the parent of the title text because the whole row is hidden, not just
    // the text in it.
    EXPECT_FALSE(c->txtTitle->transform()->parent()->gameObject()->activeSelf());
    EXPECT_EQ(c->btnConfirmText->text(), "确定");
    EXPECT_EQ(c->btnCancelText->text(), "取消");
    EXPECT_TRUE(c->btnCancel->gameObject()->activeSelf());
    EXPECT_FALSE(c->btnClose->gameObject()->activeSelf());
    EXPECT_FALSE(c->btnConfirmIcon->gameObject()->activeSelf());
    EXPECT_FALSE(Vell::Log::Contains(Vell::LogLevel::Warning, "not found"));
}

// Two alerts are open at once. The first closes on its button, while the second has
// dontCloseOnConfirm set and stays, so the two rules for repeated presses can be compared side by
// side.
TEST_F(DialogsTest, ConfirmCancelAndCloseEachActOnceAndAKeptAlertRunsOnEveryPress) {
    int confirms = 0, cancels = 0;
    auto p = std::make_shared<AlertViewParam>();
    p->title = "标题";
    p->btnConfirmCallback = [&] { ++confirms; };
    p->btnCancelCallback = [&] { ++cancels; };
    auto t1 = UIManagerExtension::ShowAlert(UIManager::Instance(), p);
    auto first = Opened<AlertView>(t1);
    auto kept = std::make_shared<AlertViewParam>();
    kept->onlyOneButton = true;
    kept->dontCloseOnConfirm = true;
    kept->btnConfirmCallback = [&] { ++confirms; };
    auto t2 = UIManagerExtension::ShowAlert(UIManager::Instance(), kept);
    auto second = Opened<AlertView>(t2);
    ASSERT_NE(first, second);
    EXPECT_EQ(OpenAlerts(), 2u);
    EXPECT_TRUE(ControllerOf(first)->txtTitle->transform()->parent()->gameObject()->activeSelf());

    auto c2 = ControllerOf(second);
    EXPECT_FALSE(c2->btnCancel->gameObject()->activeSelf());
    c2->btnConfirm->onClick.Invoke();
    c2->btnConfirm->onClick.Invoke();
    // Both presses of the kept alert count, as it never closes on confirm.
    EXPECT_EQ(confirms, 2);
    EXPECT_EQ(OpenAlerts(), 2u);

    auto c1 = ControllerOf(first);
    c1->btnCancel->onClick.Invoke();
    // No frame has run since the first press, so the alert has to ignore this one by itself; it
    // cannot count on having been removed already. The cancel count therefore stays at 1.
    c1->btnCancel->onClick.Invoke();
    EXPECT_EQ(cancels, 1);
    // Gives the cancelled alert time to leave the manager's list. The one still counted is the
    // kept alert.
    Frames(30);
    EXPECT_EQ(OpenAlerts(), 1u);
}

// The alert hides its title row for a blank title, Unicode blanks included;
// the message popup only for an empty one.
TEST_F(DialogsTest, TitleRowsFollowTheirTitles) {
    // The third row holds an ideographic space and a no-break space, which a check for ASCII
    // blanks alone would take for a real title.
    const struct {
        const char* title;
        bool alertRow, popupRow;
    } cases[] = {
        {"", false, false},
        {" \t", false, true},
        {"\u3000\u00A0", false, true},
        {"标题", true, true},
    };
    // Nothing is closed between the rows, so views pile up. That does no harm to the checks,
    // because each reads the view its own task returned.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.title);
        auto a = std::make_shared<AlertViewParam>();
        a->title = std::string(k.title);
        auto shown = UIManagerExtension::ShowAlert(UIManager::Instance(), a);
        auto alert = Opened<AlertView>(shown);
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(ControllerOf(alert)->txtTitle->transform()->parent()->gameObject()->activeSelf(),
                  k.alertRow);
        auto p = std::make_shared<Views::MessagePopupViewParam>();
        p->title = k.title;
        auto opened = UIManagerExtension::ShowMessagePopup(UIManager::Instance(), p);
        auto popup = Opened<Views::MessagePopupView>(opened);
        ASSERT_NE(popup, nullptr);
        auto c = popup->Controller.As<Views::MessagePopupViewController>();
        EXPECT_EQ(c->txtTitle->transform()->parent()->gameObject()->activeSelf(), k.popupRow);
    }
}

// The game's alerts give both buttons a square icon at its native size.
TEST_F(DialogsTest, AButtonIconSitsBesideItsLabelInsideTheButton) {
    auto icon = Vell::MakeRef<Vell::Sprite>();
    // The icon is 96 pixels square and must come out 96 wide in the button, give or take half a
    // unit, so it is neither stretched nor shrunk to fit.
    icon->textureRect = Vell::Rect(0, 0, 96, 96);
    icon->pixelsPerUnit = 100.0f;
    auto p = std::make_shared<AlertViewParam>();
    p->content = "内容";
    p->btnConfirmText = "退出游戏";
    p->btnConfirmIcon = icon;
    p->btnCancelIcon = icon;
    auto task = UIManagerExtension::ShowAlert(UIManager::Instance(), p);
    auto view = Opened<AlertView>(task);
    ASSERT_NE(view, nullptr);
    // Positions are read only after these frames, once the layout has run with the icons and
    // labels in place.
    Frames(30);
    auto c = ControllerOf(view);
    // Corner 0 is used as the left edge and corner 2 as the right. The word template is needed
    // because the widget's type is a parameter of the lambda.
    const auto corners = [](const auto& widget) {
        return widget->gameObject()->template GetComponent<Vell::RectTransform>()->GetWorldCorners();
    };
    struct Case {
        const char* name;
        Vell::Ref<Vell::Button> button;
        Vell::Ref<Vell::Image> icon;
        Vell::Ref<Vell::UI::Text> label;
    };
    for (const Case& k : {Case{"confirm", c->btnConfirm, c->btnConfirmIcon, c->btnConfirmText},
                          Case{"cancel", c->btnCancel, c->btnCancelIcon, c->btnCancelText}}) {
        SCOPED_TRACE(k.name);
        ASSERT_TRUE(k.icon->gameObject()->activeSelf());
        const auto button = corners(k.button), image = corners(k.icon), label = corners(k.label);
        EXPECT_NEAR(k.icon->gameObject()->GetComponent<Vell::RectTransform>()->rect().width, 96.0f, 0.5f);
        // Together the three checks set the order from left to right: button edge, icon, label,
        // button edge. Equal positions are allowed, so the parts may touch but not overlap.
        EXPECT_LE(image[2].x, label[0].x);
        EXPECT_GE(image[0].x, button[0].x);
        EXPECT_LE(label[2].x, button[2].x);
    }
}

TEST_F(DialogsTest, TheServicesAlertsAndWaitingGoThroughTheDialogs) {
    // Puts the view-backed dialogs behind AppDialogs, so the calls below open real views.
    Views::InstallAppDialogs();
    int quits = 0;
    AlertParam a;
    a.content = "登录失败";
    a.onlyOneButton = true;
    a.btnConfirmText = "退出游戏";
    a.dontCloseOnConfirm = true;
    a.btnConfirmCallback = [&] { ++quits; };
    AppDialogs::Current()->ShowAlert(a);
    // The test holds no task for a call made through the interface, so it runs some frames and
    // then asks the manager for the view.
    Frames(10);
    const auto* views = UIManager::Instance()->GetViews(typeid(AlertView));
    // Checks for null first, then for exactly one alert, because front() below needs a list that
    // is not empty.
    ASSERT_TRUE(views && views->size() == 1u);
    auto c = ControllerOf(std::dynamic_pointer_cast<AlertView>(views->front()));
    EXPECT_EQ(c->btnConfirmText->text(), "退出游戏");
    c->btnConfirm->onClick.Invoke();
    c->btnConfirm->onClick.Invoke();
    // The alert stays open after confirm, so both presses reach the callback.
    EXPECT_EQ(quits, 2);

    AppDialogs::Current()->ShowWaiting(0, 1);
    Frames(10);
    // Looks for the open view and not for a visible spinner, which would appear only after the
    // delay of one second.
    ASSERT_NE(UIManager::Instance()->GetSingletonView(typeid(Views::WaitingView)), nullptr);
    AppDialogs::Current()->CloseWaiting();
    Frames(10);
    EXPECT_EQ(UIManager::Instance()->GetSingletonView(typeid(Views::WaitingView)), nullptr);
}

TEST_F(DialogsTest, AServiceAlertCarriesItsTitleCancelButtonCloseButtonAndMask) {
    Views::InstallAppDialogs();
    std::vector<std::string> calls;
    AlertParam a;
    a.title = "提示";
    a.content = "内容";
    a.btnCancelText = "稍后";
    a.btnConfirmCallback = [&] { calls.push_back("confirm"); };
    a.btnCancelCallback = [&] { calls.push_back("cancel"); };
    a.showCloseButton = true;
    a.maskInteractable = true;
    AppDialogs::Current()->ShowAlert(a);
    Frames(10);
    const auto* views = UIManager::Instance()->GetViews(typeid(AlertView));
    ASSERT_TRUE(views && views->size() == 1u);
    auto c = ControllerOf(std::dynamic_pointer_cast<AlertView>(views->front()));
    EXPECT_EQ(c->txtTitle->text(), "提示");
    EXPECT_TRUE(c->txtTitle->transform()->parent()->gameObject()->activeSelf());
    // No confirm text was given, so the default label stands beside the custom cancel label.
    EXPECT_EQ(c->btnConfirmText->text(), "确定");
    EXPECT_EQ(c->btnCancelText->text(), "稍后");
    EXPECT_TRUE(c->btnCancel->gameObject()->activeSelf());
    EXPECT_TRUE(c->btnClose->gameObject()->activeSelf());
    // The mask is a child of the alert itself, and maskInteractable shows up as the state of the
    // button on it.
    auto mask = c->transform()->Find("UIMask");
    ASSERT_TRUE(mask.IsSet());
    EXPECT_TRUE(mask->gameObject()->GetComponent<Vell::Button>()->interactable());
    c->btnCancel->onClick.Invoke();
    // The list holds the one callback that ran, so a cancel that also ran confirm would be
    // noticed.
    EXPECT_EQ(calls, (std::vector<std::string>{"cancel"}));
}

TEST_F(DialogsTest, APopupHandsATapOnAColourTaggedSpanToItsActionAndOnlyThen) {
    struct Case {
        std::string content;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"请看<color=#43C3FF>官网</color>了解", {"<color=#43C3FF>官网</color>"}},
        {"没有链接的公告", {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.content);
        std::vector<std::string> got;
        auto p = std::make_shared<Views::MessagePopupViewParam>();
        p->title = "公告";
        p->content = k.content;
        p->Act = [&](const std::string& span) { got.push_back(span); };
        auto task = UIManagerExtension::ShowMessagePopup(UIManager::Instance(), p);
        auto view = Opened<Views::MessagePopupView>(task);
        ASSERT_NE(view, nullptr);
        auto label = view->Controller.As<Views::MessagePopupViewController>()->txtContent;
        // No frame is stepped between opening the view and reading its spans, so the mesh is asked
        // for by hand first.
        label->mesh();
        for (const auto& span : label->Spans()) {
            // Aims at the middle of the span's first box. For a box at x 10 with width 40 that is
            // x 30, in the label's own space, which TransformPoint then turns into a world point.
            // A span without a box would make at() throw.
            const Vell::Rect r = span.BoundingBoxes.at(0);
            const Vell::Vector3 at =
                label->transform()->TransformPoint(Vell::Vector3(r.x + r.width / 2, r.y + r.height / 2, 0));
            Vell::PointerEventData e;
            // The world point is used as the pointer position unchanged, so the test relies on the
            // two spaces agreeing.
            e.position = Vell::Vector2(at.x, at.y);
            label->OnPointerClick(e);
        }
        // A tap beside the text reaches no span.
        Vell::PointerEventData outside;
        outside.position = Vell::Vector2(-500, -500);
        label->OnPointerClick(outside);
        // The second content has no span, so the loop above does not run and the list must stay
        // empty.
        EXPECT_EQ(got, k.want);
    }
}

// The two numbers given to ShowWaiting are the lifetime and the delay in seconds. With (0, 1) the
// spinner appears after one second and stays until closed; with (5, 0) it appears at once and goes
// away by itself after five. Visibility is read from the alpha of the image.
TEST_F(DialogsTest, TheWaitingSpinnerShowsAfterItsDelayTurnsAndClosesItself) {
    auto task = UIManagerExtension::ShowWaiting(UIManager::Instance(), 0, 1);
    auto view = Opened<Views::WaitingView>(task);
    ASSERT_NE(view, nullptr);
    auto c = view->Controller.As<Views::WaitingViewController>();
    EXPECT_EQ(c->image->color().a, 0.0f);
    // 30 frames of 0.0166 s make 0.498 s, about half the delay, so the image is still clear.
    Frames(30, 0.0166f);  // 0.5 s
    EXPECT_EQ(c->image->color().a, 0.0f);
    UIManagerExtension::CloseWaiting(UIManager::Instance());
    // Another 0.996 s brings the total to about 1.49 s, past the delay. A delayed show that
    // survived the closing would have turned the image opaque by now.
    Frames(60, 0.0166f);
    EXPECT_EQ(c->image->color().a, 0.0f);

    auto late = UIManagerExtension::ShowWaiting(UIManager::Instance(), 0, 1);
    auto kept = Opened<Views::WaitingView>(late);
    ASSERT_NE(kept, nullptr);
    auto shown = kept->Controller.As<Views::WaitingViewController>();
    // 70 frames of 0.0166 s make about 1.16 s.
    Frames(70, 0.0166f);  // past 1 s
    EXPECT_EQ(shown->image->color().a, 1.0f);
    UIManagerExtension::CloseWaiting(UIManager::Instance());
    Frames(60, 0.0166f);

    auto again = UIManagerExtension::ShowWaiting(UIManager::Instance(), 5, 0);
    auto self = Opened<Views::WaitingView>(again);
    ASSERT_NE(self, nullptr);
    auto spin = self->Controller.As<Views::WaitingViewController>();
    EXPECT_EQ(spin->image->color().a, 1.0f);
    const float before = spin->target->localEulerAngles().z;
    Frames(3, 0.1f);
    EXPECT_NE(spin->target->localEulerAngles().z, before);
    EXPECT_NE(UIManager::Instance()->GetSingletonView(typeid(Views::WaitingView)), nullptr);
    // With the 0.3 s above this comes to 6.3 s, more than the lifetime of five, and CloseWaiting
    // was not called for this view.
    Frames(60, 0.1f);  // 6 s
    EXPECT_EQ(UIManager::Instance()->GetSingletonView(typeid(Views::WaitingView)), nullptr);
}

TEST_F(DialogsTest, AnOpeningWithoutItsParameterFails) {
    auto task = UIManager::Instance()->OpenView(typeid(AlertView));
    // The helper Opened is not used here because it expects the task to succeed. Only the logged
    // error is checked.
    for (int i = 0; i < 60 && !task.IsCompleted(); ++i) Vell::Engine::Step(1.0f / 60.0f);
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "AlertViewParam not found"));
}

}  // namespace
}  // namespace Oru::App::Test
