#pragma once
#include "App/Config/Gen/Records.h"
#include "App/Runtime/Battle/Logic/Pool/IRecycle.h"
#include "App/Runtime/Battle/Logic/Role/RoleAttr.h"
#include "App/Runtime/Battle/Logic/Selector/TargetSelectors.h"
#include "App/Runtime/Battle/Logic/Skill/SkillCooldown.h"
#include "App/Runtime/Battle/Logic/Skill/SkillDefine.h"
#include "App/Runtime/Battle/Logic/Skill/SkillRecords.h"
#include "App/Runtime/Battle/Logic/Skill/SkillUsability.h"
#include "Vell/Math/FixedVector.h"

namespace App::Runtime::Battle {

class Role;
class Element;
class Missile;
class Logic;

// A role's skill instance. The battle core reads only these members; the
// skill's casting, timeline and hits fill the rest.
class Skill : public IRecycle {
public:
    int ID = 0;
    const cfg::Combat::FFSkillCfg* Cfg = nullptr;
    const cfg::Combat::FFSkillGroupCfg* GroupData = nullptr;
    Role* Caster = nullptr;
    int childNum = 0;
    bool delayCollet = false;
    // -1 opponents, 1 own side: a missile's side is -(AntiSide).
    int AntiSide = 1;
    Element* TargetElem = nullptr;
    Vell::TSVector TargetPos{};
    Missile* BulletSubsidiary = nullptr;

    // Instant skills have no action timeline.
    bool IsInstant() const { return Cfg == nullptr || Cfg->ActionName.empty(); }
    cfg::SideType AffectedSide() const {
        return Cfg != nullptr ? static_cast<cfg::SideType>(-(AntiSide * Cfg->AffectedSide))
                              : cfg::SideType::Both;
    }
    // Hooks of the hit rules; a skill without them does nothing here.
    virtual void HitAtPos(const Vell::TSVector&, Missile*) {}
    virtual void OnBulletDisappeared(Missile*) {}

    // The instance's own state (cooldown and charges, target kind, per-instance
    // copies of record values, additive effects, delayed hits), set up by InitSkill.
    Battle::Logic* Logic = nullptr;
    Element* ParentCaster = nullptr;
    SkillCooldown cooldown;
    SkillSelectorCache selectors;
    ITargetSelector* TargetSelector = nullptr;
    cfg::SideType TargetSide = cfg::SideType::Both;
    bool ExcludeSelf = false;
    int BaseRatio = 0;
    int PitfallId = 0;
    bool AllowBeKilled = false;
    AttributeStore containAttrs;
    Vell::FP nextSkillRate;
    Vell::FP PrepareTime;
    float MaxRange = 0.0f;
    float MinRange = 0.0f;
    bool Casting = false;
    bool IsEnabled = true;
    bool IsTriggered = false;
    int HitTimes = 0;
    int _triggerCount = 0;
    Vell::FP KeepHp = -Vell::FP::One;
    Vell::FP HPLostSum;
    std::vector<const cfg::Combat::FFSkillEffectCfg*> CastAddEffectList;
    bool haveCasterAdditiveEffect = false;
    bool haveTargetAdditiveEffect = false;
    AttributeDataBase casterAddAttrs, targetAddAttrs, casterSkillAddAttr, targetSkillAddAttr;
    std::vector<DelayHitData> delayHitDataList;
    std::vector<Element*> filterList;
    Vell::TSVector PressOrient{};
    bool FoundTarget = false;

    // The candidates this skill may hit, in battle order, then the killable
    // missiles of the side; the list is the skill's and is refilled each call.
    std::vector<Element*>& FilterElements(Role* caster, cfg::SideType side, bool includeDead,
                                          bool includeBullet);
    // Chooses TargetElem and TargetPos; false when nothing was found.
    bool FindTarget();

    // Hits parked for the record's InjuryDelays; each lands in the tick its
    // delay runs out. A parked hit on a dead target counts as a pending revival
    // of its side until it lands or is dropped.
    void AddDelayHitEffect(int delay, Element* target, Element* source, bool forDeath);
    void UpdateDelayHitEffect(Vell::FP deltaTime);
    void ClearDelayHitEffect();
    // Applies a landed hit: the record's AttackNum strikes (at least one) of
    // damage from the caster; other hit consequences are not applied yet.
    virtual void HitTakeEffect(Element* target, Element* source, bool forDeath, bool fromDelay);

    static const cfg::Combat::FFSkillCfg* GetSkillData(int skillId, const Battle::Logic* logic);
    // A pooled skill set up from its record; none when the record is missing.
    static Skill* Create(int skillId, Battle::Logic* logic);
    static Skill* Create(const cfg::Combat::FFSkillGroupCfg* group, const cfg::Combat::FFSkillCfg* data,
                         Role* caster, Battle::Logic* logic);
    void InitSkill(const cfg::Combat::FFSkillGroupCfg* group, const cfg::Combat::FFSkillCfg* data,
                   Role* caster, Battle::Logic* logic);
    // Re-arms the skill at battle start without re-reading the record.
    void Init();
    int CD() const;
    ResultCode CanUse(const SkillCasterState& caster, const ISkillRangeCheck* range) const;
    bool TriggerCountLimited() const {
        return Cfg != nullptr && SkillUsability::TriggerCountLimited(*Cfg, _triggerCount);
    }
    bool MatchTriggerCond(cfg::TriggerType triggerType, bool passiveSkillsClosed) const;
    std::int64_t GetContainAttr(cfg::Role::AttrType attr) const { return containAttrs.GetValue(attr); }
    void ResetSkillState();
    std::string GetDebugInfo() const override { return "skillid:" + std::to_string(ID); }

    bool IsNormalAttack() const { return Cfg != nullptr && Cfg->NormalAttack; }
    cfg::SkillCategory Category() const {
        return Cfg != nullptr ? Cfg->SkillCategory : cfg::SkillCategory::NORMAL_SKILL;
    }
    void Recycle() override {
        ID = 0;
        Cfg = nullptr;
        GroupData = nullptr;
        Caster = nullptr;
        childNum = 0;
        delayCollet = false;
        AntiSide = 1;
        TargetElem = nullptr;
        TargetPos = {};
        BulletSubsidiary = nullptr;
        ResetSkillState();
    }
};

}  // namespace App::Runtime::Battle
