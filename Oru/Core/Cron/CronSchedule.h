#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "Oru/Core/Cron/Entry/DaysCronEntry.h"
#include "Oru/Core/Cron/Entry/DaysOfWeekCronEntry.h"
#include "Oru/Core/Cron/Entry/HoursCronEntry.h"
#include "Oru/Core/Cron/Entry/MinutesCronEntry.h"
#include "Oru/Core/Cron/Entry/MonthsCronEntry.h"
#include "Oru/Core/Cron/Entry/SecondsCronEntry.h"
#include "Vell/Lang/DateTime.h"

namespace Oru::Core::Cron {

// A parsed six-field expression over local wall-clock times, one-second
// resolution. Day of month and day of week must both match.
class CronSchedule {
public:
    using DateTime = Vell::Lang::DateTime;

    // Raises the field parser's failure.
    CronSchedule(std::string_view seconds, std::string_view minutes, std::string_view hours,
                 std::string_view days, std::string_view months, std::string_view daysOfWeek);

    // Split at every space; anything but six pieces raises ArgumentError "cronExpression".
    static CronSchedule Parse(std::string_view cronExpression);
    // The first empty piece raises ArgumentError with its name.
    static CronSchedule Parse(std::string_view seconds, std::string_view minutes, std::string_view hours,
                              std::string_view days, std::string_view months, std::string_view daysOfWeek);

    // The first match strictly after start and before end. A schedule that can
    // never match (the 30th of February) finds nothing rather than searching forever.
    bool GetNext(DateTime start, DateTime end, DateTime& next) const;
    bool GetNext(DateTime start, DateTime& next) const { return GetNext(start, DateTime::MaxValue(), next); }
    std::vector<DateTime> GetAll(DateTime start, DateTime end) const;

    std::string ToString() const;

private:
    Entry::SecondsCronEntry _seconds;
    Entry::MinutesCronEntry _minutes;
    Entry::HoursCronEntry _hours;
    Entry::DaysCronEntry _days;
    Entry::MonthsCronEntry _months;
    Entry::DaysOfWeekCronEntry _daysOfWeek;
};

}  // namespace Oru::Core::Cron
