/*
 * Checks a player's progress against the tasks of a wing rank, and works out spirit use limits and
 * the stage list from the same table. CheckWingTasks turns each task into a (current, required)
 * pair through Measure, and WingHint applies that check to the rank after the highest one.
 * OneKeySpirits builds on SpiritUseLimit to plan uses for all spirits at once. Nothing here
 * changes the player's state; callers get results to act on.
 */
#include "App/Config/Rules/WingRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cfg::Rules {

namespace {

template <class Pred>
std::int64_t CountIf(const std::vector<std::int32_t>& v, Pred p) {
    return std::count_if(v.begin(), v.end(), p);
}

// Returns (current, required) for the first task type that matches. A threshold inside the task
// filters what is counted: cheat levels 3, 5 and 7 against Level 5 and Count 2 give (2, 2), which
// passes.
std::pair<std::int64_t, std::int64_t> Measure(const WingTaskType& task, const WingProgress& p) {
    using namespace WingTask;
    if (const auto* t = dynamic_cast<const WearEquipQuality*>(&task)) {
        const auto n = std::count_if(p.EquipSet.begin(), p.EquipSet.end(), [&](const WingProgress::Piece& e) {
            // Qualities are compared by their enum values, so the order of TypeQuality's values
            // decides what counts as good enough.
            return static_cast<std::int32_t>(e.Quality) >= static_cast<std::int32_t>(t->Quality);
        });
        return {n, t->Count};
    }
    if (const auto* t = dynamic_cast<const WearEquipStar*>(&task)) {
        const auto n = std::count_if(p.EquipSet.begin(), p.EquipSet.end(),
                                     [&](const WingProgress::Piece& e) { return e.Star >= t->Star; });
        return {n, t->Count};
    }
    if (const auto* t = dynamic_cast<const CheatsCount*>(&task))
        return {static_cast<std::int64_t>(p.CheatLevels.size()), t->Count};
    if (const auto* t = dynamic_cast<const CheatsLevelUp*>(&task))
        return {CountIf(p.CheatLevels, [&](std::int32_t l) { return l >= t->Level; }), t->Count};
    if (const auto* t = dynamic_cast<const ThroughLevel*>(&task)) return {p.HighestChapter, t->Level};
    // Pets not owned are listed with level 0, so any required level from 1 up leaves them out.
    if (const auto* t = dynamic_cast<const PetLevelUp*>(&task))
        return {CountIf(p.PetLevels, [&](std::int32_t l) { return l >= t->Level; }), t->Count};
    if (const auto* t = dynamic_cast<const EquipLevelUp*>(&task)) return {p.StrengthLevelSum, t->Level};
    if (const auto* t = dynamic_cast<const PetCount*>(&task)) return {p.PetsOwned, t->Count};
    if (const auto* t = dynamic_cast<const EquipResonanceLevel*>(&task)) return {p.ResonanceLevel, t->Level};
    return {0, 0};  // a kind the client does not know never blocks
}

}  // namespace

WingCheck CheckWingTasks(const WingCfg& rank, const WingProgress& p) {
    WingCheck out;
    // The loop goes on after a failed task so that Pairs keeps one entry per task, at the task's
    // own index. A rank without tasks is unlockable.
    for (const auto& task : rank.WingTasks) {
        const auto pair = task ? Measure(*task, p) : std::pair<std::int64_t, std::int64_t>{0, 0};
        if (pair.first < pair.second) out.Unlockable = false;
        out.Pairs.push_back(pair);
    }
    return out;
}

bool WingAtTop(const Wing& table, std::int32_t highest) {
    // An empty table counts as the top, which also keeps back() from being called on an empty
    // list.
    return table.DataList().empty() || highest >= table.DataList().back()->Id;
}

bool WingHint(const Wing& table, std::int32_t highest, const WingProgress& p) {
    if (WingAtTop(table, highest)) return false;
    // The next rank is looked up by id, not by position, so a missing id after the highest gives
    // no hint.
    const WingCfg* next = table.GetOrDefault(highest + 1);
    return next != nullptr && CheckWingTasks(*next, p).Unlockable;
}

std::int32_t SpiritUseLimit(const Wing& table, std::int32_t wornId, const WingSpiritItemCfg& spirit) {
    const WingCfg* worn = table.GetOrDefault(wornId);
    if (worn == nullptr) return 0;
    const float limit = worn->UseSpiritItemLimitRatio * static_cast<float>(spirit.UseCount);
    // A negative or unbounded ratio in the data allows no use, never a wrapped count.
    if (!std::isfinite(limit) || limit < 1.0f) return 0;
    // INT32_MAX has no exact float and rounds up to 2^31, so this comparison must include
    // equality: casting 2^31 to a 32-bit int would be undefined.
    if (limit >= static_cast<float>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(limit);
}

OneKeySpiritUse OneKeySpirits(const Wing& wings, const WingSpiritItem& spirits, std::int32_t wornId,
                              std::span<const std::pair<std::int32_t, std::int32_t>> heldAndUsed) {
    OneKeySpiritUse out;
    bool allAtLimit = true;
    const auto& rows = spirits.DataList();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Entries pair with spirit rows by position, so the caller must list them in table order.
        // A row beyond the span's end counts as none held and none used.
        const auto [held, used] =
            i < heldAndUsed.size() ? heldAndUsed[i] : std::pair<std::int32_t, std::int32_t>{};
        // A use count is kept as the server sent it, so the difference is taken wide.
        const std::int32_t left = static_cast<std::int32_t>(
            std::clamp<std::int64_t>(std::int64_t{SpiritUseLimit(wings, wornId, *rows[i])} - used, 0,
                                     std::numeric_limits<std::int32_t>::max()));
        // This looks at the limit alone, before the held amount. A spirit with uses left but none
        // held therefore leads to the shortage toast, not the limit one.
        if (left > 0) allAtLimit = false;
        // Holding 3 with 5 uses left gives 3; a negative held amount counts as 0.
        const std::int32_t n = std::min(std::max(held, 0), left);
        if (n > 0) out.Uses.push_back({rows[i]->Id, n});
    }
    if (out.Uses.empty()) out.Toast = allAtLimit ? "已达最大使用次数！" : "道具不足！";
    return out;
}

std::vector<WingStage> WingStages(const Wing& table, std::int32_t highest) {
    std::vector<WingStage> out;
    // The entries point at the table's own rows, so the result must not outlive them.
    for (const WingCfg* r : table.DataList()) {
        if (r->Level.Level < 1) continue;
        // The first qualifying row stands for its Step: rows with Level 0, 1 and 2, in that order,
        // yield the Level 1 row, and its id decides Unlocked.
        const bool seen = std::any_of(out.begin(), out.end(),
                                      [&](const WingStage& s) { return s.Row->Level.Step == r->Level.Step; });
        if (!seen) out.push_back({r, highest >= r->Id});
    }
    return out;
}

}  // namespace cfg::Rules
