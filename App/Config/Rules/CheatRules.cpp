/*
 * Works out a cheat's growth from its design rows: the bonus at a level and star, the copies a
 * star rise takes and the cost of a run of intensify levels. The functions keep no state, and a
 * missing row or a star out of range gives 0 or null instead of an error. CheatCanIntensify and
 * IntensifySpanCost share one limit, the row count of the intensify table.
 */
#include "App/Config/Rules/CheatRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Vell/Lang/Convert.h"

namespace cfg::Rules {

float CheatBonusFraction(const Cheatsment::CheatsQualityCfg* quality, std::int32_t level, std::int32_t star) {
    if (quality == nullptr || star < 1 || static_cast<std::size_t>(star) > quality->StarAttrPer.size())
        return 0.0f;
    const float starPart =
        static_cast<float>(quality->StarAttrPer[static_cast<std::size_t>(star - 1)]) / 100.0f;
    // Level 1 leaves the star part unchanged. With 20 for the star, 10 per level and level 3 the
    // result is 0.2 x (0.1 x 2 + 1) = 0.24.
    const float levelPart =
        static_cast<float>(quality->IntensifyAddAttrPer) / 100.0f * static_cast<float>(level - 1) + 1.0f;
    return starPart * levelPart;
}

std::int32_t CheatBonusPercent(float fraction) {
    // Broken design data shows a bound or 0, never a wrapped value.
    const double percent = static_cast<double>(fraction * 100.0f);
    // std::clamp lets a NaN through, so this test must come before it.
    if (!std::isfinite(percent)) return 0;
    return Vell::Lang::Convert::CastToInt32(std::clamp<double>(
        percent, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::int64_t CheatBattleBonus(Vell::FP value) {
    return (value * Vell::FP(10000)).AsInt64();
}

std::int32_t CheatStarNeed(const Cheatsment::CheatsQualityCfg* quality, std::int32_t star) {
    // Star 0 is valid here and reads the first entry, unlike in CheatBonusFraction, which reads
    // entry star - 1.
    if (quality == nullptr || star < 0 || static_cast<std::size_t>(star) >= quality->StarRiseCost.size())
        return 0;
    return quality->StarRiseCost[static_cast<std::size_t>(star)];
}

const item::Simple* IntensifyCostOf(const Cheatsment::CheatsIntensifyCfg& row, TypeQuality quality) {
    switch (quality) {
        case TypeQuality::N:
            return &row.NCost;
        case TypeQuality::R:
            return &row.RCost;
        case TypeQuality::SR:
            return &row.SRCost;
        case TypeQuality::SSR:
            return &row.SSRCost;
        case TypeQuality::UR:
            return &row.URCost;
        default:
            return nullptr;
    }
}

bool CheatCanIntensify(const Cheatsment::CheatsIntensify& table, std::int32_t level) {
    return level < static_cast<std::int32_t>(table.DataList().size());
}

IntensifySpan IntensifySpanCost(const Cheatsment::CheatsIntensify& table, TypeQuality quality,
                                std::int32_t from, std::int32_t to) {
    IntensifySpan out;
    const std::int32_t end = std::min(to, static_cast<std::int32_t>(table.DataList().size()));
    for (std::int32_t l = from; l < end; ++l) {
        const Cheatsment::CheatsIntensifyCfg* row = table.GetOrDefault(l);
        if (row == nullptr) continue;
        out.SelfCopies += row->CostSelfNum;
        const item::Simple* c = IntensifyCostOf(*row, quality);
        // The self copies are already added, so a quality without a cost column still counts them.
        if (c == nullptr) continue;
        auto it = std::find_if(out.Items.begin(), out.Items.end(),
                               [&](const item::Simple& s) { return s.Id == c->Id; });
        if (it != out.Items.end()) {
            it->Num += c->Num;
        } else {
            item::Simple s;
            s.Id = c->Id;
            s.Id_Ref = c->Id_Ref;
            s.Num = c->Num;
            out.Items.push_back(std::move(s));
        }
    }
    return out;
}

std::int32_t ActiveFetterLevels(const Cheatsment::CheatsFetterCfg& fetter, std::int32_t members) {
    std::int32_t n = 0;
    for (const std::int32_t threshold : fetter.FettersNum) {
        // Counting stops at the first unmet threshold, so the list has to ascend: 2, 4, 6 with 5
        // members gives 2.
        if (members < threshold) break;
        ++n;
    }
    return n;
}

}  // namespace cfg::Rules
