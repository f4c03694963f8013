#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "Oru/Core/Cron/CronSchedule.h"
#include "Vell/Lang/DateTime.h"

namespace Oru::Core::Cron {

class CronObjectDataContext {
public:
    using DateTime = Vell::Lang::DateTime;

    // The caller's payload; must be set.
    std::shared_ptr<void> Object;
    std::vector<CronSchedule> CronSchedules;

    // Written by the worker and read from any thread, so it is held atomically.
    DateTime LastTrigger() const {
        return DateTime(lastTriggerTicks_.load(std::memory_order_acquire), Vell::Lang::DateTimeKind::Local);
    }
    void SetLastTrigger(DateTime value) { lastTriggerTicks_.store(value.Ticks(), std::memory_order_release); }

private:
    std::atomic<std::int64_t> lastTriggerTicks_{0};
};

}  // namespace Oru::Core::Cron
