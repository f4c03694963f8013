#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "Vell/Lang/DateTime.h"

namespace Oru::Core::Utils {

// The game's one clock. The server is authoritative: each reply's timestamp
// re-anchors it, and between replies it runs on the engine's real-time counter,
// so the device clock only matters until the first server time arrives.
// Main thread only.
class TimeUtil {
public:
    using DateTime = Vell::Lang::DateTime;
    using DateTimeKind = Vell::Lang::DateTimeKind;

    static DateTime UtcNow();
    static DateTime LocalNow();
    // Seconds, millisecond resolution. Kept to plain arithmetic: timers read it often.
    static double CurrentUnixTime();
    // Whole hours of the zone's standard offset; daylight saving ignored,
    // a half hour dropped toward zero.
    static int TimezoneOffset();

    // No smoothing: an earlier server time moves the clock back.
    static void SetServerTime(double unixTime);

    static DateTime ToUtcDateTime(double unixTime);
    static DateTime UnixTimeToUtcDateTime(double unixTime) { return ToUtcDateTime(unixTime); }
    static DateTime ToLocalDateTime(double unixTime);
    static DateTime UnixTimeToLocalDateTime(double unixTime) { return ToLocalDateTime(unixTime); }
    static double DateTimeToUnixTime(DateTime dateTime);

    static double SecondsElapsed(double unixTime);
    static double SecondsElapsed(double unixTime1, double unixTime2);

    // Compares the values as they stand; the caller picks the zone.
    static bool IsSameDay(DateTime dt1, DateTime dt2);
    static bool IsUtcSameDay(double unixTime1, double unixTime2);
    static bool IsLocalSameDay(double unixTime1, double unixTime2);
    static DateTime ToZeroOfTheDay(DateTime dt, DateTimeKind dateTimeKind);

    // Calendar steps in UTC, in the order months, days, hours, minutes, seconds.
    static double GetFinishUnixTime(std::int64_t startUnixTime, int addMonths, int addDays, int addHours,
                                    int addMinutes, int addSeconds);
    // Calendar days touched from the start's day: same day 1, next day 2.
    static int GetCrossDaysSpan(double startUnixTime, double endUnixTime, bool useUtc);
    // Whole calendar months between the two, across years too (November to
    // February is 3).
    static int GetCrossMonthsSpan(double startUnixTime, double endUnixTime, bool useUtc);

    static std::string ToISO8601String(DateTime dt);
    // False, with the minimum date-time, for text that is not a date-time.
    static bool TryParseISO8601String(std::string_view isoDateTimeString, DateTime& dt);
};

}  // namespace Oru::Core::Utils

namespace Oru::Core::Extensions {

struct DateTimeExtension {
    using DateTime = Vell::Lang::DateTime;

    // Local and unspecified values count as local time.
    static double ToUnixTime(DateTime dateTime, bool toMillisecond = false);
    // Monday 00:00 of the week holding self, with self's kind.
    static DateTime StartOfWeek(DateTime self);
    // Relative to the device's own clock, not the server's; self is read as local time.
    static std::string ToFriendlyDateTime(DateTime self);
};

}  // namespace Oru::Core::Extensions
