/*
 * Pins down TimeUtil's clock and its calendar arithmetic. The clock starts from the device clock,
 * moves on with Vell::Time::realtimeSinceStartup and, after SetServerTime, counts from the
 * server's value instead, while the friendly texts go on reading the device clock. The tests steer
 * it through the real time, the pinned milliseconds and the device time zone. These are shared
 * globals, so they must be set before the call whose result depends on them.
 */
#include "Oru/Core/Utils/TimeUtil.h"

#include <gtest/gtest.h>

#include "Vell/Core/DeviceClock.h"
#include "Vell/Core/Exception.h"
#include "Vell/Core/Time.h"
#include "tests/Support/EngineTest.h"

namespace Oru::Core::Utils {
namespace {

using Extensions::DateTimeExtension;
using Vell::DeviceClock;
using Vell::Lang::DateTime;
using Vell::Lang::DateTimeKind;
using Vell::Lang::DeviceTimeZone;

// 2024-03-15 12:00:00 UTC
constexpr double kMarch15Noon = 1710504000.0;

class TimeUtilTest : public Vell::Test::EngineTest {};

TEST_F(TimeUtilTest, FollowsDeviceClockUntilServerTimeThenRealTime) {
    Vell::Time::realtimeSinceStartup = 3.0;
    DeviceClock::PinUnixMilliseconds(1'700'000'000'123);
    EXPECT_DOUBLE_EQ(TimeUtil::CurrentUnixTime(), 1'700'000'000.123);

    Vell::Time::realtimeSinceStartup = 12.5;
    // The server value is tied to the real time at this call: set at 12.5 and read at 20.0, it has
    // moved on by 7.5 seconds.
    TimeUtil::SetServerTime(kMarch15Noon);
    DeviceClock::PinUnixMilliseconds(0);  // the device clock no longer matters
    Vell::Time::realtimeSinceStartup = 20.0;
    EXPECT_DOUBLE_EQ(TimeUtil::CurrentUnixTime(), kMarch15Noon + 7.5);
    EXPECT_EQ(TimeUtil::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(TimeUtil::UtcNow(), DateTime(2024, 3, 15, 12, 0, 7, 500, DateTimeKind::Utc));

    // A server time behind the clock moves it back.
    TimeUtil::SetServerTime(kMarch15Noon - 100);
    EXPECT_DOUBLE_EQ(TimeUtil::CurrentUnixTime(), kMarch15Noon - 100);
    // The clock stands 100 seconds before the argument and the result is still +100, so a plain
    // "now minus argument" would fail here.
    EXPECT_DOUBLE_EQ(TimeUtil::SecondsElapsed(kMarch15Noon), 100.0);
}

// Needs a TimeUtil with no server time set, or the pinned device clock would be ignored. The real
// time at first use is just the base: 5000.25 adds nothing to the result, and one second later the
// result is one second higher.
TEST_F(TimeUtilTest, StartsFromDeviceClockWhateverTheRealTimeAtFirstUse) {
    DeviceClock::PinUnixMilliseconds(1'000'000'000'000);
    Vell::Time::realtimeSinceStartup = 5000.25;
    EXPECT_DOUBLE_EQ(TimeUtil::CurrentUnixTime(), 1'000'000'000.0);
    Vell::Time::realtimeSinceStartup = 5001.25;
    EXPECT_DOUBLE_EQ(TimeUtil::CurrentUnixTime(), 1'000'000'001.0);
}

TEST_F(TimeUtilTest, UnixConversions) {
    EXPECT_EQ(DateTimeExtension::ToUnixTime(DateTime::UnixEpoch()), 0.0);
    // The second argument asks for milliseconds, so one second gives 1000.
    EXPECT_EQ(DateTimeExtension::ToUnixTime(DateTime::UnixEpoch().AddSeconds(1), true), 1000.0);
    // 1.2345 s is 1234.5 ms and comes out as 1 s 235 ms: the fraction is rounded to whole
    // milliseconds, not cut off.
    EXPECT_EQ(TimeUtil::ToUtcDateTime(1.2345), DateTime(1970, 1, 1, 0, 0, 1, 235, DateTimeKind::Utc));

    DeviceTimeZone::Set("Asia/Kolkata");
    const DateTime local = TimeUtil::ToLocalDateTime(kMarch15Noon);
    // Equality looks at the calendar value and not at the kind, which is why the kind gets a check
    // of its own.
    EXPECT_EQ(local, DateTime(2024, 3, 15, 17, 30, 0, 0));
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(TimeUtil::DateTimeToUnixTime(local), kMarch15Noon);
    // Unspecified counts as local.
    EXPECT_EQ(TimeUtil::DateTimeToUnixTime(DateTime(2024, 3, 15, 17, 30, 0)), kMarch15Noon);
    // A server time past the calendar stops at its end instead of failing the caller.
    EXPECT_EQ(TimeUtil::ToUtcDateTime(1e12 * 1000).Ticks(), DateTime::MaxValue().Ticks());
}

// The half hours are cut toward zero: +5:30 gives 5 and -3:30 gives -3, where rounding down would
// give -4. Daylight saving must stay out of it, or St John's would change to -2 in summer and the
// test would depend on the date it runs.
TEST_F(TimeUtilTest, TimezoneOffsetIsWholeStandardHours) {
    const struct {
        const char* tz;
        int hours;
    } cases[] = {{"Asia/Kolkata", 5}, {"America/St_Johns", -3}, {"Asia/Shanghai", 8}, {"UTC", 0}};
    for (const auto& c : cases) {
        DeviceTimeZone::Set(c.tz);
        EXPECT_EQ(TimeUtil::TimezoneOffset(), c.hours) << c.tz;
    }
}

TEST_F(TimeUtilTest, DayBoundaries) {
    EXPECT_FALSE(TimeUtil::IsSameDay(DateTime(2023, 5, 1, 23, 59, 59, 999), DateTime(2023, 5, 2)));
    EXPECT_FALSE(TimeUtil::IsSameDay(DateTime(2023, 1, 1), DateTime(2024, 1, 1)));
    EXPECT_TRUE(TimeUtil::IsSameDay(DateTime(2023, 5, 1), DateTime(2023, 5, 1, 23, 59, 59, 999)));

    // Local midnight in +05:30 is 18:30 UTC of the day before.
    DeviceTimeZone::Set("Asia/Kolkata");
    // 12:00 UTC plus 6.5 hours is 18:30 UTC, which is 00:00 on March 16 in Kolkata. One second
    // earlier is therefore another local day but the same UTC day.
    const double localMidnight = kMarch15Noon + 6.5 * 3600;
    EXPECT_FALSE(TimeUtil::IsLocalSameDay(localMidnight - 1, localMidnight));
    EXPECT_TRUE(TimeUtil::IsUtcSameDay(localMidnight - 1, localMidnight));

    // The time of day is dropped, and the result carries the kind passed in rather than that of
    // the input.
    const DateTime zero = TimeUtil::ToZeroOfTheDay(DateTime(2024, 3, 15, 17, 30, 5, 7), DateTimeKind::Utc);
    EXPECT_EQ(zero, DateTime(2024, 3, 15));
    EXPECT_EQ(zero.Kind(), DateTimeKind::Utc);
}

TEST_F(TimeUtilTest, CrossDaysSpan) {
    const double day1At10 = kMarch15Noon - 2 * 3600;
    // The expected counts equal the distance from the start day's midnight to the end, in days,
    // rounded up. The start is 10 hours into its day, so +63 hours is 73 hours from midnight, or
    // 3.04 days, which gives 4. An end exactly on that midnight gives 0, and 24 hours before it
    // gives -1.
    const struct {
        double end;
        int days;
    } cases[] = {
        {day1At10 + 23 * 3600, 2},   // 09:00 the next day
        {day1At10 + 3600, 1},        // same day
        {day1At10 - 10 * 3600, 0},   // the start day's midnight
        {day1At10 - 34 * 3600, -1},  // the day before
        {day1At10 + 63 * 3600, 4},   // 01:00 three days later
    };
    for (const auto& c : cases) EXPECT_EQ(TimeUtil::GetCrossDaysSpan(day1At10, c.end, true), c.days) << c.end;

    // Local days: 23:00 and 01:00 local in +05:30 are on two days.
    DeviceTimeZone::Set("Asia/Kolkata");
    // This is 17:30 UTC, or 23:00 in Kolkata. Two hours later is 01:00 on the next local day but
    // still 19:30 on the same UTC day, so the last argument alone turns 2 into 1.
    const double local23 = kMarch15Noon + 5.5 * 3600;
    EXPECT_EQ(TimeUtil::GetCrossDaysSpan(local23, local23 + 2 * 3600, false), 2);
    EXPECT_EQ(TimeUtil::GetCrossDaysSpan(local23, local23 + 2 * 3600, true), 1);
}

TEST_F(TimeUtilTest, FinishTimeAndMonthsSpan) {
    const double jan31 = TimeUtil::DateTimeToUnixTime(DateTime(2023, 1, 31, 0, 0, 0, DateTimeKind::Utc));
    const double leapJan31 = TimeUtil::DateTimeToUnixTime(DateTime(2024, 1, 31, 0, 0, 0, DateTimeKind::Utc));
    // February has no 31st, so adding a month stops at its last day: the 28th in 2023 and the 29th
    // in the leap year 2024.
    EXPECT_EQ(
        TimeUtil::ToUtcDateTime(TimeUtil::GetFinishUnixTime(static_cast<std::int64_t>(jan31), 1, 0, 0, 0, 0)),
        DateTime(2023, 2, 28));
    EXPECT_EQ(TimeUtil::ToUtcDateTime(
                  TimeUtil::GetFinishUnixTime(static_cast<std::int64_t>(leapJan31), 1, 0, 0, 0, 0)),
              DateTime(2024, 2, 29));
    // Months first, then the rest: Jan 31 + 1 month + 1 day is Mar 1, not Mar 3.
    EXPECT_EQ(
        TimeUtil::ToUtcDateTime(TimeUtil::GetFinishUnixTime(static_cast<std::int64_t>(jan31), 1, 1, 2, 3, 4)),
        DateTime(2023, 3, 1, 2, 3, 4));
    // A sum past the calendar's years is raised to the caller, whichever amount takes it there.
    const auto start = static_cast<std::int64_t>(jan31);
    // 3,000,000 days are over 8,200 years, which leads past year 9999, and 800,000 days back from
    // 2023 lead before year 1. The largest int of hours and 120,000 months (10,000 years)
    // overshoot in the same way.
    EXPECT_THROW(TimeUtil::GetFinishUnixTime(start, 0, 3'000'000, 0, 0, 0), Vell::ArgumentOutOfRangeError);
    EXPECT_THROW(TimeUtil::GetFinishUnixTime(start, 0, -800'000, 0, 0, 0), Vell::ArgumentOutOfRangeError);
    EXPECT_THROW(TimeUtil::GetFinishUnixTime(start, 0, 0, 2'147'483'647, 0, 0),
                 Vell::ArgumentOutOfRangeError);
    EXPECT_THROW(TimeUtil::GetFinishUnixTime(start, 120'000, 0, 0, 0, 0), Vell::ArgumentOutOfRangeError);

    const double nov = TimeUtil::DateTimeToUnixTime(DateTime(2023, 11, 10, 0, 0, 0, DateTimeKind::Utc));
    const double feb = TimeUtil::DateTimeToUnixTime(DateTime(2024, 2, 10, 0, 0, 0, DateTimeKind::Utc));
    // November to February is three months across the new year, and swapping the two ends keeps
    // the result positive.
    EXPECT_EQ(TimeUtil::GetCrossMonthsSpan(nov, feb, true), 3);
    EXPECT_EQ(TimeUtil::GetCrossMonthsSpan(feb, nov, true), 3);
    EXPECT_EQ(TimeUtil::GetCrossMonthsSpan(kMarch15Noon, feb, true), 1);
}

TEST_F(TimeUtilTest, StartOfWeekIsMondayMidnight) {
    const DateTime sunday(2024, 3, 17, 15, 0, 0, DateTimeKind::Utc);
    // Sunday closes the week instead of opening it, so March 17 goes back six days to Monday the
    // 11th. A Monday midnight returns itself, and the kind of the input is kept.
    const DateTime start = DateTimeExtension::StartOfWeek(sunday);
    EXPECT_EQ(start, DateTime(2024, 3, 11));
    EXPECT_EQ(start.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTimeExtension::StartOfWeek(DateTime(2024, 3, 11)), DateTime(2024, 3, 11));
    EXPECT_EQ(DateTimeExtension::StartOfWeek(DateTime(2024, 3, 16, 23, 59, 59)), DateTime(2024, 3, 11));
}

TEST_F(TimeUtilTest, Iso8601RoundTrip) {
    EXPECT_EQ(TimeUtil::ToISO8601String(DateTime(2024, 1, 2, 3, 4, 5, DateTimeKind::Utc)),
              "2024-01-02T03:04:05.0000000Z");
    DeviceTimeZone::Set("Asia/Kolkata");
    EXPECT_EQ(TimeUtil::ToISO8601String(DateTime(2024, 1, 2, 3, 4, 5, DateTimeKind::Local)),
              "2024-01-02T03:04:05.0000000+05:30");

    DateTime parsed;
    // The device zone is still Kolkata here, yet the hour stays 3 and the kind is Utc: a trailing
    // Z must not cause a conversion to local time.
    ASSERT_TRUE(TimeUtil::TryParseISO8601String("2024-01-02T03:04:05.0000000Z", parsed));
    EXPECT_EQ(parsed, DateTime(2024, 1, 2, 3, 4, 5));
    EXPECT_EQ(parsed.Kind(), DateTimeKind::Utc);
    ASSERT_TRUE(TimeUtil::TryParseISO8601String("2024-01-02T03:04:05", parsed));
    EXPECT_EQ(parsed.Kind(), DateTimeKind::Unspecified);

    // Starts from a date other than MinValue so that the check below proves a failed parse
    // overwrites the output.
    parsed = DateTime(2024, 1, 1);
    EXPECT_FALSE(TimeUtil::TryParseISO8601String("yesterday", parsed));
    EXPECT_EQ(parsed, DateTime::MinValue());
}

TEST_F(TimeUtilTest, FriendlyTextsFollowTheDeviceClock) {
    DeviceTimeZone::Set("Asia/Shanghai");
    // Wednesday 2024-03-20 20:00 local; the server clock is elsewhere on purpose.
    DeviceClock::PinUnixMilliseconds(static_cast<std::int64_t>(
        TimeUtil::DateTimeToUnixTime(DateTime(2024, 3, 20, 20, 0, 0, DateTimeKind::Local)) * 1000));
    // Puts TimeUtil's clock at 1970. If the texts were measured from it instead of the device
    // clock, the expectations below would fail.
    TimeUtil::SetServerTime(0);
    const DateTime now(2024, 3, 20, 20, 0, 0, DateTimeKind::Local);
    // Minutes and hours are cut down, so 90 seconds read as one minute, while calendar days
    // outrank hours: March 19 at 01:00 is 43 hours back and reads as yesterday. 18.8 days read as
    // three weeks, although they hold two full ones. A future time later today counts as just now,
    // but one in a later month falls back to the plain date.
    const struct {
        DateTime self;
        const char* text;
    } cases[] = {
        {now.AddSeconds(-59), "刚刚"},
        {now.AddHours(2), "刚刚"},  // later today
        {now.AddSeconds(-90), "1分钟前"},
        {now.AddMinutes(-59), "59分钟前"},
        {now.AddMinutes(-61), "1小时前"},
        {now.AddHours(-5), "5小时前"},
        {DateTime(2024, 3, 19, 1, 0, 0), "昨天"},
        {DateTime(2024, 3, 18, 1, 0, 0), "2天前"},  // Monday of this week
        {DateTime(2024, 3, 12, 1, 0, 0), "上周"},
        {DateTime(2024, 3, 2, 1, 0, 0), "3周前"},  // 18.8 days
        {DateTime(2024, 2, 2, 1, 0, 0), "上个月"},
        {DateTime(2024, 1, 2, 1, 0, 0), "2个月前"},
        {DateTime(2023, 6, 2, 1, 0, 0), "去年"},
        {DateTime(2020, 6, 2, 1, 0, 0), "4年前"},
        {DateTime(2024, 5, 2, 1, 0, 0), "2024年5月2日"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateTimeExtension::ToFriendlyDateTime(c.self), c.text) << c.self.ToString("o");
}

// The two dates are 41 days apart and in neighbouring months, so the change of year has to be
// tested before the month.
TEST_F(TimeUtilTest, DecemberIsLastYearInJanuaryNotLastMonth) {
    DeviceTimeZone::Set("UTC");
    DeviceClock::PinUnixMilliseconds(static_cast<std::int64_t>(
        TimeUtil::DateTimeToUnixTime(DateTime(2024, 1, 20, 12, 0, 0, DateTimeKind::Utc)) * 1000));
    EXPECT_EQ(DateTimeExtension::ToFriendlyDateTime(DateTime(2023, 12, 10)), "去年");
}

}  // namespace
}  // namespace Oru::Core::Utils
