#pragma once
#include "Oru/Core/Cron/Entry/CronEntryBase.h"

namespace Oru::Core::Cron::Entry {

class HoursCronEntry final : public CronEntryBase {
public:
    explicit HoursCronEntry(std::string_view expression) : CronEntryBase(expression, 0, 23) {}
};

}  // namespace Oru::Core::Cron::Entry
