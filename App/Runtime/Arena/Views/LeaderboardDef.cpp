/*
 * Builds the list of leaderboards, pairing each board with the function that turns its raw 64-bit
 * score into text. Chapter scores are formatted directly, while the two dungeon boards treat the
 * score as a key into a config table and give "0" when no row is found.
 */
#include "App/Runtime/Arena/Views/LeaderboardDef.h"

#include <fmt/format.h>

#include <limits>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Common/StaticHelper.h"

namespace App::Runtime::Arena {
namespace {

const cfg::Tables* Tables() {
    return Oru::App::Config::ConfigManager::Tables();
}

// A score is a row key only within the keys' range.
bool IsKey(std::int64_t score) {
    // Without this test the narrowing casts below would wrap: 4294967297 would become 1 and read
    // as the floor of row 1.
    return score >= std::numeric_limits<std::int32_t>::min() &&
           score <= std::numeric_limits<std::int32_t>::max();
}

std::string Chapter(std::int64_t score) {
    return fmt::format("第{}章", score);
}

std::string GodWarFloor(std::int64_t score) {
    const cfg::Tables* t = Tables();
    const auto* row = IsKey(score) && t && t->GodWarDungeon()
                          ? t->GodWarDungeon()->GetOrDefault(static_cast<std::int32_t>(score))
                          : nullptr;
    // The text comes from the row, not from the score: a row with DungeonID 3 and Level 5 gives
    // "3-5".
    return row ? fmt::format("{}-{}", row->DungeonID, row->Level) : "0";
}

std::string LavaFloor(std::int64_t score) {
    const cfg::Tables* t = Tables();
    const auto* row = IsKey(score) && t && t->LavaSecretDungeon()
                          ? t->LavaSecretDungeon()->GetByID(static_cast<std::int32_t>(score))
                          : nullptr;
    return row ? std::to_string(row->DungeonID) : "0";
}

}  // namespace

std::vector<LeaderboardDef> MakeLeaderboardDefs() {
    const auto decimal = [](std::int64_t score) { return std::to_string(score); };
    // LeaderboardView uses the dropdown's option number directly as an index into this list, so
    // moving an entry also moves its option.
    return {
        {"战斗力排行", LeaderboardType::Power, "战斗",
         [](std::int64_t score) { return Common::StaticHelper::LongFormat(score, false, false); }},
        {"普通章节排行", LeaderboardType::CommonChapter, "进度", &Chapter},
        {"精英章节排行", LeaderboardType::EliteChapter, "进度", &Chapter},
        {"演武场排行", LeaderboardType::Arena, "积分", decimal},
        {"武神塔排行", LeaderboardType::GodWarDungeon, "进度", &GodWarFloor},
        {"熔火秘境排行", LeaderboardType::LavaSecretDungeon, "进度", &LavaFloor},
    };
}

std::size_t LeaderboardDefIndex(const std::vector<LeaderboardDef>& defs, std::int32_t leaderboardType) {
    for (std::size_t i = 0; i < defs.size(); ++i)
        if (static_cast<std::int32_t>(defs[i].LeaderboardType) == leaderboardType) return i;
    // An empty list gives 0 too, where it is no valid index; DropdownChange tests the range before
    // using it.
    return 0;
}

}  // namespace App::Runtime::Arena
