/*
 * Holds the six field texts of a cron expression, refuses an empty one at construction, and joins
 * them with single spaces, without checking what they mean.
 */
#include "Oru/Core/Cron/CronExpression.h"

#include "Vell/Core/Exception.h"

namespace Oru::Core::Cron {

CronExpression::CronExpression(std::string seconds, std::string minutes, std::string hours, std::string days,
                               std::string months, std::string daysOfWeek) {
    // Listed in field order and checked before anything is moved out, so the error names the first
    // empty field: with hours and months both empty it is "hours".
    const std::pair<const std::string*, const char*> fields[] = {
        {&seconds, "seconds"}, {&minutes, "minutes"}, {&hours, "hours"},
        {&days, "days"},       {&months, "months"},   {&daysOfWeek, "daysOfWeek"}};
    for (const auto& [value, name] : fields)
        if (value->empty()) throw Vell::ArgumentNullError::ForParameter(name);
    Seconds = std::move(seconds);
    Minutes = std::move(minutes);
    Hours = std::move(hours);
    Days = std::move(days);
    Months = std::move(months);
    DaysOfWeek = std::move(daysOfWeek);
}

std::string CronExpression::ToString() const {
    return Seconds + " " + Minutes + " " + Hours + " " + Days + " " + Months + " " + DaysOfWeek;
}

}  // namespace Oru::Core::Cron
