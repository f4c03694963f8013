/*
 * Exercises the date type from calendar fields and arithmetic through text to time zones and the
 * device clock. A value is a tick count plus a kind (UTC, local or unspecified), and the kind
 * decides how it is printed and converted. Conversions read a zone that DeviceTimeZone::Set
 * changes for the whole process, so tests that depend on it set the zone before converting,
 * printing or parsing. Engine::ResetForTest puts the zone and the clock back.
 */
#include "Vell/Lang/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>

#include "Vell/Core/DeviceClock.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Exception.h"
#include "Vell/Core/Log.h"
#include "tests/Support/EngineTest.h"

namespace Vell::Lang {
namespace {

// POSIX rules need no zone database: a half-hour zone without daylight
// saving, and New York's rules.
constexpr const char* kKolkata = "IST-5:30";
// POSIX offsets count westward, so EST5 means UTC-5. Daylight saving runs from the second Sunday
// of March to the first Sunday of November.
constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";

class DateTimeTest : public Test::EngineTest {};

// Gives midnight when the time is left out. Comparing two dates ignores the kind, so tests that
// care about it check Kind() or the "o" text as well.
DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Utc);
}

TEST_F(DateTimeTest, CalendarFields) {
    struct Case {
        DateTime value;
        int dayOfYear;
        DayOfWeek dayOfWeek;
    };
    // 2024 is a leap year: February 29 is day 31 + 29 = 60 and the year ends on day 366, where
    // 2023 ends on 365. The first and last rows are the two ends of the calendar.
    const Case cases[] = {
        {DateTime(1, 1, 1), 1, DayOfWeek::Monday},        {DateTime(2024, 1, 1), 1, DayOfWeek::Monday},
        {DateTime(2024, 2, 29), 60, DayOfWeek::Thursday}, {DateTime(2024, 12, 31), 366, DayOfWeek::Tuesday},
        {DateTime(2023, 12, 31), 365, DayOfWeek::Sunday}, {DateTime(9999, 12, 31), 365, DayOfWeek::Friday},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.DayOfYear(), c.dayOfYear) << c.value.ToString("o");
        EXPECT_EQ(c.value.DayOfWeek(), c.dayOfWeek) << c.value.ToString("o");
    }
    const DateTime t(2024, 3, 5, 14, 7, 9, 250, DateTimeKind::Local);
    EXPECT_EQ(t.Year(), 2024);
    EXPECT_EQ(t.Month(), 3);
    EXPECT_EQ(t.Day(), 5);
    EXPECT_EQ(t.Hour(), 14);
    EXPECT_EQ(t.Minute(), 7);
    EXPECT_EQ(t.Second(), 9);
    EXPECT_EQ(t.Millisecond(), 250);
    // The two sides differ in kind, Local against Unspecified, and still compare equal; the next
    // check shows that Date() keeps the kind.
    EXPECT_EQ(t.Date(), DateTime(2024, 3, 5));
    EXPECT_EQ(t.Date().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::UnixEpoch().Ticks(), DateTime(1970, 1, 1).Ticks());
}

TEST_F(DateTimeTest, ArithmeticRoundsFractionsToTheMillisecondAndClampsMonths) {
    const DateTime start = Utc(2024, 1, 31);
    // A day that the target month lacks becomes that month's last day, so January 31 gives
    // February 29 in 2024 and February 28 in 2023. Going back two months also crosses into the
    // previous year.
    EXPECT_EQ(start.AddMonths(1), Utc(2024, 2, 29));
    EXPECT_EQ(Utc(2023, 1, 31).AddMonths(1), Utc(2023, 2, 28));
    EXPECT_EQ(start.AddMonths(-2), Utc(2023, 11, 30));
    EXPECT_EQ(Utc(2024, 2, 29).AddYears(1), Utc(2025, 2, 28));
    // 0.0015 seconds is 1.5 milliseconds and rounds away from zero in both directions, to 2 and
    // -2.
    EXPECT_EQ((start.AddSeconds(0.0015) - start).Ticks(), 2 * TimeSpan::TicksPerMillisecond);
    EXPECT_EQ((start.AddSeconds(-0.0015) - start).Ticks(), -2 * TimeSpan::TicksPerMillisecond);
    EXPECT_EQ((start.AddDays(1.5) - start), TimeSpan(1, 12, 0, 0));
    // The fraction of 123.4 milliseconds rounds to 123, so the last four digits of the text are
    // zeros.
    EXPECT_EQ(DateTime::UnixEpoch().AddSeconds(1700000000.1234).ToString("o"),
              "2023-11-14T22:13:20.1230000Z");
    EXPECT_EQ(start.AddHours(1).Kind(), DateTimeKind::Utc);
}

TEST_F(DateTimeTest, ValuesOutsideTheCalendarAreRejected) {
    try {
        DateTime(2023, 2, 29);
        FAIL();
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_STREQ(e.what(), "Year, Month, and Day parameters describe an un-representable DateTime.");
    }
    EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), ArgumentOutOfRangeError);
    // A single integer is a tick count, and ticks start at 0 on 0001-01-01.
    EXPECT_THROW(DateTime(-1), ArgumentOutOfRangeError);
    try {
        // Adding ticks past the end raises, as adding months does below. The additions that take a
        // double stop at the end of the calendar instead, as the next test shows.
        DateTime::MaxValue().AddTicks(1);
        FAIL();
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_STREQ(
            e.what(),
            "The added or subtracted value results in an un-representable DateTime. (Parameter 'value')");
    }
    EXPECT_THROW(DateTime::MinValue().AddMonths(-1), ArgumentOutOfRangeError);
}

TEST_F(DateTimeTest, AmountsFromOutsidePastTheCalendarStopAtItsEndsWithAWarning) {
    const DateTime epoch = DateTime::UnixEpoch();
    struct Case {
        const char* name;
        DateTime start;
        // A member pointer lets one loop run every addition that takes a double; whole amounts in
        // the table convert to double.
        DateTime (DateTime::*add)(double) const;
        double amount;
        DateTime expected;
        bool warned;
    };
    // Both ends are built as UTC because the result must keep the kind of its start, here the UTC
    // epoch.
    const DateTime last(DateTime::MaxTicks, DateTimeKind::Utc);
    const DateTime first(0, DateTimeKind::Utc);
    // Three million days are over 8200 years, which from 1970 runs past 9999 although the amount
    // alone would fit the calendar. In the last row 315537897599999 milliseconds make
    // 3155378975999990000 ticks, exactly MaxTicks - 9999, so nothing is cut off and no warning is
    // due.
    const Case cases[] = {
        {"a server time of 1e15 seconds", epoch, &DateTime::AddSeconds, 1e15, last, true},
        {"minus 1e15 seconds", epoch, &DateTime::AddSeconds, -1e15, first, true},
        {"inside the range but past the end from here", epoch, &DateTime::AddDays, 3'000'000, last, true},
        {"a day after the last", DateTime::MaxValue(), &DateTime::AddDays, 1, DateTime::MaxValue(), true},
        {"infinity", epoch, &DateTime::AddMilliseconds, std::numeric_limits<double>::infinity(), last, true},
        {"NaN keeps the date", epoch, &DateTime::AddHours, std::numeric_limits<double>::quiet_NaN(), epoch,
         true},
        {"up to the last millisecond", first, &DateTime::AddMilliseconds, 315'537'897'599'999.0,
         DateTime(DateTime::MaxTicks - 9'999, DateTimeKind::Utc), false},
    };
    for (const Case& c : cases) {
        // Without this, a warning logged by an earlier row would count for a later one that must
        // stay quiet.
        Log::ClearEntries();
        DateTime got;
        EXPECT_NO_THROW(got = (c.start.*c.add)(c.amount)) << c.name;
        // Ticks and kind are compared separately, since equality alone would let a wrong kind
        // through.
        EXPECT_EQ(got.Ticks(), c.expected.Ticks()) << c.name;
        EXPECT_EQ(got.Kind(), c.start.Kind()) << c.name;
        EXPECT_EQ(Log::Contains(LogLevel::Warning, "DateTime"), c.warned) << c.name;
    }
}

TEST_F(DateTimeTest, RoundTripTextCarriesTheKind) {
    DeviceTimeZone::Set(kKolkata);
    EXPECT_EQ(Utc(2024, 1, 2, 3, 4, 5).ToString("o"), "2024-01-02T03:04:05.0000000Z");
    EXPECT_EQ(DateTime(2024, 1, 2, 3, 4, 5).AddTicks(1234567).ToString("o"), "2024-01-02T03:04:05.1234567");
    // 03:04:05 plus 5:30 is 08:34:05. Local values end in their offset, UTC values in Z, and
    // unspecified ones in nothing.
    EXPECT_EQ(Utc(2024, 1, 2, 3, 4, 5).ToLocalTime().ToString("o"), "2024-01-02T08:34:05.0000000+05:30");
    EXPECT_EQ(Utc(2024, 1, 2, 3, 4, 5).ToString(), "01/02/2024 03:04:05");
    EXPECT_EQ(Utc(2024, 1, 2, 13, 4, 5).ToString("yyyy-MM-dd HH:mm:ss"), "2024-01-02 13:04:05");
    // Single letters print without padding, and h counts on a twelve-hour clock, so 13 becomes 1
    // with PM.
    EXPECT_EQ(Utc(2024, 1, 2, 13, 4, 5).ToString("d/M/yy h:mm tt"), "2/1/24 1:04 PM");
    EXPECT_EQ(Utc(2024, 1, 2).ToString("dddd, dd MMMM yyyy"), "Tuesday, 02 January 2024");
    // F drops trailing zeros, so 120 milliseconds print as 12. With no fraction at all, the dot
    // before it goes too, as the next line checks.
    EXPECT_EQ(Utc(2024, 1, 2, 3, 4, 5).AddMilliseconds(120).ToString("HH:mm:ss.FFF"), "03:04:05.12");
    EXPECT_EQ(Utc(2024, 1, 2, 3, 4, 5).ToString("HH:mm:ss.FFF"), "03:04:05");
    // A lone letter is read as a standard format, and Q is not one of them.
    EXPECT_THROW(Utc(2024, 1, 2).ToString("Q"), FormatError);
}

TEST_F(DateTimeTest, ParsesIso8601KeepingTheStatedKind) {
    DeviceTimeZone::Set(kKolkata);
    struct Case {
        const char* text;
        bool ok;
        const char* roundTrip;
        DateTimeKind kind;
    };
    // Text without a zone stays Unspecified and Z gives Utc. For the +08:00 row, 03:04:05 is
    // 19:04:05 UTC on the day before, which is 00:34:05 on January 2 at +05:30. Slashed dates put
    // the month first, and spaces around the text are ignored.
    const Case cases[] = {
        {"2024-01-02T03:04:05.0000000Z", true, "2024-01-02T03:04:05.0000000Z", DateTimeKind::Utc},
        {"2024-01-02T03:04:05.1234567", true, "2024-01-02T03:04:05.1234567", DateTimeKind::Unspecified},
        {"2024-01-02T03:04:05.5", true, "2024-01-02T03:04:05.5000000", DateTimeKind::Unspecified},
        // An offset converts to the device zone.
        {"2024-01-02T03:04:05+08:00", true, "2024-01-02T00:34:05.0000000+05:30", DateTimeKind::Local},
        {"2024-01-02T03:04:05.0000000+05:30", true, "2024-01-02T03:04:05.0000000+05:30", DateTimeKind::Local},
        {" 2024-01-02 ", true, "2024-01-02T00:00:00.0000000", DateTimeKind::Unspecified},
        {"2024-01-02 03:04", true, "2024-01-02T03:04:00.0000000", DateTimeKind::Unspecified},
        {"01/02/2024 03:04:05", true, "2024-01-02T03:04:05.0000000", DateTimeKind::Unspecified},
        {"2024-13-01", false, "0001-01-01T00:00:00.0000000", DateTimeKind::Unspecified},
        {"2023-02-29T00:00:00", false, "0001-01-01T00:00:00.0000000", DateTimeKind::Unspecified},
        {"2024-01-02T25:00", false, "0001-01-01T00:00:00.0000000", DateTimeKind::Unspecified},
        {"2024-01-02T03:04:05Zjunk", false, "0001-01-01T00:00:00.0000000", DateTimeKind::Unspecified},
        {"yesterday", false, "0001-01-01T00:00:00.0000000", DateTimeKind::Unspecified},
        {"", false, "0001-01-01T00:00:00.0000000", DateTimeKind::Unspecified},
    };
    for (const auto& c : cases) {
        // Starting from the largest date shows that a failed parse overwrites the output with
        // 0001-01-01 of unspecified kind rather than leaving it alone.
        DateTime value = DateTime::MaxValue();
        EXPECT_EQ(DateTime::TryParse(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value.ToString("o"), c.roundTrip) << c.text;
        EXPECT_EQ(value.Kind(), c.kind) << c.text;
    }
}

TEST_F(DateTimeTest, LocalTimeFollowsTheZoneRulesAndItsStandardOffset) {
    DeviceTimeZone::Set(kNewYork);
    const DateTime summer = Utc(2024, 7, 1, 12);
    const DateTime winter = Utc(2024, 1, 1, 12);
    EXPECT_EQ(summer.ToLocalTime().Hour(), 8);
    EXPECT_EQ(winter.ToLocalTime().Hour(), 7);
    EXPECT_EQ(DeviceTimeZone::UtcOffsetAt(summer), TimeSpan(-4, 0, 0));
    // The standard offset ignores daylight saving, so in July it differs by an hour from the
    // offset in force.
    EXPECT_EQ(DeviceTimeZone::StandardOffsetAt(summer), TimeSpan(-5, 0, 0));
    EXPECT_EQ(DeviceTimeZone::StandardOffsetAt(winter), TimeSpan(-5, 0, 0));
    // The repeated hour of the autumn change counts as standard time, the
    // skipped hour of the spring change too.
    EXPECT_EQ(DateTime(2024, 11, 3, 1, 30, 0, DateTimeKind::Local).ToUniversalTime(),
              Utc(2024, 11, 3, 6, 30));
    // Five hours are added to both clock times: 01:30 gives 06:30 and 02:30 gives 07:30. The
    // daylight offset of four hours would give 05:30 and 06:30.
    EXPECT_EQ(DateTime(2024, 3, 10, 2, 30, 0, DateTimeKind::Local).ToUniversalTime(),
              Utc(2024, 3, 10, 7, 30));
    // Here an unspecified value counts as local, 08:00 plus four hours being 12:00 UTC.
    // ToLocalTime makes the opposite assumption.
    EXPECT_EQ(DateTime(2024, 7, 1, 8, 0, 0).ToUniversalTime(), summer);
    // An unspecified value counts as UTC for ToLocalTime.
    EXPECT_EQ(DateTime(2024, 7, 1, 12, 0, 0).ToLocalTime(), summer.ToLocalTime());
    EXPECT_EQ(summer.ToLocalTime().ToUniversalTime(), summer);

    DeviceTimeZone::Set(kKolkata);
    EXPECT_EQ(DeviceTimeZone::StandardOffsetAt(summer), TimeSpan(5, 30, 0));
    // Whole hours of a standard offset drop the fraction toward zero.
    EXPECT_EQ(DeviceTimeZone::StandardOffsetAt(summer).Hours(), 5);
    DeviceTimeZone::Set("NST3:30NDT,M3.2.0,M11.1.0");
    // Both parts need the minus sign: -3 hours with +30 minutes would be -2:30.
    EXPECT_EQ(DeviceTimeZone::StandardOffsetAt(summer), TimeSpan(-3, -30, 0));
    EXPECT_EQ(DeviceTimeZone::StandardOffsetAt(summer).Hours(), -3);

    DeviceTimeZone::Set(kKolkata);
    // Local midnight is 18:30 UTC of the day before.
    EXPECT_EQ(Utc(2024, 1, 1, 18, 29, 59).ToLocalTime().Day(), 1);
    EXPECT_EQ(Utc(2024, 1, 1, 18, 30, 0).ToLocalTime().Day(), 2);
}

TEST_F(DateTimeTest, NowComesFromTheDeviceClock) {
    DeviceTimeZone::Set(kKolkata);
    const DateTime at = Utc(2024, 1, 1, 20, 0).AddTicks(1234567);
    // The added ticks are 123.4567 milliseconds, and the integer division drops the part below a
    // millisecond, so the clock is pinned at 123.
    DeviceClock::PinUnixMilliseconds((at.Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerMillisecond);
    EXPECT_EQ(DateTime::UtcNow(), Utc(2024, 1, 1, 20, 0).AddMilliseconds(123));
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::Now().ToString("o"), "2024-01-02T01:30:00.1230000+05:30");
    // It is still January 1 in UTC, but 20:00 plus 5:30 is already 01:30 on January 2 locally, and
    // Today() follows the local date.
    EXPECT_EQ(DateTime::Today(), DateTime(2024, 1, 2));
}

TEST_F(DateTimeTest, EngineResetRestoresTheZone) {
    // The text is copied because a later change to the environment may invalidate the pointer from
    // getenv. The marker tells a missing variable from an empty one.
    const std::string startZone = std::getenv("TZ") ? std::getenv("TZ") : "<unset>";
    const DateTime probe = Utc(2024, 7, 1, 12);
    const TimeSpan startOffset = DeviceTimeZone::UtcOffsetAt(probe);
    DeviceTimeZone::Set(kNewYork);
    // Setting the zone twice makes sure that the reset returns to the zone of the process and not
    // merely to the one before the last change.
    DeviceTimeZone::Set(kKolkata);
    DeviceClock::PinUnixMilliseconds(0);
    EXPECT_EQ(DeviceTimeZone::UtcOffsetAt(probe), TimeSpan(5, 30, 0));

    Engine::ResetForTest();

    EXPECT_EQ(std::getenv("TZ") ? std::getenv("TZ") : "<unset>", startZone);
    EXPECT_EQ(DeviceTimeZone::UtcOffsetAt(probe), startOffset);
    // The clock was pinned to the epoch, so a pin that survived the reset would still give 1970.
    EXPECT_GT(DateTime::UtcNow().Year(), 1970);
}

// Two tests that each move the zone: whichever runs second still starts from
// the zone of the process.
class ZoneIsolationTest : public DateTimeTest {
protected:
    // The starting offset has to be checked before the zone is moved; afterwards it would say
    // nothing about what the previous test left behind.
    void ExpectStartZoneThenMoveTo(const char* zone, TimeSpan offset) {
        const DateTime probe = Utc(2024, 1, 1);
        EXPECT_EQ(DeviceTimeZone::UtcOffsetAt(probe), startOffset_);
        DeviceTimeZone::Set(zone);
        EXPECT_EQ(DeviceTimeZone::UtcOffsetAt(probe), offset);
    }
    // Initialised before the tests run, so it holds the offset of the process and not one set by a
    // test. It uses the same instant as the probe, which keeps daylight saving from making the two
    // differ.
    static inline TimeSpan startOffset_ =
        DeviceTimeZone::UtcOffsetAt(DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc));
};

TEST_F(ZoneIsolationTest, FirstMovesToKolkata) {
    ExpectStartZoneThenMoveTo(kKolkata, TimeSpan(5, 30, 0));
}
TEST_F(ZoneIsolationTest, SecondMovesToNewYork) {
    ExpectStartZoneThenMoveTo(kNewYork, TimeSpan(-5, 0, 0));
}

}  // namespace
}  // namespace Vell::Lang
