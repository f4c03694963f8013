/*
 * Turns dates, ranks and score changes into the short strings of the arena screens; the functions
 * keep no state and take `now` from the caller, so a text is only as fresh as the last call.
 */
#include "App/Runtime/Arena/Views/ArenaViewTexts.h"

#include <fmt/format.h>

#include "Vell/Lang/NumberFormat.h"

namespace App::Runtime::Arena {
namespace {

using Vell::Lang::DateTime;
using Vell::Lang::TimeSpan;

constexpr int kSettleHour = 22;

// Both sides are cut to midnight first, so this counts calendar days, not 24-hour spans: 23:50 to
// 00:10 the next day is 1. Negative when `to` lies on an earlier date.
std::int64_t WholeDays(const DateTime& from, const DateTime& to) {
    return (to.Date() - from.Date()).Ticks() / TimeSpan::TicksPerDay;
}

DateTime SettleOn(const DateTime& day) {
    return day.Date().AddHours(kSettleHour);
}

}  // namespace

std::string ArenaRecordTimeText(const DateTime& record, const DateTime& now) {
    const std::int64_t days = WholeDays(record, now);
    if (days <= 0) return fmt::format("{}:{}", record.Hour(), record.Minute());
    if (days == 1) return "昨天";
    if (days == 2) return "前天";
    return "两天前";
}

std::string ArenaRankRangeText(const cfg::RangeValue& range) {
    if (!range.Max) return fmt::format("{}+", range.Min);
    if (*range.Max == range.Min) return std::to_string(range.Min);
    return fmt::format("{}~{}", range.Min, *range.Max);
}

std::string ArenaSelfRankText(std::int32_t lastRank, std::int32_t lastRangeMin) {
    return lastRank > 0 && lastRank < lastRangeMin ? std::to_string(lastRank) : std::string("未上榜");
}

std::string ArenaDayCountdownText(const DateTime& now) {
    DateTime target = SettleOn(now);
    // After 22:00 the next settlement is tomorrow's: at 23:30:00 the text is "22:30:0". At exactly
    // 22:00:00 the target stays and the text is "0:0:0".
    if (target < now) target = SettleOn(now.AddDays(1));
    const TimeSpan left = target - now;
    return fmt::format("{}:{}:{}", left.Hours(), left.Minutes(), left.Seconds());
}

std::string ArenaWeekCountdownText(const DateTime& now) {
    // With Sunday as 0, Wednesday (3) gives 4, and the outer % 7 turns Sunday's 7 into 0.
    // Wednesday 10:15:00 then reads 4 * 24 + 11 hours, "107:45:0".
    const int toSunday = (7 - static_cast<int>(now.DayOfWeek())) % 7;
    DateTime target = SettleOn(now.AddDays(toSunday));
    if (target < now) target = SettleOn(now.AddDays(7));
    const TimeSpan left = target - now;
    // Whole hours as an integer: a rounding format would count a half hour up.
    return fmt::format("{}:{}:{}", left.Days() * 24 + left.Hours(), left.Minutes(), left.Seconds());
}

std::string ArenaRankChangeText(const std::string& rankValue, std::int32_t offset) {
    return "积分：" + rankValue + "（" + Vell::Lang::NumberFormat::Format(offset, "+#;-#;0") + "）";
}

}  // namespace App::Runtime::Arena
