#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace App::Runtime::Tutorial {

// Marks the catalogue of the guide tasks' start conditions; the registry
// lists its operations by hand.
struct GuideTaskConditionAttribute {};

// The start conditions of the guide tasks' finger guides, by the names the
// steps table gives. Every one answers at once, so the late-frame check asks
// them synchronously and never has one pending.
class GuideTaskCondition : public GuideTaskConditionAttribute {
public:
    using Condition = bool (*)();
    using Registry = std::map<std::string, Condition, std::less<>>;

    // The closed list of conditions; a name outside it is no condition.
    static const Registry& All();

    // The main screen on top and function `id` unlocked.
    static bool IsMainAndFuncUnlock(std::int32_t id);

    static bool EnterGroup_1();
    static bool EnterGroup_2();
    static bool EnterGroup_3();
    static bool EnterGroup_4();
    static bool EnterGroup_5();
    static bool EnterGroup_6();
    static bool EnterGroup_7();
    static bool EnterGroup_8();
    static bool EnterGroup_9();
    static bool EnterGroup_10();
    static bool EnterGroup_11();
    static bool EnterGroup_12();
    static bool EnterGroup_13();
    static bool EnterGroup_14();
};

}  // namespace App::Runtime::Tutorial
