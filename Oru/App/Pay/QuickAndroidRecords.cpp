#include "Oru/App/Pay/QuickAndroidRecords.h"

#include "Oru/App/Pay/JsonMembers.h"

namespace Oru::App::Pay {

namespace {

using JsonMembers::Json;
using JsonMembers::Member;
using JsonMembers::ParseObject;

}  // namespace

std::optional<QuickAndroidCommonSDKResult> ReadCommonResult(std::string_view json) {
    const auto j = ParseObject(json);
    if (!j) return std::nullopt;
    QuickAndroidCommonSDKResult r;
    if (!Member(*j, "isSuc", r.isSuc) || !Member(*j, "msg", r.msg)) return std::nullopt;
    return r;
}

std::optional<QuickAndroidLoginResult> ReadLoginResult(std::string_view json) {
    const auto j = ParseObject(json);
    if (!j) return std::nullopt;
    QuickAndroidLoginResult r;
    if (!Member(*j, "isSuc", r.isSuc) || !Member(*j, "isCancelLogin", r.isCancelLogin) ||
        !Member(*j, "sdkUserID", r.sdkUserID) || !Member(*j, "sdkUsername", r.sdkUsername) ||
        !Member(*j, "token", r.token) || !Member(*j, "channelID", r.channelID) || !Member(*j, "msg", r.msg))
        return std::nullopt;
    return r;
}

std::optional<QuickAndroidPayResult> ReadPayResult(std::string_view json) {
    const auto j = ParseObject(json);
    if (!j) return std::nullopt;
    QuickAndroidPayResult r;
    if (!Member(*j, "isSuc", r.isSuc) || !Member(*j, "isCancelPay", r.isCancelPay) ||
        !Member(*j, "sdkOrderID", r.sdkOrderID) || !Member(*j, "cpOrderID", r.cpOrderID) ||
        !Member(*j, "msg", r.msg))
        return std::nullopt;
    return r;
}

std::optional<QuickAndroidPayInfo> ReadPayInfo(std::string_view json) {
    const auto j = ParseObject(json);
    if (!j) return std::nullopt;
    QuickAndroidPayInfo r;
    if (!Member(*j, "goodsid", r.goodsid) || !Member(*j, "goodsname", r.goodsname) ||
        !Member(*j, "cporderid", r.cporderid) || !Member(*j, "count", r.count) ||
        !Member(*j, "amount", r.amount) || !Member(*j, "price", r.price) ||
        !Member(*j, "goodsdesc", r.goodsdesc) || !Member(*j, "extrasParams", r.extrasParams) ||
        !Member(*j, "callbackUrl", r.callbackUrl))
        return std::nullopt;
    return r;
}

std::string ToJson(const QuickAndroidPayInfo& info) {
    Json j;
    j["goodsid"] = info.goodsid;
    j["goodsname"] = info.goodsname;
    j["cporderid"] = info.cporderid;
    j["count"] = info.count;
    j["amount"] = info.amount;
    j["price"] = info.price;
    j["goodsdesc"] = info.goodsdesc;
    j["extrasParams"] = info.extrasParams;
    j["callbackUrl"] = info.callbackUrl;
    return j.dump();
}

std::string ToJson(const QuickAndroidGameRoleInfo& r) {
    Json j;
    j["serverid"] = r.serverid;
    j["servername"] = r.servername;
    j["gamerolename"] = r.gamerolename;
    j["gameroleid"] = r.gameroleid;
    j["gamebalance"] = r.gamebalance;
    j["viplevel"] = r.viplevel;
    j["gameuserlevel"] = r.gameuserlevel;
    j["partyname"] = r.partyname;
    j["rolecreatetime"] = r.rolecreatetime;
    j["partyid"] = r.partyid;
    j["gamerolegender"] = r.gamerolegender;
    j["gamerolepower"] = r.gamerolepower;
    j["partyroleid"] = r.partyroleid;
    j["partyrolename"] = r.partyrolename;
    j["professionid"] = r.professionid;
    j["profession"] = r.profession;
    j["friendlist"] = r.friendlist;
    return j.dump();
}

std::string ToJson(const QuickAndroidLoginResult& r) {
    Json j;
    j["isSuc"] = r.isSuc;
    j["isCancelLogin"] = r.isCancelLogin;
    j["sdkUserID"] = r.sdkUserID;
    j["sdkUsername"] = r.sdkUsername;
    j["token"] = r.token;
    j["channelID"] = r.channelID;
    j["msg"] = r.msg;
    return j.dump();
}

std::string ToJson(const QuickAndroidPayResult& r) {
    Json j;
    j["isSuc"] = r.isSuc;
    j["isCancelPay"] = r.isCancelPay;
    j["sdkOrderID"] = r.sdkOrderID;
    j["cpOrderID"] = r.cpOrderID;
    j["msg"] = r.msg;
    return j.dump();
}

}  // namespace Oru::App::Pay
