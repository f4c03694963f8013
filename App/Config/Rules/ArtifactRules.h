#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/EquipRules.h"
#include "App/Config/Rules/ShopRules.h"

namespace cfg::Rules {

// What the player holds of one artifact; a missing one counts as star 1,
// skill level 0 and shows StartValue.
struct OwnedArtifact {
    bool Owned = false;
    std::int32_t Level = 0;
    std::int32_t Star = 1;
    std::int32_t SkillLevel = 0;
    std::int64_t Copies = 0;
};

inline constexpr std::int32_t kPassiveArtifact = 2;

// StartValue + level x UpLevelAddValue; StartValue when not owned.
std::int64_t ArtifactMainValue(const ArtifactCfg& artifact, const OwnedArtifact& owned);
// A passive artifact's skill of its star: each attribute x skill level,
// summed per type; both saturate, as the data and the skill level are outside
// input.
AttrSums ArtifactPassiveAttrs(const ArtifactCfg& artifact, const OwnedArtifact& owned);
// The level table's column: N, R, SR, SSR, and UR for UR and above.
std::span<const item::Simple> ArtifactLevelCost(const ArtifactUpLevelCfg* row, TypeQuality quality);
// The star table's column: R to UR; null for N and above UR.
const ArtifactLevelStarData* ArtifactStarRules(const ArtifactUpStarCfg* row, TypeQuality quality);
// The Star of the last row in file order.
std::int32_t ArtifactMaxStar(const ArtifactUpStar& table);

// Each cost `enough` in the bag (an empty list is enough).
bool CanLevelArtifact(const ArtifactUpLevel& levels, const ArtifactUpStar& stars, TypeQuality quality,
                      const OwnedArtifact& owned, const Enough& enough);
bool CanStarArtifact(const ArtifactUpStar& stars, TypeQuality quality, const OwnedArtifact& owned,
                     const Enough& enough);

// The artifact screen's order, on a copy so the shared list keeps file
// order: owned first, then by item quality from high to low (stable).
std::vector<const ArtifactCfg*> ArtifactScreenOrder(const Artifact& table,
                                                    const std::function<bool(std::int32_t id)>& owned);

}  // namespace cfg::Rules
