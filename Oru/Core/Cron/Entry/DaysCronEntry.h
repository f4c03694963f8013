#pragma once
#include "Oru/Core/Cron/Entry/CronEntryBase.h"

namespace Oru::Core::Cron::Entry {

class DaysCronEntry final : public CronEntryBase {
public:
    explicit DaysCronEntry(std::string_view expression) : CronEntryBase(expression, 1, 31) {}
};

}  // namespace Oru::Core::Cron::Entry
