#include "Oru/App/IAP/Internal/ChannelExtraInfo.h"

#include "Oru/App/Pay/JsonMembers.h"

namespace Oru::App::IAP::Internal {

namespace JsonMembers = Pay::JsonMembers;

ORU_JSON_RECORD(QuickServerExtraInfo, callbackUrl)
ORU_JSON_RECORD(WeChatMinigameServerExtraInfo, isEnough, cents)
ORU_JSON_RECORD(WeChatOrderData, appid, partnerid, noncestr, package, prepayid, sign, timestamp)
ORU_JSON_RECORD(AlipayServerExtraInfo, orderInfo)
ORU_JSON_RECORD(CbData, orderId, productIdentifier, userId, transactionIdentifier, transactionDate, receipt)
ORU_JSON_RECORD(WeChatMinigameClientExtraInfo, openId, appIdentifier)
ORU_JSON_RECORD(WeChatMinigameVerifyExtraInfo, openId, appIdentifier)
ORU_JSON_RECORD(WeChatClientExtraInfo, openId, apiType)
ORU_JSON_RECORD(IosVerifyExtraInfo, receiptData)
ORU_JSON_RECORD(ByteMinigameClientExtraInfo, openId)
ORU_JSON_RECORD(ByteMinigameVerifyExtraInfo, openId)

std::optional<QuickServerExtraInfo> ReadQuickServerExtraInfo(std::string_view json) {
    return JsonMembers::Read<QuickServerExtraInfo>(json);
}
std::optional<WeChatMinigameServerExtraInfo> ReadWeChatMinigameServerExtraInfo(std::string_view json) {
    return JsonMembers::Read<WeChatMinigameServerExtraInfo>(json);
}
std::optional<WeChatOrderData> ReadWeChatOrderData(std::string_view json) {
    return JsonMembers::Read<WeChatOrderData>(json);
}
std::optional<AlipayServerExtraInfo> ReadAlipayServerExtraInfo(std::string_view json) {
    return JsonMembers::Read<AlipayServerExtraInfo>(json);
}
std::optional<CbData> ReadCbData(std::string_view json) {
    return JsonMembers::Read<CbData>(json);
}

std::string ToJson(const WeChatMinigameClientExtraInfo& info) {
    return JsonMembers::Write(info);
}
std::string ToJson(const WeChatMinigameVerifyExtraInfo& info) {
    return JsonMembers::Write(info);
}
std::string ToJson(const WeChatClientExtraInfo& info) {
    return JsonMembers::Write(info);
}
std::string ToJson(const IosVerifyExtraInfo& info) {
    return JsonMembers::Write(info);
}
std::string ToJson(const ByteMinigameClientExtraInfo& info) {
    return JsonMembers::Write(info);
}
std::string ToJson(const ByteMinigameVerifyExtraInfo& info) {
    return JsonMembers::Write(info);
}

}  // namespace Oru::App::IAP::Internal
