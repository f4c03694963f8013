/*
 * Turns the equipment tables into the numbers the game shows and applies: base values, costs, star
 * and line bonuses, suit totals and resonance. The quality-keyed readers share EquipColumn, which
 * maps a quality to an index into a five-entry array built from the row's colour fields. Suit
 * bonuses group the worn pieces first and then add each reached row through AddTo. Nothing is kept
 * between calls, and returned row pointers lead into the caller's tables.
 */
#include "App/Config/Rules/EquipRules.h"

#include <algorithm>
#include <array>
#include <string>

#include "Vell/Core/Log.h"
#include "Vell/Lang/Convert.h"

namespace cfg::Rules {

// The enum value itself is the index, so N to UR must stay 0 to 4 without gaps, in the same order
// as the arrays in the column readers. A new quality between them would shift every column after
// it.
std::optional<int> EquipColumn(TypeQuality quality) {
    const auto q = static_cast<std::int32_t>(quality);
    if (q < static_cast<std::int32_t>(TypeQuality::N) || q > static_cast<std::int32_t>(TypeQuality::UR))
        return std::nullopt;
    return q;
}

// UR has a column but nothing above it, so it is refused separately; without that test the + 1
// would produce a quality outside the five columns. SR, column 2, gives SSR, column 3.
std::optional<TypeQuality> NextEquipQuality(TypeQuality quality) {
    const std::optional<int> c = EquipColumn(quality);
    if (!c || quality == TypeQuality::UR) return std::nullopt;
    return static_cast<TypeQuality>(*c + 1);
}

// Attack reads the attack columns and any other main attribute reads the HP columns. The quality
// is checked before indexing, so *c is always within the arrays.
std::int64_t EquipBaseValueOf(const Equip::EquipBaseValueCfg* row, Role::AttrType mainAttr,
                              TypeQuality quality) {
    const std::optional<int> c = EquipColumn(quality);
    if (row == nullptr || !c) return 0;
    const std::array<std::int64_t, 5> attack{row->GreenBaseAttackValue, row->BlueBaseAttackValue,
                                             row->PurpleBaseAttackValue, row->OrangeBaseAttackValue,
                                             row->RedBaseAttackValue};
    const std::array<std::int64_t, 5> hp{row->GreenBaseHPValue, row->BlueBaseHPValue, row->PurpleBaseHPValue,
                                         row->OrangeBaseHPValue, row->RedBaseHPValue};
    return mainAttr == Role::AttrType::Attack ? attack[*c] : hp[*c];
}

std::int32_t StrengthLimitOf(const Equip::EquipStrengthLimitCfg* row, TypeQuality quality) {
    const std::optional<int> c = EquipColumn(quality);
    if (row == nullptr || !c) return 0;
    const std::array<std::int32_t, 5> v{row->GreenStrengthLimitLevel, row->BlueStrengthLimitLevel,
                                        row->PurpleStrengthLimitLevel, row->OrangeStrengthLimitLevel,
                                        row->RedStrengthLimitLevel};
    return v[*c];
}

// The array holds addresses of the row's own fields, so the result stays valid after the array is
// gone, but only as long as the row does.
const item::Simple* EnhanceCostOf(const Equip::EquipEnhanceCostCfg* row, TypeQuality quality) {
    const std::optional<int> c = EquipColumn(quality);
    if (row == nullptr || !c) return nullptr;
    const std::array<const item::Simple*, 5> v{&row->GreenEnhanceCost, &row->BlueEnhanceCost,
                                               &row->PurpleEnhanceCost, &row->OrangeEnhanceCost,
                                               &row->RedEnhanceCost};
    return v[*c];
}

float SecondaryRatioOf(const Equip::EquipSecondaryRatioCfg* row, TypeQuality quality) {
    const std::optional<int> c = EquipColumn(quality);
    if (row == nullptr || !c) return 0.0f;
    const std::array<float, 5> v{row->GreenSecondaryRatio, row->BlueSecondaryRatio, row->PurpleSecondaryRatio,
                                 row->OrangeSecondaryRatio, row->RedSecondaryRatio};
    return v[*c];
}

std::int32_t StrengthCap(const Equip::EquipStrengthCost& table) {
    return table.DataList().empty() ? 0 : table.DataList().back()->Level;
}

// Comparing with the cap first also keeps level + 1 from overflowing. With a cap of 100, level 99
// and level 100 both read row 100. The result is null when the chosen level has no row.
const Equip::EquipStrengthCostCfg* NextStrengthCost(const Equip::EquipStrengthCost& table,
                                                    std::int32_t level) {
    const std::int32_t cap = StrengthCap(table);
    return table.GetOrDefault(level >= cap ? cap : level + 1);
}

std::vector<item::Simple> WashCost(const Equip::EquipWashCostCfg* row, std::int32_t lockedLines) {
    std::vector<item::Simple> out;
    if (row == nullptr) return out;
    for (const item::Simple& s : row->CostItem) {
        item::Simple c;
        c.Id = s.Id;
        c.Id_Ref = s.Id_Ref;
        // A negative lock count is treated as 0. The factor is built in 64 bits, so adding 1
        // cannot overflow: a count of 10 with 2 locked lines costs 30.
        c.Num = s.Num * (std::int64_t{std::max(lockedLines, 0)} + 1);
        out.push_back(std::move(c));
    }
    return out;
}

std::int32_t TopStarLevel(const Equip::EquipLevelStar& table) {
    return table.DataList().empty() ? 0 : table.DataList().back()->AwakeLevel;
}

// The weakest part decides: stars of 3, 5 and 4 under a top of 10 give 4. An empty list counts as
// lowest 0, which gives 1 whenever the table's top is above 0.
std::int32_t ReachableStarLevel(const Equip::EquipLevelStar& table, std::span<const std::int32_t> partStars) {
    const std::int32_t lowest = partStars.empty() ? 0 : *std::min_element(partStars.begin(), partStars.end());
    const std::int32_t top = TopStarLevel(table);
    return lowest >= top ? top : lowest + 1;
}

// A main value of 1234 with an enhance of 15 gives 18510, then 185.1, then 185. The product is
// turned into a float before the division, so large products are rounded to single precision;
// changing the order or the type can change the result.
std::int64_t StarBonus(std::int64_t mainValue, const Equip::EquipLevelStarCfg* row) {
    if (row == nullptr) return 0;
    std::int64_t product = 0;
    // A product past 64 bits saturates rather than wrapping to the other sign.
    if (__builtin_mul_overflow(mainValue, std::int64_t{row->BaseValueEnhance}, &product))
        product = (mainValue < 0) != (row->BaseValueEnhance < 0) ? INT64_MIN : INT64_MAX;
    return Vell::Lang::Convert::CastToInt64(static_cast<float>(product) / 100.0f);
}

namespace {

// Tells the amounts kept as whole numbers from the kinds that SecondaryLineWorth divides by 100 a
// second time.
bool IsWhole(Role::AttrType kind) {
    return kind == Role::AttrType::Attack || kind == Role::AttrType::HP;
}

}  // namespace

// A ratio of 50 on an amount of 200 is worth 100 for Attack or HP and 1.0 for any other kind.
float SecondaryLineWorth(float ratio, std::int64_t attrValue, Role::AttrType kind) {
    const float worth = ratio * static_cast<float>(attrValue) / 100.0f;
    return IsWhole(kind) ? worth : worth / 100.0f;
}

// Both worths are computed on the same amount and then blended. Ratios 50 and 60 on 200 at
// progress 0.5 move from 100 halfway to 120, giving 110, or 1.1 for a fraction kind. Progress is
// not clamped here, so the caller must keep it within 0 to 1.
float SecondaryLineWorth(float ratio, float nextRatio, float progress, std::int64_t attrValue,
                         Role::AttrType kind) {
    const auto v = static_cast<float>(attrValue);
    float worth = ratio * v / 100.0f;
    worth = worth + (nextRatio * v / 100.0f - worth) * progress;
    return IsWhole(kind) ? worth : worth / 100.0f;
}

namespace {

// The size of the result doubles as the running maximum, so a row whose count is not above it adds
// nothing. Counts 1, 1 and 3 give the first row once and the third row twice. Negative counts add
// nothing either.
template <class Row, class Count>
std::vector<const Row*> Openings(cfg::RowList<Row> rows, Count Row::*count) {
    std::vector<const Row*> out;
    for (const Row* r : rows) {
        // An oversized count is logged and then still opens numbers up to the limit, so the rows
        // before and after it keep working.
        if (r->*count > kOpeningLimit)
            Vell::Log::Error("equipment openings: a count of " + std::to_string(r->*count) + " stops at " +
                             std::to_string(kOpeningLimit));
        const std::int64_t opened = std::min<std::int64_t>(r->*count, kOpeningLimit);
        while (static_cast<std::int64_t>(out.size()) < opened) out.push_back(r);
    }
    return out;
}

}  // namespace

std::vector<const Equip::EquipSecondAttrConditionCfg*> SecondaryLineOpenings(
    const Equip::EquipSecondAttrCondition& table) {
    return Openings(table.DataList(), &Equip::EquipSecondAttrConditionCfg::UnlockCount);
}

std::vector<const Equip::EquipJewelWearConditionCfg*> JewelSlotOpenings(
    const Equip::EquipJewelWearCondition& table) {
    return Openings(table.DataList(), &Equip::EquipJewelWearConditionCfg::WearCount);
}

// Needs an exact match, unlike JewelSlotOpenings: with WearCounts 1 and 3, slot 2 has an opening
// row but no label step.
std::optional<std::int32_t> JewelSlotLabelStep(const Equip::EquipJewelWearCondition& table,
                                               std::int32_t slot) {
    for (const auto* r : table.DataList())
        if (r->WearCount == slot) return r->Step;
    return std::nullopt;
}

// Keeps one entry per attribute type, in the order the types were first added, so amounts from
// different suits and thresholds merge into one sum.
void AddTo(AttrSums& sums, Role::AttrType type, std::int64_t value) {
    for (auto& [t, v] : sums)
        if (t == type) {
            v += value;
            return;
        }
    sums.emplace_back(type, value);
}

// A ratio of 1.5 on a value of 25 gives 37.5, cut to 37. Truncation happens for each bonus before
// summing, so adding first and truncating later could give a larger total.
std::int64_t SuitAmount(float stepRatio, std::int32_t value) {
    return Vell::Lang::Convert::CastToInt64(stepRatio * static_cast<float>(value));
}

// The first pass counts pieces per step and suit, the second pays each group. Thresholds add up:
// five pieces of one suit and step earn both the 2 and the 4 row. Four pieces split evenly over
// two steps form two groups of 2, and neither reaches the 4 row.
AttrSums SuitBonuses(std::span<const WornPiece> pieces, const Equip::EquipSuitEnhanceAttr& counts,
                     const Equip::EquipSuitEnhanceStepAttr& steps) {
    struct Group {
        std::int32_t step;
        EquipSuitType suit;
        std::int32_t size;
    };
    std::vector<Group> groups;
    for (const WornPiece& p : pieces) {
        if (p.Suit == EquipSuitType::None) continue;
        auto g = std::find_if(groups.begin(), groups.end(),
                              [&](const Group& x) { return x.step == p.Step && x.suit == p.Suit; });
        if (g == groups.end())
            groups.push_back({p.Step, p.Suit, 1});
        else
            ++g->size;
    }
    AttrSums sums;
    for (const Group& g : groups) {
        const Equip::EquipSuitEnhanceStepAttrCfg* ratio = steps.GetOrDefault(g.step);
        // The totals run on every change: a step the data leaves out earns
        // nothing, quietly, rather than filling the log.
        if (ratio == nullptr) continue;
        for (const std::int32_t threshold : {2, 4, 6}) {
            // The thresholds ascend, so the first one beyond the group's size ends the walk. A
            // missing row below only skips its own threshold, because a higher one may still pay.
            if (threshold > g.size) break;
            const Equip::EquipSuitEnhanceAttrCfg* row = counts.GetOrDefault(threshold);
            if (row == nullptr) continue;
            const EquipSuitAttr* a = g.suit == EquipSuitType::AttackSuit ? &row->AttackSuit
                                     : g.suit == EquipSuitType::HpSuit   ? &row->HpSuit
                                     : g.suit == EquipSuitType::RichSuit ? &row->RichSuit
                                                                         : nullptr;
            // A suit type the rows have no bean for (the server sends it as
            // it is) earns nothing at this count.
            if (a == nullptr) {
                Vell::Log::Warning("equipment suit: no bonus of suit type " +
                                   std::to_string(static_cast<std::int32_t>(g.suit)) + " at count " +
                                   std::to_string(threshold));
                continue;
            }
            AddTo(sums, a->Type, SuitAmount(ratio->EnhanceRatio, a->Value));
        }
    }
    return sums;
}

// A piece counts only if it meets both the step and the quality minimum; qualities compare by enum
// value, so a higher one also qualifies. The strength sum is a separate condition that must hold
// as well.
bool ResonanceReached(const Equip::EquipResonanceCfg& level, std::span<const WornPiece> pieces,
                      std::int32_t strengthSum) {
    const EquipResonanceQualityCondition& c = level.QualityCondition;
    const auto counted = std::count_if(pieces.begin(), pieces.end(), [&](const WornPiece& p) {
        return p.Step >= c.Step &&
               static_cast<std::int32_t>(p.Quality) >= static_cast<std::int32_t>(c.Quality);
    });
    return counted >= c.Count && strengthSum >= level.NeedEquipStrengthCount;
}

// The guard keeps level + 1 from overflowing at the largest value.
const Equip::EquipResonanceCfg* NextResonance(const Equip::EquipResonance& table, std::int32_t level) {
    return level == INT32_MAX ? nullptr : table.GetOrDefault(level + 1);
}

// Goes from the item id to its pool row, then scans the catalogue for a match, so the order of the
// catalogue rows decides which piece is shown.
const Equip::EquipItemCfg* PoolTipPiece(const Equip::Equips& equips, const EquipQualityPartPool& pools,
                                        std::int32_t itemId) {
    const EquipQualityPartPoolCfg* pool = pools.GetOrDefault(itemId);
    if (pool == nullptr) return nullptr;
    for (const Equip::EquipItemCfg* e : equips.DataList())
        if (e->Quality == pool->RandomItemQuality && e->PartType == pool->PartType) return e;
    return nullptr;
}

// Without a next level the chance is 0 whatever the bonus. A ratio of 30 with a bonus of 5 gives
// 35.
std::int32_t StarChancePercent(const Equip::EquipLevelStarCfg* next, std::int32_t bonus) {
    return next == nullptr ? 0 : next->LevelStarRatio + bonus;
}

std::int32_t SuitTipTotal(const Equip::EquipSuitEnhanceAttr& table) {
    return table.DataList().empty() ? 0 : table.DataList().back()->SuitCount;
}

// The last row stands for the highest level only while the rows are kept in ascending Level.
std::int32_t TopResonance(const Equip::EquipResonance& table) {
    return table.DataList().empty() ? 0 : table.DataList().back()->Level;
}

}  // namespace cfg::Rules
