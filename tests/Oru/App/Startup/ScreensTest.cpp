#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "Oru/App/Dialogs/IAppDialogs.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/App/Systems/LoginSystem.h"
#include "Oru/App/Views/EntryViews.h"
#include "Oru/App/Views/LoginView.h"
#include "Oru/App/Views/PayViews.h"
#include "Oru/App/Views/UIManagerExtension.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Platform/Image/QrCode.h"
#include "Vell/Platform/Native/FakeNativeHost.h"
#include "Vell/Platform/Screen.h"
#include "Vell/UI/PrefabLoader.h"
#include "tests/Oru/App/Startup/StartupFixture.h"

namespace Oru::App::Test {
namespace {

using Core::EventSystems::TypeEventSystem;
using Core::UI::UIManager;
using namespace Views;

class ScreensTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Vell::Screen::SetSize(1080, 2160);
        Vell::Screen::SetSafeArea(Vell::Rect(0, 0, 1080, 2160));
        Vell::Resources::SetRoot(RepoRoot() / "assets");
        InstallPreferences(TestPreferences());
        auto host = std::make_unique<Vell::FakeNativeHost>();
        host->SetResult("oru.utils.AndroidUtil", "getChannel", std::string("TapTap"));
        Vell::Native::SetHost(std::move(host));
        std::vector<Vell::FakeAssetProvider::Item> items;
        for (const char* name : {"UIMask", "UIToast", "AlertView", "AgreementView", "EntryView",
                                 "PayOptionsView", "PayQRCodeView", "LoginView"}) {
            std::ifstream in(RepoRoot() / "assets/ui" / (std::string(name) + ".json"), std::ios::binary);
            std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                            std::istreambuf_iterator<char>()};
            Vell::FakeAssetProvider::Item item;
            item.key = name;
            item.object = Vell::PrefabLoader::Load(bytes, name);
            item.kind = "prefab";
            items.push_back(item);
        }
        Vell::FakeAssetProvider::Install(std::move(items));
        Vell::Log::ClearEntries();
    }

    template <class T>
    static std::shared_ptr<T> Open(std::shared_ptr<Core::UI::UIViewParam> param = {}) {
        auto task = UIManager::Instance()->OpenView(typeid(T), std::move(param));
        for (int i = 0; i < 60 && !task.IsCompleted(); ++i) Vell::Engine::Step(1.0f / 60.0f);
        EXPECT_TRUE(task.IsSucceeded());
        return task.IsSucceeded() ? std::dynamic_pointer_cast<T>(task.Result()) : nullptr;
    }
    static std::size_t OpenCount(std::type_index type) {
        const auto* v = UIManager::Instance()->GetViews(type);
        return v ? v->size() : 0;
    }
};

TEST_F(ScreensTest, TheEntryStartButtonAsksForOneLoginAndFollowsItsOutcome) {
    int starts = 0, shown = 0;
    auto h1 = TypeEventSystem::Global().Register<Systems::StartLoginEvent>(
        [&](const Systems::StartLoginEvent&) { ++starts; });
    auto h2 =
        TypeEventSystem::Global().Register<ShowEntryViewEvent>([&](const ShowEntryViewEvent&) { ++shown; });
    auto view = Open<EntryView>();
    ASSERT_NE(view, nullptr);
    auto c = view->Controller.As<EntryViewController>();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(c->txtVersion->text(), "TapTap_1.2.3");
    EXPECT_FALSE(c->AgreeTrans->activeSelf());
    EXPECT_FALSE(c->ConventionTxt->gameObject()->activeSelf());

    // A press reaches the listeners only while the button is interactable.
    auto press = [&c] {
        if (c->btnStart->interactable()) c->btnStart->onClick.Invoke();
    };
    press();
    press();
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(c->btnStart->interactable());
    TypeEventSystem::Global().Send(Systems::LoginFailureEvent{});
    EXPECT_TRUE(c->btnStart->interactable());
    TypeEventSystem::Global().Send(LoginSuccessEvent{});
    EXPECT_FALSE(c->btnStart->interactable());
}

TEST_F(ScreensTest, TheAgreementShowsItsTextAndEachButtonClosesAndAnswers) {
    InstallStartupScreens();
    int confirms = 0;
    auto p = std::make_shared<AgreementViewParam>();
    p->btnConfirmCallback = [&] { ++confirms; };
    auto view = Open<AgreementView>(p);
    ASSERT_NE(view, nullptr);
    auto c = view->Controller.As<AgreementViewController>();
    EXPECT_EQ(
        c->txtContent->text(),
        "本游戏需要获取读写设备上的存储（用于读取和写入游戏进度）读取手机状态信息（用于保证游戏奖励正常发放)"
        "等权限，"
        "上述权限均不会默认开启，只有经过您的同意才会在为实现功能和服务时使用，请阅读我们的<size=40><color=#"
        "23C0FF>《用户协议》</color></size>和<size=40><color=#23C0FF>《隐私政策》</color></"
        "size>\n\n点击“同意”"
        "即表示您已阅读完毕并同意上述协议和政策中的全部内容。");
    c->btnConfirm->onClick.Invoke();
    c->btnConfirm->onClick.Invoke();
    EXPECT_EQ(confirms, 1);
    Frames(30);
    EXPECT_EQ(OpenCount(typeid(AgreementView)), 0u);

    std::vector<std::string> opened;
    AgreementLinks::Current().showUserAgreement = [&] { opened.push_back("user"); };
    AgreementLinks::Current().showPrivacyAgreement = [&] { opened.push_back("privacy"); };
    AgreementLinks::OnLink("《用户协议》");
    AgreementLinks::OnLink("《隐私政策》");
    AgreementLinks::OnLink("和");
    EXPECT_EQ(opened, (std::vector<std::string>{"user", "privacy"}));
}

TEST_F(ScreensTest, APaymentChoiceReachesItsHandlerOnce) {
    std::vector<::Oru::PayChannel> chosen;
    auto p = std::make_shared<PayOptionsViewParam>();
    p->onPaymentSelected = [&](::Oru::PayChannel ch) { chosen.push_back(ch); };
    auto view = Open<PayOptionsView>(p);
    ASSERT_NE(view, nullptr);
    auto c = view->Controller.As<PayOptionsViewController>();
    c->btnAlipay->onClick.Invoke();
    c->btnAlipay->onClick.Invoke();
    EXPECT_EQ(chosen, (std::vector<::Oru::PayChannel>{::Oru::PayChannel_Alipay}));
}

TEST_F(ScreensTest, TheQrScreenShowsTheCodeAndClosesOnlyAfterConfirming) {
    int paid = 0;
    auto p = std::make_shared<PayQRCodeViewParam>();
    p->content = "https://pay.example/order/1";
    p->callback = [&] { ++paid; };
    auto view = Open<PayQRCodeView>(p);
    ASSERT_NE(view, nullptr);
    auto c = view->Controller.As<PayQRCodeViewController>();
    ASSERT_TRUE(c->imgQRCode->sprite().IsSet());
    int modules = 0;
    Vell::QrCode::Modules(p->content, Vell::QrErrorCorrection::Q, modules);
    EXPECT_EQ(c->imgQRCode->sprite()->texture->width(), modules * 16);

    auto ask = [&] {
        c->btnClose->onClick.Invoke();
        Frames(20);
        const auto* alerts = UIManager::Instance()->GetViews(typeid(AlertView));
        EXPECT_TRUE(alerts && !alerts->empty());
        auto a = std::dynamic_pointer_cast<AlertView>(alerts->back());
        auto ac = a->Controller.As<AlertViewController>();
        EXPECT_EQ(ac->txtContent->text(), "是否已截图且支付成功");
        return ac;
    };
    ask()->btnCancel->onClick.Invoke();
    Frames(30);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(OpenCount(typeid(PayQRCodeView)), 1u);
    ask()->btnConfirm->onClick.Invoke();
    Frames(30);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(OpenCount(typeid(PayQRCodeView)), 0u);
}

TEST_F(ScreensTest, TheAccountChoiceHidesU8AndRefusesWeChatWhereItIsMissing) {
    auto dialogs = std::make_shared<RecordingAppDialogs>();
    AppDialogs::Set(dialogs);
    auto view = Open<LoginView>();
    ASSERT_NE(view, nullptr);
    auto c = view->Controller.As<LoginViewController>();
    EXPECT_FALSE(c->btnU8->gameObject()->activeSelf());
    EXPECT_TRUE(c->btnVisitor->gameObject()->activeSelf());
    c->btnWeChat->onClick.Invoke();
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts[0].content, "手机尚未安装微信");
    EXPECT_EQ(dialogs->alerts[0].btnConfirmText, "确定");
    EXPECT_TRUE(dialogs->alerts[0].onlyOneButton);
    Frames(30);
    EXPECT_EQ(OpenCount(typeid(LoginView)), 0u);
}

}  // namespace
}  // namespace Oru::App::Test
