#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Battle/Logic/Buff/BuffEffectData.h"
#include "App/Runtime/Battle/Logic/Element/Element.h"
#include "App/Runtime/Battle/Logic/Records/BattleRoleData.h"
#include "App/Runtime/Battle/Logic/Role/RoleConfig.h"
#include "App/Runtime/Battle/Logic/Skill/SkillDefine.h"
#include "App/Runtime/Battle/Logic/Skill/SkillHurt.h"

namespace App::Runtime::Battle {

class AttributeDataRoleBase;
class Skill;

enum class RoleState : std::int32_t {
    Default = -1,
    None = 0,
    Birth = 1,
    Idle = 2,
    Move = 3,
    Attack = 4,
    Charge = 5,
    Damaged = 6,
    Dizz = 7,
    Fall = 8,
    Tour = 9,
    Weak = 10,
    Dead = 11,
    Disappear = 12,
    Cheer = 13,
    Sitting = 14,
    Show = 15,
    Run = 16,
    Fly = 17,
    TransforLeave = 18,
    TransforEnter = 19,
    ReadyIdle = 20,
    Max = 21,
};

// The fighter. The battle core holds roles through this class and calls the
// hooks below in the tick's order; the role's own behaviour (attributes,
// skills, buffs, movement, AI, damage) fills these hooks.
class Role : public Element {
public:
    Role() { ElemType = cfg::ElementType::Role; }

    int ID = 0;
    BattleRoleData HeroInfo;
    const cfg::Combat::FFHeroCfg* RoleData = nullptr;
    RoleConfig roleConfig;
    bool hasRoleConfig = false;
    int TeamIdx = 0;
    int WaveIdx = 0;
    int roleCreatType = 1;  // cfg RoleType flag: Normal
    RoleState CurrState = RoleState::Default;
    double rand = 0.0;
    int childNum = 0;
    bool delayCollect = false;
    bool CanRemove = false;
    bool IsGamePlayer = false;
    bool IsPlayerControlled = false;
    bool ManualControlEnabled = false;
    bool AutoCastManualSkill = false;
    bool AutoAttack = false;
    bool IsAI = false;
    bool highlight = false;
    bool dead = false;
    bool invisible = false;
    bool hidden = false;
    int FriendCanHit = 0;
    std::int64_t HP = 0;
    std::int64_t MaxHP = 0;
    Role* MasterRole = nullptr;
    std::int64_t MP = 0;
    AttributeDataRoleBase* Attributes = nullptr;
    Role* LastAttacker = nullptr;
    Element* LastAttackTarget = nullptr;
    std::vector<Element*> filterRolesList;
    TSVector moveDestPos{};
    Role* lockTargetRole = nullptr;
    // Control effects of the role's buffs.
    BuffEffectData buffEffectData;
    // Beyond this distance an AI role does not take a found target (0: no limit).
    int RangeRadius = 0;
    HeroAttr ExtraAttr;

    // State machine and tick.
    int StateParam = 0;
    FP ActionPlayedTime{};
    FP ActionTotalTime{};
    FP CountTime{};
    FP CommonCooldown{};
    FP SpeedRatio = FP::One;
    bool IsStatic = false;
    bool isDisapear = false;
    bool LowHP = false;
    // Hit freeze: ticks left, the one normal tick before it, and whether it holds.
    int freezeFrameNo = 0;
    int delayFreezeFrame = 0;
    bool frameFreezed = false;
    bool IsFreezed = false;

    // Skills: the role owns every instance in ActiveSkills.
    std::vector<Skill*> ActiveSkills;
    Skill* BasicSkill = nullptr;
    int BasicSkillID = 0;
    Skill* CurrentSkill = nullptr;
    FP MinAttackRange{};
    FP MaxAttackRange{};
    Element* SkillTargetElem = nullptr;

    // Whether the vertical spans of this role and `candidate` overlap, touching
    // ends included; true for a candidate that is no role or has no record.
    bool HeightRangeCollide(const Element* candidate) const;
    // Monsters face -y, every other role +y.
    TSVector DefaultFaceDir() const;
    // Facing stays on the ground plane; a purely vertical direction changes nothing.
    void SetFaceDirection(const TSVector& direction, bool lerp) override;
    TSVector CalculateBehindPos() const;
    // The roles of `side` this role may target, in battle order; the list is
    // this role's and the next call overwrites it.
    std::vector<Element*>& FilterRoles(cfg::SideType side);
    static cfg::SideType GetEnemySide(cfg::SideType side) {
        return static_cast<cfg::SideType>(-static_cast<int>(side));
    }
    bool ArrivedDestPos() const { return MathUtil::IsNearPoint(CurrPosition, moveDestPos); }
    Role* LockedTarget() const { return lockTargetRole; }
    void LockedTarget(Role* r) { lockTargetRole = r; }
    bool IsBoss() const { return hasRoleConfig && roleConfig.IsBoss; }
    bool IsElite() const { return hasRoleConfig && roleConfig.IsElite; }
    bool IsSummon() const { return hasRoleConfig && roleConfig.IsSummon; }
    bool IsPet() const { return ElemType == cfg::ElementType::PetRole; }
    bool IsDead() const { return dead; }
    bool IsInvisible() const { return invisible; }
    bool IsHiden() const { return hidden; }
    virtual bool IsCanBeAttacked() const { return true; }
    virtual int FindBuffCountWithId(int) const { return 0; }
    virtual bool IsManualCasting() const { return false; }

    std::string ToString() const override { return "Role:" + std::to_string(ID); }
    std::string GetDebugInfo() const override { return "ElemType:Role ID:" + std::to_string(ID); }
    bool StillAlive() const override { return Running && !dead; }
    void Recycle() override;

    // Builds a role from its loadout, or none when the template is missing.
    static Role* Create(Battle::Logic* logic, const BattleRoleData& heroInfo, cfg::SideType side,
                        const RoleConfig& config, const HeroAttr& attr);

    // Tick and life-cycle hooks the core calls.
    void OnLogicUpdate(FP dt) override;
    void CommonBattleUpdate(FP dt);
    void RestoreToIdleState();
    void GoToIdle();
    virtual void UpdateIdleState(FP dt);
    virtual void UpdateMoveState(FP dt);
    virtual void UpdateAttackState(FP dt);
    virtual void OnEnterIdleState(int param);
    virtual void OnEnterMoveState(int param);
    virtual void OnEnterAttackState();
    // The first active skill that may be cast now and has found a target.
    virtual Skill* FindReadySkill();
    bool WithInAttackRange(const Skill* skill) const;
    // The attack-range test against a point; without a skill the role's own range.
    ResultCode RangeTo(const TSVector& targetPos, const Element* target, const Skill* skill) const;
    // Walks to the skill's range from its target.
    void MoveToward(const Skill* skill);
    // Casts `skill` now: instant skills hit at once, others through Attack.
    bool CastSkill(Skill* skill);
    // Resolves one hit of `skill` from this role on `target`: dead targets and
    // dodges end it, the record's InjuryDelays park it, else it lands now.
    void HitTarget(Skill* skill, Role* target);
    // One damage strike of a landed hit; the damage dealt.
    std::int64_t Strike(Skill* skill, Role* target, bool& crit);
    SkillHitAttributes HitAttributes(const Skill* skill, const Role* target) const;
    // HP change with the death hand-over; damage while frozen is ignored.
    void UpdateHP(std::int64_t delta, Role* caster, Skill* skill, bool isCrit);
    // The death procedure.
    void Finish(Role* attacker, bool mayRevive);
    void FreezeFrame(int frame);
    void ClearFreezeFrame();
    void Freeze();
    void Unfreeze();
    void Stop() override;
    virtual void ClearTriggeredPassiveSkill() {}
    virtual void RemoveBuffByRoundEnd() {}
    virtual void Cleanup() {}
    virtual void CleanLogicData() {}
    virtual void OnBattleEnd() {}
    virtual void ClearPets() {}
    virtual void ClearArtis() {}
    virtual void StartBattlePostProcess() {}
    // Back to the birth state.
    virtual void None() {
        ChangeState(RoleState::None, RoleData != nullptr ? RoleData->BirthTime : 0, false);
    }
    virtual void Revive(std::int64_t hp, Role* saver);
    virtual void ChangeState(RoleState state, int param, bool force);
};

}  // namespace App::Runtime::Battle
