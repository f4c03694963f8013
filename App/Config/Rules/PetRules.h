#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Config/Gen/TableClasses.h"

namespace cfg::Rules {

// The pet tables' colour columns: R, SR, SSR, UR are Green, Blue, Purple,
// Orange (0 to 3); other qualities have none.
std::optional<int> PetColumn(TypeQuality quality);

struct PetStats {
    std::int64_t Attack = 0;
    std::int64_t Hp = 0;
};
struct PetStepCost {
    std::int32_t Copies = 0;
    std::int64_t Gold = 0;
};
// A level that may be left but has no row or column can never be paid.
inline constexpr std::int32_t kPetUnpayable = 999999;

// The maximum pet level: the PetLevel of the last row of the attribute table.
std::int32_t PetMaxLevel(const Pets::PetLevelUpAttr& table);
// (0, 0) outside 0 to the maximum or without a row or column.
PetStats PetLevelStats(const Pets::PetLevelUpAttr& table, std::int32_t level, TypeQuality quality);
// (0, 0) outside 0 to the cost table's last level; unpayable for a level in
// range without a row or column.
PetStepCost PetLevelCost(const Pets::PetLevelUpCost& table, std::int32_t level, TypeQuality quality);
// The step's cost as the pet sees it: (0, 0) outside 0 to the attribute
// table's maximum; unpayable for a level in range without a cost row or column
// (so the top level, which has no step, is never paid).
PetStepCost PetLevelCost(const Pets::PetLevelUpAttr& attrs, const Pets::PetLevelUpCost& costs,
                         std::int32_t level, TypeQuality quality);

enum class PetLevelUpCheck { Ok, AtMax, ShortOfResources };
// The pet always keeps one copy: the step needs copies - 1 >= CostPetCount
// and `goldEnough` of the gold of its quality.
PetLevelUpCheck CanLevelPet(const Pets::PetLevelUpAttr& attrs, const Pets::PetLevelUpCost& costs,
                            std::int32_t level, TypeQuality quality, std::int64_t copies,
                            const std::function<bool(std::int64_t gold)>& goldEnough);
// "已满级！" and "资源不足无法升级！"; empty for Ok.
const char* PetLevelUpToast(PetLevelUpCheck check);

// The talents a pet at `level` has unlocked, in list order.
std::vector<const Pets::PetLockTalent*> UnlockedPetTalents(const Pets::PetTalentCfg& talents,
                                                           std::int32_t level);

// The wings' pet bonus in single precision, P and U the highest rank's
// PropertyEnhance and UnBattlePropertyEnhance: trunc(P / 100 x v + v) for
// the battle pet; trunc(U / 100 x trunc(P / 100 x S + S)) for the benched
// pets' sum S (the fraction is taken first, as the fighters' totals are).
std::int64_t WingBattlePetValue(std::int64_t value, std::int32_t propertyEnhance);
std::int64_t WingBenchPetValue(std::int64_t benchSum, std::int32_t propertyEnhance,
                               std::int32_t unBattleEnhance);

}  // namespace cfg::Rules
