#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Config/Gen/TableClasses.h"

namespace cfg::Rules {

// The ID of the last row in file order; 0 for an empty table.
std::int32_t MaxEliteChapter(const EliteChapter& table);
// The server's highest passed elite chapter clamped to the table, and the
// chapter played next (one more, at most the last).
std::int32_t ElitePassed(const EliteChapter& table, std::int32_t serverPassed);
std::int32_t EliteNext(const EliteChapter& table, std::int32_t serverPassed);

enum class EliteLock { Open, NeedNormalChapter, NeedPreviousElite, NoSuchChapter };
EliteLock EliteChallengeLock(const EliteChapter& table, std::int32_t eliteId, std::int32_t normalPassed,
                             std::int32_t elitePassed);
// "通关普通章节第{0}章开启" with the row's UnlockChapterid.
std::string EliteLockToast(const EliteChapterCfg& row);

// The equipment-lottery step: ShopEquipStep of the row of the highest passed
// elite chapter. Before any is passed (or without that row) the row keyed 0
// when the data has one, else the first row's step.
std::int32_t EliteShopStep(const EliteChapter& table, std::int32_t elitePassed);
// Each distinct step with the ID of the first row in file order carrying it.
std::vector<std::pair<std::int32_t, std::int32_t>> EliteStepFirstChapters(const EliteChapter& table);

}  // namespace cfg::Rules
