#include "Oru/App/Pay/ChannelSDKManagers.h"

#include <fmt/format.h>

#include "Oru/App/Api/ServiceApis.h"
#include "Oru/App/Native/PluginBridgeService.h"
#include "Oru/App/Pay/JsonMembers.h"
#include "Oru/App/Pay/QuickAndroidRecords.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Log.h"
#include "Vell/Lang/NumberParse.h"
#include "Vell/Platform/Application.h"

namespace Oru::App::Pay {

namespace {

void Refused(const char* manager) {
    Vell::Log::Warning(fmt::format("{} callback refused: unknown name", manager));
}

using JsonMembers::Member;
using JsonMembers::ParseObject;

}  // namespace

// --- WeChat

void WeChatSDKManager::WeChatPay(const std::string&, const std::string&, const std::string&,
                                 const std::string&, const std::string&, const std::string&) {}

bool WeChatSDKManager::OnNativeMessage(std::string_view callbackName, std::string_view text) {
    if (callbackName == "LoginCallback") {
        if (text == "用户拒绝授权" || text == "用户取消授权") {
            if (wechatLoginCallback) wechatLoginCallback(std::nullopt);
        } else {
            ResolveLogin(gameObject()->GetComponent<WeChatSDKManager>(), std::string(text)).Forget();
        }
        return true;
    }
    if (callbackName == "WeChatPayCallback") {
        std::int32_t code = 0;
        // A result that cannot be read is a failed payment.
        if (!Vell::Lang::NumberParse::TryParseInt32(text, code)) code = 1;
        if (wechatPayCallback) wechatPayCallback(code);
        return true;
    }
    Refused("WeChat SDK");
    return false;
}

Vell::Task<void> WeChatSDKManager::ResolveLogin(Vell::Ref<WeChatSDKManager> self, std::string code) {
    std::optional<std::string> openid;
    try {
        const auto [result, reply] = co_await Api::WeChatApi::Instance().GetAppData(std::move(code));
        if (result && result->errcode() == ::Oru::ErrorCode_Success && reply) openid = reply->openid();
    } catch (const Vell::OperationCanceled&) {
        throw;
    } catch (const std::exception& e) {
        Vell::Log::Error(std::string("WeChat app data request failed: ") + e.what());
    }
    if (self.IsAlive() && self->wechatLoginCallback) self->wechatLoginCallback(openid);
}

// --- Alipay

bool AlipaySDKManager::OnNativeMessage(std::string_view callbackName, std::string_view text) {
    if (callbackName != "AlipayCallback") {
        Refused("Alipay SDK");
        return false;
    }
    if (alipayCallback) alipayCallback(text == "支付成功" ? 0 : 1);
    return true;
}

// --- Apple

void AppleSdkManager::IosPay(const std::string&, const std::string&, const std::string&) {}

void AppleSdkManager::Complete(const std::string& transactionId) {
    Vell::Log::Info(
        fmt::format("---Apple---Complete():服务器已经下发商品相应的东西transaction:{}", transactionId));
}

bool AppleSdkManager::OnNativeMessage(std::string_view callbackName, std::string_view text) {
    const std::string ret(text);
    if (callbackName == "OnIAPComplete") {
        Vell::Log::Info(fmt::format("---Apple---OnIAPComplete():iossdk购买完成 ret:{}", ret));
        if (iosPayCallback) iosPayCallback(ret);
    } else if (callbackName == "OnIAPEnumerate") {
        Vell::Log::Info(fmt::format("---Apple---OnIAPEnumerate():iossdk刷新商品列表ret:{}", ret));
        if (iosEnumerateCallback) iosEnumerateCallback(ret);
    } else if (callbackName == "OnIAPPurchaseCanceled") {
        Vell::Log::Info(fmt::format("---Apple---OnIAPPurchaseCanceled():iossdk购买取消ret:{}", ret));
    } else if (callbackName == "OnIAPFinalize") {
        Vell::Log::Info(fmt::format("---Apple---OnIAPFinalize():iossdk订单完成ret:{}", ret));
    } else if (callbackName == "OnIAPPurchaseFailed") {
        Vell::Log::Info(fmt::format("---Apple---OnIAPPurchaseFailed():iossdk购买失败ret:{}", ret));
    } else {
        Refused("Apple SDK");
        return false;
    }
    return true;
}

// --- U8

std::optional<U8LoginResult> ReadU8LoginResult(std::string_view json) {
    const auto j = ParseObject(json);
    if (!j) return std::nullopt;
    U8LoginResult r;
    if (!Member(*j, "isSuc", r.isSuc) || !Member(*j, "isSwitchAccount", r.isSwitchAccount) ||
        !Member(*j, "userID", r.userID) || !Member(*j, "sdkUserID", r.sdkUserID) ||
        !Member(*j, "username", r.username) || !Member(*j, "sdkUsername", r.sdkUsername) ||
        !Member(*j, "token", r.token) || !Member(*j, "channelID", r.channelID))
        return std::nullopt;
    return r;
}

std::optional<U8PayResult> ReadU8PayResult(std::string_view json) {
    const auto j = ParseObject(json);
    if (!j) return std::nullopt;
    U8PayResult r;
    if (!Member(*j, "isSuc", r.isSuc) || !Member(*j, "productID", r.productID)) return std::nullopt;
    return r;
}

bool U8SDKManager::OnNativeMessage(std::string_view callbackName, std::string_view text) {
    if (callbackName == "LoginCallback") {
        std::optional<U8LoginResult> r = ReadU8LoginResult(text);
        u8LoginResult = r;
        if (u8LoginCallback) u8LoginCallback(r && r->isSuc ? r : std::nullopt);
    } else if (callbackName == "OnSwitchLogin") {
        if (onSwitchLogin)
            onSwitchLogin();
        else
            PluginBridgeService::SwitchLogin();
    } else if (callbackName == "OnLogout") {
        if (onExitGame)
            onExitGame();
        else
            Vell::Application::Quit();
    } else if (callbackName == "PayCallback") {
        const std::optional<U8PayResult> r = ReadU8PayResult(text);
        if (u8PayCallback) u8PayCallback(r && r->isSuc ? 0 : 1);
    } else {
        Refused("U8 SDK");
        return false;
    }
    return true;
}

}  // namespace Oru::App::Pay
