#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "Vell/Lang/TimeSpan.h"

namespace Vell::Lang {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };
enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A calendar date and time in ticks of 100 ns since 0001-01-01 00:00, with a
// kind, as the runtime's DateTime. Local time is the device time zone (TZ,
// read through localtime_r). Comparisons look at ticks only, not at kinds.
class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    // Raises ArgumentOutOfRangeError outside MinValue..MaxValue.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Raises ArgumentOutOfRangeError for a date or time that does not exist.
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
        : DateTime(year, month, day, hour, minute, second, 0, kind) {}

    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    static DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }

    // The device clock (Vell::DeviceClock, which tests pin): UTC kind, and the
    // same instant in local time.
    static DateTime UtcNow();
    static DateTime Now();
    static DateTime Today();

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) {
        return DateTime(value.ticks_, kind, Raw{});
    }

    constexpr std::int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMillisecond) % 1000); }
    int DayOfYear() const;
    Lang::DayOfWeek DayOfWeek() const {
        return static_cast<Lang::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
    }
    // Midnight of the same date, same kind.
    DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_, Raw{}); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    // A result outside the calendar raises ArgumentOutOfRangeError.
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    // Fractional amounts are rounded to the millisecond, halves away from
    // zero. These take times from outside (server replies, design data): a
    // result past either end of the calendar stops at that end and a NaN
    // amount changes nothing, each with a warning, so no clock read throws.
    DateTime AddMilliseconds(double value) const { return AddScaled(value, 1); }
    DateTime AddSeconds(double value) const { return AddScaled(value, 1000); }
    DateTime AddMinutes(double value) const { return AddScaled(value, 60'000); }
    DateTime AddHours(double value) const { return AddScaled(value, 3'600'000); }
    DateTime AddDays(double value) const { return AddScaled(value, 86'400'000); }
    // The day is clamped to the last day of the target month.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    DateTime operator+(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime operator-(TimeSpan span) const;
    TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
    bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
    auto operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

    // A UTC value converts through the device zone; a local value is kept;
    // an unspecified value counts as UTC for ToLocalTime and as local for
    // ToUniversalTime, as the runtime does.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;

    // "o" (round trip: seven fraction digits and Z, the local offset such as
    // +08:00, or nothing), "s", the invariant default
    // "MM/dd/yyyy HH:mm:ss", or a custom pattern such as "yyyy-MM-dd HH:mm:ss".
    std::string ToString(std::string_view format = {}) const;

    // ISO 8601 with the invariant rules: "yyyy-MM-dd", optionally followed by
    // 'T' or ' ' and HH:mm[:ss[.fffffff]], then Z (UTC kind), an offset
    // (converted to local time, local kind) or nothing (unspecified).
    static bool TryParse(std::string_view text, DateTime& result);

private:
    struct Raw {};
    constexpr DateTime(std::int64_t ticks, DateTimeKind kind, Raw) : ticks_(ticks), kind_(kind) {}
    DateTime AddScaled(double value, int millisecondsPerUnit) const;
    void Civil(int& year, int& month, int& day) const;

    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

// The device time zone as DateTime sees it. Tests pin it (TZ); an engine
// reset hook restores the zone the process started with.
class DeviceTimeZone {
public:
    // Sets TZ (an IANA name such as "Asia/Kolkata", or a POSIX rule such as
    // "IST-5:30") and applies it.
    static void Set(std::string_view tz);

    // Offset of local time from UTC at a UTC instant, daylight saving included.
    static TimeSpan UtcOffsetAt(DateTime utc);
    // The zone's standard offset (no daylight saving) around a UTC instant.
    static TimeSpan StandardOffsetAt(DateTime utc);
    // Local wall-clock ticks to UTC ticks; an ambiguous or skipped wall time
    // takes the standard offset.
    static std::int64_t LocalToUtcTicks(std::int64_t localTicks);
};

}  // namespace Vell::Lang
