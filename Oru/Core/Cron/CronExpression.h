#pragma once
#include <string>

namespace Oru::Core::Cron {

// Six fields: seconds, minutes, hours, day of month, month, day of week.
class CronExpression {
public:
    CronExpression() = default;
    // Raises ArgumentNullError naming the first empty field.
    CronExpression(std::string seconds, std::string minutes, std::string hours, std::string days,
                   std::string months, std::string daysOfWeek);

    std::string Seconds = "*";
    std::string Minutes = "*";
    std::string Hours = "*";
    std::string Days = "*";
    std::string Months = "*";
    std::string DaysOfWeek = "*";

    std::string ToString() const;
};

}  // namespace Oru::Core::Cron
