#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Oru/App/Pay/JsonMembers.h"

namespace Oru::App::Pay {

// Records exchanged with the Quick channel SDK as JSON objects whose member
// names are the field names. Writers put every field in this order; readers
// keep the default of a missing member and refuse anything else unexpected.

struct QuickAndroidCommonSDKResult {
    bool isSuc = false;
    std::string msg;
};

struct QuickAndroidLoginResult {
    bool isSuc = false;
    bool isCancelLogin = false;
    std::string sdkUserID;
    std::string sdkUsername;
    std::string token;  // never logged
    std::int32_t channelID = 0;
    std::string msg;
};

struct QuickAndroidPayResult {
    bool isSuc = false;
    bool isCancelPay = false;
    std::string sdkOrderID;
    std::string cpOrderID;
    std::string msg;
};

struct QuickAndroidPayInfo {
    std::string goodsid;
    std::string goodsname;
    std::string cporderid;
    std::int32_t count = 0;
    double amount = 0.0;
    double price = 0.0;
    std::string goodsdesc;
    std::string extrasParams;
    std::string callbackUrl;
};

struct QuickAndroidGameRoleInfo {
    std::string serverid, servername, gamerolename, gameroleid, gamebalance, viplevel, gameuserlevel,
        partyname, rolecreatetime, partyid, gamerolegender, gamerolepower, partyroleid, partyrolename,
        professionid, profession, friendlist;
};

// Callback texts longer than this are not parsed.
inline constexpr std::size_t kMaxCallbackTextBytes = JsonMembers::kMaxTextBytes;

std::optional<QuickAndroidCommonSDKResult> ReadCommonResult(std::string_view json);
std::optional<QuickAndroidLoginResult> ReadLoginResult(std::string_view json);
std::optional<QuickAndroidPayResult> ReadPayResult(std::string_view json);
std::optional<QuickAndroidPayInfo> ReadPayInfo(std::string_view json);

std::string ToJson(const QuickAndroidPayInfo& info);
std::string ToJson(const QuickAndroidGameRoleInfo& role);
std::string ToJson(const QuickAndroidLoginResult& result);
std::string ToJson(const QuickAndroidPayResult& result);

}  // namespace Oru::App::Pay
