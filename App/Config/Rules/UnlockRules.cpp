#include "App/Config/Rules/UnlockRules.h"

namespace cfg::Rules {

bool EntryUnlocked(const Chapter::MainViewLockBtnCfg& entry, const UnlockState& s) {
    if (entry.IsIOSCheck && !s.StoreChecked) return false;
    // A chapter of 999 or more is never reached, but a login day still opens
    // the entry, as the client's own check has it.
    if (s.HighestChapter >= entry.UnlockYear) return true;
    return entry.UnlockDay >= 1 && s.LoginCount >= entry.UnlockDay;
}

bool EntryUnlocked(const Chapter::MainViewLockBtn& table, std::int32_t id, const UnlockState& s) {
    const Chapter::MainViewLockBtnCfg* entry = table.GetOrDefault(id);
    return entry != nullptr && EntryUnlocked(*entry, s);
}

const Chapter::MainViewLockBtnCfg* TeaserEntry(const Chapter::MainViewLockBtn& table, const UnlockState& s) {
    const Chapter::MainViewLockBtnCfg* best = nullptr;
    for (const Chapter::MainViewLockBtnCfg* e : table.DataList()) {
        if (!e->IsPrepareShow || EntryUnlocked(*e, s)) continue;
        if (best == nullptr || e->UnlockYear < best->UnlockYear) best = e;
    }
    return best;
}

const FunctionCfg* FirstFunctionOf(const ::cfg::Function& table, ActivityType type) {
    for (const FunctionCfg* f : table.DataList())
        if (f->ActivityType == type) return f;
    return nullptr;
}

}  // namespace cfg::Rules
