#include "Oru/App/Pay/QuickAndroidRecords.h"

#include "Oru/App/Pay/JsonMembers.h"

namespace Oru::App::Pay {

ORU_JSON_RECORD(QuickAndroidCommonSDKResult, isSuc, msg)
ORU_JSON_RECORD(QuickAndroidLoginResult, isSuc, isCancelLogin, sdkUserID, sdkUsername, token, channelID, msg)
ORU_JSON_RECORD(QuickAndroidPayResult, isSuc, isCancelPay, sdkOrderID, cpOrderID, msg)
ORU_JSON_RECORD(QuickAndroidPayInfo, goodsid, goodsname, cporderid, count, amount, price, goodsdesc,
                extrasParams, callbackUrl)
ORU_JSON_RECORD(QuickAndroidGameRoleInfo, serverid, servername, gamerolename, gameroleid, gamebalance,
                viplevel, gameuserlevel, partyname, rolecreatetime, partyid, gamerolegender, gamerolepower,
                partyroleid, partyrolename, professionid, profession, friendlist)

std::optional<QuickAndroidCommonSDKResult> ReadCommonResult(std::string_view json) {
    return JsonMembers::Read<QuickAndroidCommonSDKResult>(json);
}
std::optional<QuickAndroidLoginResult> ReadLoginResult(std::string_view json) {
    return JsonMembers::Read<QuickAndroidLoginResult>(json);
}
std::optional<QuickAndroidPayResult> ReadPayResult(std::string_view json) {
    return JsonMembers::Read<QuickAndroidPayResult>(json);
}
std::optional<QuickAndroidPayInfo> ReadPayInfo(std::string_view json) {
    return JsonMembers::Read<QuickAndroidPayInfo>(json);
}

std::string ToJson(const QuickAndroidPayInfo& info) {
    return JsonMembers::Write(info);
}
std::string ToJson(const QuickAndroidGameRoleInfo& role) {
    return JsonMembers::Write(role);
}
std::string ToJson(const QuickAndroidLoginResult& result) {
    return JsonMembers::Write(result);
}
std::string ToJson(const QuickAndroidPayResult& result) {
    return JsonMembers::Write(result);
}

}  // namespace Oru::App::Pay
