#pragma once
#include <cstdint>
#include <string>

#include "App/Config/Gen/Records.h"
#include "Vell/Lang/DateTime.h"

// The arena screens' texts that depend on the clock or on a rank.
namespace App::Runtime::Arena {

// A defence's time against the local date of `now`: "h:m" the same day, then "昨天", "前天", "两天前".
std::string ArenaRecordTimeText(const Vell::Lang::DateTime& record, const Vell::Lang::DateTime& now);
// A reward row's rank range: "1", "4~10", "51+".
std::string ArenaRankRangeText(const cfg::RangeValue& range);
// The last settled rank, "未上榜" unless 0 < rank < the lower end of the last range.
std::string ArenaSelfRankText(std::int32_t lastRank, std::int32_t lastRangeMin);
// Time to the next daily (22:00) or weekly (Sunday 22:00) settlement, unpadded; the weekly one in total
// hours.
std::string ArenaDayCountdownText(const Vell::Lang::DateTime& now);
std::string ArenaWeekCountdownText(const Vell::Lang::DateTime& now);
// "积分：" value "（" signed change "）".
std::string ArenaRankChangeText(const std::string& rankValue, std::int32_t offset);

}  // namespace App::Runtime::Arena
