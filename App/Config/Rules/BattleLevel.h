#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Config/Gen/TableClasses.h"

namespace cfg::Rules {

// The hero's level inside one chapter battle, driven by experience.
class BattleLevel {
public:
    // `refreshesPerLevel` is the global BattleRefreshCheatsAndSkillNum.
    BattleLevel(const Combat::FFHeroLevel& table, std::int32_t refreshesPerLevel);

    // Adds experience; at most one level per gain. True when the level rose.
    bool Gain(std::int64_t exp);
    // A quick battle: jumps to `level` (capped at the last row) and grants the
    // refreshes of every level passed.
    void SetLevel(std::int32_t level);

    std::int32_t Level() const { return level_; }
    std::int64_t Exp() const { return exp_; }
    std::int32_t FreeRefreshes() const { return freeRefreshes_; }
    const Combat::FFHeroLevelCfg* Row() const { return row_; }

private:
    const Combat::FFHeroLevel& table_;
    std::int32_t refreshesPerLevel_;
    const Combat::FFHeroLevelCfg* row_ = nullptr;
    std::int32_t level_ = 1;
    std::int32_t maxLevel_ = 1;
    std::int64_t exp_ = 0;
    std::int32_t freeRefreshes_ = 0;
};

// The rating of `quality` in a level row; 0 when the row does not list it or
// there is no row.
float QualityRating(const Combat::FFHeroLevelCfg* row, TypeQuality quality);
// The qualities a cheat offer may draw, in row order: those rated above 0.
std::vector<const EquipRefreshPair*> EligibleQualities(const Combat::FFHeroLevelCfg* row);
// The level-up screen's "{0}%" of Rating x 100.
std::string RatingPercentText(float rating);

}  // namespace cfg::Rules
