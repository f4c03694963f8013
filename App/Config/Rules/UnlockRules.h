#pragma once
#include <cstdint>

#include "App/Config/Gen/Records.h"
#include "App/Config/Gen/TableClasses.h"

namespace cfg::Rules {

// What the unlock check knows of the player.
struct UnlockState {
    std::int32_t HighestChapter = 0;
    std::int32_t LoginCount = 0;
    bool StoreChecked = true;  // payments enabled and the store review passed
};

bool EntryUnlocked(const Chapter::MainViewLockBtnCfg& entry, const UnlockState& s);
// An entry the table does not govern is locked.
bool EntryUnlocked(const Chapter::MainViewLockBtn& table, std::int32_t id, const UnlockState& s);

// The coming-soon teaser: the locked announced entry with the lowest
// UnlockYear, the first in table order on a tie; null when there is none.
const Chapter::MainViewLockBtnCfg* TeaserEntry(const Chapter::MainViewLockBtn& table, const UnlockState& s);

// The first Function row of `type` in table order, or null.
const FunctionCfg* FirstFunctionOf(const ::cfg::Function& table, ActivityType type);

}  // namespace cfg::Rules
