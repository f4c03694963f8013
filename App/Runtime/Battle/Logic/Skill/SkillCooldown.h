#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Battle/Logic/Skill/SkillRecordChanges.h"
#include "Vell/Math/FixedPoint.h"

namespace App::Runtime::Battle {

class AttributeDataRoleBase;
class Role;

// A skill instance's cooldown and charges. A record whose OverlayLayer is 2 or
// more holds that many charges: each cast takes one and starts the charge timer
// when none runs, and the skill blocks only when no charge is left.
class SkillCooldown {
public:
    using FP = Vell::FP;
    // (current, total) in seconds, for the cooldown display.
    using CDTrigger = std::function<void(float, float)>;

    // Takes the record's cooldown values; the skill's initialisation steps 2 and 3.
    void Init(const cfg::Combat::FFSkillCfg* data, const AttributeDataRoleBase* casterAttrs);
    void Clear();

    // Milliseconds after the caster's cast rate, rounded up in single precision.
    int CD(const AttributeDataRoleBase* casterAttrs) const;
    void SetCD(int ms) { _cd = ms; }
    int BaseCD() const { return _cd; }
    // Seconds of a cooldown started now.
    FP CalcTotalCDTime(const AttributeDataRoleBase* casterAttrs) const;
    void ResetCDTime(bool isInit, const AttributeDataRoleBase* casterAttrs);
    // The per-tick step. While the caster's skill update is off (the bound
    // caster's switch, or a false argument) everything stays as it is.
    FP UpdateCDTime(FP delta, bool casterEnablesSkillUpdate = true);
    // The owning skill's caster field, whose skill-update switch is read at
    // every step (so a caster dropped later no longer holds the cooldown).
    void BindCaster(Role* const* caster) { caster_ = caster; }
    // A negative amount lengthens the cooldown.
    void ReduceCDTime(FP reduceTime);
    void ResetDeltaCDTime() { deltaCdTime = FP::Zero; }
    void Reconnection(const AttributeDataRoleBase* casterAttrs);
    void RegCDTimeChangeTrigger(CDTrigger trigger) { CDTimeTrigger = std::move(trigger); }
    void InvokeCDTrigger(float cdTime, float totalTime) const {
        if (CDTimeTrigger) CDTimeTrigger(cdTime, totalTime);
    }
    bool HasCharges() const { return OverlayLayer() >= 2; }
    // The battle's changes of the record, read in place of the loaded values.
    void BindRecordChanges(const SkillRecordChanges* changes) { changes_ = changes; }
    int OverlayLayer() const {
        if (data_ == nullptr) return 0;
        if (changes_ != nullptr) {
            const SkillRecordChange* c = changes_->Find(data_->ID);
            if (c != nullptr && c->OverlayLayer) return *c->OverlayLayer;
        }
        return data_->OverlayLayer;
    }

    // The first 32 bytes are seldom read; what every step reads follows
    // (the trigger is only tested for emptiness), so that the skill, which
    // starts it 32 bytes into a cache line, finds it on one line and the next.
    int ChargeCount = 0;
    int InitCD = 0;
    FP moveTime;
    FP BannerAlertsTime;

private:
    int _cd = 0;
    const cfg::Combat::FFSkillCfg* data_ = nullptr;
    Role* const* caster_ = nullptr;

public:
    FP CDTime;
    FP deltaCdTime;

private:
    const SkillRecordChanges* changes_ = nullptr;

public:
    CDTrigger CDTimeTrigger;
    FP totalCDTime;
    FP ChargeTime;

private:
    void Step(FP delta);
};

}  // namespace App::Runtime::Battle
