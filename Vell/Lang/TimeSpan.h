#pragma once
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace Vell::Lang {

// A signed duration in ticks of 100 ns, as the runtime's TimeSpan.
class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 600'000'000;
    static constexpr std::int64_t TicksPerHour = 36'000'000'000;
    static constexpr std::int64_t TicksPerDay = 864'000'000'000;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
    // Raises ArgumentOutOfRangeError when the sum does not fit.
    TimeSpan(int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    static constexpr TimeSpan Zero() { return TimeSpan(0); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
    static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }

    // Rounded to the nearest millisecond, halves away from zero; NaN raises
    // ArgumentError and a value beyond the range OverflowError.
    static TimeSpan FromDays(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMilliseconds(double value);
    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }

    constexpr std::int64_t Ticks() const { return ticks_; }
    // Components, truncated toward zero and carrying the sign of the span.
    constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>((ticks_ / TicksPerHour) % 24); }
    constexpr int Minutes() const { return static_cast<int>((ticks_ / TicksPerMinute) % 60); }
    constexpr int Seconds() const { return static_cast<int>((ticks_ / TicksPerSecond) % 60); }
    constexpr int Milliseconds() const { return static_cast<int>((ticks_ / TicksPerMillisecond) % 1000); }

    double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    double TotalMilliseconds() const;

    // Arithmetic raises OverflowError where the runtime does.
    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan operator-() const;
    TimeSpan Duration() const;
    constexpr auto operator<=>(const TimeSpan&) const = default;

    // "c" (the default), "g", "G", or a custom pattern such as "hh\:mm\:ss",
    // "mm\:ss" or "d\.hh"; a bad pattern raises FormatError.
    std::string ToString(std::string_view format = {}) const;

    // The "c" form [-][d.]hh:mm:ss[.fffffff]; false on anything else.
    static bool TryParse(std::string_view text, TimeSpan& result);

private:
    std::int64_t ticks_ = 0;
};

}  // namespace Vell::Lang
