#pragma once
#include <cstdint>
#include <string>

#include "Vell/Async/Task.h"

namespace App::Runtime::Tutorial {

// What the tutorial overlay asks of the tutorial driver. The driver sets
// itself as the current one while it lives; tests set a fake.
class IGuideTempDriver {
public:
    virtual ~IGuideTempDriver() = default;

    virtual bool IsGuideShowing() const = 0;
    // The group is no longer showing and is recorded as completed.
    virtual void EndGuide(std::int32_t groupId) = 0;
    // Nothing for a name no action is registered under.
    virtual Vell::Task<void> RunStepAction(std::string name) = 0;
    virtual bool CheckNextAddConditons(const std::string& name) const = 0;

    static IGuideTempDriver*& Current() {
        static IGuideTempDriver* current = nullptr;
        return current;
    }
};

}  // namespace App::Runtime::Tutorial
