/*
 * Writes six-field cron expressions from plain numbers, each call filling in the field for its own
 * unit. Finer fields are pinned to their first value, "0" or day "1", so that a trigger fires once
 * per chosen unit, and coarser ones are left at "*". One, List and Range produce the field texts,
 * and Daily joins an hour field with a day-of-week field for all the daily, weekday and weekend
 * forms. An empty list becomes an empty field, which the CronExpression constructor rejects by
 * throwing.
 */
#include "Oru/Core/Cron/CronBuilder.h"

#include <algorithm>
#include <string>

namespace Oru::Core::Cron {

namespace {

using DayOfWeek = CronBuilder::DayOfWeek;

std::string One(int value) {
    return std::to_string(value);
}

// Takes a copy, so sorting does not disturb the caller's list. {30, 0, 15} becomes "0,15,30";
// duplicates stay, and an empty list gives an empty text.
std::string List(std::vector<int> values) {
    std::sort(values.begin(), values.end());
    std::string text;
    for (const int v : values) {
        if (!text.empty()) text += ',';
        text += std::to_string(v);
    }
    return text;
}

// Range(0, 30, 10) gives "0-30/10" and Range(9, 17, 1) gives "9-17". The ends are written as
// passed, even if first is above last.
std::string Range(int first, int last, int interval) {
    std::string text = std::to_string(first) + "-" + std::to_string(last);
    if (interval != 1) text += "/" + std::to_string(interval);
    return text;
}

// The enum's numbers go straight into the field, sorted by List: Saturday and Sunday give "0,6".
std::string Days(const std::vector<DayOfWeek>& days) {
    std::vector<int> values;
    for (const DayOfWeek d : days) values.push_back(static_cast<int>(d));
    return List(std::move(values));
}

// Second and minute are "0", so each listed hour fires once, on the hour. Hours "9,17" with days
// "1,2" give "0 0 9,17 * * 1,2".
CronExpression Daily(std::string hours, std::string daysOfWeek) {
    return CronExpression("0", "0", std::move(hours), "*", "*", std::move(daysOfWeek));
}

}  // namespace

// A default expression has "*" in all six fields and so matches every second.
CronExpression CronBuilder::CreateSecondlyTrigger() {
    return CronExpression();
}

// Only the second is fixed: 30 gives "30 * * * * *", half past every minute.
CronExpression CronBuilder::CreateMinutelyTrigger(int triggerSecond) {
    return CronExpression(One(triggerSecond), "*", "*", "*", "*", "*");
}
CronExpression CronBuilder::CreateMinutelyTrigger(std::vector<int> triggerSeconds) {
    return CronExpression(List(std::move(triggerSeconds)), "*", "*", "*", "*", "*");
}
CronExpression CronBuilder::CreateMinutelyTrigger(int first, int last, int interval) {
    return CronExpression(Range(first, last, interval), "*", "*", "*", "*", "*");
}

// The second must be "0" here; "*" would fire sixty times within the chosen minute. 15 gives "0 15
// * * * *".
CronExpression CronBuilder::CreateHourlyTrigger(int triggerMinute) {
    return CronExpression("0", One(triggerMinute), "*", "*", "*", "*");
}
CronExpression CronBuilder::CreateHourlyTrigger(std::vector<int> triggerMinutes) {
    return CronExpression("0", List(std::move(triggerMinutes)), "*", "*", "*", "*");
}
CronExpression CronBuilder::CreateHourlyTrigger(int first, int last, int interval) {
    return CronExpression("0", Range(first, last, interval), "*", "*", "*", "*");
}

CronExpression CronBuilder::CreateDailyTrigger(int triggerHour) {
    return Daily(One(triggerHour), "*");
}
CronExpression CronBuilder::CreateDailyTrigger(std::vector<int> triggerHours) {
    return Daily(List(std::move(triggerHours)), "*");
}
CronExpression CronBuilder::CreateDailyTrigger(int first, int last, int interval) {
    return Daily(Range(first, last, interval), "*");
}
// With no hour given, the trigger falls at midnight of the listed days.
CronExpression CronBuilder::CreateDailyTrigger(std::vector<DayOfWeek> filter) {
    return Daily("0", Days(filter));
}
CronExpression CronBuilder::CreateDailyTrigger(int triggerHour, std::vector<DayOfWeek> filter) {
    return Daily(One(triggerHour), Days(filter));
}
CronExpression CronBuilder::CreateDailyTrigger(std::vector<int> triggerHours, std::vector<DayOfWeek> filter) {
    return Daily(List(std::move(triggerHours)), Days(filter));
}
// Interval 1 makes Range leave out the step.
CronExpression CronBuilder::CreateDailyTrigger(int first, int last, std::vector<DayOfWeek> filter) {
    return Daily(Range(first, last, 1), Days(filter));
}
CronExpression CronBuilder::CreateDailyTrigger(int first, int last, int interval,
                                               std::vector<DayOfWeek> filter) {
    return Daily(Range(first, last, interval), Days(filter));
}

// The weekday forms reuse the filter overloads; the last field is then "1,2,3,4,5".
CronExpression CronBuilder::CreateDailyOnlyWeekDayTrigger(int triggerHour) {
    return CreateDailyTrigger(triggerHour, GetWeekDays());
}
CronExpression CronBuilder::CreateDailyOnlyWeekDayTrigger(std::vector<int> triggerHours) {
    return CreateDailyTrigger(std::move(triggerHours), GetWeekDays());
}
CronExpression CronBuilder::CreateDailyOnlyWeekDayTrigger(int first, int last, int interval) {
    return CreateDailyTrigger(first, last, interval, GetWeekDays());
}

// Same route as the weekday forms, with "0,6" as the last field.
CronExpression CronBuilder::CreateDailyOnlyWeekEndTrigger(int triggerHour) {
    return CreateDailyTrigger(triggerHour, GetWeekEndDays());
}
CronExpression CronBuilder::CreateDailyOnlyWeekEndTrigger(std::vector<int> triggerHours) {
    return CreateDailyTrigger(std::move(triggerHours), GetWeekEndDays());
}
CronExpression CronBuilder::CreateDailyOnlyWeekEndTrigger(int first, int last, int interval) {
    return CreateDailyTrigger(first, last, interval, GetWeekEndDays());
}

// Fires at midnight of the given day: 15 gives "0 0 0 15 * *".
CronExpression CronBuilder::CreateMonthlyTrigger(int triggerDay) {
    return CronExpression("0", "0", "0", One(triggerDay), "*", "*");
}
CronExpression CronBuilder::CreateMonthlyTrigger(std::vector<int> triggerDays) {
    return CronExpression("0", "0", "0", List(std::move(triggerDays)), "*", "*");
}
CronExpression CronBuilder::CreateMonthlyTrigger(int first, int last, int interval) {
    return CronExpression("0", "0", "0", Range(first, last, interval), "*", "*");
}

// The day is pinned to "1", or every day of the month would match. 6 gives "0 0 0 1 6 *".
CronExpression CronBuilder::CreateYearlyTrigger(int triggerMonth) {
    return CronExpression("0", "0", "0", "1", One(triggerMonth), "*");
}
CronExpression CronBuilder::CreateYearlyTrigger(std::vector<int> triggerMonths) {
    return CronExpression("0", "0", "0", "1", List(std::move(triggerMonths)), "*");
}
CronExpression CronBuilder::CreateYearlyTrigger(int first, int last, int interval) {
    return CronExpression("0", "0", "0", "1", Range(first, last, interval), "*");
}

std::vector<DayOfWeek> CronBuilder::GetWeekDays() {
    return {DayOfWeek::Monday, DayOfWeek::Tuesday, DayOfWeek::Wednesday, DayOfWeek::Thursday,
            DayOfWeek::Friday};
}
// The order does not matter to the expressions, since List sorts the numbers.
std::vector<DayOfWeek> CronBuilder::GetWeekEndDays() {
    return {DayOfWeek::Sunday, DayOfWeek::Saturday};
}

}  // namespace Oru::Core::Cron
