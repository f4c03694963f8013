#pragma once
#include <cstdint>
#include <vector>

#include "App/Runtime/Battle/Modes/AutoTouchEvents.h"

namespace App::Runtime::Progression {

// What auto-play has seen and spent in one battle.
struct AutoTouchChapterData {
    std::vector<ButtonRef> CheatsBtns;
    // In slot order; an id below 1 is an empty slot.
    std::vector<std::int32_t> CheatsIds;
    ButtonRef RefreshCheatsBtn;
    std::vector<ButtonRef> SkillBtns;
    std::vector<std::int32_t> SkillIds;
    ButtonRef RefreshSkillBtn;
    ButtonRef CheatsBoxShowDetailBtn;
    ButtonRef CheatsBoxCertainBtn;
    // Badge-paid refreshes per offer; the last belongs to the current offer.
    std::vector<std::int32_t> RefreshCheatsCount;
    std::vector<std::int32_t> RefreshSkillCount;
    std::int64_t UseCollegeBadgeCount = 0;
};

}  // namespace App::Runtime::Progression
