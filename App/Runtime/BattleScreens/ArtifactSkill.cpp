/*
 * Decides whether a skill comes from an artifact by following three tables' links: the artifact's
 * row by id, its skill item by star, and the treasure that item names, whose added skills are
 * searched.
 */
#include "App/Runtime/BattleScreens/ArtifactSkill.h"

#include <algorithm>

#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/BattleScreens/BattleScreenHelpers.h"

namespace App::Runtime::BattleScreens {

bool IsArtifactSkill(const Battle::ArtifactInfo& artifact, int skillId) {
    const cfg::Tables* tables = Tables();
    if (tables == nullptr || tables->Artifact() == nullptr || tables->FFTreasure() == nullptr) return false;
    const cfg::ArtifactCfg* arti = tables->Artifact()->GetOrDefault(artifact.Id);
    // Find yields a pointer to a stored pointer, so both levels are checked before TreasureId is
    // read. A break anywhere in the chain ends as false.
    const cfg::ArtifactSkillItem* const* item =
        arti != nullptr ? arti->Skills_Index.Find(artifact.Star) : nullptr;
    const cfg::Combat::FFTreasureCfg* treasure = item != nullptr && *item != nullptr
                                                     ? tables->FFTreasure()->GetOrDefault((*item)->TreasureId)
                                                     : nullptr;
    return treasure != nullptr && std::find(treasure->AddSkills.begin(), treasure->AddSkills.end(),
                                            skillId) != treasure->AddSkills.end();
}

}  // namespace App::Runtime::BattleScreens
