/*
 * Works out an artifact's shown value, passive attributes, upgrade costs and upgrade eligibility
 * from config rows and the player's holding. The two Can functions look up a row by star or level,
 * then pick a column by quality; a missing row or column travels through the helpers as null and
 * ends as a refusal. Returned spans and pointers refer to table data and copy nothing.
 */
#include "App/Config/Rules/ArtifactRules.h"

#include <algorithm>

#include "Vell/Lang/CheckedMath.h"

namespace cfg::Rules {

std::int64_t ArtifactMainValue(const ArtifactCfg& artifact, const OwnedArtifact& owned) {
    if (!owned.Owned) return artifact.StartValue;
    // Both operands are widened before the arithmetic, so the product is formed in 64 bits.
    // StartValue 100, level 3 and a step of 20 give 160.
    return std::int64_t{artifact.StartValue} + std::int64_t{owned.Level} * artifact.UpLevelAddValue;
}

AttrSums ArtifactPassiveAttrs(const ArtifactCfg& artifact, const OwnedArtifact& owned) {
    AttrSums sums;
    if (artifact.ArtifactType != kPassiveArtifact) return sums;
    const std::int32_t star = owned.Owned ? owned.Star : 1;
    // With skill level 0, an artifact not owned still lists its attribute types, each with value
    // 0, instead of returning an empty list.
    const std::int32_t skillLevel = owned.Owned ? owned.SkillLevel : 0;
    const ArtifactSkillItem* const* skill = artifact.Skills_Index.Find(star);
    if (skill == nullptr) return sums;
    using Vell::Lang::CheckedMath;
    for (const Role::AddAttr& a : (*skill)->Attrs) {
        const std::int64_t v = CheckedMath::SaturatingMultiply(a.Value, skillLevel);
        // One entry is kept per type, in order of first appearance. Values 5 and 7 of the same
        // type at skill level 3 become 15 + 21 = 36.
        auto it = std::find_if(sums.begin(), sums.end(), [&](const auto& s) { return s.first == a.Type; });
        if (it == sums.end())
            sums.emplace_back(a.Type, v);
        else
            it->second = CheckedMath::SaturatingAdd(it->second, v);
    }
    return sums;
}

std::span<const item::Simple> ArtifactLevelCost(const ArtifactUpLevelCfg* row, TypeQuality quality) {
    if (row == nullptr) return {};
    switch (quality) {
        case TypeQuality::N:
            return row->NCost;
        case TypeQuality::R:
            return row->RCost;
        case TypeQuality::SR:
            return row->SRCost;
        case TypeQuality::SSR:
            return row->SSRCost;
        default:
            return row->URCost;
    }
}

// Without a column for N, both CanLevelArtifact and CanStarArtifact refuse that quality, even
// though ArtifactLevelCost has a cost list for it.
const ArtifactLevelStarData* ArtifactStarRules(const ArtifactUpStarCfg* row, TypeQuality quality) {
    if (row == nullptr) return nullptr;
    switch (quality) {
        case TypeQuality::R:
            return &row->RCost;
        case TypeQuality::SR:
            return &row->SRCost;
        case TypeQuality::SSR:
            return &row->SSRCost;
        case TypeQuality::UR:
            return &row->URCost;
        default:
            return nullptr;
    }
}

// Relies on the table being sorted by ascending star, since the last row is taken without
// comparing.
std::int32_t ArtifactMaxStar(const ArtifactUpStar& table) {
    return table.DataList().empty() ? 0 : table.DataList().back()->Star;
}

bool CanLevelArtifact(const ArtifactUpLevel& levels, const ArtifactUpStar& stars, TypeQuality quality,
                      const OwnedArtifact& owned, const Enough& enough) {
    const ArtifactLevelStarData* rules = ArtifactStarRules(stars.GetOrDefault(owned.Star), quality);
    const ArtifactUpLevelCfg* row = levels.GetOrDefault(owned.Level);
    // The level cap comes from the current star's row. With UnlockLevelLimit 20, level 19 may
    // still rise, while level 20 has to wait for a higher star.
    if (rules == nullptr || row == nullptr || owned.Level >= rules->UnlockLevelLimit) return false;
    for (const item::Simple& c : ArtifactLevelCost(row, quality))
        if (!enough(c.Id, c.Num)) return false;
    return true;
}

bool CanStarArtifact(const ArtifactUpStar& stars, TypeQuality quality, const OwnedArtifact& owned,
                     const Enough& enough) {
    if (owned.Star >= ArtifactMaxStar(stars)) return false;
    const ArtifactLevelStarData* rules = ArtifactStarRules(stars.GetOrDefault(owned.Star), quality);
    // The null test must stay first, as the other two conditions read through the pointer. Copies
    // are only compared with OriginNum; nothing is spent here.
    return rules != nullptr && owned.Copies >= rules->OriginNum && enough(rules->Cost.Id, rules->Cost.Num);
}

std::vector<const ArtifactCfg*> ArtifactScreenOrder(const Artifact& table,
                                                    const std::function<bool(std::int32_t id)>& owned) {
    std::vector<const ArtifactCfg*> out(table.DataList().begin(), table.DataList().end());
    auto quality = [](const ArtifactCfg* a) {
        // An artifact without a linked item gets -1 and so sorts behind the rated ones in its
        // owned or unowned group.
        return a->ItemId_Ref ? static_cast<std::int32_t>(a->ItemId_Ref->Quality) : -1;
    };
    std::stable_sort(out.begin(), out.end(), [&](const ArtifactCfg* a, const ArtifactCfg* b) {
        // The callback runs during comparisons, so its answer for an id must not change while
        // sorting, or the ordering becomes inconsistent.
        const bool oa = owned(a->Id), ob = owned(b->Id);
        if (oa != ob) return oa;
        return quality(a) > quality(b);
    });
    return out;
}

}  // namespace cfg::Rules
