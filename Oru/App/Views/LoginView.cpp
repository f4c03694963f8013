/*
 * Lets the player pick an account type and turns the choice into a LoginReq for
 * LoginSystem::Login, with the auth source naming the channel. A visitor's request goes out at
 * once; WeChat and Quick first wait for their SDK to answer through a callback, which has to be
 * set before the SDK's login starts. Quick's answer must also pass VerifyAccount. The login tasks
 * are forgotten, so nothing here sees how they end.
 */
#include "Oru/App/Views/LoginView.h"

#include <fmt/format.h>

#include "Oru/App/Api/ServiceApis.h"
#include "Oru/App/Dialogs/IAppDialogs.h"
#include "Oru/App/Native/PluginBridgeService.h"
#include "Oru/App/Pay/ChannelSDKManagers.h"
#include "Oru/App/Pay/QuickAndroidSDKManager.h"
#include "Oru/App/Systems/LoginSystem.h"

namespace Oru::App::Views {
namespace {

// With quit set, the only button exits the game and the alert stays up after the press. With no
// current dialogs the message is dropped.
void Alert(std::string content, bool quit) {
    AlertParam a;
    a.content = std::move(content);
    a.onlyOneButton = true;
    if (quit) {
        a.btnConfirmText = "退出游戏";
        a.dontCloseOnConfirm = true;
        a.btnConfirmCallback = [] { PluginBridgeService::ExitGame(); };
    } else {
        a.btnConfirmText = "确定";
    }
    if (IAppDialogs* d = AppDialogs::Current()) d->ShowAlert(std::move(a));
}

// Takes the result by value: the task is suspended during VerifyAccount, when the listener's
// reference may be gone.
Vell::Task<void> QuickLogin(std::optional<Pay::QuickAndroidLoginResult> result) {
    if (!result || !result->isSuc) {
        Alert("登录失败", true);
        co_return;
    }
    auto verify = co_await Api::QuickAndroidApi::Instance().VerifyAccount(result->sdkUserID, result->token);
    if (!verify || verify->errcode() != 0) {
        Alert("登录失败", true);
        co_return;
    }
    ::Oru::LoginReq req;
    req.set_authsource(::Oru::AuthSource_Quick_Android);
    // Joins channel and user, so equal user ids from two channels stay apart: channel 7 and user
    // 42 give "7_42".
    req.set_authid(fmt::format("{0}_{1}", result->channelID, result->sdkUserID));
    Systems::LoginSystem::Login(std::move(req), true).Forget();
}

}  // namespace

ORU_REGISTER_VIEW(LoginView);

void LoginView::OnCreate() {
    UIView::OnCreate();
    LoginViewController& c = *controller();
    if (c.btnU8.IsAlive()) c.btnU8->gameObject()->SetActive(false);
    if (c.btnVisitor.IsAlive()) c.btnVisitor->gameObject()->SetActive(true);
    // Weak, as the listeners sit in the view's own buttons and a strong pointer there would keep
    // the view alive.
    const std::weak_ptr<Core::UI::UIView> weak = weak_from_this();
    auto close = [weak] {
        if (auto self = weak.lock()) self->Close();
    };
    if (c.btnVisitor.IsAlive())
        c.btnVisitor->onClick.AddListener([close] {
            close();
            ::Oru::LoginReq req;
            req.set_authsource(::Oru::AuthSource_Visitor);
            Systems::LoginSystem::Login(std::move(req), true).Forget();
        });
    if (c.btnWeChat.IsAlive())
        c.btnWeChat->onClick.AddListener([close] {
            close();
            auto wechat = Pay::WeChatSDKManager::Instance();
            if (!wechat->IsWeChatInstalled()) {
                Alert("手机尚未安装微信", false);
                return;
            }
            wechat->wechatLoginCallback = [](std::optional<std::string> openId) {
                // A refused authorisation gives no id to log in with.
                if (!openId) return;
                ::Oru::LoginReq req;
                req.set_authsource(::Oru::AuthSource_WeChat);
                req.set_authid(*openId);
                Systems::LoginSystem::Login(std::move(req), true).Forget();
            };
            wechat->WeChatLogin();
        });
    for (const auto& b : {c.btnTapTap, c.btnU8, c.btnVarn})
        if (b.IsAlive()) b->onClick.AddListener(close);
    // Unlike the other buttons' listeners, this one does not close the view.
    if (c.btnQuickAndroid.IsAlive())
        c.btnQuickAndroid->onClick.AddListener([] {
            auto sdk = Pay::QuickAndroidSDKManager::Instance();
            sdk->loginListener = [](const Pay::QuickAndroidLoginResult& r) {
                QuickLogin(std::optional<Pay::QuickAndroidLoginResult>(r)).Forget();
            };
            sdk->Login();
        });
}

}  // namespace Oru::App::Views
