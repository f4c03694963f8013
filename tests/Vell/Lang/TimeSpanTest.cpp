/*
 * Tests TimeSpan as a signed count of ticks: splitting it into components, building it from
 * fractional units, and turning it into text and back. Results at the ends of the range must be
 * exact or raise an error, never wrap. Parsing is held to the constant form, and a failed TryParse
 * must overwrite its output.
 */
#include "Vell/Lang/TimeSpan.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Vell/Core/Exception.h"
#include "Vell/Lang/ArithmeticErrors.h"

namespace Vell::Lang {
namespace {

TEST(TimeSpan, ComponentsTruncateAndKeepTheSign) {
    // 90061 is 86400 + 3600 + 60 + 1, so days, hours, minutes and seconds each come out as 1.
    const TimeSpan t = TimeSpan::FromSeconds(90061);
    EXPECT_EQ(t.Days(), 1);
    EXPECT_EQ(t.Hours(), 1);
    EXPECT_EQ(t.Minutes(), 1);
    EXPECT_EQ(t.Seconds(), 1);
    EXPECT_DOUBLE_EQ(t.TotalHours(), 90061.0 / 3600.0);
    // This is -90.25 seconds. Each component carries the sign, so -1 minute, -30 seconds and -250
    // milliseconds add up to the total again.
    const TimeSpan n(-TimeSpan::TicksPerSecond * 90 - TimeSpan::TicksPerMillisecond * 250);
    EXPECT_EQ(n.Minutes(), -1);
    EXPECT_EQ(n.Seconds(), -30);
    EXPECT_EQ(n.Milliseconds(), -250);
    EXPECT_DOUBLE_EQ(n.TotalSeconds(), -90.25);
    EXPECT_EQ(TimeSpan(1, 2, 3, 4, 5).Ticks(),
              ((((1LL * 24 + 2) * 60 + 3) * 60 + 4) * 1000 + 5) * TimeSpan::TicksPerMillisecond);
}

TEST(TimeSpan, FromFractionalUnitsRoundsToTheMillisecond) {
    struct Case {
        double seconds;
        std::int64_t milliseconds;
    };
    // 0.0015 seconds is 1.5 milliseconds and goes to 2, its negative to -2, so halves move away
    // from zero. Anything under half a millisecond is lost.
    const Case cases[] = {{0.0015, 2}, {-0.0015, -2}, {1.0004, 1000}, {2.5, 2500}, {1e-9, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(TimeSpan::FromSeconds(c.seconds).Ticks(), c.milliseconds * TimeSpan::TicksPerMillisecond)
            << c.seconds;
    EXPECT_EQ(TimeSpan::FromDays(0.5), TimeSpan(12, 0, 0));
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), ArgumentError);
    EXPECT_THROW(TimeSpan::FromDays(1e20), OverflowError);
    // The negative side reaches one tick further than the positive, so the smallest value has no
    // negation.
    EXPECT_THROW(-TimeSpan::MinValue(), OverflowError);
    EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), OverflowError);
}

TEST(TimeSpan, FormatsConstantGeneralAndCustom) {
    struct Case {
        TimeSpan span;
        const char* format;
        const char* expected;
    };
    const TimeSpan day = TimeSpan::FromSeconds(90061.5);
    // "c" omits the days and the fraction when they are zero, while "G" writes both regardless.
    // "ff" keeps trailing zeros and "FF" drops them: 01.50 against 01.5. The percent sign lets a
    // single letter stand as a custom pattern.
    const Case cases[] = {
        {day, "", "1.01:01:01.5000000"},
        {day, "c", "1.01:01:01.5000000"},
        {TimeSpan(0, 5, 7), "c", "00:05:07"},
        {TimeSpan::FromSeconds(-1.5), "c", "-00:00:01.5000000"},
        {day, "g", "1:1:01:01.5"},
        {TimeSpan(0, 5, 7), "G", "0:00:05:07.0000000"},
        {day, "hh\\:mm\\:ss", "01:01:01"},
        {TimeSpan::FromSeconds(65), "mm\\:ss", "01:05"},
        {day, "d\\.hh\\:mm", "1.01:01"},
        {day, "%d", "1"},
        {day, "ss\\.ff", "01.50"},
        {day, "ss\\.FF", "01.5"},
        {day, "h' h 'm' m'", "1 h 1 m"},
        // Custom patterns print magnitudes.
        {TimeSpan::FromSeconds(-65), "mm\\:ss", "01:05"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.span.ToString(c.format), c.expected) << c.format;
    // Literal characters need a backslash or quotes, so the bare colon in "hh:mm" is an error
    // here, as are overlong runs and an unclosed quote.
    for (const char* bad : {"hh:mm", "hhh", "x", "ffffffff", "'open"})
        EXPECT_THROW(day.ToString(bad), FormatError) << bad;
}

TEST(TimeSpan, ParsesTheConstantForm) {
    struct Case {
        const char* text;
        bool ok;
        TimeSpan expected;
    };
    // A lone number means days and two parts mean hours and minutes. Parts beyond their range,
    // such as 25 hours or 60 minutes, are refused instead of carried over.
    const Case cases[] = {
        {"1.02:03:04.5", true, TimeSpan(1, 2, 3, 4, 500)},
        {"-00:00:10", true, TimeSpan(0, 0, -10)},
        {"05:07", true, TimeSpan(5, 7, 0)},
        {"3", true, TimeSpan(3, 0, 0, 0)},
        {"25:00:00", false, TimeSpan()},
        {"1:60", false, TimeSpan()},
        {"1:2:3x", false, TimeSpan()},
        {"", false, TimeSpan()},
        // The ends of the range, and one tick past each: no overflow on the way.
        {"-10675199.02:48:05.4775808", true, TimeSpan::MinValue()},
        {"10675199.02:48:05.4775807", true, TimeSpan::MaxValue()},
        {"10675199.02:48:05.4775808", false, TimeSpan()},
        {"-10675199.02:48:05.4775809", false, TimeSpan()},
        {"10675199.23:59:59.9999999", false, TimeSpan()},
    };
    for (const auto& c : cases) {
        // Starts at 123 ticks so that a failed parse which left the output untouched would show
        // up.
        TimeSpan value(123);
        EXPECT_EQ(TimeSpan::TryParse(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.expected) << c.text;
    }
}

}  // namespace
}  // namespace Vell::Lang
