#pragma once
#include "Oru/Core/Cron/Entry/CronEntryBase.h"

namespace Oru::Core::Cron::Entry {

class MonthsCronEntry final : public CronEntryBase {
public:
    explicit MonthsCronEntry(std::string_view expression) : CronEntryBase(expression, 1, 12) {}
};

}  // namespace Oru::Core::Cron::Entry
