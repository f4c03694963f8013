#include "Oru/App/IAP/Internal/ChannelExtraInfo.h"

#include "Oru/App/Pay/JsonMembers.h"

namespace Oru::App::IAP::Internal {

namespace {

using Json = Pay::JsonMembers::Json;
using Pay::JsonMembers::Member;
using Pay::JsonMembers::ParseObject;

}  // namespace

std::optional<QuickServerExtraInfo> ReadQuickServerExtraInfo(std::string_view json) {
    const auto j = ParseObject(json);
    QuickServerExtraInfo r;
    if (!j || !Member(*j, "callbackUrl", r.callbackUrl)) return std::nullopt;
    return r;
}

std::optional<WeChatMinigameServerExtraInfo> ReadWeChatMinigameServerExtraInfo(std::string_view json) {
    const auto j = ParseObject(json);
    WeChatMinigameServerExtraInfo r;
    if (!j || !Member(*j, "isEnough", r.isEnough) || !Member(*j, "cents", r.cents)) return std::nullopt;
    return r;
}

std::optional<WeChatOrderData> ReadWeChatOrderData(std::string_view json) {
    const auto j = ParseObject(json);
    WeChatOrderData r;
    if (!j || !Member(*j, "appid", r.appid) || !Member(*j, "partnerid", r.partnerid) ||
        !Member(*j, "noncestr", r.noncestr) || !Member(*j, "package", r.package) ||
        !Member(*j, "prepayid", r.prepayid) || !Member(*j, "sign", r.sign) ||
        !Member(*j, "timestamp", r.timestamp))
        return std::nullopt;
    return r;
}

std::optional<AlipayServerExtraInfo> ReadAlipayServerExtraInfo(std::string_view json) {
    const auto j = ParseObject(json);
    AlipayServerExtraInfo r;
    if (!j || !Member(*j, "orderInfo", r.orderInfo)) return std::nullopt;
    return r;
}

std::optional<CbData> ReadCbData(std::string_view json) {
    const auto j = ParseObject(json);
    CbData r;
    if (!j || !Member(*j, "orderId", r.orderId) || !Member(*j, "productIdentifier", r.productIdentifier) ||
        !Member(*j, "userId", r.userId) || !Member(*j, "transactionIdentifier", r.transactionIdentifier) ||
        !Member(*j, "transactionDate", r.transactionDate) || !Member(*j, "receipt", r.receipt))
        return std::nullopt;
    return r;
}

std::string ToJson(const WeChatMinigameClientExtraInfo& info) {
    Json j;
    j["openId"] = info.openId;
    j["appIdentifier"] = info.appIdentifier;
    return j.dump();
}
std::string ToJson(const WeChatMinigameVerifyExtraInfo& info) {
    Json j;
    j["openId"] = info.openId;
    j["appIdentifier"] = info.appIdentifier;
    return j.dump();
}
std::string ToJson(const WeChatClientExtraInfo& info) {
    Json j;
    j["openId"] = info.openId;
    j["apiType"] = info.apiType;
    return j.dump();
}
std::string ToJson(const IosVerifyExtraInfo& info) {
    Json j;
    j["receiptData"] = info.receiptData;
    return j.dump();
}
std::string ToJson(const ByteMinigameClientExtraInfo& info) {
    Json j;
    j["openId"] = info.openId;
    return j.dump();
}
std::string ToJson(const ByteMinigameVerifyExtraInfo& info) {
    Json j;
    j["openId"] = info.openId;
    return j.dump();
}

}  // namespace Oru::App::IAP::Internal
