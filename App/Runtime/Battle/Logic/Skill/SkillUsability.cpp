/*
 * Decides whether a skill may be cast from its record and the caster state passed in, holding no
 * state of its own and reporting a refusal as a ResultCode.
 */
#include "App/Runtime/Battle/Logic/Skill/SkillUsability.h"

namespace App::Runtime::Battle {

ResultCode SkillUsability::CanUse(const cfg::Combat::FFSkillCfg& data, Vell::FP cdTime, int triggerCount,
                                  bool ignore, const SkillCasterState& caster,
                                  const ISkillRangeCheck* range) {
    // ignore lifts only the skill's own cooldown; the common one still blocks.
    if (caster.CommonCooldown > Vell::FP::Zero || (!ignore && cdTime > Vell::FP::Zero))
        return ResultCode::Cooldown;
    if (TriggerCountLimited(data, triggerCount)) return ResultCode::TriggerCountLimit;
    // Skips cost, control states and range, but not the cooldowns and trigger limit above.
    if (data.UnconditionalUse) return ResultCode::Success;
    if (caster.MP < data.CostMP) return ResultCode::MPNotEnough;
    if (caster.CanOnlyNormalAttack && !data.NormalAttack) return ResultCode::OnlyNormalAttack;
    const bool physical = data.AttackType == cfg::HurtType::PAtt;
    if (caster.BeBanished && physical) return ResultCode::PAttForbidden;
    if (caster.BeSlept) return ResultCode::Stun;
    // Disabled stops physical skills and Inhibited the others, so neither state alone blocks both
    // kinds.
    if (physical && caster.Disabled) return ResultCode::Disable;
    if (!physical && caster.Inhibited) return ResultCode::Silence;
    if (!caster.IsBasicSkill && caster.MindControlled) return ResultCode::MindChain;
    if (caster.IsManualSkill && caster.Charmed) return ResultCode::Disable;
    if (range != nullptr) {
        const ResultCode code = range->WithInAttackRange();
        if (code != ResultCode::Success) return code;
    }
    return ResultCode::Success;
}

}  // namespace App::Runtime::Battle
