#include "App/Runtime/Common/StaticHelper.h"

#include <memory>
#include <string>

#include "Oru/App/Api/NoticeLinks.h"
#include "Oru/App/Api/VersionApi.h"
#include "Oru/App/Native/PluginBridgeService.h"
#include "Oru/App/Views/EntryViews.h"
#include "Oru/App/Views/UIManagerExtension.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Core/Engine.h"

namespace App::Runtime::Common {
namespace {

using Oru::App::PluginBridgeService;
using Oru::Core::UI::UIManager;
namespace Views = Oru::App::Views;

struct Flags {
    bool canPay = false;
    bool auditPassed = false;
};
Flags& F() {
    static Flags* f = [] {
        auto* p = new Flags();
        Vell::Engine::AddResetHook([p] { *p = Flags(); });
        return p;
    }();
    return *f;
}

Vell::Task<void> Notice() {
    auto [result, notice] =
        co_await Oru::App::Api::NoticeApi::Instance().Get(PluginBridgeService::GetChannel());
    if (!result || result->errcode() != ::Oru::ErrorCode_Success) {
        UIManager::Instance()->ShowToast(std::string("公告载入失败! "));
        co_return;
    }
    auto p = std::make_shared<Views::MessagePopupViewParam>();
    if (notice) {
        p->title = notice->title();
        p->content = notice->content();
    }
    auto links = std::make_shared<const Oru::App::Api::NoticeLinks>(
        Oru::App::Api::NoticeLinks::Parse(notice ? notice->hyperlinks() : std::string()));
    p->Act = [links](const std::string& span) { links->OnClick(span); };
    co_await Views::UIManagerExtension::ShowMessagePopup(UIManager::Instance(), p);
}

void Agreement(::Oru::AgreementType type, std::string failure) {
    Oru::App::Api::AgreementApi::Instance().Get(
        PluginBridgeService::GetChannel(), type,
        [failure = std::move(failure)](std::shared_ptr<const ::Oru::AgreementInfo> info) {
            if (!info) {
                UIManager::Instance()->ShowToast(failure);
                return;
            }
            auto p = std::make_shared<Views::MessageDrawerViewParam>();
            p->title = info->title();
            p->content = info->content();
            Views::UIManagerExtension::ShowMessageDrawer(UIManager::Instance(), p).Forget();
        });
}

}  // namespace

bool& StaticHelper::IsCanPay() {
    return F().canPay;
}
bool& StaticHelper::IsAuditPassed() {
    return F().auditPassed;
}

void StaticHelper::ShowNotice() {
    Notice().Forget();
}

void StaticHelper::ShowUserAgreement() {
    Agreement(::Oru::AgreementType_User, "用户协议获取失败");
}

void StaticHelper::ShowPrivacyAgreement() {
    Agreement(::Oru::AgreementType_Privacy, "隐私协议获取失败");
}

void StaticHelper::InstallLinks() {
    Views::AgreementLinks& links = Views::AgreementLinks::Current();
    links.showUserAgreement = &ShowUserAgreement;
    links.showPrivacyAgreement = &ShowPrivacyAgreement;
    links.showNotice = &ShowNotice;
}

}  // namespace App::Runtime::Common
