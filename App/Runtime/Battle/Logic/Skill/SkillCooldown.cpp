/*
 * Runs a skill's cooldown and charge timers in fixed-point seconds, from record values in
 * milliseconds. Init loads the record and the starting state, ResetCDTime starts a cooldown, and
 * UpdateCDTime and ReduceCDTime both count down through Step. With two or more layers, ChargeTime
 * runs beside CDTime and gives charges back. Caster attributes are passed in and not stored, so a
 * changed attribute affects only cooldowns started later.
 */
#include "App/Runtime/Battle/Logic/Skill/SkillCooldown.h"

#include <cmath>

#include "App/Runtime/Battle/Logic/Records/AttributeData.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Utils/BattleNumber.h"

namespace App::Runtime::Battle {

using cfg::Role::AttrType;

void SkillCooldown::Init(const cfg::Combat::FFSkillCfg* data, const AttributeDataRoleBase* casterAttrs) {
    // Must come first: OverlayLayer reads data_, and ResetCDTime below reads InitCD as well.
    data_ = data;
    ChargeTime = FP(OverlayLayer());
    InitCD = data != nullptr ? data->InitCD : 0;
    _cd = data != nullptr ? data->CD : 0;
    ResetCDTime(true, casterAttrs);
    deltaCdTime = FP::Zero;
}

void SkillCooldown::Clear() {
    data_ = nullptr;
    // The caster binding, the record changes and the display trigger go too, so a reused instance
    // needs them bound again.
    caster_ = nullptr;
    CDTime = totalCDTime = ChargeTime = deltaCdTime = BannerAlertsTime = moveTime = FP::Zero;
    ChargeCount = 0;
    InitCD = 0;
    _cd = 0;
    CDTimeTrigger = nullptr;
    changes_ = nullptr;
}

int SkillCooldown::CD(const AttributeDataRoleBase* casterAttrs) const {
    // A caster without attributes casts at the plain rate.
    const std::int64_t rate = casterAttrs != nullptr ? casterAttrs->GetValue(AttrType::HeroSkillCastRate) : 0;
    // A rate of 2500 gives a factor of 0.75, so a _cd of 1001 becomes 750.75 and is returned as
    // 751.
    const float factor = static_cast<float>(rate) / -10000.0f + 1.0f;
    const float ms = factor * static_cast<float>(_cd);
    return static_cast<int>(std::ceil(ms));
}

Vell::FP SkillCooldown::CalcTotalCDTime(const AttributeDataRoleBase* casterAttrs) const {
    const FP seconds = FP(CD(casterAttrs)) / FP(1000);
    if (casterAttrs == nullptr || data_ == nullptr) return seconds;
    std::int64_t a = 0;
    if (data_->SkillCategory == cfg::SkillCategory::NORMAL_SKILL) {
        a = casterAttrs->GetValue(AttrType::NormalCDReduction);
    } else if (data_->SkillCategory == cfg::SkillCategory::HERO_SKILL) {
        a = casterAttrs->GetValue(AttrType::HeroSkillCDReduction);
    }
    std::int64_t b = 0;
    if (data_->AttackType == cfg::HurtType::MAtt) {
        b = casterAttrs->GetValue(AttrType::MSkillCDReduction);
    } else if (data_->AttackType == cfg::HurtType::PAtt) {
        b = casterAttrs->GetValue(AttrType::PSkillCDReduction);
    }
    // Both reductions are summed before the division: 10 s with a + b = 2500 is 10 / 1.25 = 8 s.
    return seconds / FP::FromDouble(static_cast<double>(a + b) / 10000.0 + 1.0);
}

void SkillCooldown::ResetCDTime(bool isInit, const AttributeDataRoleBase* casterAttrs) {
    const int layers = OverlayLayer();
    if (isInit) {
        CDTime = BattleNumber::MsToSeconds(InitCD);
        ChargeCount = layers;
        BannerAlertsTime = BattleNumber::MsToSeconds(data_ != nullptr ? data_->BannerAlertsTime : 0);
    } else {
        const FP total = CalcTotalCDTime(casterAttrs);
        totalCDTime = total;
        if (layers < 2) {
            CDTime = total;
        } else {
            // A charge timer already running is not restarted by a further cast. When that cast
            // takes the last charge, CDTime blocks for what is left of the timer.
            --ChargeCount;
            if (ChargeTime == FP::Zero) {
                ChargeTime = total;
            } else if (ChargeCount < 1) {
                CDTime = ChargeTime;
            }
        }
    }
    // Attack speed shortens normal attacks on top of the reductions, at initialisation too: a
    // speed of 5000 turns 3 s into 3 / 1.5 = 2 s.
    if (data_ != nullptr && data_->NormalAttack && casterAttrs != nullptr && CDTime > FP::Zero) {
        const std::int64_t speed = casterAttrs->AttackSpeed();
        const FP factor = speed != 0 ? FP::One + FP::FromInt64(speed) / FP(10000) : FP::One;
        CDTime = CDTime / factor;
        totalCDTime = CDTime;
    }
    InvokeCDTrigger((layers < 2 ? CDTime : ChargeTime).AsFloat(), totalCDTime.AsFloat());
}

void SkillCooldown::Step(FP delta) {
    CDTime = CDTime - delta;
    if (CDTime < FP::Zero) CDTime = FP::Zero;
    const int layers = OverlayLayer();
    if (layers >= 2) {
        ChargeTime = ChargeTime - delta;
        // One step returns at most one charge, however large delta is; the overshoot is dropped
        // and the next charge takes the full totalCDTime. At full charges the timer rests at zero,
        // which ResetCDTime reads as not running.
        if (ChargeTime < FP::Zero) {
            if (ChargeCount < layers) ++ChargeCount;
            ChargeTime = ChargeCount < layers ? totalCDTime : FP::Zero;
        }
    }
    InvokeCDTrigger((layers >= 2 ? ChargeTime : CDTime).AsFloat(), totalCDTime.AsFloat());
}

Vell::FP SkillCooldown::UpdateCDTime(FP delta, bool casterEnablesSkillUpdate) {
    // deltaCdTime and moveTime advance even while skill update is off; only the timers in Step are
    // held.
    deltaCdTime = delta;
    if (data_ != nullptr && (static_cast<std::int32_t>(data_->TriggerType) &
                             static_cast<std::int32_t>(cfg::TriggerType::Move)) != 0) {
        moveTime = moveTime + delta;
    }
    if (!casterEnablesSkillUpdate ||
        (caster_ != nullptr && *caster_ != nullptr && !(*caster_)->EnableSkillUpdate))
        return CDTime;
    Step(delta);
    return CDTime;
}

void SkillCooldown::ReduceCDTime(FP reduceTime) {
    // Goes straight to Step, so it works while skill update is off, shortens the charge timer as
    // well and leaves deltaCdTime alone.
    Step(reduceTime);
}

void SkillCooldown::Reconnection(const AttributeDataRoleBase* casterAttrs) {
    // Resumes with half of InitCD, or half of the rate-adjusted CD when there is none. With
    // neither, CDTime keeps its value.
    int a = InitCD;
    if (a < 1) {
        a = CD(casterAttrs);
        if (a < 1) return;
    }
    CDTime = BattleNumber::MsToSeconds(a) / FP(2);
}

}  // namespace App::Runtime::Battle
