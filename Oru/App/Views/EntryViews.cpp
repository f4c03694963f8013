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
#include "Oru/App/Views/UIManagerExtension.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Oru/Core/Extensions/Services/TextExtension.h"
#include "Oru/Core/Storage/PlayerPrefs.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Vell/Core/Engine.h"

namespace Oru::App::Views {
namespace {

using Core::EventSystems::TypeEventSystem;
using Core::UI::UIManager;

[[maybe_unused]] const bool registered = [] {
    RegisterHypertextComponent();
    auto a = Vell::ComponentRegistry::Register<AgreementViewController>("AgreementViewController");
    Core::UI::UIController::DeclareSettings(a);
    a.Reference("btnConfirm", &AgreementViewController::btnConfirm, "Panel/BtnConfirm")
        .Reference("btnCancel", &AgreementViewController::btnCancel, "Panel/BtnCancel")
        .Reference("txtContent", &AgreementViewController::txtContent, "Panel/TxtContent");
    auto e = Vell::ComponentRegistry::Register<EntryViewController>("EntryViewController");
    Core::UI::UIController::DeclareSettings(e);
    e.Reference("btnAgeTips", &EntryViewController::btnAgeTips, "BtnAgeTips")
        .Reference("btnNotice", &EntryViewController::btnNotice, "BtnNotice")
        .Reference("btnStart", &EntryViewController::btnStart, "BtnStart")
        .Reference("txtVersion", &EntryViewController::txtVersion, "TxtVersion")
        .Reference("AgreeTrans", &EntryViewController::AgreeTrans, "AgreeTrans")
        .Reference("AgreeToggle", &EntryViewController::AgreeToggle, "AgreeTrans/AgreeToggle")
        .Reference("AgreeTxt", &EntryViewController::AgreeTxt, "AgreeTrans/AgreeTxt")
        .Reference("ConventionTxt", &EntryViewController::ConventionTxt, "ConventionTxt");
    Core::UI::UIViewRegistry::Register<AgreementView, AgreementViewController, AgreementViewParam>(
        Core::UI::UIViewInfo("AgreementView"));
    return Core::UI::UIViewRegistry::Register<EntryView, EntryViewController>(
        Core::UI::UIViewInfo("EntryView"));
}();

template <class C>
void SetShown(const Vell::Ref<C>& c, bool on) {
    if (!c.IsAlive()) return;
    if constexpr (std::is_same_v<C, Vell::GameObject>)
        c->SetActive(on);
    else
        c->gameObject()->SetActive(on);
}

}  // namespace

AgreementLinks& AgreementLinks::Current() {
    static AgreementLinks* s = [] {
        auto* p = new AgreementLinks();
        Vell::Engine::AddResetHook([p] { *p = AgreementLinks(); });
        return p;
    }();
    return *s;
}

void AgreementLinks::OnLink(const std::string& text) {
    const AgreementLinks& l = Current();
    if (text.find("用户协议") != std::string::npos) {
        if (l.showUserAgreement) l.showUserAgreement();
    } else if (text.find("隐私政策") != std::string::npos) {
        if (l.showPrivacyAgreement) l.showPrivacyAgreement();
    }
}

const std::string_view AgreementView::kContent =
    "本游戏需要获取读写设备上的存储（用于读取和写入游戏进度）读取手机状态信息（用于保证游戏奖励正常发放)"
    "等权限，上述权限均"
    "不会默认开启，只有经过您的同意才会在为实现功能和服务时使用，请阅读我们的<size=40><color=#23C0FF>"
    "《用户协议》</color></"
    "size>和<size=40><color=#23C0FF>《隐私政策》</color></"
    "size>\n\n点击“同意”即表示您已阅读完毕并同意上述协议和政策中的全部"
    "内容。";

void AgreementView::OnCreate() {
    _controller = ControllerAs<AgreementViewController>("AgreementViewController");
    if (!_controller.IsSet()) throw Vell::Exception("AgreementViewController not found");
    UIView::OnCreate();
    if (_controller->txtContent.IsAlive()) {
        _controller->txtContent->OnClick([](const std::string& span) { AgreementLinks::OnLink(span); });
        _controller->txtContent->text(std::string(kContent));
    }
}

void AgreementView::OnShow() {
    auto param = ParamAs<AgreementViewParam>("AgreementViewParam");
    if (!param) throw Vell::Exception("AgreementViewParam not found");
    const std::weak_ptr<Core::UI::UIView> weak = weak_from_this();
    auto wire = [&](const Vell::Ref<Vell::Button>& button, std::function<void()> callback) {
        if (!button.IsAlive()) return;
        button->onClick.RemoveAllListeners();
        Vell::Button* raw = button.get();
        button->onClick.AddListener([raw, weak, callback] {
            raw->onClick.RemoveAllListeners();
            if (auto self = weak.lock()) self->Close();
            if (callback) callback();
        });
    };
    wire(_controller->btnConfirm, param->btnConfirmCallback);
    wire(_controller->btnCancel, param->btnCancelCallback);
}

float AgreementView::OnShowAnimation() {
    return PopInAnimation(*_controller, 0.2f);
}
float AgreementView::OnCloseAnimation() {
    return PopOutAnimation(*_controller, 0.2f);
}

bool EntryView::GetIsAgree() {
    return Core::Storage::PlayerPrefs::GetInt(_agreement, 0) == 1;
}

void EntryView::SetAgree(bool isAgree) {
    Core::Storage::PlayerPrefs::SetInt(_agreement, isAgree ? 1 : 0);
    Core::Storage::PlayerPrefs::Save();
}

void EntryView::OnCreate() {
    _controller = ControllerAs<EntryViewController>("EntryViewController");
    if (!_controller.IsSet()) throw Vell::Exception("EntryViewController not found");
    UIView::OnCreate();
    EntryViewController& c = *_controller;
    Vell::Button* start = c.btnStart.IsAlive() ? c.btnStart.get() : nullptr;
    Vell::Ref<Vell::Button> startRef = c.btnStart;
    auto& bus = TypeEventSystem::Global();
    _handles.push_back(bus.Register<Events::LoginFailureEvent>([startRef](const Events::LoginFailureEvent&) {
        if (startRef.IsAlive()) startRef->interactable(true);
    }));
    _handles.push_back(bus.Register<Events::LoginSuccessEvent>([startRef](const Events::LoginSuccessEvent&) {
        if (startRef.IsAlive()) startRef->interactable(false);
    }));
    if (c.txtVersion.IsAlive()) {
        c.txtVersion->text(fmt::format("{0}_{1}",
                                       PluginBridgeService::ChannelName(PluginBridgeService::GetChannel()),
                                       PluginBridgeService::GetVersion()));
        Core::Extensions::TextExtension::FitPreferredWidth(c.txtVersion);
    }
    if (c.btnAgeTips.IsAlive()) {
        c.btnAgeTips->onClick.AddListener([] {
            Api::AgreementApi::Instance().Get(
                PluginBridgeService::GetChannel(), ::Oru::AgreementType_AgeTips,
                [](std::shared_ptr<const ::Oru::AgreementInfo> info) {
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
            if (const auto& f = AgreementLinks::Current().showNotice) f();
        });
    if (start)
        c.btnStart->onClick.AddListener([start] {
            start->interactable(false);
            TypeEventSystem::Global().Send(Events::StartLoginEvent{});
        });
    SetShown(c.AgreeTrans, false);
    SetShown(c.AgreeToggle, false);
    SetShown(c.ConventionTxt, false);
    TypeEventSystem::Global().Send(Events::ShowEntryViewEvent{});
}

void EntryView::OnDestroy() {
    for (auto& h : _handles)
        if (h) h->Unregister();
    _handles.clear();
    UIView::OnDestroy();
}

void InstallStartupScreens() {
    StartupScreens& s = StartupScreens::Current();
    s.showAgreement = [](std::function<void()> ok, std::function<void()> cancel) -> Vell::Task<void> {
        auto p = std::make_shared<AgreementViewParam>();
        p->btnConfirmCallback = std::move(ok);
        p->btnCancelCallback = std::move(cancel);
        co_await UIManagerExtension::ShowAgreement(UIManager::Instance(), p);
    };
    s.showEntry = [] { UIManagerExtension::ShowEntry(UIManager::Instance()).Forget(); };
    s.closeEntry = [] { UIManagerExtension::CloseEntry(UIManager::Instance()); };
}

}  // namespace Oru::App::Views
