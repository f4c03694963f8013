/*
 * Reads elite chapter progress and shop steps out of the EliteChapter table, keeping no state of
 * its own. The server's passed number is clamped to the last row's ID, and the next chapter is
 * derived from that clamped value. The lock check and the shop step instead take the passed number
 * as the caller gives it.
 */
#include "App/Config/Rules/EliteRules.h"

#include <algorithm>
#include <string>

namespace cfg::Rules {

std::int32_t MaxEliteChapter(const EliteChapter& table) {
    return table.DataList().empty() ? 0 : table.DataList().back()->ID;
}

std::int32_t ElitePassed(const EliteChapter& table, std::int32_t serverPassed) {
    return std::min(serverPassed, MaxEliteChapter(table));
}

// With a last ID of 30, a server value of 12 gives 13, while 30 or more stays at 30. An empty
// table gives 0.
std::int32_t EliteNext(const EliteChapter& table, std::int32_t serverPassed) {
    return std::min(ElitePassed(table, serverPassed) + 1, MaxEliteChapter(table));
}

// The order of the tests picks the reason reported: a chapter blocked on both counts reports the
// normal chapter. With elitePassed 4, chapter 5 can open and chapter 6 needs the previous elite.
EliteLock EliteChallengeLock(const EliteChapter& table, std::int32_t eliteId, std::int32_t normalPassed,
                             std::int32_t elitePassed) {
    const EliteChapterCfg* row = table.GetOrDefault(eliteId);
    if (row == nullptr) return EliteLock::NoSuchChapter;
    if (normalPassed < row->UnlockChapterid) return EliteLock::NeedNormalChapter;
    if (eliteId > elitePassed + 1) return EliteLock::NeedPreviousElite;
    return EliteLock::Open;
}

std::string EliteLockToast(const EliteChapterCfg& row) {
    return "通关普通章节第" + std::to_string(row.UnlockChapterid) + "章开启";
}

std::int32_t EliteShopStep(const EliteChapter& table, std::int32_t elitePassed) {
    if (const EliteChapterCfg* row = table.GetOrDefault(elitePassed)) return row->ShopEquipStep;
    if (const EliteChapterCfg* zero = table.GetOrDefault(0)) return zero->ShopEquipStep;
    return table.DataList().empty() ? 0 : table.DataList().front()->ShopEquipStep;
}

std::vector<std::pair<std::int32_t, std::int32_t>> EliteStepFirstChapters(const EliteChapter& table) {
    std::vector<std::pair<std::int32_t, std::int32_t>> out;
    for (const EliteChapterCfg* r : table.DataList())
        if (std::none_of(out.begin(), out.end(), [&](const auto& p) { return p.first == r->ShopEquipStep; }))
            out.emplace_back(r->ShopEquipStep, r->ID);
    return out;
}

}  // namespace cfg::Rules
