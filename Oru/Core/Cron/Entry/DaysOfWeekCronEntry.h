#pragma once
#include "Oru/Core/Cron/Entry/CronEntryBase.h"

namespace Oru::Core::Cron::Entry {

class DaysOfWeekCronEntry final : public CronEntryBase {
public:
    explicit DaysOfWeekCronEntry(std::string_view expression) : CronEntryBase(expression, 0, 6) {}
};

}  // namespace Oru::Core::Cron::Entry
