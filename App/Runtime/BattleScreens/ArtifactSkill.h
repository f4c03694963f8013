#pragma once
#include "App/Runtime/Battle/Logic/Records/BattleRoleData.h"

namespace App::Runtime::BattleScreens {

// Whether the skill is the artifact's own at its star: the star's skill item
// names a treasure that adds the skill. An artifact whose table has no skill
// for its star has none.
bool IsArtifactSkill(const Battle::ArtifactInfo& artifact, int skillId);

}  // namespace App::Runtime::BattleScreens
