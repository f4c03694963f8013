/*
 * Builds, combines, prints and parses durations held as one signed 64-bit tick count. The
 * component constructors and the floating-point factories check the range in a coarser unit before
 * scaling to ticks, so the multiplication cannot overflow. ToString assembles the standard forms
 * from FormatCustom, which drops the sign, and puts the sign in front itself. TryParse reads the
 * default form back and reports failure through its return value.
 */
#include "Vell/Lang/TimeSpan.h"

#include <cmath>

#include "Vell/Core/Exception.h"
#include "Vell/Lang/ArithmeticErrors.h"
#include "Vell/Lang/CustomFormat.h"

namespace Vell::Lang {
namespace {

using namespace CustomFormat;

constexpr std::string_view kTooLong = "TimeSpan overflowed because the duration is too long.";
// Division truncates toward zero, so both limits still fit after scaling back to ticks. Both are
// below 2^53 in magnitude and so convert to double exactly.
constexpr std::int64_t kMaxMilliseconds = INT64_MAX / TimeSpan::TicksPerMillisecond;
constexpr std::int64_t kMinMilliseconds = INT64_MIN / TimeSpan::TicksPerMillisecond;

TimeSpan Interval(double value, double millisecondsPerUnit) {
    // NaN must be caught first: it compares false against both limits below and would reach the
    // integer cast, which is undefined for it.
    if (std::isnan(value))
        throw ArgumentError("TimeSpan does not accept floating point Not-a-Number values.");
    // The later cast truncates, so adding half a unit away from zero does the rounding: 2.5
    // becomes 3.0 and gives 3, 1.4 becomes 1.9 and gives 1, -2.5 gives -3.
    const double millis = value * millisecondsPerUnit + (value >= 0 ? 0.5 : -0.5);
    if (millis > static_cast<double>(kMaxMilliseconds) || millis < static_cast<double>(kMinMilliseconds))
        throw OverflowError(std::string(kTooLong));
    return TimeSpan(static_cast<std::int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

// Custom patterns print magnitudes only; the sign needs a literal '-'.
std::string FormatCustom(std::int64_t ticks, std::string_view f) {
    // Negated as unsigned because the minimum tick count has no positive signed counterpart; here
    // it becomes 2^63.
    const std::uint64_t magnitude =
        ticks < 0 ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
    const auto days = static_cast<std::int64_t>(magnitude / TimeSpan::TicksPerDay);
    const auto rest = static_cast<std::int64_t>(magnitude % TimeSpan::TicksPerDay);
    const std::int64_t hours = rest / TimeSpan::TicksPerHour;
    // The rest is under one day, so hours need no modulus but the smaller units do: 90 minutes
    // give hours 1 and minutes 90 % 60 = 30.
    const std::int64_t minutes = rest / TimeSpan::TicksPerMinute % 60;
    const std::int64_t seconds = rest / TimeSpan::TicksPerSecond % 60;
    const std::int64_t fraction = rest % TimeSpan::TicksPerSecond;
    std::string out;
    for (std::size_t i = 0; i < f.size();) {
        const char ch = f[i];
        const int n = RepeatCount(f, i);
        switch (ch) {
            case 'd':
                // Eight digits cover the longest span, 10,675,199 days.
                if (n > 8) BadFormat();
                AppendPadded(out, days, n);
                i += static_cast<std::size_t>(n);
                break;
            case 'h':
            case 'm':
            case 's':
                if (n > 2) BadFormat();
                AppendPadded(out, ch == 'h' ? hours : ch == 'm' ? minutes : seconds, n);
                i += static_cast<std::size_t>(n);
                break;
            case 'f':
            case 'F':
                out += FractionDigits(fraction, n, ch == 'F');
                i += static_cast<std::size_t>(n);
                break;
            default:
                // This branch has no increment of its own; the loop relies on AppendLiteral to
                // move i forward.
                if (!AppendLiteral(f, i, out)) BadFormat();
        }
    }
    return out;
}

// Reads up to maxDigits digits and leaves at on the first character not taken; false when there
// was no digit. Reaching the limit is not a failure: with a limit of 2, "123" gives 12 and leaves
// the 3 for the caller's next check to reject.
bool ReadNumber(std::string_view s, std::size_t& at, std::int64_t& value, int maxDigits) {
    const std::size_t start = at;
    value = 0;
    while (at < s.size() && s[at] >= '0' && s[at] <= '9' && static_cast<int>(at - start) < maxDigits)
        value = value * 10 + (s[at++] - '0');
    return at > start;
}

}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds) {
    // Widened before multiplying, so extreme int arguments cannot overflow the sum.
    const std::int64_t total =
        static_cast<std::int64_t>(hours) * 3600 + static_cast<std::int64_t>(minutes) * 60 + seconds;
    if (total > INT64_MAX / TicksPerSecond || total < INT64_MIN / TicksPerSecond)
        throw ArgumentOutOfRangeError(std::string(kTooLong));
    ticks_ = total * TicksPerSecond;
}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    // Components need not be in their usual ranges and may differ in sign: 1 day and -1 hour make
    // 23 hours.
    const std::int64_t total =
        (static_cast<std::int64_t>(days) * 86400 + static_cast<std::int64_t>(hours) * 3600 +
         static_cast<std::int64_t>(minutes) * 60 + seconds) *
            1000 +
        milliseconds;
    if (total > kMaxMilliseconds || total < kMinMilliseconds)
        throw ArgumentOutOfRangeError(std::string(kTooLong));
    ticks_ = total * TicksPerMillisecond;
}

TimeSpan TimeSpan::FromDays(double value) {
    return Interval(value, 86'400'000.0);
}
TimeSpan TimeSpan::FromHours(double value) {
    return Interval(value, 3'600'000.0);
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return Interval(value, 60'000.0);
}
TimeSpan TimeSpan::FromSeconds(double value) {
    // Whole milliseconds are the finest step, so 0.0004 seconds becomes 0.4, then 0.9 after the
    // half is added, and ends as zero.
    return Interval(value, 1000.0);
}
TimeSpan TimeSpan::FromMilliseconds(double value) {
    return Interval(value, 1.0);
}

double TimeSpan::TotalMilliseconds() const {
    const double value = static_cast<double>(ticks_) / TicksPerMillisecond;
    // Ticks past the last whole millisecond would put the extreme spans just outside the limits,
    // so the result is clamped to them.
    if (value > static_cast<double>(kMaxMilliseconds)) return static_cast<double>(kMaxMilliseconds);
    if (value < static_cast<double>(kMinMilliseconds)) return static_cast<double>(kMinMilliseconds);
    return value;
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    std::int64_t result = 0;
    // The builtin reports overflow instead of performing undefined signed arithmetic.
    if (__builtin_add_overflow(ticks_, other.ticks_, &result)) throw OverflowError(std::string(kTooLong));
    return TimeSpan(result);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    std::int64_t result = 0;
    if (__builtin_sub_overflow(ticks_, other.ticks_, &result)) throw OverflowError(std::string(kTooLong));
    return TimeSpan(result);
}

TimeSpan TimeSpan::operator-() const {
    if (ticks_ == INT64_MIN)
        throw OverflowError("Negating the minimum value of a twos complement number is invalid.");
    return TimeSpan(-ticks_);
}

TimeSpan TimeSpan::Duration() const {
    if (ticks_ == INT64_MIN)
        throw OverflowError(
            "The duration cannot be returned for TimeSpan.MinValue because the absolute value of "
            "TimeSpan.MinValue "
            "exceeds the value of TimeSpan.MaxValue.");
    return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_);
}

std::string TimeSpan::ToString(std::string_view format) const {
    const bool negative = ticks_ < 0;
    const std::string sign = negative ? "-" : "";
    // Days appear only when nonzero and the fraction only when it has ticks, then with all seven
    // digits: minus 90.5 seconds gives "-00:01:30.5000000".
    if (format.empty() || format == "c" || format == "t" || format == "T") {
        std::string out = sign;
        const int days = Days() < 0 ? -Days() : Days();
        if (days != 0) out += std::to_string(days) + ".";
        out += FormatCustom(ticks_, "hh\\:mm\\:ss");
        const std::string fraction = FormatCustom(ticks_, "fffffff");
        if (fraction != "0000000") out += "." + fraction;
        return out;
    }
    if (format == "g") {
        std::string out = sign;
        const int days = Days() < 0 ? -Days() : Days();
        if (days != 0) out += std::to_string(days) + ":";
        out += FormatCustom(ticks_, "h\\:mm\\:ss");
        // Unlike the default form, trailing zeros are dropped here, so half a second prints as
        // ".5".
        const std::string fraction = FormatCustom(ticks_, "FFFFFFF");
        if (!fraction.empty()) out += "." + fraction;
        return out;
    }
    if (format == "G") return sign + FormatCustom(ticks_, "d\\:hh\\:mm\\:ss\\.fffffff");
    // A lone character is reserved for the standard forms, so "d" throws while "dd" is taken as a
    // custom pattern.
    if (format.size() == 1) BadFormat();
    return FormatCustom(ticks_, format);
}

bool TimeSpan::TryParse(std::string_view s, TimeSpan& result) {
    // Set first, so a failed parse leaves a zero span.
    result = TimeSpan();
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    std::size_t at = 0;
    const bool negative = at < s.size() && s[at] == '-';
    if (negative) ++at;
    std::int64_t first = 0;
    // What follows decides the meaning of the first number: "5" is five days, "5:30" is five hours
    // and thirty minutes, and "5.03:00" is five days and three hours.
    if (!ReadNumber(s, at, first, 8)) return false;
    std::int64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
    if (at == s.size()) {
        days = first;
    } else {
        if (s[at] == '.') {
            days = first;
            ++at;
            if (!ReadNumber(s, at, hours, 2)) return false;
        } else {
            hours = first;
        }
        // The bounds test must come before s[at++], which both checks and consumes the colon.
        if (at >= s.size() || s[at++] != ':' || !ReadNumber(s, at, minutes, 2)) return false;
        if (at < s.size() && s[at] == ':') {
            ++at;
            if (!ReadNumber(s, at, seconds, 2)) return false;
            if (at < s.size() && s[at] == '.') {
                ++at;
                const std::size_t start = at;
                if (!ReadNumber(s, at, fraction, 7)) return false;
                // Scales a short fraction to ticks: ".5" reads 5 and becomes 5,000,000, while
                // ".05" counts two digits and becomes 500,000.
                for (std::size_t k = at - start; k < 7; ++k) fraction *= 10;
            }
        }
        // Unread characters fail here, including a third digit: "1:234" reads 23 minutes and
        // leaves the 4.
        if (at != s.size() || hours > 23 || minutes > 59 || seconds > 59) return false;
    }
    // Eight digits of days could wrap even the unsigned product below, so they are bounded first.
    if (days > 10'675'199) return false;
    // Unsigned: the largest days and time of day pass 64 signed bits, and
    // only the most negative span has a magnitude of 2^63.
    const std::uint64_t magnitude =
        static_cast<std::uint64_t>(days) * TicksPerDay + static_cast<std::uint64_t>(hours) * TicksPerHour +
        static_cast<std::uint64_t>(minutes) * TicksPerMinute +
        static_cast<std::uint64_t>(seconds) * TicksPerSecond + static_cast<std::uint64_t>(fraction);
    constexpr std::uint64_t kMaxMagnitude = std::uint64_t{1} << 63;
    if (magnitude > kMaxMagnitude - (negative ? 0 : 1)) return false;
    // Negating before the cast lets a magnitude of 2^63 become the minimum value without signed
    // overflow.
    result =
        TimeSpan(negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude));
    return true;
}

}  // namespace Vell::Lang
