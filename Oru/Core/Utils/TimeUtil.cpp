/*
 * Keeps game time as an offset added to the engine's real-time counter and builds calendar
 * arithmetic around it. The offset lives in one shared state, filled by the device clock on first
 * reading unless a server time came earlier, and replaced by each later server time. Unix seconds
 * become date-times for day, month and zone work and return to seconds through the extension's
 * conversion. The friendly text at the end stands apart: it compares against the device's time and
 * not the shared offset.
 */
#include "Oru/Core/Utils/TimeUtil.h"

#include <cmath>
#include <cstdlib>

#include "Vell/Core/DeviceClock.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Exception.h"
#include "Vell/Core/Time.h"

namespace Oru::Core::Utils {

using Extensions::DateTimeExtension;
using Vell::Lang::DateTime;
using Vell::Lang::DateTimeKind;
using Vell::Lang::TimeSpan;

namespace {

struct Clock {
    bool anchored = false;
    double diffUnixTime = 0.0;  // Unix time minus real time since start-up
};

// The reset hook is registered once, when the state is first used. After a reset the anchored flag
// is false again, so the next reading falls back to the device clock unless a server time is set
// before it.
Clock& State() {
    static Clock clock = [] {
        Vell::Engine::AddResetHook([] { State() = Clock{}; });
        return Clock{};
    }();
    return clock;
}

double DiffUnixTime() {
    Clock& c = State();
    if (!c.anchored) {
        // Until a server time arrives the clock is the device's own.
        c.diffUnixTime = static_cast<double>(Vell::DeviceClock::UnixMilliseconds()) / 1000.0 -
                         Vell::Time::realtimeSinceStartup;
        // From here until a reset the device clock is not sampled again, so changing it while the
        // game runs does not shift this time.
        c.anchored = true;
    }
    return c.diffUnixTime;
}

}  // namespace

DateTime TimeUtil::UtcNow() {
    return DateTime::UnixEpoch().AddSeconds(DiffUnixTime() + Vell::Time::realtimeSinceStartup);
}

DateTime TimeUtil::LocalNow() {
    return UtcNow().ToLocalTime();
}

double TimeUtil::CurrentUnixTime() {
    return DateTimeExtension::ToUnixTime(UtcNow());
}

// Asks the library's DateTime for the moment, not this class's UtcNow, so the server offset plays
// no part.
int TimeUtil::TimezoneOffset() {
    return Vell::Lang::DeviceTimeZone::StandardOffsetAt(DateTime::UtcNow()).Hours();
}

// With the counter at 10 s, a server time of 1000 stores 990; when the counter reaches 25 s the
// clock reads 1015. Setting the flag keeps the next reading from replacing this offset with device
// time.
void TimeUtil::SetServerTime(double unixTime) {
    Clock& c = State();
    c.diffUnixTime = unixTime - Vell::Time::realtimeSinceStartup;
    c.anchored = true;
}

DateTime TimeUtil::ToUtcDateTime(double unixTime) {
    return DateTime::UnixEpoch().AddSeconds(unixTime);
}

DateTime TimeUtil::ToLocalDateTime(double unixTime) {
    return ToUtcDateTime(unixTime).ToLocalTime();
}

double TimeUtil::DateTimeToUnixTime(DateTime dateTime) {
    return DateTimeExtension::ToUnixTime(dateTime);
}

double TimeUtil::SecondsElapsed(double unixTime) {
    return SecondsElapsed(CurrentUnixTime(), unixTime);
}

// The sign is dropped: 100 and 130 give 30 in either order, so the result cannot tell past from
// future.
double TimeUtil::SecondsElapsed(double unixTime1, double unixTime2) {
    return std::abs(unixTime1 - unixTime2);
}

// The day number repeats every year, so the year has to match as well.
bool TimeUtil::IsSameDay(DateTime dt1, DateTime dt2) {
    return dt1.Year() == dt2.Year() && dt1.DayOfYear() == dt2.DayOfYear();
}

bool TimeUtil::IsUtcSameDay(double unixTime1, double unixTime2) {
    return IsSameDay(ToUtcDateTime(unixTime1), ToUtcDateTime(unixTime2));
}

bool TimeUtil::IsLocalSameDay(double unixTime1, double unixTime2) {
    return IsSameDay(ToLocalDateTime(unixTime1), ToLocalDateTime(unixTime2));
}

DateTime TimeUtil::ToZeroOfTheDay(DateTime dt, DateTimeKind dateTimeKind) {
    return DateTime(dt.Year(), dt.Month(), dt.Day(), 0, 0, 0, 0, dateTimeKind);
}

namespace {
// A sum past the calendar is the caller's error here, as the platform's date
// addition raises it (the engine's own additions pin the date instead).
DateTime AddOrRaise(const DateTime& dt, int amount, std::int64_t millisecondsPerUnit) {
    constexpr std::int64_t kMaxMillis = 315'537'897'600'000;
    // Widened before multiplying: 30 days are already 2,592,000,000 milliseconds, more than a
    // 32-bit int holds.
    const std::int64_t millis = static_cast<std::int64_t>(amount) * millisecondsPerUnit;
    // Tested before the conversion to ticks multiplies the value further. For days, amounts up to
    // 3,652,059 in either direction pass.
    if (millis > kMaxMillis || millis < -kMaxMillis)
        throw Vell::ArgumentOutOfRangeError("Value to add was out of range.", "value");
    return dt.AddTicks(millis * Vell::Lang::TimeSpan::TicksPerMillisecond);
}
}  // namespace

double TimeUtil::GetFinishUnixTime(std::int64_t startUnixTime, int addMonths, int addDays, int addHours,
                                   int addMinutes, int addSeconds) {
    DateTime finish = ToUtcDateTime(static_cast<double>(startUnixTime)).AddMonths(addMonths);
    finish = AddOrRaise(finish, addDays, 86'400'000);
    finish = AddOrRaise(finish, addHours, 3'600'000);
    finish = AddOrRaise(finish, addMinutes, 60'000);
    finish = AddOrRaise(finish, addSeconds, 1'000);
    return DateTimeExtension::ToUnixTime(finish);
}

namespace {
DateTime Convert(double unixTime, bool useUtc) {
    return useUtc ? TimeUtil::ToUtcDateTime(unixTime) : TimeUtil::ToLocalDateTime(unixTime);
}
}  // namespace

// Measures from midnight of the start's day and rounds up. From 22:00 to 01:00 the next day, the
// end lies 25 hours after that midnight, about 1.04 days, which gives 2.
int TimeUtil::GetCrossDaysSpan(double startUnixTime, double endUnixTime, bool useUtc) {
    const DateTime start = Convert(startUnixTime, useUtc);
    const DateTime end = Convert(endUnixTime, useUtc);
    const DateTime midnight = ToZeroOfTheDay(start, start.Kind());
    return static_cast<int>(std::ceil((end - midnight).TotalDays()));
}

// Running month numbers make the turn of the year an ordinary step: November 2023 is 24287 and
// February 2024 is 24290, so the span is 3. Days are not looked at, so 31 January to 1 February
// counts as 1.
int TimeUtil::GetCrossMonthsSpan(double startUnixTime, double endUnixTime, bool useUtc) {
    const DateTime start = Convert(startUnixTime, useUtc);
    const DateTime end = Convert(endUnixTime, useUtc);
    return std::abs((end.Year() * 12 + end.Month()) - (start.Year() * 12 + start.Month()));
}

std::string TimeUtil::ToISO8601String(DateTime dt) {
    return dt.ToString("o");
}

bool TimeUtil::TryParseISO8601String(std::string_view isoDateTimeString, DateTime& dt) {
    DateTime parsed;
    if (!DateTime::TryParse(isoDateTimeString, parsed)) {
        dt = DateTime::MinValue();
        return false;
    }
    dt = parsed;
    return true;
}

}  // namespace Oru::Core::Utils

namespace Oru::Core::Extensions {

using Vell::Lang::DateTime;

// The value is moved to UTC first because the epoch is in UTC; otherwise a local time would be off
// by its zone offset. Dates before 1970 come out negative.
double DateTimeExtension::ToUnixTime(DateTime dateTime, bool toMillisecond) {
    const Vell::Lang::TimeSpan span = dateTime.ToUniversalTime() - DateTime::UnixEpoch();
    return toMillisecond ? span.TotalMilliseconds() : span.TotalSeconds();
}

// Sunday is day 0 but closes the week here, so it steps back 6 days, while Wednesday, day 3, steps
// back 2.
DateTime DateTimeExtension::StartOfWeek(DateTime self) {
    const int d = static_cast<int>(self.DayOfWeek());
    const int back = d == 0 ? 6 : d - 1;
    return self.Date().AddDays(-back);
}

// The tests run roughly from near to far and the first match wins, so each relies on the earlier
// ones having failed. Reordering them changes the texts: yesterday, for instance, would also pass
// the test for this week.
std::string DateTimeExtension::ToFriendlyDateTime(DateTime self) {
    const DateTime now = DateTime::Now();
    const DateTime today = now.Date();
    const DateTime date = self.Date();
    const Vell::Lang::TimeSpan span = now - self;
    const double seconds = span.TotalSeconds();
    const auto whole = [](double v) { return std::to_string(static_cast<long long>(v)); };

    if (date == today) {
        // A time later today gives negative seconds and takes this branch too.
        if (seconds < 60) return "刚刚";
        if (seconds < 120) return "1分钟前";
        if (seconds < 3600) return whole(std::floor(seconds / 60)) + "分钟前";
        if (seconds < 7200) return "1小时前";
        if (seconds < 86400) return whole(std::floor(seconds / 3600)) + "小时前";
    }
    if (date == today.AddDays(-1)) return "昨天";
    const DateTime week = StartOfWeek(now);
    // Counts full 24-hour periods: Wednesday 10:00 seen from Friday 12:00 is 2.
    if (week <= self && self < now) return std::to_string(span.Days()) + "天前";
    if (week.AddDays(-7) <= self && self < week) return "上周";
    // Rounded up, so 10 days back within the same month reads as 2 weeks.
    if (self.Month() == now.Month() && self.Year() == now.Year())
        return whole(std::ceil(span.TotalDays() / 7)) + "周前";
    // In January the previous month is December, and the year test leaves last year's December to
    // the last-year text below.
    if (self.Month() == now.AddMonths(-1).Month() && self.Year() == now.Year()) return "上个月";
    if (self.Year() == now.Year() && self < now && self.Month() <= now.Month())
        return std::to_string(now.Month() - self.Month()) + "个月前";
    if (self.Year() == now.AddYears(-1).Year()) return "去年";
    if (self.Year() < now.Year() && self < now) return std::to_string(now.Year() - self.Year()) + "年前";
    // The long date of the Chinese culture the other texts are written for.
    return std::to_string(self.Year()) + "年" + std::to_string(self.Month()) + "月" +
           std::to_string(self.Day()) + "日";
}

}  // namespace Oru::Core::Extensions
