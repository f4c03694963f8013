#pragma once
#include "Oru/Core/Cron/Entry/CronEntryBase.h"

namespace Oru::Core::Cron::Entry {

class MinutesCronEntry final : public CronEntryBase {
public:
    explicit MinutesCronEntry(std::string_view expression) : CronEntryBase(expression, 0, 59) {}
};

}  // namespace Oru::Core::Cron::Entry
