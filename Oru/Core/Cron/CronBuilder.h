/*
 * Offers static factories that turn plain numbers into cron expressions, for units from seconds up
 * to months. Most units come in three shapes told apart by the argument types: a single value, a
 * list of values, or a first and last value with an optional step. The daily forms can also take a
 * day-of-week filter. No state is kept, so calls do not depend on each other.
 */
#pragma once
#include <vector>

#include "Oru/Core/Cron/CronExpression.h"

namespace Oru::Core::Cron {

// Writes common expressions; it neither parses nor checks them. Lists are
// written sorted ascending, ranges as "first-last" with "/interval" unless it is 1.
class CronBuilder {
public:
    // These numbers are written into the day-of-week field as they are, so renumbering a member
    // changes the expressions.
    enum class DayOfWeek {
        Sunday = 0,
        Monday = 1,
        Tuesday = 2,
        Wednesday = 3,
        Thursday = 4,
        Friday = 5,
        Saturday = 6
    };

    static CronExpression CreateSecondlyTrigger();

    // Called without arguments, this overload is chosen and fires at second 0 of every minute.
    static CronExpression CreateMinutelyTrigger(int triggerSecond = 0);
    static CronExpression CreateMinutelyTrigger(std::vector<int> triggerSeconds);
    // Two numbers are the ends of a range, not two separate seconds: (0, 30) writes "0-30", while
    // the list {0, 30} writes "0,30".
    static CronExpression CreateMinutelyTrigger(int firstSecondToTrigger, int lastSecondToTrigger,
                                                int interval = 1);

    // The default fires on the full hour, "0 0 * * * *".
    static CronExpression CreateHourlyTrigger(int triggerMinute = 0);
    static CronExpression CreateHourlyTrigger(std::vector<int> triggerMinutes);
    static CronExpression CreateHourlyTrigger(int firstMinuteToTrigger, int lastMinuteToTrigger,
                                              int interval = 1);

    static CronExpression CreateDailyTrigger(int triggerHour = 0);
    static CronExpression CreateDailyTrigger(std::vector<int> triggerHours);
    static CronExpression CreateDailyTrigger(int firstHourToTrigger, int lastHourToTrigger, int interval = 1);
    // Fires at midnight of the given days. The filter must not be empty, or building the
    // expression throws.
    static CronExpression CreateDailyTrigger(std::vector<DayOfWeek> daysOfWeekFilter);
    static CronExpression CreateDailyTrigger(int triggerHour, std::vector<DayOfWeek> daysOfWeekFilter);
    static CronExpression CreateDailyTrigger(std::vector<int> triggerHours,
                                             std::vector<DayOfWeek> daysOfWeekFilter);
    static CronExpression CreateDailyTrigger(int firstHourToTrigger, int lastHourToTrigger,
                                             std::vector<DayOfWeek> daysOfWeekFilter);
    // The third number is the step in hours: (8, 18, 2) with Monday gives "0 0 8-18/2 * * 1".
    static CronExpression CreateDailyTrigger(int firstHourToTrigger, int lastHourToTrigger, int interval,
                                             std::vector<DayOfWeek> daysOfWeekFilter);

    // Restricted to Monday through Friday, the days GetWeekDays returns.
    static CronExpression CreateDailyOnlyWeekDayTrigger(int triggerHour = 0);
    static CronExpression CreateDailyOnlyWeekDayTrigger(std::vector<int> triggerHours);
    static CronExpression CreateDailyOnlyWeekDayTrigger(int firstHourToTrigger, int lastHourToTrigger,
                                                        int interval = 1);

    // Restricted to Saturday and Sunday, the days GetWeekEndDays returns.
    static CronExpression CreateDailyOnlyWeekEndTrigger(int triggerHour = 0);
    static CronExpression CreateDailyOnlyWeekEndTrigger(std::vector<int> triggerHours);
    static CronExpression CreateDailyOnlyWeekEndTrigger(int firstHourToTrigger, int lastHourToTrigger,
                                                        int interval = 1);

    // The first of the month when no day is given, so the result parses.
    static CronExpression CreateMonthlyTrigger(int triggerDay = 1);
    // Fires at midnight of each listed day: {15, 1} gives "0 0 0 1,15 * *".
    static CronExpression CreateMonthlyTrigger(std::vector<int> triggerDays);
    static CronExpression CreateMonthlyTrigger(int firstDayToTrigger, int lastDayToTrigger, int interval = 1);

    // On the first of the month, January when no month is given, so the result parses.
    static CronExpression CreateYearlyTrigger(int triggerMonth = 1);
    // Fires on the first of each listed month: {7, 1} gives "0 0 0 1 1,7 *".
    static CronExpression CreateYearlyTrigger(std::vector<int> triggerMonths);
    static CronExpression CreateYearlyTrigger(int firstMonthToTrigger, int lastMonthToTrigger,
                                              int interval = 1);

    // Returns a fresh list, so a caller may add or drop days and pass it on as a filter.
    static std::vector<DayOfWeek> GetWeekDays();
    static std::vector<DayOfWeek> GetWeekEndDays();
};

}  // namespace Oru::Core::Cron
