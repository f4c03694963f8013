#pragma once
#include <span>
#include <string>
#include <string_view>

#include "App/Config/Gen/Records.h"
#include "Vell/Async/Task.h"

namespace App::Runtime::Tutorial {

// Marks the catalogue of step actions; the registry lists them by hand.
struct GuideStepAttribute {};
// Marks the catalogue of step-advance conditions.
struct GuideStepNextAddConditionAttribute {};

// The scripts a tutorial step runs as it enters or leaves, so that the game
// is in the state the step teaches. Each takes its own name, the key of its
// GuideStepAction row.
class GuideStepAction : public GuideStepAttribute {
public:
    using Action = Vell::Task<void> (*)(std::string key);
    struct Entry {
        std::string_view name;
        Action run;
    };
    static std::span<const Entry> Registry();
    static const Entry* Find(std::string_view name);

    static const cfg::GuideStepActionCfg* GetCfg(const std::string& key);

    // Offered skills of the battle's skill shop.
    static Vell::Task<void> Action_1002_Enter(std::string key);
    static Vell::Task<void> Action_1003_Enter(std::string key);
    // Offered cheats of the battle's level-up pick.
    static Vell::Task<void> Action_2001_Enter(std::string key);
    static Vell::Task<void> Action_3001_Enter(std::string key);
    static Vell::Task<void> Action_4001_Enter(std::string key);
    static Vell::Task<void> Action_5001_Enter(std::string key);
    // The server pays these steps when it records their group; the client
    // sends no grant of its own.
    static Vell::Task<void> Action_9001_Enter(std::string key);
    static Vell::Task<void> Action_6001_Enter(std::string key);
    static Vell::Task<void> Action_13002_Enter(std::string key);
    static Vell::Task<void> Action_1004_Enter(std::string key);
};

// The step-advance conditions: none so far.
class GuideStepNextAddCondition : public GuideStepNextAddConditionAttribute {
public:
    using Condition = bool (*)();
    struct Entry {
        std::string_view name;
        Condition check;
    };
    static std::span<const Entry> Registry() { return {}; }
};

}  // namespace App::Runtime::Tutorial
