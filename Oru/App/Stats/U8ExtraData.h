#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace Oru::App::Pay {

// A role report for the U8 channel SDK.
struct U8ExtraData {
    std::int32_t dataType = 0;  // 2 registration, 3 login, 6 payment
    std::string roleID;
    std::string roleName;
    std::string roleLevel = "1";
    std::int32_t serverID = 1;
    std::string serverName = "1";
    std::int32_t moneyNum = 0;
};

// Where role reports go; the channel SDK takes none in this build.
std::function<void(const U8ExtraData&)>& SubmitExtraDataHook();

}  // namespace Oru::App::Pay
