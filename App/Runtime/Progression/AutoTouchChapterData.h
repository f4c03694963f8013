#pragma once
#include <cstdint>
#include <vector>

#include "App/Runtime/BattleModes/AutoTouchEvents.h"

namespace App::Runtime::Progression {

// What auto-play has seen and spent in one battle.
struct AutoTouchChapterData {
    std::vector<BattleModes::ButtonRef> CheatsBtns;
    // In slot order; an id below 1 is an empty slot.
    std::vector<std::int32_t> CheatsIds;
    BattleModes::ButtonRef RefreshCheatsBtn;
    std::vector<BattleModes::ButtonRef> SkillBtns;
    std::vector<std::int32_t> SkillIds;
    BattleModes::ButtonRef RefreshSkillBtn;
    BattleModes::ButtonRef CheatsBoxShowDetailBtn;
    BattleModes::ButtonRef CheatsBoxCertainBtn;
    // Badge-paid refreshes per offer; the last belongs to the current offer.
    std::vector<std::int32_t> RefreshCheatsCount;
    std::vector<std::int32_t> RefreshSkillCount;
    std::int64_t UseCollegeBadgeCount = 0;
};

}  // namespace App::Runtime::Progression
