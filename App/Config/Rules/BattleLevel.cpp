/*
 * Tracks a hero's level, leftover experience and earned refreshes during a battle, and reads cheat
 * quality ratings from level rows. The level and its row change together, because the current
 * row's NeedExp is the price of leaving that level. The table is held by reference and must
 * outlive the object.
 */
#include "App/Config/Rules/BattleLevel.h"

#include <algorithm>
#include <cstdio>

#include "Vell/Core/Log.h"

namespace cfg::Rules {

BattleLevel::BattleLevel(const Combat::FFHeroLevel& table, std::int32_t refreshesPerLevel)
    : table_(table), refreshesPerLevel_(refreshesPerLevel) {
    const auto& rows = table.DataList();
    if (rows.empty()) {
        Vell::Log::Warning("battle level: the level table is empty, the hero stays at level 1");
        return;
    }
    row_ = rows.front();
    // The floor of 1 keeps the clamp range in SetLevel valid.
    maxLevel_ = std::max(rows.back()->Level, 1);
}

bool BattleLevel::Gain(std::int64_t exp) {
    exp_ += exp;
    // Experience is added before this test, so it keeps accumulating at the top level or without a
    // row.
    if (row_ == nullptr || exp_ < row_->NeedExp || level_ >= maxLevel_) return false;
    // The surplus carries over: 250 against NeedExp 100 leaves 150, but a further level needs
    // another call.
    exp_ -= row_->NeedExp;
    ++level_;
    freeRefreshes_ += refreshesPerLevel_;
    // If the table has no row for the new level this becomes null, and Gain then stops raising the
    // level.
    row_ = table_.GetOrDefault(level_);
    return true;
}

void BattleLevel::SetLevel(std::int32_t level) {
    const std::int32_t target = std::clamp(level, 1, maxLevel_);
    // Going from level 1 to 4 at 2 refreshes per level grants 6. Moving down takes none back, and
    // experience is left as it is.
    if (target > level_) freeRefreshes_ += (target - level_) * refreshesPerLevel_;
    level_ = target;
    row_ = table_.GetOrDefault(level_);
}

float QualityRating(const Combat::FFHeroLevelCfg* row, TypeQuality quality) {
    if (row == nullptr) return 0.0f;
    for (const EquipRefreshPair& p : row->RefreshRatings)
        if (p.Quality == quality) return p.Rating;
    return 0.0f;
}

std::vector<const EquipRefreshPair*> EligibleQualities(const Combat::FFHeroLevelCfg* row) {
    std::vector<const EquipRefreshPair*> out;
    if (row == nullptr) return out;
    for (const EquipRefreshPair& p : row->RefreshRatings)
        if (p.Rating > 0.0f) out.push_back(&p);
    return out;
}

std::string RatingPercentText(float rating) {
    // Single precision, then seven significant digits: 0.6 shows as "60%".
    const float percent = rating * 100.0f;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g%%", static_cast<double>(percent));
    return buf;
}

}  // namespace cfg::Rules
