#pragma once
#include <string>
#include <utility>
#include <vector>

#include "App/Runtime/Battle/Logic/Missile/Missile.h"
#include "Vell/Math/Vector3.h"

namespace App::Runtime::Battle {

class ObjectAgent;
class Pitfall;
class RoleList;

// What a trap's actions ask of the skill and role side. The defaults use the
// roles' and skills' operations as they stand; the skill code installs its own
// to run the full hit and attack-point rules.
class ITrapSkillOps {
public:
    virtual ~ITrapSkillOps() = default;
    // The caster's skill of `id`, none when it has none.
    virtual Battle::Skill* GetCasterSkill(Role* caster, int id);
    // The skill the caster adds for `id` (none when it may not hold it).
    virtual Battle::Skill* AddExtraSkill(Role* caster, int id, Battle::Logic* logic);
    // One role hit by an action (TargetElem, TargetPos and ParentCaster set).
    virtual void HitTarget(Battle::Skill* skill, Role* target, Pitfall* trap);
    // The skill's attack point with no offset list; `sourcePos` is the area
    // centre of an area action, none for an aimed one.
    virtual void AttackPoint(Battle::Skill* skill, const TSVector* sourcePos, Pitfall* trap);
    // The buffs `skill` gave `role` come off.
    virtual void RemoveSkillBuff(Role* role, Battle::Skill* skill);
    // The creating skill lets go of its casting trap.
    virtual void ClearCastingTrap(Battle::Skill* skill, Pitfall* trap);
    virtual bool FindTarget(Battle::Skill* skill);
};

// An area on the field that acts on the roles inside it; a kind of missile.
// Its place, facing, area and movement are here; what it does to roles over
// its life plugs in through `actions`.
class Pitfall : public Missile {
public:
    Pitfall() = default;

    cfg::EShape shapeType = cfg::EShape::None;
    TSVector WithinAreaParam{};
    Vell::Vector3 showPos{};
    int rotateSpeed = 0;
    const cfg::followType* followType = nullptr;
    std::string EffectName;
    float EffectSpeedUp = 0.0f;
    float EffectScale = 1.0f;
    int startAction = 0, startActionRange = 0, enterAction = 0, enterNumCounter = 0;
    int triggerAction = 0, triggerActionRange = 0;
    double triggerInterval = 0.0;
    int leaveAction = 0, endAction = 0, endActionRange = 0;
    std::string endEffect;
    int trapId = 0;
    bool started = false;
    FP startDelay{}, lifeTime{}, triggerTimer{};
    TSVector posOffset{};
    Role* followTargetRole = nullptr;
    std::vector<int> childPitfallList, childPitfallTimeList;
    int childPitfallIndex = 0;
    int pitfallTime = 0;
    bool interruptEnd = false, casterDeadEnd = false;
    const cfg::Combat::FFPitfallCfg* pitfallData = nullptr;
    bool isSpeedEff = true;
    std::vector<Role*> startAffectRoleList;
    Battle::Skill* startSkill = nullptr;
    Battle::Skill* enterSkill = nullptr;
    Battle::Skill* triggerSkill = nullptr;
    Battle::Skill* endSkill = nullptr;
    // Sets in insertion order (a trap holds few roles). Between strikes the
    // roles in range may lag when nothing acts on entry, leaving or the end.
    std::vector<Role*> inRangeRoleList, inNewRangeRoleList;
    std::vector<Role*> triggerAffectRoleList;
    ObjectAgent* TrapEffectAgent = nullptr;

    bool Enabled() const { return enabled_; }
    void Enabled(bool on) { enabled_ = on; }
    bool KillBullet() const { return pitfallData != nullptr && pitfallData->KillBullet; }

    static Pitfall* Create(Battle::Logic* logic, int trapId, Battle::Skill* skill, const TSVector& position,
                           Element* target, Element* parent);
    void InitPitfall(Battle::Logic* logic, const cfg::Combat::FFPitfallCfg& record, Battle::Skill* skill,
                     const TSVector& position, Element* target, Element* parent);
    static TSVector CalculatePitfallPos(Battle::Logic* logic, int pitfallId, const Element* caster,
                                        const Element* target);
    static TSVector CalculatePitfallPos(const cfg::Combat::FFPitfallCfg* pitfallData, const Element* caster,
                                        const Element* target);
    bool WithinArea(const TSVector& pos) const;

    // The creating skill was interrupted (or its caster died): true when the
    // trap is stopped or was not running.
    bool Interrupt(bool casterDead);
    // The battle-wide clear: no end action.
    void Stop() override;
    using Missile::Stop;
    // The trap's own end: end action, stop, the skill lets it go.
    void OnStop();
    void OnStart();
    void OnLogicUpdate(FP dt) override;
    Battle::Skill* GetSkill(int skillId, Battle::Logic* logic);
    void PerformStartAction();
    // True when an entry ended the trap.
    bool DetectTargetsInRange();
    Battle::Skill* OnEnterRange(Role* role, bool& stoped);
    void OnLeaveRange(Role* role);
    void PerformTriggerAction(FP dt);
    void UpdateChildPitfall(FP dt);
    void CheckLifeTime(FP dt);
    void PerformEndAction();
    void CreateTrapEffect();
    void ClearAllSkill();
    void Recycle() override;
    std::string GetDebugInfo() const override { return "This is Pitfall:  Pitfall" + std::to_string(trapId); }
    std::string ToString() const override { return Missile::ToString(); }

    // The skill side of the actions; none restores the defaults.
    static void SetSkillOps(ITrapSkillOps* ops);
    static ITrapSkillOps& SkillOps();

    static const cfg::Combat::FFPitfallCfg* Record(const Battle::Logic* logic, int id);

    // Room for the skills a trap holds, given before the fight.
    void ReserveHeld(std::size_t skills) { heldSkills_.reserve(skills); }
    // Room for as many roles struck by the trigger, given before the fight.
    void ReserveStruck(std::size_t roles);

private:
    void InitialFacing(const cfg::Combat::FFPitfallCfg& record, const Element* target);
    void TakeStartOffset();
    void Move(FP dt);
    void Turn(FP dt);
    void UpdateEffectSpeed();
    void Deflect();
    void HitRole(Battle::Skill* skill, Role* role);
    void AreaAction(Battle::Skill* skill);
    // One count on `skill` that the trap releases when it lets its skills go.
    void Hold(Battle::Skill* skill);
    void ReleaseHeld();
    bool RangeScanDue(FP dt) const;
    bool LeavingActs() const;
    // Lists a role the trigger struck unless it is listed already.
    void NoteStruck(Role* role);
    void ClearStruck();
    void ReindexStruck(std::size_t slots);

    bool enabled_ = true;
    // Counts the actions took on skills and on the caster, so they are given
    // back when the trap lets its skills go.
    std::vector<std::pair<Battle::Skill*, int>> heldSkills_;
    int heldCasterCounts_ = 0;
    // What the last range scan saw: whether the roles in range it left stand
    // in its own order, and the alive list it scanned at which version.
    bool rangeListExact_ = false;
    const RoleList* rangeScanList_ = nullptr;
    std::uint64_t rangeScanVersion_ = 0;
    // The roles of triggerAffectRoleList by address, open-addressed and at
    // most half full: a crowd struck in a changing order is found without a
    // search of the list.
    std::vector<const Role*> struckIndex_;
};

}  // namespace App::Runtime::Battle
