#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "App/Protobuf/Oru.pb.h"

namespace Oru::App::Extensions {

// The compact reward text of purchases: "id,count|id,count".
class RewardsInfoExtension {
public:
    static std::string ConvertToRewardsString(const std::vector<::Oru::RewardsInfo>& list);
    static std::string ConvertToRewardsString(
        const google::protobuf::RepeatedPtrField<::Oru::RewardsInfo>* list);
    // Null for blank text; malformed pieces are skipped, unreadable numbers read 0.
    static std::optional<std::vector<::Oru::RewardsInfo>> ConvertToRewardsList(
        std::optional<std::string_view> text);
    // The same entries whatever their order.
    static bool IsEqual(const std::vector<::Oru::RewardsInfo>* a, const std::vector<::Oru::RewardsInfo>* b);
};

}  // namespace Oru::App::Extensions
