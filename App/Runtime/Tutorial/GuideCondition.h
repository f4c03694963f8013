#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "Oru/App/Views/GuideConditionAttribute.h"
#include "Vell/Async/Task.h"

namespace App::Runtime::Tutorial {

// The tutorial's start conditions, each named by the guide groups of TbGuide.
// They read the chapter progress, the chapter battle, the screens and the
// driver's lists, and change nothing.
class GuideCondition : public Oru::App::Views::GuideConditionAttribute {
public:
    // A condition's answer at the moment of asking. Wait: it must watch a
    // screen finish building, which only its awaitable form does.
    enum class Answer { False, True, Wait };

    struct Entry {
        std::string_view name;
        Vell::Task<bool> (*run)();
        // The same test without waiting: the late frame asks this, so that
        // a pass over every pending group starts no coroutine.
        Answer (*now)();
    };
    // Every start condition, by name.
    static std::span<const Entry> Registry();
    static const Entry* Find(std::string_view name);

    // The driver's run list and completed list, which it points here while it
    // lives; both read as empty while nothing does.
    struct Lists {
        const std::vector<std::int32_t>* run = nullptr;
        const std::vector<std::int32_t>* completed = nullptr;
    };
    static Lists& DriverLists();

    static bool FocusView(std::string_view viewName);

    static Vell::Task<bool> EnterGroup_1();
    static Vell::Task<bool> EnterGroup_2();
    static Vell::Task<bool> EnterGroup_3();
    static Vell::Task<bool> EnterGroup_4();
    static Vell::Task<bool> EnterGroup_5();
    static Vell::Task<bool> EnterGroup_6();
    static Vell::Task<bool> EnterGroup_7();
    static Vell::Task<bool> EnterGroup_8();
    static Vell::Task<bool> EnterGroup_9();
    static Vell::Task<bool> EnterGroup_10();
    static Vell::Task<bool> EnterGroup_11();
    // EnterGroup_12 to EnterGroup_24 answer as EnterGroup_11; they are
    // separate names because each group needs a condition of its own.
    static Vell::Task<bool> EnterGroup_12();
    static Vell::Task<bool> EnterGroup_13();
    static Vell::Task<bool> EnterGroup_14();
    static Vell::Task<bool> EnterGroup_15();
    static Vell::Task<bool> EnterGroup_16();
    static Vell::Task<bool> EnterGroup_17();
    static Vell::Task<bool> EnterGroup_18();
    static Vell::Task<bool> EnterGroup_19();
    static Vell::Task<bool> EnterGroup_20();
    static Vell::Task<bool> EnterGroup_21();
    static Vell::Task<bool> EnterGroup_22();
    static Vell::Task<bool> EnterGroup_23();
    static Vell::Task<bool> EnterGroup_24();
    static Vell::Task<bool> EnterGroup_25();
    static Vell::Task<bool> EnterGroup_26();
};

}  // namespace App::Runtime::Tutorial
