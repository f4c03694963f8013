#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "Oru/Core/Singleton/MonoSingleton.h"
#include "Vell/Async/Task.h"

namespace Oru::App::Pay {

// The SDK managers of the channels that are not live in this build: their
// native calls are empty, and only their reactions to results have content.
// Each accepts results only under its own callback names.

class WeChatSDKManager final : public Singleton::MonoSingleton<WeChatSDKManager> {
public:
    void WeChatInit(const std::string& appid, const std::string& universalLink) {
        (void)appid;
        (void)universalLink;
    }
    void WeChatLogin() {}
    void WeChatPay(const std::string& appid, const std::string& partnerid, const std::string& prepayid,
                   const std::string& noncestr, const std::string& timestamp, const std::string& sign);
    bool IsWeChatInstalled() const { return false; }

    bool OnNativeMessage(std::string_view callbackName, std::string_view text);

    // The user's openid, or none when refused, cancelled or not answered.
    std::function<void(std::optional<std::string>)> wechatLoginCallback;
    std::function<void(int)> wechatPayCallback;

private:
    static Vell::Task<void> ResolveLogin(Vell::Ref<WeChatSDKManager> self, std::string code);
};

class AlipaySDKManager final : public Singleton::MonoSingleton<AlipaySDKManager> {
public:
    void Pay(const std::string& orderInfo) { (void)orderInfo; }
    bool OnNativeMessage(std::string_view callbackName, std::string_view text);
    std::function<void(int)> alipayCallback;
};

class AppleSdkManager final : public Singleton::MonoSingleton<AppleSdkManager> {
public:
    void Init(const std::string& userId) { (void)userId; }
    void IosPay(const std::string& offerId, const std::string& orderNo, const std::string& userId);
    void Enumerate(const std::string& offersString) { (void)offersString; }
    void Complete(const std::string& transactionId);
    bool OnNativeMessage(std::string_view callbackName, std::string_view text);
    std::function<void(const std::string&)> iosPayCallback;
    std::function<void(const std::string&)> iosEnumerateCallback;
};

struct U8LoginResult {
    bool isSuc = false;
    bool isSwitchAccount = false;
    std::int32_t userID = 0;
    std::string sdkUserID, username, sdkUsername, token, channelID;
};

struct U8PayParams {
    std::string productId, productName, productDesc;
    std::int32_t price = 0, ratio = 0, buyNum = 0, coinNum = 0;
    std::string serverId, serverName, roleId, roleName;
    std::int32_t roleLevel = 0;
    std::string payNotifyUrl, vip, orderID, extension;
};

struct U8PayResult {
    bool isSuc = false;
    std::string productID;
};

std::optional<U8LoginResult> ReadU8LoginResult(std::string_view json);
std::optional<U8PayResult> ReadU8PayResult(std::string_view json);

class U8SDKManager final : public Singleton::MonoSingleton<U8SDKManager> {
public:
    void U8Init() {}
    void U8Login() {}
    void U8Pay(const U8PayParams& params) { (void)params; }
    std::string GetChannelID() const { return u8LoginResult ? u8LoginResult->channelID : std::string(); }
    bool OnNativeMessage(std::string_view callbackName, std::string_view text);

    std::optional<U8LoginResult> u8LoginResult;
    std::function<void(std::optional<U8LoginResult>)> u8LoginCallback;
    std::function<void(int)> u8PayCallback;
    std::function<void()> onSwitchLogin;
    std::function<void()> onExitGame;
};

}  // namespace Oru::App::Pay
