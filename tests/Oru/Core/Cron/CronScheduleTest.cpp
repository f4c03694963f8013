/*
 * Checks cron expressions in both directions: text parsed into a schedule that finds matching
 * times, and builder calls that write such text. Expressions have six fields: seconds, minutes,
 * hours, day of month, month and day of week, with Sunday as 0. Most tests walk a table of cases,
 * and the builder test feeds its output back into the parser so the two stay in step. Failures are
 * compared by their exact message, so rewording one in the code means changing the tables here.
 */
#include "Oru/Core/Cron/CronSchedule.h"

#include <gtest/gtest.h>

#include "Oru/Core/Cron/CronBuilder.h"
#include "Vell/Core/Exception.h"

namespace Oru::Core::Cron {
namespace {

using Vell::Lang::DateTime;

// Turns a failure into its text so that a table can compare it. The fallback differs from the
// expected messages, so a call that succeeds by mistake fails the comparison. Exceptions not
// derived from std::exception pass through.
std::string Message(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no failure)";
}

// Single values and ranges outside the limits have different messages: day 0 is "less than
// minimum", while 0-3 fails on its lower end and hours 20-24 on the upper one, as 23 is the last
// hour. A wrong number of fields gives just the argument's name. Two blanks in a row count as an
// extra empty field, so "*  * * * * *" is refused although it has six stars.
TEST(CronScheduleTest, ParseFailuresCarryTheirMessages) {
    const struct {
        const char* expression;
        const char* message;
    } cases[] = {
        {"60 * * * * *", "Value is greater than maximum expected."},
        {"70/5 * * * * *", "Value is greater than maximum expected."},
        {"5-2 * * * * *", "Maximum value less than minimum value."},
        {"*/0 * * * * *", "Interval out of bounds."},
        {"* * * * * MON", "Found unexpected character. entry=MON"},
        {"* * * 0 * *", "Value is less than minimum expected."},
        {"* * * 0-3 * *", "Minimum value less than expected."},
        {"* * 20-24 * * *", "Maximum value greater than expected."},
        {"1,,2 * * * * *", "Entry is empty."},
        {"/5 * * * * *", "Entry is empty."},
        {"* * * * *", "cronExpression"},
        {"*  * * * * *", "cronExpression"},
        {"", "cronExpression"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Message([&] { CronSchedule::Parse(c.expression); }), c.message) << c.expression;

    // The overload with separate fields names the empty one, here the third.
    EXPECT_EQ(Message([] { CronSchedule::Parse("*", "*", "", "*", "*", "*"); }), "hours");
    EXPECT_THROW(CronSchedule::Parse("* * * * *"), Vell::ArgumentError);
}

TEST(CronScheduleTest, ValuesKeepWrittenOrderAndTrimListItems) {
    // The list order is what Next walks: at second 5, "30,10" gives 30.
    const CronSchedule s = CronSchedule::Parse("30,\t10 * * * * *");
    EXPECT_EQ(s.ToString(), "30,\t10 * * * * *");
    DateTime next;
    // Starting from second 4, both 10 and 30 are later. The walk meets 30 first and takes it, so
    // 10 is passed over.
    ASSERT_TRUE(s.GetNext(DateTime(2024, 1, 1, 0, 0, 4), next));
    EXPECT_EQ(next, DateTime(2024, 1, 1, 0, 0, 30));
}

TEST(CronScheduleTest, MatchesBetweenBounds) {
    const struct {
        const char* expression;
        DateTime start;
        DateTime end;
        std::vector<DateTime> expected;
    } cases[] = {
        {"*/15 * * * * *",
         DateTime(2024, 1, 1, 10, 0, 0),
         DateTime(2024, 1, 1, 10, 1, 0),
         {DateTime(2024, 1, 1, 10, 0, 15), DateTime(2024, 1, 1, 10, 0, 30), DateTime(2024, 1, 1, 10, 0, 45)}},
        {"5/20 * * * * *",
         DateTime(2024, 1, 1, 10, 0, 0),
         DateTime(2024, 1, 1, 10, 1, 0),
         {DateTime(2024, 1, 1, 10, 0, 5), DateTime(2024, 1, 1, 10, 0, 25), DateTime(2024, 1, 1, 10, 0, 45)}},
        // Weekdays only: 2024-01-05 is a Friday, the next is Monday the 8th.
        {"0 30 9 * * 1-5",
         DateTime(2024, 1, 5, 9, 30, 0),
         DateTime(2024, 1, 9, 0, 0, 0),
         {DateTime(2024, 1, 8, 9, 30, 0)}},
        // A first of the month that is a Monday: April and July of 2024.
        {"0 0 12 1 * 1",
         DateTime(2024, 1, 1, 12, 0, 0),
         DateTime(2024, 12, 31),
         {DateTime(2024, 4, 1, 12, 0, 0), DateTime(2024, 7, 1, 12, 0, 0)}},
        {"0 0 0 31 * *",
         DateTime(2024, 1, 31),
         DateTime(2024, 8, 1),
         {DateTime(2024, 3, 31), DateTime(2024, 5, 31), DateTime(2024, 7, 31)}},
        {"0 0 0 29 2 *", DateTime(2024, 3, 1), DateTime(2030, 1, 1), {DateTime(2028, 2, 29)}},
        // Rolling over at the end of a year, and the end bound is exclusive.
        {"0 0 0 1 1 *", DateTime(2023, 12, 31, 23, 59, 59), DateTime(2025, 1, 1), {DateTime(2024, 1, 1)}},
        {"59 59 23 31 12 *",
         DateTime(2023, 12, 31, 23, 59, 58),
         DateTime(2024, 1, 1),
         {DateTime(2023, 12, 31, 23, 59, 59)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(CronSchedule::Parse(c.expression).GetAll(c.start, c.end), c.expected);
    }

    DateTime next;
    const CronSchedule newYear = CronSchedule::Parse("0 0 0 1 1 *");
    ASSERT_TRUE(newYear.GetNext(DateTime(2024, 1, 1), next));  // strictly after start
    EXPECT_EQ(next, DateTime(2025, 1, 1));
}

TEST(CronScheduleTest, ImpossibleDatesFindNothingInsteadOfLooping) {
    // A value other than the default is put in first, so the check below proves that a failed
    // search overwrites it with MinValue.
    DateTime next = DateTime(2020, 1, 1);
    EXPECT_FALSE(CronSchedule::Parse("0 0 0 30 2 *").GetNext(DateTime(2024, 1, 1), next));
    EXPECT_EQ(next, DateTime::MinValue());
    // Nothing can follow the largest date, so even a schedule that matches each second has to
    // report failure without running past the end.
    EXPECT_FALSE(CronSchedule::Parse("* * * * * *").GetNext(DateTime::MaxValue(), next));
}

TEST(CronBuilderTest, WritesExpressionsThatParse) {
    using B = CronBuilder;
    using D = CronBuilder::DayOfWeek;
    // Plain numbers give a range, or a range with a step when there are three: 5, 50, 15 becomes
    // "5-50/15". Braced lists are sorted but keep duplicates, so {30, 10, 10} becomes "10,10,30",
    // and Saturday with Monday becomes "1,6". Fields finer than the trigger's own unit get their
    // lowest value, so a yearly trigger fires at midnight on the first day of the month.
    const struct {
        CronExpression built;
        const char* text;
    } cases[] = {
        {B::CreateSecondlyTrigger(), "* * * * * *"},
        {B::CreateMinutelyTrigger(), "0 * * * * *"},
        {B::CreateMinutelyTrigger({30, 10, 10}), "10,10,30 * * * * *"},
        {B::CreateHourlyTrigger(5, 50, 15), "0 5-50/15 * * * *"},
        {B::CreateDailyTrigger(9, 17), "0 0 9-17 * * *"},
        {B::CreateDailyTrigger(8, {D::Saturday, D::Monday}), "0 0 8 * * 1,6"},
        {B::CreateDailyOnlyWeekDayTrigger(7), "0 0 7 * * 1,2,3,4,5"},
        {B::CreateDailyOnlyWeekEndTrigger({20, 9}), "0 0 9,20 * * 0,6"},
        {B::CreateMonthlyTrigger(), "0 0 0 1 * *"},
        {B::CreateMonthlyTrigger(1, 28, 7), "0 0 0 1-28/7 * *"},
        {B::CreateYearlyTrigger(), "0 0 0 1 1 *"},
        {B::CreateYearlyTrigger({12, 6}), "0 0 0 1 6,12 *"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.built.ToString(), c.text);
        EXPECT_NO_THROW(CronSchedule::Parse(c.built.ToString())) << c.text;
    }
    // An empty field is reported like a null one, under the name of the fifth field.
    EXPECT_EQ(Message([] { CronExpression("*", "*", "*", "*", "", "*"); }),
              "Value cannot be null. (Parameter 'months')");
}

}  // namespace
}  // namespace Oru::Core::Cron
