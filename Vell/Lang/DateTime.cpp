/*
 * Keeps a date as ticks of 100 nanoseconds since 0001-01-01 plus a kind, and derives calendar
 * fields, arithmetic, text and zone conversions from that number. Fields go through day counts in
 * both directions, with DateToTicks as the checked way in and Civil as the way out. Formatting
 * walks a pattern run by run; parsing reads fixed layouts and builds the value last. Local time
 * comes from the C library's zone, which DeviceTimeZone::Set overrides for the whole process
 * through the TZ variable until the engine's reset hook restores it.
 */
#include "Vell/Lang/DateTime.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "Vell/Core/DeviceClock.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Exception.h"
#include "Vell/Core/Log.h"
#include "Vell/Lang/CustomFormat.h"

namespace Vell::Lang {
namespace {

using namespace CustomFormat;

constexpr std::int64_t kTicksPerDay = TimeSpan::TicksPerDay;
constexpr std::int64_t kTicksPerSecond = TimeSpan::TicksPerSecond;
// Days from 0001-01-01, where ticks start, to 1970-01-01, where the civil day helpers start; it
// converts between the two counts.
constexpr std::int64_t kDaysTo1970 = 719'162;
constexpr double kMaxMillis = 315'537'897'600'000.0;  // 10000 years

constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Counts years from March, so January and February belong to the year before and a leap day
    // falls at the very end, where it shifts no later month.
    y -= m <= 2;
    // Floors to a 400-year cycle, which has 146097 days whatever its position; the adjustment
    // keeps yoe within 0 to 399 for negative years too.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // The expression (153 * m + 2) / 5, with March as 0, yields the days before a month: April
    // gives 155 / 5 = 31.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day count from 0000-03-01 to 1970-01-01. For 0001-01-01 the shifted year is 0
    // and doe is 306, which gives -719162, the negative of kDaysTo1970.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days gathered so far before dividing by 365; without these terms the last
    // days of a cycle would land in a year too late.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Inverts the month formula of DaysFromCivil. Day 0 reaches this point with doy 306, so mp is
    // 10, the day is 1, the month is January, and the year gets its 1 back: 1970.
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

std::int64_t DateToTicks(int year, int month, int day) {
    // The year and month tests must precede DaysInMonth, which throws errors of its own for values
    // outside its range.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DateTime::DaysInMonth(year, month))
        throw ArgumentOutOfRangeError(
            "Year, Month, and Day parameters describe an un-representable DateTime.");
    return (DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kDaysTo1970) *
           kTicksPerDay;
}

std::int64_t TimeToTicks(int hour, int minute, int second) {
    // A second of 60 is refused, so leap seconds have no representation here.
    if (hour < 0 || hour >= 24 || minute < 0 || minute >= 60 || second < 0 || second >= 60)
        throw ArgumentOutOfRangeError(
            "Hour, Minute, and Second parameters describe an un-representable DateTime.");
    return (static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second) * kTicksPerSecond;
}

// Division rounding toward negative infinity, for a nonzero b. Plain division would put half a
// second before 1970 into second 0 instead of second -1, and the sub-second rest would turn
// negative.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// What is needed to undo a zone override. An empty originalTz under a set zoneChanged means that
// TZ did not exist before, which differs from TZ being present with some value.
struct ZoneState {
    bool hookRegistered = false;
    bool zoneChanged = false;
    std::optional<std::string> originalTz;
};

ZoneState& Zone() {
    static ZoneState s;
    return s;
}

// Puts back the saved TZ, or removes the variable if there was none. Clearing zoneChanged lets the
// next Set save the environment afresh; without an override the call does nothing.
void RestoreZone() {
    ZoneState& s = Zone();
    if (!s.zoneChanged) return;
    if (s.originalTz)
        setenv("TZ", s.originalTz->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    s.zoneChanged = false;
}

// Set calls this each time, so the flag keeps the hook from being added more than once.
void EnsureResetHook() {
    ZoneState& s = Zone();
    if (s.hookRegistered) return;
    s.hookRegistered = true;
    Engine::AddResetHook(RestoreZone);
}

// Local time fields of a Unix second: offset and whether daylight saving applies.
struct LocalInfo {
    std::int64_t offsetSeconds;
    bool dst;
};

LocalInfo LocalAt(std::int64_t unixSeconds) {
    const auto t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    // A time the C library cannot break down is treated as UTC without daylight saving.
    if (localtime_r(&t, &tm) == nullptr) return {0, false};
    // tm_gmtoff counts seconds east of UTC and already includes daylight saving; a negative
    // tm_isdst means unknown and counts as none.
    return {tm.tm_gmtoff, tm.tm_isdst > 0};
}

std::int64_t UnixSecondsOf(std::int64_t ticks) {
    return FloorDiv(ticks - DateTime::UnixEpochTicks, kTicksPerSecond);
}

// Width 1 prints hours unpadded, 2 pads them, and 3 adds the minutes: +5, +05 and +05:30. The sign
// is split off first so that the division and remainder work on a nonnegative count; -210 minutes
// become -03:30.
void AppendOffset(std::string& out, std::int64_t offsetTicks, int width) {
    out.push_back(offsetTicks < 0 ? '-' : '+');
    const std::int64_t minutes = (offsetTicks < 0 ? -offsetTicks : offsetTicks) / TimeSpan::TicksPerMinute;
    if (width == 1) {
        out += std::to_string(minutes / 60);
        return;
    }
    AppendPadded(out, minutes / 60, 2);
    if (width == 3) {
        out.push_back(':');
        AppendPadded(out, minutes % 60, 2);
    }
}

// Offset of a DateTime's wall time from UTC, as "K" and "z" print it.
std::int64_t OffsetTicksOf(const DateTime& value) {
    if (value.Kind() == DateTimeKind::Utc) return 0;
    // An Unspecified value is read as local wall time here, like a Local one: 12:00 that maps to
    // 10:00 UTC has an offset of +2 hours.
    return value.Ticks() - DeviceTimeZone::LocalToUtcTicks(value.Ticks());
}

// Interprets a run of one letter as a single field whose length picks its form. Each branch must
// move i past what it consumed, or the loop would not end. Names are English whatever the device's
// language.
std::string FormatCustom(const DateTime& v, std::string_view f) {
    std::string out;
    int year = 0;
    int month = 0;
    int day = 0;
    year = v.Year();
    month = v.Month();
    day = v.Day();
    for (std::size_t i = 0; i < f.size();) {
        const char ch = f[i];
        const int n = RepeatCount(f, i);
        switch (ch) {
            case 'y':
                // One or two letters keep the last two digits of the year: 2005 prints as 5 for y,
                // 05 for yy and 2005 for yyyy.
                if (n <= 2)
                    AppendPadded(out, year % 100, n);
                else
                    AppendPadded(out, year, n);
                i += static_cast<std::size_t>(n);
                break;
            case 'M':
                if (n >= 4)
                    out += kMonthNames[month - 1];
                else if (n == 3)
                    out += std::string_view(kMonthNames[month - 1]).substr(0, 3);
                else
                    AppendPadded(out, month, n);
                i += static_cast<std::size_t>(n);
                break;
            case 'd':
                if (n >= 4)
                    out += kDayNames[static_cast<int>(v.DayOfWeek())];
                else if (n == 3)
                    out += std::string_view(kDayNames[static_cast<int>(v.DayOfWeek())]).substr(0, 3);
                else
                    AppendPadded(out, day, n);
                i += static_cast<std::size_t>(n);
                break;
            case 'H':
                // Runs longer than two still print two digits but are consumed whole, as for the
                // other clock fields below.
                AppendPadded(out, v.Hour(), std::min(n, 2));
                i += static_cast<std::size_t>(n);
                break;
            case 'h':
                // The twelve-hour clock has no zero: hours 0 and 12 both print 12, and 13 prints
                // 1.
                AppendPadded(out, v.Hour() % 12 == 0 ? 12 : v.Hour() % 12, std::min(n, 2));
                i += static_cast<std::size_t>(n);
                break;
            case 'm':
                AppendPadded(out, v.Minute(), std::min(n, 2));
                i += static_cast<std::size_t>(n);
                break;
            case 's':
                AppendPadded(out, v.Second(), std::min(n, 2));
                i += static_cast<std::size_t>(n);
                break;
            case 't':
                if (n == 1)
                    out.push_back(v.Hour() < 12 ? 'A' : 'P');
                else
                    out += v.Hour() < 12 ? "AM" : "PM";
                i += static_cast<std::size_t>(n);
                break;
            case 'f':
            case 'F': {
                // The remainder is the part of the second in ticks; a run of more than seven
                // letters raises FormatError there.
                const std::string digits = FractionDigits(v.Ticks() % kTicksPerSecond, n, ch == 'F');
                // When F trims the fraction to nothing, the point before it goes as well: ss.FFF
                // prints 07 rather than 07. with a dangling point.
                if (ch == 'F' && digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
                out += digits;
                i += static_cast<std::size_t>(n);
                break;
            }
            case 'K':
                // An Unspecified kind prints nothing, so the text does not claim a zone. Unlike
                // the other letters, K is taken singly, and KK prints the suffix twice.
                if (v.Kind() == DateTimeKind::Utc)
                    out.push_back('Z');
                else if (v.Kind() == DateTimeKind::Local)
                    AppendOffset(out, OffsetTicksOf(v), 3);
                i += 1;
                break;
            case 'z':
                AppendOffset(out, v.Kind() == DateTimeKind::Utc ? 0 : OffsetTicksOf(v), std::min(n, 3));
                i += static_cast<std::size_t>(n);
                break;
            default:
                // AppendLiteral moves i itself when it recognises the character; anything else,
                // such as a colon or a slash, is copied as it stands.
                if (!AppendLiteral(f, i, out)) {
                    out.push_back(ch);
                    i += 1;
                }
                break;
        }
    }
    return out;
}

// Reads exactly `count` decimal digits.
bool ReadDigits(std::string_view s, std::size_t& at, int count, int& value) {
    value = 0;
    for (int k = 0; k < count; ++k, ++at) {
        if (at >= s.size() || s[at] < '0' || s[at] > '9') return false;
        value = value * 10 + (s[at] - '0');
    }
    return true;
}

bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    if (ticks < 0 || ticks > MaxTicks)
        throw ArgumentOutOfRangeError(
            "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks. (Parameter 'ticks')");
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
    // Checked here because neither DateToTicks nor TimeToTicks sees the milliseconds; 1000 would
    // otherwise spill into the next second.
    if (millisecond < 0 || millisecond >= 1000)
        throw ArgumentOutOfRangeError(
            "Valid values are between 0 and 999, inclusive. (Parameter 'millisecond')");
    ticks_ = DateToTicks(year, month, day) + TimeToTicks(hour, minute, second) +
             millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::UtcNow() {
    const auto since = DeviceClock::UtcNow().time_since_epoch();
    // One tick is 100 nanoseconds, hence the division; it drops anything finer.
    const auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
    return DateTime(UnixEpochTicks + ticks, DateTimeKind::Utc);
}
DateTime DateTime::Now() {
    // Derived from UtcNow, so both readings follow the same DeviceClock.
    return UtcNow().ToLocalTime();
}
DateTime DateTime::Today() {
    return Now().Date();
}

bool DateTime::IsLeapYear(int year) {
    if (year < 1 || year > 9999)
        throw ArgumentOutOfRangeError("Year must be between 1 and 9999. (Parameter 'year')");
    // Century years need divisibility by 400: 2000 is a leap year, 1900 is not.
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12)
        throw ArgumentOutOfRangeError("Month must be between one and twelve. (Parameter 'month')");
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

void DateTime::Civil(int& year, int& month, int& day) const {
    // Ticks are never negative in a checked value, so the plain division already floors to whole
    // days.
    CivilFromDays(ticks_ / kTicksPerDay - kDaysTo1970, year, month, day);
}

int DateTime::Year() const {
    int y = 0, m = 0, d = 0;
    Civil(y, m, d);
    return y;
}

int DateTime::Month() const {
    int y = 0, m = 0, d = 0;
    Civil(y, m, d);
    return m;
}

int DateTime::Day() const {
    int y = 0, m = 0, d = 0;
    Civil(y, m, d);
    return d;
}

int DateTime::DayOfYear() const {
    int y = 0, m = 0, d = 0;
    Civil(y, m, d);
    // Subtracts the day number of January 1 in the same year; the final 1 makes that day number 1
    // instead of 0.
    return static_cast<int>(ticks_ / kTicksPerDay - (DaysFromCivil(y, 1, 1) + kDaysTo1970)) + 1;
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // Compares against the room left on either side instead of adding first, since the sum itself
    // could overflow 64 bits for extreme amounts.
    if (ticks > MaxTicks - ticks_ || ticks < -ticks_)
        throw ArgumentOutOfRangeError(
            "The added or subtracted value results in an un-representable DateTime. (Parameter 'value')");
    return DateTime(ticks_ + ticks, kind_, Raw{});
}

DateTime DateTime::operator-(TimeSpan span) const {
    const std::int64_t ticks = span.Ticks();
    // The same care as in AddTicks. Negating the span to reuse that method would overflow for the
    // smallest 64-bit value.
    if (ticks_ - MaxTicks > ticks || ticks_ < ticks)
        throw ArgumentOutOfRangeError(
            "The added or subtracted value results in an un-representable DateTime. (Parameter 't')");
    return DateTime(ticks_ - ticks, kind_, Raw{});
}

DateTime DateTime::AddScaled(double value, int millisecondsPerUnit) const {
    // Amounts come from server times and design data: one past the calendar
    // ends at its edge, reported, instead of failing whatever reads the clock.
    if (std::isnan(value)) {
        Log::Warning("DateTime: a NaN amount was added; the date is kept");
        return *this;
    }
    // Rounds to whole milliseconds, halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    // Anything finer than a millisecond is lost; AddTicks keeps full precision.
    const double millis = std::trunc(value * millisecondsPerUnit + (value >= 0 ? 0.5 : -0.5));
    // The room to both ends in whole milliseconds. These counts are small enough for a double to
    // hold exactly, so the comparisons below are exact, and infinities fall into the clamping
    // branches as well.
    const double toMax = static_cast<double>((MaxTicks - ticks_) / TimeSpan::TicksPerMillisecond);
    const double toMin = -static_cast<double>(ticks_ / TimeSpan::TicksPerMillisecond);
    if (millis >= kMaxMillis || millis > toMax) {
        Log::Warning("DateTime: an added amount passes the calendar's end; the date is its last");
        return DateTime(MaxTicks, kind_, Raw{});
    }
    if (millis <= -kMaxMillis || millis < toMin) {
        Log::Warning("DateTime: an added amount passes the calendar's start; the date is its first");
        return DateTime(0, kind_, Raw{});
    }
    // Past both clamps the amount fits the calendar, so neither the cast nor the multiplication
    // can overflow and AddTicks finds it in range.
    return AddTicks(static_cast<std::int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::AddMonths(int months) const {
    if (months < -120000 || months > 120000)
        throw ArgumentOutOfRangeError("Months value must be between +/-120000. (Parameter 'months')");
    int y = 0, m = 0, d = 0;
    Civil(y, m, d);
    // Counts months from year 0 with January as 0, so carrying across years is plain division.
    // January 2024 plus 1 gives 24289, which is year 2024 with remainder 1: February.
    const int total = y * 12 + (m - 1) + months;
    const int year = total / 12;
    const int month = total % 12 + 1;
    // A total below 12 lies before year 1; negative totals end here too, before their truncated
    // quotient and remainder are used.
    if (total < 12 || year > 9999)
        throw ArgumentOutOfRangeError(
            "The added or subtracted value results in an un-representable DateTime. (Parameter 'months')");
    // A day the target month lacks moves back to its last one: January 31, 2024 plus one month is
    // February 29.
    const int day = std::min(d, DaysInMonth(year, month));
    return DateTime(DateToTicks(year, month, day) + ticks_ % kTicksPerDay, kind_, Raw{});
}

DateTime DateTime::AddYears(int years) const {
    if (years < -10000 || years > 10000)
        throw ArgumentOutOfRangeError("Years value must be between +/-10000. (Parameter 'years')");
    // The range check above keeps the product within AddMonths' own limit, so what can fail is the
    // resulting date. The error is raised again to name this method's parameter. February 29 plus
    // one year becomes February 28.
    try {
        return AddMonths(years * 12);
    } catch (const ArgumentOutOfRangeError&) {
        throw ArgumentOutOfRangeError(
            "The added or subtracted value results in an un-representable DateTime. (Parameter 'years')");
    }
}

DateTime DateTime::ToLocalTime() const {
    // An Unspecified value is taken as UTC here but as local time in ToUniversalTime, so calling
    // either on it applies the zone offset.
    if (kind_ == DateTimeKind::Local) return *this;
    const std::int64_t local = ticks_ + DeviceTimeZone::UtcOffsetAt(*this).Ticks();
    // Near the calendar's ends the offset could push the value out of range; it is held at the end
    // instead of throwing.
    if (local > MaxTicks) return DateTime(MaxTicks, DateTimeKind::Local, Raw{});
    if (local < 0) return DateTime(0, DateTimeKind::Local, Raw{});
    return DateTime(local, DateTimeKind::Local, Raw{});
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    const std::int64_t utc = DeviceTimeZone::LocalToUtcTicks(ticks_);
    if (utc > MaxTicks) return DateTime(MaxTicks, DateTimeKind::Utc, Raw{});
    if (utc < 0) return DateTime(0, DateTimeKind::Utc, Raw{});
    return DateTime(utc, DateTimeKind::Utc, Raw{});
}

std::string DateTime::ToString(std::string_view format) const {
    if (format.empty()) return FormatCustom(*this, "MM/dd/yyyy HH:mm:ss");
    // A single character names a standard format, and an unknown one is a FormatError. To use one
    // custom letter alone, prefix it: d prints the whole date, %d just the day.
    if (format.size() == 1) {
        switch (format[0]) {
            case 'o':
            case 'O':
                return FormatCustom(*this, "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK");
            case 's':
                return FormatCustom(*this, "yyyy'-'MM'-'dd'T'HH':'mm':'ss");
            case 'u':
                // The Z is a quoted literal and no conversion happens, so a value that is not UTC
                // prints its own wall time with this suffix.
                return FormatCustom(*this, "yyyy'-'MM'-'dd HH':'mm':'ss'Z'");
            case 'd':
                return FormatCustom(*this, "MM/dd/yyyy");
            case 'D':
                return FormatCustom(*this, "dddd, dd MMMM yyyy");
            case 't':
                return FormatCustom(*this, "HH:mm");
            case 'T':
                return FormatCustom(*this, "HH:mm:ss");
            case 'g':
                return FormatCustom(*this, "MM/dd/yyyy HH:mm");
            case 'G':
                return FormatCustom(*this, "MM/dd/yyyy HH:mm:ss");
            default:
                BadFormat();
        }
    }
    return FormatCustom(*this, format);
}

bool DateTime::TryParse(std::string_view s, DateTime& result) {
    // Reset first, so a failed parse leaves the default value and not the caller's old one.
    result = DateTime();
    while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
    while (!s.empty() && (IsWhite(s.back()) || s.back() == '\0')) s.remove_suffix(1);
    std::size_t at = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::int64_t fractionTicks = 0;
    // The length test comes first because it covers the fixed indexes here and the unguarded
    // separator reads in the slashed branch.
    const bool slashed = s.size() >= 10 && s[2] == '/' && s[5] == '/';
    if (slashed) {
        // The invariant default text, MM/dd/yyyy HH:mm:ss.
        if (!ReadDigits(s, at, 2, month) || s[at++] != '/' || !ReadDigits(s, at, 2, day) || s[at++] != '/' ||
            !ReadDigits(s, at, 4, year))
            return false;
    } else {
        if (!ReadDigits(s, at, 4, year) || at >= s.size() || s[at++] != '-' || !ReadDigits(s, at, 2, month) ||
            at >= s.size() || s[at++] != '-' || !ReadDigits(s, at, 2, day))
            return false;
    }
    // The time is optional, and so are its seconds, but an hour needs its minutes.
    if (at < s.size() && (s[at] == 'T' || s[at] == ' ')) {
        ++at;
        if (!ReadDigits(s, at, 2, hour) || at >= s.size() || s[at++] != ':' || !ReadDigits(s, at, 2, minute))
            return false;
        if (at < s.size() && s[at] == ':') {
            ++at;
            if (!ReadDigits(s, at, 2, second)) return false;
            if (at < s.size() && s[at] == '.') {
                ++at;
                int digits = 0;
                while (at < s.size() && s[at] >= '0' && s[at] <= '9') {
                    // Digits past the seventh are finer than a tick: they are consumed but
                    // dropped, without rounding.
                    if (digits < 7) fractionTicks = fractionTicks * 10 + (s[at] - '0');
                    ++digits;
                    ++at;
                }
                if (digits == 0) return false;
                // Scales a short fraction up to ticks: .5 is read as 5 and becomes 5,000,000, half
                // a second.
                for (int k = digits; k < 7; ++k) fractionTicks *= 10;
            }
        }
    }
    DateTimeKind kind = DateTimeKind::Unspecified;
    std::optional<std::int64_t> offsetTicks;
    // The slashed layout takes no zone suffix; one left there fails the end-of-text test below.
    if (!slashed && at < s.size()) {
        if (s[at] == 'Z') {
            ++at;
            kind = DateTimeKind::Utc;
        } else if (s[at] == '+' || s[at] == '-') {
            const bool negative = s[at++] == '-';
            int oh = 0, om = 0;
            if (!ReadDigits(s, at, 2, oh)) return false;
            // The colon and the minutes are optional: +02, +0200 and +02:00 all mean two hours.
            if (at < s.size() && s[at] == ':') ++at;
            if (at < s.size() && !ReadDigits(s, at, 2, om)) return false;
            if (oh > 14 || om > 59) return false;
            const std::int64_t ticks = (oh * 60 + om) * TimeSpan::TicksPerMinute;
            offsetTicks = negative ? -ticks : ticks;
        }
    }
    if (at != s.size()) return false;
    // The digits were checked for form alone; month 13 or hour 24 is caught by the constructor's
    // error and becomes a plain false.
    try {
        DateTime value(year, month, day, hour, minute, second, 0, kind);
        value = value.AddTicks(fractionTicks);
        if (offsetTicks) {
            // Wall time minus its offset is UTC: 12:00+02:00 is 10:00 UTC. The result is then
            // given in the device's zone with kind Local, whereas a Z suffix keeps kind Utc.
            const std::int64_t utc = value.ticks_ - *offsetTicks;
            if (utc < 0 || utc > MaxTicks) return false;
            value = DateTime(utc, DateTimeKind::Utc, Raw{}).ToLocalTime();
        }
        result = value;
        return true;
    } catch (const ArgumentOutOfRangeError&) {
        return false;
    }
}

void DeviceTimeZone::Set(std::string_view tz) {
    EnsureResetHook();
    ZoneState& s = Zone();
    // The first override alone saves the environment; a second Set would otherwise record the
    // first one's zone as the original.
    if (!s.zoneChanged) {
        const char* original = std::getenv("TZ");
        s.originalTz = original ? std::optional<std::string>(original) : std::nullopt;
        s.zoneChanged = true;
    }
    setenv("TZ", std::string(tz).c_str(), 1);
    // Makes the C library read TZ again, as localtime_r is not required to do so by itself.
    tzset();
}

TimeSpan DeviceTimeZone::UtcOffsetAt(DateTime utc) {
    return TimeSpan(LocalAt(UnixSecondsOf(utc.Ticks())).offsetSeconds * kTicksPerSecond);
}

TimeSpan DeviceTimeZone::StandardOffsetAt(DateTime utc) {
    const std::int64_t t = UnixSecondsOf(utc.Ticks());
    const LocalInfo now = LocalAt(t);
    // Outside daylight saving the current offset is already the standard one.
    if (!now.dst) return TimeSpan(now.offsetSeconds * kTicksPerSecond);
    // Half a year away lies the other season of a zone with daylight saving.
    for (const std::int64_t shift : {182LL, -182LL, 91LL, -91LL, 273LL, -273LL}) {
        const LocalInfo other = LocalAt(t + shift * 86400);
        if (!other.dst) return TimeSpan(other.offsetSeconds * kTicksPerSecond);
    }
    // No probe found standard time, so the C library's own value serves. It counts seconds west of
    // UTC, hence the minus sign.
    tzset();
    return TimeSpan(-static_cast<std::int64_t>(timezone) * kTicksPerSecond);
}

// Inverts the zone mapping by trial: it takes the offsets in force a day before and a day after,
// applies each, and keeps one that holds at the resulting instant. The result may lie outside the
// DateTime range, so callers that build a date from it must clamp.
std::int64_t DeviceTimeZone::LocalToUtcTicks(std::int64_t localTicks) {
    const std::int64_t local = UnixSecondsOf(localTicks);
    const std::int64_t sub = localTicks - (local * kTicksPerSecond + DateTime::UnixEpochTicks);
    const LocalInfo before = LocalAt(local - 86400);
    const LocalInfo after = LocalAt(local + 86400);
    std::optional<std::int64_t> chosen;
    for (const LocalInfo& guess : {before, after}) {
        const std::int64_t utc = local - guess.offsetSeconds;
        const LocalInfo at = LocalAt(utc);
        // A guess whose own instant has another offset contradicts itself. Take a zone at +1, with
        // +2 in summer: a repeated 02:30 passes with both, and the standard reading, 01:30 UTC,
        // replaces 00:30 UTC.
        if (at.offsetSeconds != guess.offsetSeconds) continue;
        // Of two valid readings (a repeated hour), standard time wins.
        if (!chosen || !at.dst) chosen = utc;
    }
    // Neither guess holds for a wall time skipped in spring, so it is read with the standard
    // offset: 02:30 at +1 becomes 01:30 UTC. The probe is clamped because the DateTime constructor
    // throws outside its range.
    if (!chosen) {
        const DateTime probe(std::max<std::int64_t>(0, std::min(localTicks, DateTime::MaxTicks)));
        chosen = local - StandardOffsetAt(probe).Ticks() / kTicksPerSecond;
    }
    // Adds back the sub-second ticks, since the zone lookup works in whole seconds.
    return *chosen * kTicksPerSecond + DateTime::UnixEpochTicks + sub;
}

}  // namespace Vell::Lang
