#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Oru::App::IAP::Internal {

// Channel data of the Quick Android provider, exchanged as JSON objects
// whose member names are the field names, written in this order.
struct QuickServerExtraInfo {
    std::string callbackUrl;
};

struct WeChatMinigameClientExtraInfo {
    std::string openId;
    std::string appIdentifier;
};

// Absent members keep their defaults; anything but an object of strings fails.
std::optional<QuickServerExtraInfo> ReadQuickServerExtraInfo(std::string_view json);
std::string ToJson(const WeChatMinigameClientExtraInfo& info);

}  // namespace Oru::App::IAP::Internal
