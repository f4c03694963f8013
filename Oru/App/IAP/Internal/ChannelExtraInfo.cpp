#include "Oru/App/IAP/Internal/ChannelExtraInfo.h"

#include <nlohmann/json.hpp>

namespace Oru::App::IAP::Internal {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kMaxExtraInfoBytes = 64 * 1024;

std::optional<Json> ParseObject(std::string_view text) {
    if (text.size() > kMaxExtraInfoBytes) return std::nullopt;
    Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    return j;
}

bool Read(const Json& j, const char* name, std::string& out) {
    const auto it = j.find(name);
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}
bool Read(const Json& j, const char* name, bool& out) {
    const auto it = j.find(name);
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}
bool Read(const Json& j, const char* name, std::int32_t& out) {
    const auto it = j.find(name);
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_number_integer()) return false;
    const std::int64_t v = it->get<std::int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<std::int32_t>(v);
    return true;
}

}  // namespace

std::optional<QuickServerExtraInfo> ReadQuickServerExtraInfo(std::string_view json) {
    const auto j = ParseObject(json);
    QuickServerExtraInfo r;
    if (!j || !Read(*j, "callbackUrl", r.callbackUrl)) return std::nullopt;
    return r;
}

std::optional<WeChatMinigameServerExtraInfo> ReadWeChatMinigameServerExtraInfo(std::string_view json) {
    const auto j = ParseObject(json);
    WeChatMinigameServerExtraInfo r;
    if (!j || !Read(*j, "isEnough", r.isEnough) || !Read(*j, "cents", r.cents)) return std::nullopt;
    return r;
}

std::optional<WeChatOrderData> ReadWeChatOrderData(std::string_view json) {
    const auto j = ParseObject(json);
    WeChatOrderData r;
    if (!j || !Read(*j, "appid", r.appid) || !Read(*j, "partnerid", r.partnerid) ||
        !Read(*j, "noncestr", r.noncestr) || !Read(*j, "package", r.package) ||
        !Read(*j, "prepayid", r.prepayid) || !Read(*j, "sign", r.sign) || !Read(*j, "timestamp", r.timestamp))
        return std::nullopt;
    return r;
}

std::optional<AlipayServerExtraInfo> ReadAlipayServerExtraInfo(std::string_view json) {
    const auto j = ParseObject(json);
    AlipayServerExtraInfo r;
    if (!j || !Read(*j, "orderInfo", r.orderInfo)) return std::nullopt;
    return r;
}

std::optional<CbData> ReadCbData(std::string_view json) {
    const auto j = ParseObject(json);
    CbData r;
    if (!j || !Read(*j, "orderId", r.orderId) || !Read(*j, "productIdentifier", r.productIdentifier) ||
        !Read(*j, "userId", r.userId) || !Read(*j, "transactionIdentifier", r.transactionIdentifier) ||
        !Read(*j, "transactionDate", r.transactionDate) || !Read(*j, "receipt", r.receipt))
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
