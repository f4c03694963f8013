#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace App::Runtime::Tutorial {

// The start conditions of the guide tasks' finger guides, by the names the
// steps table gives. Every one answers at once, so the late-frame check asks
// them synchronously and never has one pending.
class GuideTaskCondition {
public:
    using Condition = bool (*)();
    using Registry = std::map<std::string, Condition, std::less<>>;

    // The closed list of conditions; a name outside it is no condition.
    static const Registry& All();

    // The main screen on top and function `id` unlocked.
    static bool IsMainAndFuncUnlock(std::int32_t id);
};

}  // namespace App::Runtime::Tutorial
