#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "Oru/App/Dialogs/IAppDialogs.h"
#include "Oru/App/Views/UIManagerExtension.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Core/Time.h"
#include "Vell/Platform/Screen.h"
#include "Vell/UI/PrefabLoader.h"
#include "tests/Oru/App/Startup/StartupFixture.h"

namespace Oru::App::Test {
namespace {

using Core::UI::UIManager;
using Views::AlertView;
using Views::AlertViewController;
using Views::AlertViewParam;
using Views::UIManagerExtension;

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The shipped dialog prefabs served by a test catalog, under the view manager.
class DialogsTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Vell::Screen::SetSize(1080, 2160);
        Vell::Screen::SetSafeArea(Vell::Rect(0, 0, 1080, 2160));
        Vell::Resources::SetRoot(RepoRoot() / "assets");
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
        Vell::Log::ClearEntries();
    }

    template <class T>
    static std::shared_ptr<T> Opened(Vell::Task<std::shared_ptr<Core::UI::UIView>>& task) {
        for (int i = 0; i < 60 && !task.IsCompleted(); ++i) Vell::Engine::Step(1.0f / 60.0f);
        EXPECT_TRUE(task.IsSucceeded());
        return task.IsSucceeded() ? std::dynamic_pointer_cast<T>(task.Result()) : nullptr;
    }

    static Vell::Ref<AlertViewController> ControllerOf(const std::shared_ptr<AlertView>& v) {
        return v->Controller.As<AlertViewController>();
    }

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
    EXPECT_FALSE(c->txtTitle->transform()->parent()->gameObject()->activeSelf());
    EXPECT_EQ(c->btnConfirmText->text(), "确定");
    EXPECT_EQ(c->btnCancelText->text(), "取消");
    EXPECT_TRUE(c->btnCancel->gameObject()->activeSelf());
    EXPECT_FALSE(c->btnClose->gameObject()->activeSelf());
    EXPECT_FALSE(c->btnConfirmIcon->gameObject()->activeSelf());
    EXPECT_FALSE(Vell::Log::Contains(Vell::LogLevel::Warning, "not found"));
}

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
    EXPECT_EQ(confirms, 2);
    EXPECT_EQ(OpenAlerts(), 2u);

    auto c1 = ControllerOf(first);
    c1->btnCancel->onClick.Invoke();
    c1->btnCancel->onClick.Invoke();
    EXPECT_EQ(cancels, 1);
    Frames(30);
    EXPECT_EQ(OpenAlerts(), 1u);
}

TEST_F(DialogsTest, TheServicesAlertsAndWaitingGoThroughTheDialogs) {
    Views::InstallAppDialogs();
    int quits = 0;
    AlertParam a;
    a.content = "登录失败";
    a.onlyOneButton = true;
    a.btnConfirmText = "退出游戏";
    a.dontCloseOnConfirm = true;
    a.btnConfirmCallback = [&] { ++quits; };
    AppDialogs::Current()->ShowAlert(a);
    Frames(10);
    const auto* views = UIManager::Instance()->GetViews(typeid(AlertView));
    ASSERT_TRUE(views && views->size() == 1u);
    auto c = ControllerOf(std::dynamic_pointer_cast<AlertView>(views->front()));
    EXPECT_EQ(c->btnConfirmText->text(), "退出游戏");
    c->btnConfirm->onClick.Invoke();
    c->btnConfirm->onClick.Invoke();
    EXPECT_EQ(quits, 2);

    AppDialogs::Current()->ShowWaiting(0, 1);
    Frames(10);
    ASSERT_NE(UIManager::Instance()->GetSingletonView(typeid(Views::WaitingView)), nullptr);
    AppDialogs::Current()->CloseWaiting();
    Frames(10);
    EXPECT_EQ(UIManager::Instance()->GetSingletonView(typeid(Views::WaitingView)), nullptr);
}

TEST_F(DialogsTest, TheWaitingSpinnerShowsAfterItsDelayTurnsAndClosesItself) {
    auto task = UIManagerExtension::ShowWaiting(UIManager::Instance(), 0, 1);
    auto view = Opened<Views::WaitingView>(task);
    ASSERT_NE(view, nullptr);
    auto c = view->Controller.As<Views::WaitingViewController>();
    EXPECT_EQ(c->image->color().a, 0.0f);
    Frames(30, 0.0166f);  // 0.5 s
    EXPECT_EQ(c->image->color().a, 0.0f);
    UIManagerExtension::CloseWaiting(UIManager::Instance());
    Frames(60, 0.0166f);
    EXPECT_EQ(c->image->color().a, 0.0f);

    auto again = UIManagerExtension::ShowWaiting(UIManager::Instance(), 5, 0);
    auto self = Opened<Views::WaitingView>(again);
    ASSERT_NE(self, nullptr);
    auto spin = self->Controller.As<Views::WaitingViewController>();
    const float before = spin->target->localEulerAngles().z;
    Frames(3, 0.1f);
    EXPECT_NE(spin->target->localEulerAngles().z, before);
    EXPECT_NE(UIManager::Instance()->GetSingletonView(typeid(Views::WaitingView)), nullptr);
    Frames(60, 0.1f);  // 6 s
    EXPECT_EQ(UIManager::Instance()->GetSingletonView(typeid(Views::WaitingView)), nullptr);
}

TEST_F(DialogsTest, AnOpeningWithoutItsParameterFails) {
    auto task = UIManager::Instance()->OpenView(typeid(AlertView));
    for (int i = 0; i < 60 && !task.IsCompleted(); ++i) Vell::Engine::Step(1.0f / 60.0f);
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "AlertViewParam not found"));
}

}  // namespace
}  // namespace Oru::App::Test
