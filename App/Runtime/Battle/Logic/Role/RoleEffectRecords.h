#pragma once
#include <cstdint>

#include "App/Config/Gen/Records.h"

namespace App::Runtime::Battle {

// Who gave a role a skill effect entry.
enum class SECasterType : std::int32_t { SKILL_CASTER = 0, BUFF_CASTER = 1 };

// One entry of a role's skill effect list: the record and where it came from.
struct FFSkillEffectData {
    int casterId = 0;
    SECasterType casterType = SECasterType::SKILL_CASTER;
    const cfg::Combat::FFSkillEffectCfg* cfg = nullptr;
};

// A pending change of the buffs of one id.
struct BuffChangeData {
    int BuffID = 0;
    const cfg::Combat::FFChangeSkillCfg* SkillChangeData = nullptr;
};

}  // namespace App::Runtime::Battle
