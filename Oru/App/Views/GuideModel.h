#pragma once
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

namespace Oru::App::Views {

// The framework guide's progress, kept in the local save.
class GuideModel {
public:
    std::vector<std::int32_t> completedGroupIds;
    std::int32_t lastCompletedGroupId = 0;

    // Makes the class one the local save keeps. Done by the guide's own start,
    // so a program without the guide saves no guide entry.
    static void Register();
};

// A save without a field keeps its default; a missing or null list reads as empty.
inline void to_json(nlohmann::json& j, const GuideModel& m) {
    j["completedGroupIds"] = m.completedGroupIds;
    j["lastCompletedGroupId"] = m.lastCompletedGroupId;
}

inline void from_json(const nlohmann::json& j, GuideModel& m) {
    const GuideModel defaults;
    const auto ids = j.find("completedGroupIds");
    m.completedGroupIds =
        ids == j.end() || ids->is_null() ? defaults.completedGroupIds : ids->get<std::vector<std::int32_t>>();
    m.lastCompletedGroupId = j.value("lastCompletedGroupId", defaults.lastCompletedGroupId);
}

}  // namespace Oru::App::Views
