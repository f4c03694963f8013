#include "Oru/App/IAP/Internal/ChannelProviders.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <set>

#include "Oru/App/IAP/Internal/ChannelExtraInfo.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/App/Pay/ChannelSDKManagers.h"
#include "Vell/Core/Log.h"

namespace Oru::App::IAP::Internal {

namespace {

std::string AppIdentifier() {
    return ApiManager::CurrentIdentity().appIdentifier;
}
bool OnAndroid() {
    return ApiManager::CurrentIdentity().platform == ::Oru::GamePlatform_Android;
}

// A listener that reaches the provider only while it lives.
template <class P>
std::function<void(int)> Listener(const std::shared_ptr<HeldProvider*>& self) {
    std::weak_ptr<HeldProvider*> weak = self;
    return [weak](int code) {
        if (auto p = weak.lock()) static_cast<P*>(*p)->OnPayResult(code);
    };
}

}  // namespace

HeldProvider::HeldProvider(std::shared_ptr<Config> config)
    : mConfig(std::move(config)), _self(std::make_shared<HeldProvider*>(this)) {}

HeldProvider::~HeldProvider() = default;

void HeldProvider::Enumerate(std::vector<Item>& items) {
    for (Item& i : items) i.valid = true;
    if (mConfig && mConfig->OnEnumerate) mConfig->OnEnumerate();
}

void HeldProvider::Hold(const Item& item, const TransactionPtr& t) {
    mCurrent = t;
    mCurrentItem = item;
}

void HeldProvider::Release() {
    mCurrent.reset();
    mCurrentItem.reset();
}

void HeldProvider::ReportHeldAsPaid() {
    if (mCurrent && mConfig && mConfig->Verify) mConfig->Verify(mCurrent);
}

void HeldProvider::OnResult(int code, std::initializer_list<FailText> failures, const char* otherText,
                            std::optional<int> cancelCode) {
    if (!mCurrent) return;
    const TransactionPtr t = mCurrent;
    if (code == 0) {
        if (mConfig && mConfig->Verify)
            mConfig->Verify(t);
        else
            Release();
        return;
    }
    Release();
    if (cancelCode && code == *cancelCode) {
        if (mConfig && mConfig->OnPurchaseCanceled) mConfig->OnPurchaseCanceled(t);
        return;
    }
    std::string text = otherText;
    for (const FailText& f : failures)
        if (f.code == code) text = f.text;
    if (mConfig && mConfig->OnPurchaseFailed) mConfig->OnPurchaseFailed(text, t);
}

// --- WeChat app

std::unique_ptr<IProvider> WeChatSDKProvider::Create(std::shared_ptr<Config> config) {
    return std::make_unique<WeChatSDKProvider>(std::move(config));
}

WeChatSDKProvider::WeChatSDKProvider(std::shared_ptr<Config> config) : HeldProvider(std::move(config)) {
    if (auto sdk = Pay::WeChatSDKManager::Instance(); sdk.IsAlive())
        sdk->wechatPayCallback = Listener<WeChatSDKProvider>(_self);
}

std::string WeChatSDKProvider::BeforeBuy(const TransactionPtr&) {
    return ToJson(WeChatClientExtraInfo{mConfig ? mConfig->openID : std::string(), "app"});
}

void WeChatSDKProvider::PurchaseItem(const Item& item, const TransactionPtr& t,
                                     const std::string& extraInfo) {
    ReportHeldAsPaid();
    Hold(item, t);
    const std::optional<WeChatOrderData> order = ReadWeChatOrderData(extraInfo);
    if (!order) {
        Vell::Log::Error("WeChat order data unreadable: no payment started");
        return;
    }
    if (auto sdk = Pay::WeChatSDKManager::Instance(); sdk.IsAlive())
        sdk->WeChatPay(order->appid, order->partnerid, order->prepayid, order->noncestr, order->timestamp,
                       order->sign);
}

void WeChatSDKProvider::OnPayResult(int code) {
    OnResult(code,
             {{-1, "Error Code From Wechat SDK——WeChatSDKResultCode.PayFailed"},
              {-8, "Error Code From Wechat SDK——WeChatSDKResultCode.WechatInstalledFailed"}},
             "Error Code From Wechat SDK", -2);
}

// --- Alipay

std::unique_ptr<IProvider> AlipaySDKProvider::Create(std::shared_ptr<Config> config) {
    return std::make_unique<AlipaySDKProvider>(std::move(config));
}

AlipaySDKProvider::AlipaySDKProvider(std::shared_ptr<Config> config) : HeldProvider(std::move(config)) {
    if (auto sdk = Pay::AlipaySDKManager::Instance(); sdk.IsAlive())
        sdk->alipayCallback = Listener<AlipaySDKProvider>(_self);
}

void AlipaySDKProvider::PurchaseItem(const Item& item, const TransactionPtr& t,
                                     const std::string& extraInfo) {
    ReportHeldAsPaid();
    Hold(item, t);
    const std::optional<AlipayServerExtraInfo> order = ReadAlipayServerExtraInfo(extraInfo);
    if (!order) {
        Vell::Log::Error("Alipay order data unreadable: no payment started");
        return;
    }
    if (auto sdk = Pay::AlipaySDKManager::Instance(); sdk.IsAlive()) sdk->Pay(order->orderInfo);
}

void AlipaySDKProvider::OnPayResult(int code) {
    OnResult(code, {{1, "Error Code From Alipay SDK——AlipaySDKResultCode.Failed"}},
             "Error Code From Alipay SDK");
}

// --- Apple

std::unique_ptr<IProvider> AppleProvider::Create(std::shared_ptr<Config> config) {
    return std::make_unique<AppleProvider>(std::move(config));
}

AppleProvider::AppleProvider(std::shared_ptr<Config> config) : HeldProvider(std::move(config)) {
    if (auto sdk = Pay::AppleSdkManager::Instance(); sdk.IsAlive()) {
        std::weak_ptr<HeldProvider*> weak = _self;
        sdk->iosPayCallback = [weak](const std::string& ret) {
            if (auto p = weak.lock()) static_cast<AppleProvider*>(*p)->OnPurchaseResult(ret);
        };
        sdk->iosEnumerateCallback = [weak](const std::string& ret) {
            if (auto p = weak.lock()) static_cast<AppleProvider*>(*p)->OnEnumerateResult(ret);
        };
    }
}

void AppleProvider::Enumerate(std::vector<Item>& items) {
    if (enumerated_) return HeldProvider::Enumerate(items);
    enumerated_ = true;
    std::string offers;
    for (const Item& i : items) offers += (offers.empty() ? "" : ",") + i.thirdPartyId;
    pendingItems_ = &items;
    if (auto sdk = Pay::AppleSdkManager::Instance(); sdk.IsAlive()) sdk->Enumerate(offers);
}

void AppleProvider::OnEnumerateResult(const std::string& json) {
    std::vector<Item>* items = std::exchange(pendingItems_, nullptr);
    if (!items) return;
    std::set<std::string> known;
    const nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_array()) {
        for (const auto& e : j)
            if (e.is_object() && e.contains("productIdentifier") && e["productIdentifier"].is_string())
                known.insert(e["productIdentifier"].get<std::string>());
    } else {
        Vell::Log::Error("Apple product list unreadable");
    }
    for (Item& i : *items) i.valid = known.contains(i.thirdPartyId);
    if (mConfig && mConfig->OnEnumerate) mConfig->OnEnumerate();
}

void AppleProvider::OnPurchaseResult(const std::string& json) {
    const std::optional<CbData> data = ReadCbData(json);
    if (!data) {
        Vell::Log::Error("Apple purchase result unreadable");
        return;
    }
    auto t = std::make_shared<ClientTransaction>();
    t->channel = ::Oru::PayChannel_AppleIAP;
    t->transactionId = data->orderId;
    t->payload = ToJson(IosVerifyExtraInfo{data->receipt});
    // Past 32 bits the id is unreadable, as any other text that is not one.
    std::int32_t userId = 0;
    const auto [end, ec] =
        std::from_chars(data->userId.data(), data->userId.data() + data->userId.size(), userId);
    if (ec != std::errc() || end != data->userId.data() + data->userId.size()) userId = 0;
    t->userId = userId;
    if (mConfig && mConfig->Verify)
        mConfig->Verify(t);
    else
        Complete(t);
}

// --- ByteDance mini-game

std::unique_ptr<IProvider> IAPByteMinigameProvider::Create(std::shared_ptr<Config> config) {
    return std::make_unique<IAPByteMinigameProvider>(std::move(config));
}

std::string IAPByteMinigameProvider::BeforeBuy(const TransactionPtr&) {
    return OnAndroid() ? ToJson(ByteMinigameClientExtraInfo{mConfig->openID}) : std::string();
}

void IAPByteMinigameProvider::Verify(const TransactionPtr& t) {
    if (t && OnAndroid()) t->payload = ToJson(ByteMinigameVerifyExtraInfo{mConfig->openID});
}

void IAPByteMinigameProvider::OnPayResult(int code) {
    OnResult(code, {{-1, "Error Code From Byte SDK——ByteMiniGameResultCode.Failed"}},
             "Error Code From Byte SDK");
}

// --- WeChat mini-game

std::unique_ptr<IProvider> IAPWaChatMinigameProvider::Create(std::shared_ptr<Config> config) {
    return std::make_unique<IAPWaChatMinigameProvider>(std::move(config));
}

std::string IAPWaChatMinigameProvider::BeforeBuy(const TransactionPtr&) {
    return ToJson(WeChatMinigameClientExtraInfo{mConfig->openID, AppIdentifier()});
}

void IAPWaChatMinigameProvider::PurchaseItem(const Item& item, const TransactionPtr& t,
                                             const std::string& extraInfo) {
    Hold(item, t);
    const std::optional<WeChatMinigameServerExtraInfo> server = ReadWeChatMinigameServerExtraInfo(extraInfo);
    if (!server) {
        Vell::Log::Error("WeChat mini-game order data unreadable");
        return;
    }
    if (server->isEnough) OnPayResult(0);
}

void IAPWaChatMinigameProvider::Verify(const TransactionPtr& t) {
    if (t) t->payload = ToJson(WeChatMinigameVerifyExtraInfo{mConfig->openID, AppIdentifier()});
}

void IAPWaChatMinigameProvider::OnPayResult(int code) {
    OnResult(code, {{-1, "Error Code From Wechat SDK——WeChatMiniGameResultCode.Failed"}},
             "Error Code From Wechat SDK");
}

// --- U8

std::unique_ptr<IProvider> IAPU8ServerProvider::Create(std::shared_ptr<Config> config) {
    return std::make_unique<IAPU8ServerProvider>(std::move(config));
}

std::string IAPU8ServerProvider::BeforeBuy(const TransactionPtr&) {
    return ToJson(WeChatMinigameClientExtraInfo{mConfig->openID, AppIdentifier()});
}

void IAPU8ServerProvider::Verify(const TransactionPtr& t) {
    if (t) t->payload = ToJson(WeChatMinigameVerifyExtraInfo{mConfig->openID, AppIdentifier()});
}

std::unique_ptr<IProvider> IAPU8AndroidProvider::Create(std::shared_ptr<Config> config) {
    return std::make_unique<IAPU8AndroidProvider>(std::move(config));
}

IAPU8AndroidProvider::IAPU8AndroidProvider(std::shared_ptr<Config> config) : HeldProvider(std::move(config)) {
    if (auto sdk = Pay::U8SDKManager::Instance(); sdk.IsAlive())
        sdk->u8PayCallback = Listener<IAPU8AndroidProvider>(_self);
}

std::string IAPU8AndroidProvider::BeforeBuy(const TransactionPtr&) {
    return ToJson(WeChatMinigameClientExtraInfo{"", AppIdentifier()});
}

void IAPU8AndroidProvider::Verify(const TransactionPtr& t) {
    if (t) t->payload = ToJson(WeChatMinigameVerifyExtraInfo{"", AppIdentifier()});
}

void IAPU8AndroidProvider::OnPayResult(int code) {
    OnResult(code, {{1, "Error Code From U8 SDK——U8SDKResultCode.Failed"}}, "Error Code From U8 SDK");
}

// --- development

std::unique_ptr<IProvider> DebugProvider::Create(std::shared_ptr<Config> config) {
    return std::make_unique<DebugProvider>(std::move(config));
}

void DebugProvider::PurchaseItem(const Item& item, const TransactionPtr& t, const std::string&) {
    Hold(item, t);
    OnResult(0, {}, "");
}

}  // namespace Oru::App::IAP::Internal
