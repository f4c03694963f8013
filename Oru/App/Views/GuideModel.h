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

// A save without a field keeps its default: a missing list reads as empty.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GuideModel, completedGroupIds, lastCompletedGroupId)

}  // namespace Oru::App::Views
