/*
 * Runs the agreement dialog and the entry screen, and hands both to the start-up as functions.
 * Clicks in the agreement text go through AgreementLinks, whose handlers another layer fills in.
 * The entry screen talks to the login only through the global event bus: it sends the start event
 * and listens for success or failure to set the start button. Bus handles are kept in the view and
 * must be released when it is destroyed.
 */
#include "Oru/App/Views/EntryViews.h"

#include <fmt/format.h>

#include "Oru/App/Api/VersionApi.h"
#include "Oru/App/Events/AppEvents.h"
#include "Oru/App/Native/PluginBridgeService.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/App/Startup/Loader.h"
#include "Oru/App/Systems/LoginSystem.h"
#include "Oru/App/Views/AlertView.h"
#include "Oru/App/Views/HypertextComponent.h"
#include "Oru/App/Views/ImageSprite.h"
#include "Oru/App/Views/UIManagerExtension.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Oru/Core/Extensions/GameObjectExtension.h"
#include "Oru/Core/Extensions/Services/TextExtension.h"
#include "Oru/Core/Storage/PlayerPrefs.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Core/Engine.h"

namespace Oru::App::Views {
namespace {

using Core::EventSystems::TypeEventSystem;
using Core::UI::UIManager;

// The comma expression runs the registration during static initialisation, in the order of
// definition in this file; the constant itself is never read.
[[maybe_unused]] const bool hypertextRegistered = (RegisterHypertextComponent(), true);
[[maybe_unused]] const bool imageSpriteRegistered = (ImageSprite::Register(), true);

using Core::Extensions::GameObjectExtension::SetShown;

}  // namespace

ORU_REGISTER_VIEW(AgreementView);
ORU_REGISTER_VIEW(EntryView);

// The one instance lives on the heap and is never deleted. The engine's reset hook assigns a fresh
// value in place, so the handlers are dropped while references to the instance stay valid.
AgreementLinks& AgreementLinks::Current() {
    static AgreementLinks* s = [] {
        auto* p = new AgreementLinks();
        Vell::Engine::AddResetHook([p] { *p = AgreementLinks(); });
        return p;
    }();
    return *s;
}

// Searches for the name inside the span, so 《隐私政策》 matches although it carries brackets. A handler
// that is not installed makes the click do nothing.
void AgreementLinks::OnLink(const std::string& text) {
    const AgreementLinks& l = Current();
    if (text.find("用户协议") != std::string::npos) {
        if (l.showUserAgreement) l.showUserAgreement();
    } else if (text.find("隐私政策") != std::string::npos) {
        if (l.showPrivacyAgreement) l.showPrivacyAgreement();
    }
}

// The two coloured spans must contain the names OnLink searches for; renaming an agreement here
// means changing it there too. Adjacent literals join without a gap, so the closing size tags cut
// in two come out whole.
const std::string_view AgreementView::kContent =
    "本游戏需要获取读写设备上的存储（用于读取和写入游戏进度）读取手机状态信息（用于保证游戏奖励正常发放)"
    "等权限，上述权限均"
    "不会默认开启，只有经过您的同意才会在为实现功能和服务时使用，请阅读我们的<size=40><color=#23C0FF>"
    "《用户协议》</color></"
    "size>和<size=40><color=#23C0FF>《隐私政策》</color></"
    "size>\n\n点击“同意”即表示您已阅读完毕并同意上述协议和政策中的全部"
    "内容。";

void AgreementView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (c->txtContent.IsAlive()) {
        c->txtContent->OnClick([](const std::string& span) { AgreementLinks::OnLink(span); });
        c->txtContent->text(std::string(kContent));
    }
}

// Wires both buttons anew at each showing, with the callbacks of the current parameter.
void AgreementView::OnShow() {
    const auto param = this->param();
    // The listeners hold the view weakly, so a button's listener does not keep its own view alive.
    const std::weak_ptr<Core::UI::UIView> weak = weak_from_this();
    auto wire = [&](const Vell::Ref<Vell::Button>& button, std::function<void()> callback) {
        if (!button.IsAlive()) return;
        // Without this, a second showing would stack its listener on the one from the first.
        button->onClick.RemoveAllListeners();
        Vell::Button* raw = button.get();
        button->onClick.AddListener([raw, weak, callback] {
            // Makes the answer one-shot: a further click on this button finds no listener.
            raw->onClick.RemoveAllListeners();
            // The close is requested before the callback runs, so a callback that opens another
            // screen does so after it. The callback still runs when the view is already gone.
            if (auto self = weak.lock()) self->Close();
            if (callback) callback();
        });
    };
    wire(controller()->btnConfirm, param->btnConfirmCallback);
    wire(controller()->btnCancel, param->btnCancelCallback);
}

float AgreementView::OnShowAnimation() {
    return PopInAnimation(*controller(), 0.2f);
}
float AgreementView::OnCloseAnimation() {
    return PopOutAnimation(*controller(), 0.2f);
}

// A missing key reads as 0, and a stored value other than 1 also counts as not agreed.
bool EntryView::GetIsAgree() {
    return Core::Storage::PlayerPrefs::GetInt(_agreement, 0) == 1;
}

void EntryView::SetAgree(bool isAgree) {
    Core::Storage::PlayerPrefs::SetInt(_agreement, isAgree ? 1 : 0);
    // Writes the choice out at once instead of leaving it to a later save.
    Core::Storage::PlayerPrefs::Save();
}

void EntryView::OnCreate() {
    UIView::OnCreate();
    EntryViewController& c = *controller();
    Vell::Button* start = c.btnStart.IsAlive() ? c.btnStart.get() : nullptr;
    // The bus outlives this view, so its listeners hold a reference they can test, not the raw
    // pointer the button's own listener uses.
    Vell::Ref<Vell::Button> startRef = c.btnStart;
    auto& bus = TypeEventSystem::Global();
    // A failed login gives the button back for another try; a successful one, below, keeps it
    // disabled.
    _handles.push_back(bus.Register<Events::LoginFailureEvent>([startRef](const Events::LoginFailureEvent&) {
        if (startRef.IsAlive()) startRef->interactable(true);
    }));
    _handles.push_back(bus.Register<Events::LoginSuccessEvent>([startRef](const Events::LoginSuccessEvent&) {
        if (startRef.IsAlive()) startRef->interactable(false);
    }));
    if (c.txtVersion.IsAlive()) {
        // A channel named demo at version 1.0 shows as demo_1.0.
        c.txtVersion->text(fmt::format("{0}_{1}",
                                       PluginBridgeService::ChannelName(PluginBridgeService::GetChannel()),
                                       PluginBridgeService::GetVersion()));
        // Must follow the text change, since the preferred width depends on the text.
        Core::Extensions::TextExtension::FitPreferredWidth(c.txtVersion);
    }
    if (c.btnAgeTips.IsAlive()) {
        c.btnAgeTips->onClick.AddListener([] {
            // The text is requested at each click, and the popup opens only when the answer
            // arrives.
            Api::AgreementApi::Instance().Get(
                PluginBridgeService::GetChannel(), ::Oru::AgreementType_AgeTips,
                [](std::shared_ptr<const ::Oru::AgreementInfo> info) {
                    // A null answer means the text could not be had; the toast says that fetching
                    // the information failed.
                    if (!info) {
                        UIManager::Instance()->ShowToast(std::string("信息获取失败"));
                        return;
                    }
                    auto p = std::make_shared<MessagePopupViewParam>();
                    p->title = info->title();
                    p->content = info->content();
                    UIManagerExtension::ShowMessagePopup(UIManager::Instance(), p).Forget();
                });
        });
    }
    if (c.btnNotice.IsAlive())
        c.btnNotice->onClick.AddListener([] {
            // Looked up at click time, so a handler installed after this screen was created still
            // works.
            if (const auto& f = AgreementLinks::Current().showNotice) f();
        });
    if (start)
        c.btnStart->onClick.AddListener([start] {
            // Disable first, then send. If the login failed during Send, the failure listener
            // would enable the button, and disabling it afterwards would leave it stuck.
            start->interactable(false);
            TypeEventSystem::Global().Send(Events::StartLoginEvent{});
        });
    SetShown(c.AgreeTrans, false);
    SetShown(c.AgreeToggle, false);
    SetShown(c.ConventionTxt, false);
    // Sent last, when the widgets are wired and the login listeners are in place, so whoever
    // reacts to it finds a finished screen.
    TypeEventSystem::Global().Send(Events::ShowEntryViewEvent{});
}

// Releases the bus listeners before the base class tears down; otherwise they would stay
// registered after the screen is gone.
void EntryView::OnDestroy() {
    for (auto& h : _handles)
        if (h) h->Unregister();
    _handles.clear();
    UIView::OnDestroy();
}

// Fills the start-up's hooks, so that the start-up code can open these screens without knowing the
// view classes.
void InstallStartupScreens() {
    StartupScreens& s = StartupScreens::Current();
    // A coroutine lambda without captures: what it needs after a suspension is in its parameters
    // and locals, which live in the coroutine frame and not in the closure.
    s.showAgreement = [](std::function<void()> ok, std::function<void()> cancel) -> Vell::Task<void> {
        auto p = std::make_shared<AgreementViewParam>();
        p->btnConfirmCallback = std::move(ok);
        p->btnCancelCallback = std::move(cancel);
        // Awaited, so a failure to show the dialog reaches the caller; the entry screen below is
        // started and not waited for.
        co_await UIManagerExtension::ShowAgreement(UIManager::Instance(), p);
    };
    s.showEntry = [] { UIManagerExtension::ShowEntry(UIManager::Instance()).Forget(); };
    s.closeEntry = [] { UIManagerExtension::CloseEntry(UIManager::Instance()); };
}

}  // namespace Oru::App::Views
