#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "App/Runtime/Arena/LeaderboardModel.h"

namespace App::Runtime::Arena {

// One board of the leaderboard screen: its dropdown entry, the heading of its
// score column and how its score reads.
struct LeaderboardDef {
    std::string Name;
    Arena::LeaderboardType LeaderboardType = Arena::LeaderboardType::Power;
    std::string ValueTitle;
    std::function<std::string(std::int64_t)> ValueTransformFunc;

    std::string ValueText(std::int64_t score) const {
        return ValueTransformFunc ? ValueTransformFunc(score) : std::to_string(score);
    }
};

// The six boards in dropdown order.
std::vector<LeaderboardDef> MakeLeaderboardDefs();
// The first board of that type; 0 (the power board) when none is.
std::size_t LeaderboardDefIndex(const std::vector<LeaderboardDef>& defs, std::int32_t leaderboardType);

}  // namespace App::Runtime::Arena
