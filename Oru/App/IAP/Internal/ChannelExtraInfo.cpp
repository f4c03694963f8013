#include "Oru/App/IAP/Internal/ChannelExtraInfo.h"

#include <nlohmann/json.hpp>

namespace Oru::App::IAP::Internal {

std::optional<QuickServerExtraInfo> ReadQuickServerExtraInfo(std::string_view json) {
    const nlohmann::json j = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    QuickServerExtraInfo info;
    if (const auto it = j.find("callbackUrl"); it != j.end() && !it->is_null()) {
        if (!it->is_string()) return std::nullopt;
        info.callbackUrl = it->get<std::string>();
    }
    return info;
}

std::string ToJson(const WeChatMinigameClientExtraInfo& info) {
    nlohmann::ordered_json j;
    j["openId"] = info.openId;
    j["appIdentifier"] = info.appIdentifier;
    return j.dump();
}

}  // namespace Oru::App::IAP::Internal
