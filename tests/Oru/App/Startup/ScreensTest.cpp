/*
 * Opens the game's screens through UIManager without a device, presses their buttons through the
 * controllers, and checks the texts, events, callbacks and open views that follow. SetUp installs
 * a fake native host, test settings and an asset provider holding the prefabs read from the
 * repository, so it has to run before a view is opened. Open then steps frames until the view's
 * task ends, and later waits give closings and replies time to finish. UIManager, the event
 * system, AgreementLinks and the audio manager are reached as shared instances, so tests set their
 * hooks on those rather than on the views.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "App/Protobuf/Server.pb.h"
#include "Oru/App/Api/FunctionApi.h"
#include "Oru/App/Dialogs/IAppDialogs.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/App/Systems/LoginSystem.h"
#include "Oru/App/Views/EntryViews.h"
#include "Oru/App/Views/LoginView.h"
#include "Oru/App/Views/PayViews.h"
#include "Oru/App/Views/SettingView.h"
#include "Oru/App/Views/UIManagerExtension.h"
#include "Oru/Core/Audio/AudioManager.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Oru/Core/Storage/PlayerPrefs.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Assets/SpriteAtlas.h"
#include "Vell/Platform/Image/QrCode.h"
#include "Vell/Platform/Native/FakeNativeHost.h"
#include "Vell/Platform/Net/Reachability.h"
#include "Vell/Platform/Screen.h"
#include "Vell/UI/PrefabLoader.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/UiTestDriver.h"
#include "tests/Oru/App/Startup/StartupFixture.h"
#include "tests/Support/Http/LoopbackHttpServer.h"
#include "tests/Support/ToastTexts.h"

namespace Oru::App::Test {
namespace {

using Core::EventSystems::TypeEventSystem;
using Core::UI::UIManager;
using namespace Views;

// A test that opens a further view needs that view's prefab name in SetUp's list, since the
// provider is given just the items collected there.
class ScreensTest : public Vell::Test::EngineTest {
protected:
    // The settings test calls this a second time by hand after resetting the engine, so everything
    // here must bear being run again within one test.
    void SetUp() override {
        EngineTest::SetUp();
        Vell::Screen::SetSize(1080, 2160);
        Vell::Screen::SetSafeArea(Vell::Rect(0, 0, 1080, 2160));
        Vell::Resources::SetRoot(RepoRoot() / "assets");
        InstallPreferences(TestPreferences());
        auto host = std::make_unique<Vell::FakeNativeHost>();
        // This channel becomes the first half of the entry screen's version label; the second half
        // is appVersion from TestPreferences, which gives "TapTap_1.2.3".
        host->SetResult("oru.utils.AndroidUtil", "getChannel", std::string("TapTap"));
        Vell::Native::SetHost(std::move(host));
        std::vector<Vell::FakeAssetProvider::Item> items;
        for (const char* name : {"UIMask", "UIToast", "AlertView", "AgreementView", "EntryView",
                                 "PayOptionsView", "PayQRCodeView", "LoginView", "SettingView"}) {
            // The file name has the extension but the asset key does not: assets/ui/UIMask.json is
            // served as "UIMask".
            std::ifstream in(RepoRoot() / "assets/ui" / (std::string(name) + ".json"), std::ios::binary);
            std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                            std::istreambuf_iterator<char>()};
            Vell::FakeAssetProvider::Item item;
            item.key = name;
            item.object = Vell::PrefabLoader::Load(bytes, name);
            item.kind = "prefab";
            items.push_back(item);
        }
        // The settings screen's two switch sprites, one pixel each.
        Vell::FakeAssetProvider::Item atlas;
        // The atlas texture is 2 by 1 pixels: ToggleOn takes the pixel at x 0 and ToggleOff the
        // one at x 1. The settings test later reads these names back from the switch's image.
        atlas.key = "SettingViewAtlas";
        atlas.kind = "atlas";
        std::vector<Vell::SpriteAtlas::Entry> sprites(2);
        sprites[0].name = "ToggleOn";
        sprites[0].rect = Vell::Rect(0, 0, 1, 1);
        sprites[1].name = "ToggleOff";
        sprites[1].rect = Vell::Rect(1, 0, 1, 1);
        atlas.object =
            Vell::MakeRef<Vell::SpriteAtlas>(Vell::MakeRef<Vell::Texture2D>(2, 1), std::move(sprites));
        items.push_back(atlas);
        // The list is moved away here, so every prefab and the atlas must have been added by now.
        Vell::FakeAssetProvider::Install(std::move(items));
        Vell::Log::ClearEntries();
    }

    static std::vector<std::string> Toasts() { return Oru::Test::ToastTexts(); }

    // Opens the view registered for T and waits at most 60 frames of 1/60 s, one second of game
    // time. A failed or unfinished task is recorded as a test failure but does not stop the test;
    // the result is then null, as it is when the view is of another type, so callers assert on it
    // before use.
    template <class T>
    static std::shared_ptr<T> Open(std::shared_ptr<Core::UI::UIViewParam> param = {}) {
        auto task = UIManager::Instance()->OpenView(typeid(T), std::move(param));
        for (int i = 0; i < 60 && !task.IsCompleted(); ++i) Vell::Engine::Step(1.0f / 60.0f);
        EXPECT_TRUE(task.IsSucceeded());
        return task.IsSucceeded() ? std::dynamic_pointer_cast<T>(task.Result()) : nullptr;
    }
    // A tap at a point of a label's own space, through the event system's raycasts as a finger's.
    template <class L>
    static void TapAt(const Vell::Ref<L>& label, Vell::Vector2 local) {
        // The rect's origin need not be its corner, so the point is first turned into a fraction
        // of the rect. With x -200 and width 400, a local x of 0 gives (0 + 200) / 400 = 0.5, the
        // middle.
        const auto rt = label->transform().template As<Vell::RectTransform>();
        const Vell::Rect r = rt->rect();
        Vell::UiTestDriver::ClickAt(Vell::UiTestDriver::ScreenPoint(
            *rt, Vell::Vector2((local.x - r.x) / r.width, (local.y - r.y) / r.height)));
    }
    static Vell::Vector2 Centre(const Vell::Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }
    static std::size_t OpenCount(std::type_index type) {
        // GetViews may give null for a type, which counts as no open views.
        const auto* v = UIManager::Instance()->GetViews(type);
        return v ? v->size() : 0;
    }
};

// The start button locks itself after a press, unlocks when a login fails and locks again when one
// succeeds.
TEST_F(ScreensTest, TheEntryStartButtonAsksForOneLoginAndFollowsItsOutcome) {
    int starts = 0, shown = 0;
    auto h1 = TypeEventSystem::Global().Register<Events::StartLoginEvent>(
        [&](const Events::StartLoginEvent&) { ++starts; });
    // Both listeners are registered before the view opens, because the view announces itself while
    // opening and the count is read straight afterwards.
    auto h2 = TypeEventSystem::Global().Register<Events::ShowEntryViewEvent>(
        [&](const Events::ShowEntryViewEvent&) { ++shown; });
    auto view = Open<EntryView>();
    ASSERT_NE(view, nullptr);
    auto c = view->Controller.As<EntryViewController>();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(c->txtVersion->text(), "TapTap_1.2.3");
    EXPECT_FALSE(c->AgreeTrans->activeSelf());
    EXPECT_FALSE(c->ConventionTxt->gameObject()->activeSelf());

    // A press reaches the listeners only while the button is interactable.
    auto press = [&c] {
        // Invoke calls the listeners directly, without the tap path, so the check of the button's
        // state has to be made here.
        if (c->btnStart->interactable()) c->btnStart->onClick.Invoke();
    };
    press();
    // The first press has made the button non-interactable, so this one sends nothing and starts
    // stays at 1.
    press();
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(c->btnStart->interactable());
    TypeEventSystem::Global().Send(Events::LoginFailureEvent{});
    EXPECT_TRUE(c->btnStart->interactable());
    TypeEventSystem::Global().Send(Events::LoginSuccessEvent{});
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
    // The two titles are the text's links; a tap elsewhere opens nothing.
    std::vector<std::string> opened;
    AgreementLinks::Current().showUserAgreement = [&] { opened.push_back("user"); };
    AgreementLinks::Current().showPrivacyAgreement = [&] { opened.push_back("privacy"); };
    // The mesh is asked for first so that the text is laid out before the link spans and their
    // boxes are read.
    c->txtContent->mesh();
    const auto& spans = c->txtContent->Spans();
    ASSERT_EQ(spans.size(), 2u);
    // The second link is tapped before the first, so the recorded order, privacy then user, also
    // proves which span opens which text.
    TapAt(c->txtContent, Centre(spans[1].BoundingBoxes.at(0)));
    TapAt(c->txtContent, Centre(spans[0].BoundingBoxes.at(0)));
    const Vell::Rect first = spans[0].BoundingBoxes.at(0);
    // This point is 40 units left of the first link's box at half its height, outside the link, so
    // no third entry may appear in opened.
    TapAt(c->txtContent, Vell::Vector2(first.x - 40, first.y + first.height / 2));
    EXPECT_EQ(opened, (std::vector<std::string>{"privacy", "user"}));
    c->btnConfirm->onClick.Invoke();
    // The second press comes with no frame in between, before the view has had time to close, and
    // must not answer again.
    c->btnConfirm->onClick.Invoke();
    EXPECT_EQ(confirms, 1);
    // Closing takes some frames, so the open views are counted only after these.
    Frames(30);
    EXPECT_EQ(OpenCount(typeid(AgreementView)), 0u);
}

// Two presses without a frame between them must give one choice; a second entry in chosen would
// mean that a payment could be started twice.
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
    // Modules writes the number of modules along one side into this variable; its returned grid is
    // not needed here.
    int modules = 0;
    Vell::QrCode::Modules(p->content, Vell::QrErrorCorrection::Q, modules);
    // Each module is drawn 16 pixels wide, so a code of 25 modules gives a texture 400 pixels
    // wide. The correction level asked for above must match the screen's, since another level can
    // lead to a code of another size.
    EXPECT_EQ(c->imgQRCode->sprite()->texture->width(), modules * 16);

    // Presses close, gives the alert 20 frames to open, checks its question and returns its
    // controller, so that the caller can choose the answer. Each call asks anew.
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
    // Cancelling leaves the code on screen and the callback uncalled; only the confirmation
    // further down does both, closing the view and reporting the payment once.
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
    // The recording dialogs are set before the view opens, so the refusal is kept in a list to be
    // read instead of being shown as an alert view.
    auto dialogs = std::make_shared<RecordingAppDialogs>();
    AppDialogs::Set(dialogs);
    auto view = Open<LoginView>();
    ASSERT_NE(view, nullptr);
    auto c = view->Controller.As<LoginViewController>();
    EXPECT_FALSE(c->btnU8->gameObject()->activeSelf());
    EXPECT_TRUE(c->btnVisitor->gameObject()->activeSelf());
    // SetUp scripts only getChannel on the native host, so nothing there reports WeChat as
    // installed and the press ends in the alert.
    c->btnWeChat->onClick.Invoke();
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts[0].content, "手机尚未安装微信");
    EXPECT_EQ(dialogs->alerts[0].btnConfirmText, "确定");
    EXPECT_TRUE(dialogs->alerts[0].onlyOneButton);
    Frames(30);
    // The login view closes even though the choice was refused.
    EXPECT_EQ(OpenCount(typeid(LoginView)), 0u);
}

// The loop opens the screen once for each redeem blacklist, and the checks after it go on with the
// view left open by the last pass.
TEST_F(ScreensTest, TheSettingsScreenShowsTheAccountTheLinksTheSwitchesAndTheRedeemRow) {
    struct Case {
        std::string redeemBlacklist;
        bool rowShown;
    };
    for (const Case& k : {Case{"", true}, Case{"0", false}}) {
        SCOPED_TRACE(k.redeemBlacklist);
        // The reset drops what the previous pass left in the engine, and SetUp then has to install
        // the screen, host and assets again.
        Vell::Engine::ResetForTest();
        SetUp();
        // The server lives for one pass of the loop, so the checks after the loop run without it
        // and must not need a reply.
        Vell::Test::LoopbackHttpServer server;
        ::Server::ServerMessage functions;
        functions.mutable_result()->set_errcode(::Oru::ErrorCode_Success);
        auto* info = functions.mutable_getallfunctionreply()->add_infos();
        info->set_gamefunction(::Oru::GameFunction_RedeemCode);
        info->set_blacklist(k.redeemBlacklist);
        // The reply is scripted before the API starts and the view opens, so the request for the
        // functions finds it ready.
        server.On("POST", "/api/v1/function/GetAll",
                  Vell::Test::ScriptedReply::Ok(functions.SerializeAsString()));
        Vell::Network::SetReachabilityForTest(Vell::NetworkReachability::LocalNetwork);
        ApiManager::Startup(server.Url(""));
        Systems::UserInfo account;
        account.userId = 123;
        // The account is saved before the view opens, as the label takes its number from it:
        // userId 123 gives "ID: 123".
        Systems::LoginSystem::SaveLoaderInfo(account);

        auto view = Open<SettingView>();
        ASSERT_NE(view, nullptr);
        auto c = view->Controller.As<SettingViewController>();
        EXPECT_EQ(c->txtID->text(), "ID: 123");
        EXPECT_FALSE(c->btnJoinQQ->gameObject()->activeSelf());
        EXPECT_FALSE(c->btnBindWeChat->gameObject()->activeSelf());
        EXPECT_TRUE(c->btnExitGame->gameObject()->activeSelf());
        // The reply arrives over a real loopback connection, so the wait is on the result and not
        // on a fixed number of frames; the two frames after it let the view act on the answer.
        ASSERT_TRUE(Vell::Test::StepFramesUntil(
            [] { return Api::FunctionApi::Instance().FunctionInfos().has_value(); }));
        Frames(2);
        // The input field's parent is the whole redeem row, which is shown for an empty blacklist
        // and hidden for "0".
        EXPECT_EQ(c->inputField->transform()->parent()->gameObject()->activeSelf(), k.rowShown);
    }
    // This is the view of the "0" pass, whose redeem row is hidden; the field and its button are
    // therefore driven directly and not by taps.
    auto view = UIManager::Instance()->GetSingletonView<SettingView>();
    auto c = view->Controller.As<SettingViewController>();

    // The two titles of the info line open their texts.
    std::vector<std::string> opened;
    AgreementLinks::Current().showUserAgreement = [&] { opened.push_back("user"); };
    AgreementLinks::Current().showPrivacyAgreement = [&] { opened.push_back("privacy"); };
    EXPECT_EQ(c->txtInfo->text(), SettingView::kInfo);
    c->txtInfo->mesh();
    ASSERT_EQ(c->txtInfo->Spans().size(), 2u);
    for (const auto& span : c->txtInfo->Spans()) TapAt(c->txtInfo, Centre(span.BoundingBoxes.at(0)));
    EXPECT_EQ(opened, (std::vector<std::string>{"user", "privacy"}));

    // The code loses its outer blanks as it is typed; an empty one is refused.
    c->inputField->text("  AB 12 ");
    // Only the blanks at both ends go; the one between AB and 12 stays.
    EXPECT_EQ(c->inputField->text(), "AB 12");
    c->inputField->text("   ");
    // Three blanks have been trimmed to nothing, so the press ends in a toast.
    c->btnRedeemUse->onClick.Invoke();
    Frames(5);
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"兑换码不能为空！"}));

    // Music twice: the switch, its sprite and its slider come back, stored each time.
    auto audio = Core::Audio::AudioManager::Instance();
    // The expectations below are written relative to this state, so the test holds whether music
    // starts on or off.
    const bool start = audio->IsMusicOn();
    auto image = c->btnMusic->gameObject()->GetComponent<Vell::Image>();
    const auto sprite = [&] { return image->sprite().IsSet() ? image->sprite()->name() : std::string(); };
    Frames(20);
    const std::string startSprite = sprite();
    // A sprite taken from the atlas carries the entry's name with "(Clone)" added.
    EXPECT_EQ(startSprite, start ? "ToggleOn(Clone)" : "ToggleOff(Clone)");
    EXPECT_EQ(c->sliderMusic->value(), start ? 1.0f : 0.0f);
    c->btnMusic->onClick.Invoke();
    Frames(20);
    EXPECT_EQ(audio->IsMusicOn(), !start);
    // The stored value is a mute flag, the reverse of the switch: music that was on is now off and
    // stored as 1. The default of -1 tells a missing entry from a stored 0.
    EXPECT_EQ(Core::Storage::PlayerPrefs::GetInt("BGMMute", -1), start ? 0 : 1);
    EXPECT_EQ(sprite(), start ? "ToggleOff(Clone)" : "ToggleOn(Clone)");
    EXPECT_EQ(c->sliderMusic->value(), start ? 0.0f : 1.0f);
    c->btnMusic->onClick.Invoke();
    Frames(20);
    EXPECT_EQ(audio->IsMusicOn(), start);
    EXPECT_EQ(sprite(), startSprite);
    EXPECT_EQ(c->sliderMusic->value(), start ? 1.0f : 0.0f);
}

}  // namespace
}  // namespace Oru::App::Test
