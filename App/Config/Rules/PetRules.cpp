/*
 * Looks up what a pet has and pays at a level, decides whether it can take the next step, and
 * scales pet stats by the wings. Quality becomes a column index, and levels are held against the
 * last row of a table. The step check builds on the cost lookup, so a step without data comes out
 * as too expensive rather than free.
 */
#include "App/Config/Rules/PetRules.h"

#include <array>

#include "Vell/Lang/Convert.h"

namespace cfg::Rules {

std::optional<int> PetColumn(TypeQuality quality) {
    const auto q = static_cast<std::int32_t>(quality);
    if (q < static_cast<std::int32_t>(TypeQuality::R) || q > static_cast<std::int32_t>(TypeQuality::UR))
        return std::nullopt;
    // The subtraction needs R to UR to be numbered 1 to 4, since callers index four-element arrays
    // with the result unchecked.
    return q - 1;
}

std::int32_t PetMaxLevel(const Pets::PetLevelUpAttr& table) {
    // Relies on the rows being in ascending level order.
    return table.DataList().empty() ? 0 : table.DataList().back()->PetLevel;
}

PetStats PetLevelStats(const Pets::PetLevelUpAttr& table, std::int32_t level, TypeQuality quality) {
    const std::optional<int> c = PetColumn(quality);
    const Pets::PetLevelUpAttrCfg* row = table.GetOrDefault(level);
    if (level < 0 || level > PetMaxLevel(table) || row == nullptr || !c) return {};
    const std::array<PetStats, 4> v{
        PetStats{row->GreenPetAttack, row->GreenPetHP}, PetStats{row->BluePetAttack, row->BluePetHP},
        PetStats{row->PurplePetAttack, row->PurplePetHP}, PetStats{row->OrangePetAttack, row->OrangePetHP}};
    return v[*c];
}

PetStepCost PetLevelCost(const Pets::PetLevelUpCost& table, std::int32_t level, TypeQuality quality) {
    const std::int32_t top = table.DataList().empty() ? 0 : table.DataList().back()->PetLevel;
    if (level < 0 || level > top) return {};
    const std::optional<int> c = PetColumn(quality);
    const Pets::PetLevelUpCostCfg* row = table.GetOrDefault(level);
    if (row == nullptr || !c) return {kPetUnpayable, kPetUnpayable};
    const std::array<std::int64_t, 4> gold{row->CostGreenQualityGold, row->CostBlueQualityGold,
                                           row->CostPurpleQualityGold, row->CostOrangeQualityGold};
    return {row->CostPetCount, gold[*c]};
}

PetStepCost PetLevelCost(const Pets::PetLevelUpAttr& attrs, const Pets::PetLevelUpCost& costs,
                         std::int32_t level, TypeQuality quality) {
    if (level < 0 || level > PetMaxLevel(attrs)) return {};
    const std::optional<int> c = PetColumn(quality);
    // The missing row is caught here because the table-only overload returns (0, 0) past its own
    // last row. With attributes up to level 100 and costs up to 99, level 100 is unpayable here
    // but free there.
    if (!c || costs.GetOrDefault(level) == nullptr) return {kPetUnpayable, kPetUnpayable};
    return PetLevelCost(costs, level, quality);
}

PetLevelUpCheck CanLevelPet(const Pets::PetLevelUpAttr& attrs, const Pets::PetLevelUpCost& costs,
                            std::int32_t level, TypeQuality quality, std::int64_t copies,
                            const std::function<bool(std::int64_t gold)>& goldEnough) {
    if (level >= PetMaxLevel(attrs)) return PetLevelUpCheck::AtMax;
    const PetStepCost cost = PetLevelCost(attrs, costs, level, quality);
    // copies - 1 >= Copies, without the subtraction that could wrap.
    if (copies <= cost.Copies || !goldEnough || !goldEnough(cost.Gold))
        return PetLevelUpCheck::ShortOfResources;
    return PetLevelUpCheck::Ok;
}

const char* PetLevelUpToast(PetLevelUpCheck check) {
    switch (check) {
        case PetLevelUpCheck::AtMax:
            return "已满级！";
        case PetLevelUpCheck::ShortOfResources:
            return "资源不足无法升级！";
        default:
            return "";
    }
}

// The pointers lead into the list of `talents`, so they hold only as long as that record does.
std::vector<const Pets::PetLockTalent*> UnlockedPetTalents(const Pets::PetTalentCfg& talents,
                                                           std::int32_t level) {
    std::vector<const Pets::PetLockTalent*> out;
    for (const Pets::PetLockTalent& t : talents.LockTalent)
        if (t.UnLockLevel <= level) out.push_back(&t);
    return out;
}

std::int64_t WingBattlePetValue(std::int64_t value, std::int32_t propertyEnhance) {
    const float f = static_cast<float>(propertyEnhance) / 100.0f;
    const float v = static_cast<float>(value);
    return Vell::Lang::Convert::CastToInt64(f * v + v);
}

std::int64_t WingBenchPetValue(std::int64_t benchSum, std::int32_t propertyEnhance,
                               std::int32_t unBattleEnhance) {
    // The inner result is cut to a whole number first: a sum of 101 with enhancements of 50 and
    // 200 gives 151, then 302, where a single cut at the end would give 303.
    const std::int64_t scaled = WingBattlePetValue(benchSum, propertyEnhance);
    return Vell::Lang::Convert::CastToInt64(static_cast<float>(unBattleEnhance) / 100.0f *
                                            static_cast<float>(scaled));
}

}  // namespace cfg::Rules
