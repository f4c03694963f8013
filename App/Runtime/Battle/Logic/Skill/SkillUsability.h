#pragma once
#include <cstdint>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Battle/Logic/Skill/SkillDefine.h"
#include "Vell/Math/FixedPoint.h"

namespace App::Runtime::Battle {

// The caster's range check against the chosen target; asked only when every
// other check has passed.
class ISkillRangeCheck {
public:
    virtual ~ISkillRangeCheck() = default;
    virtual ResultCode WithInAttackRange() const = 0;
};

class SkillUsability {
public:
    static bool TriggerCountLimited(const cfg::Combat::FFSkillCfg& data, int triggerCount) {
        return data.TriggerCountLimit != 0 && triggerCount >= data.TriggerCountLimit;
    }

    // The first failing check decides; `range` is null without a target.
    static ResultCode CanUse(const cfg::Combat::FFSkillCfg& data, Vell::FP cdTime, int triggerCount,
                             bool ignore, const SkillCasterState& caster, const ISkillRangeCheck* range);
};

}  // namespace App::Runtime::Battle
