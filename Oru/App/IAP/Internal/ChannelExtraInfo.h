#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Oru::App::IAP::Internal {

// Channel data of the providers, exchanged as JSON objects whose member
// names are the field names, written in this order. On reading, an absent
// member keeps its default; anything else unexpected fails the read.

struct QuickServerExtraInfo {
    std::string callbackUrl;
};
struct WeChatMinigameClientExtraInfo {
    std::string openId;
    std::string appIdentifier;
};
struct WeChatMinigameVerifyExtraInfo {
    std::string openId;
    std::string appIdentifier;
};
struct WeChatMinigameServerExtraInfo {
    bool isEnough = false;
    std::int32_t cents = 0;
};
struct WeChatClientExtraInfo {
    std::string openId;
    std::string apiType;
};
struct WeChatOrderData {
    std::string appid, partnerid, noncestr, package, prepayid, sign, timestamp;
};
struct AlipayServerExtraInfo {
    std::string orderInfo;
};
struct CbData {
    std::string orderId, productIdentifier, userId, transactionIdentifier, transactionDate, receipt;
};
struct IosVerifyExtraInfo {
    std::string receiptData;
};
struct ByteMinigameClientExtraInfo {
    std::string openId;
};
struct ByteMinigameVerifyExtraInfo {
    std::string openId;
};
struct ByteMinigameServerExtraInfo {
    std::string url;
};

std::optional<QuickServerExtraInfo> ReadQuickServerExtraInfo(std::string_view json);
std::optional<WeChatMinigameServerExtraInfo> ReadWeChatMinigameServerExtraInfo(std::string_view json);
std::optional<WeChatOrderData> ReadWeChatOrderData(std::string_view json);
std::optional<AlipayServerExtraInfo> ReadAlipayServerExtraInfo(std::string_view json);
std::optional<CbData> ReadCbData(std::string_view json);

std::string ToJson(const WeChatMinigameClientExtraInfo& info);
std::string ToJson(const WeChatMinigameVerifyExtraInfo& info);
std::string ToJson(const WeChatClientExtraInfo& info);
std::string ToJson(const IosVerifyExtraInfo& info);
std::string ToJson(const ByteMinigameClientExtraInfo& info);
std::string ToJson(const ByteMinigameVerifyExtraInfo& info);

}  // namespace Oru::App::IAP::Internal
