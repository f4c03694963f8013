#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Battle/Logic/Pool/IRecycle.h"
#include "App/Runtime/Battle/Logic/Records/AttributeData.h"
#include "App/Runtime/Battle/Logic/Selector/TargetSelectors.h"
#include "App/Runtime/Battle/Logic/Skill/SkillCooldown.h"
#include "App/Runtime/Battle/Logic/Skill/SkillDefine.h"
#include "App/Runtime/Battle/Logic/Skill/SkillMissileCast.h"
#include "App/Runtime/Battle/Logic/Skill/SkillRecords.h"
#include "App/Runtime/Battle/Logic/Skill/SkillUsability.h"
#include "Vell/Math/FixedVector.h"
#include "Vell/Math/Vector3.h"

namespace App::Runtime::Battle {

class Role;
class Element;
class Missile;
class Pitfall;
class Buff;
class Logic;
class ObjectAgent;
struct SkillProcess;

// The presentation a cast asks for beyond the battle views and the caster's
// role view: the air-wall effects. The hook may be empty; the battle then runs
// without them.
// A role's skill instance: the live state of one skill record for one caster.
// A crowd's skills outgrow the caches, so what the tick reads of a skill is
// kept on few cache lines: the class is aligned to one and starts with those
// fields, line after line (the cooldown; the record, caster and flags; the
// delayed hits and missiles; the target choice).
class alignas(64) Skill : public IRecycle {
public:
    SkillCooldown cooldown;
    const cfg::Combat::FFSkillCfg* Cfg = nullptr;
    Role* Caster = nullptr;
    Battle::Logic* Logic = nullptr;
    int _triggerCount = 0;
    bool IsEnabled = true;
    bool Casting = false;
    bool FoundTarget = false;

private:
    bool isInstant_ = true;

public:
    int LastUpdateLogicFrame = -1;
    cfg::SideType TargetSide = cfg::SideType::Both;
    bool ExcludeSelf = false;
    std::vector<DelayHitData> delayHitDataList;
    std::vector<DelayMissileData> delayMissileDataList;
    ITargetSelector* TargetSelector = nullptr;
    Element* TargetElem = nullptr;
    Vell::TSVector TargetPos{};
    std::vector<Element*> filterList;
    float MaxRange = 0.0f;
    float MinRange = 0.0f;
    Vell::FP PrepareTime;

    const cfg::Combat::FFSkillGroupCfg* GroupData = nullptr;
    int ID = 0;
    Element* ParentCaster = nullptr;
    Vell::TSVector PressOrient{};
    int childNum = 0;
    bool delayCollet = false;
    // -1 opponents, 1 own side: a missile's side is -(AntiSide).
    int AntiSide = 1;
    Missile* BulletSubsidiary = nullptr;

    // Instant skills have no action timeline.
    bool IsInstant() const { return isInstant_; }
    cfg::SideType AffectedSide() const {
        return Cfg != nullptr ? static_cast<cfg::SideType>(-(AntiSide * Cfg->AffectedSide))
                              : cfg::SideType::Both;
    }

    // The rest of the instance's own state (per-instance copies of record
    // values, additive effects), set up by InitSkill like the fields above.
    SkillSelectorCache selectors;
    int BaseRatio = 0;
    int PitfallId = 0;
    bool AllowBeKilled = false;
    AttributeStore containAttrs;
    Vell::FP nextSkillRate;
    bool IsTriggered = false;
    int HitTimes = 0;
    // The HP reference of the HP-loss triggers, in whole HP; -1 is none. Its
    // fraction, in hundredths, keeps the steps of a percentage exact.
    std::int64_t KeepHp = -1;
    std::int32_t KeepHpHundredths = 0;
    // HP lost since the last HP-loss cast, on 64 bits so a long battle cannot wrap it.
    std::int64_t HPLostSum = 0;
    std::vector<const cfg::Combat::FFSkillEffectCfg*> CastAddEffectList;
    bool haveCasterAdditiveEffect = false;
    bool haveTargetAdditiveEffect = false;
    AttributeDataBase casterAddAttrs, targetAddAttrs, casterSkillAddAttr, targetSkillAddAttr;

    // The candidates this skill may hit, in battle order, then the killable
    // missiles of the side; the list is the skill's and is refilled each call.
    // With `reach`, roles farther than it on either ground axis from the
    // caster are left out.
    std::vector<Element*>& FilterElements(Role* caster, cfg::SideType side, bool includeDead,
                                          bool includeBullet, FP reach = FP::Zero);
    // Chooses TargetElem and TargetPos; false when nothing was found.
    bool FindTarget();
    // How far from the caster on the ground the chosen target can be; zero
    // when any distance can win.
    FP TargetReach() const;

    // Hits parked for the record's InjuryDelays; each lands in the tick its
    // delay runs out. A parked hit on a dead target counts as a pending revival
    // of its side until it lands or is dropped.
    void AddDelayHitEffect(int delay, Element* target, Element* source, bool forDeath);
    void UpdateDelayHitEffect(Vell::FP deltaTime);
    void ClearDelayHitEffect();
    // Resolves one hit on one target: immunities, banishment, dodge and
    // blindness end it; otherwise it lands now or is parked for InjuryDelays.
    // `from` is where it comes from (the caster when none). Always 0.
    float HitTarget(Element* target, Element* from);
    bool TargetInvincible(Role* target, Element* source);
    bool TargetBanished(Role* target) const;
    // Draws only when the skill may be dodged and both attribute stores exist.
    bool TargetDodge(Role* target);
    void PlayHitEffect(Role* target);
    // Applies a landed hit: the AttackNum (at least one) strikes of damage, the
    // heals or the MP loss, the hit passives of both sides, then knock-back,
    // hit buffs, camera shake, a struck bullet, the hit sound and the hit mode.
    virtual void HitTakeEffect(Element* target, Element* source, bool forDeath, bool fromDelay);
    std::int64_t CalculateAdditiveEffect(SkillEffectPoint et, Role* target, std::int64_t origValue);
    // Empties the overlays the skill effects filled during one hit.
    void ClearSkillAdditionAttr();
    bool HasBuff(cfg::BuffTriggerCond cond) const;
    // Gives the buffs of `cond`; true when the target got none.
    bool CreateSkillBuffs(Role* target, cfg::BuffTriggerCond cond);
    // `crossCenter` is not read: the record's RepelCrossCenter decides.
    void ApplyHitRepel(Role* target, Element* source, int repelBackDist, int repelBackTime, int repelUpTime,
                       bool crossCenter);
    void ApplyHitMode(const cfg::Combat::FFHitModeCfg& modeData, bool crit, bool isKill, Role* target,
                      Element* source);
    // One damage entry for the open hit record.
    void addFrameDamage(int teamIndex, std::int64_t attackDamage, int monsterId);

    static const cfg::Combat::FFSkillCfg* GetSkillData(int skillId, const Battle::Logic* logic);
    // The record of a group's skill, or none with a log.
    static const cfg::Combat::FFSkillCfg* GetSkillData(const cfg::Combat::FFSkillGroupCfg& groupData,
                                                       const Battle::Logic* logic);
    // A pooled skill set up from its record; none when the record is missing.
    static Skill* Create(int skillId, Battle::Logic* logic);
    static Skill* Create(const cfg::Combat::FFSkillGroupCfg* group, const cfg::Combat::FFSkillCfg* data,
                         Role* caster, Battle::Logic* logic);
    void InitSkill(const cfg::Combat::FFSkillGroupCfg* group, const cfg::Combat::FFSkillCfg* data,
                   Role* caster, Battle::Logic* logic);
    // Re-arms the skill at battle start without re-reading the record.
    void Init();
    int CD() const;
    // `ignore` lets a running cooldown of this skill pass (the shared
    // cooldown still blocks).
    ResultCode CanUse(const SkillCasterState& caster, const ISkillRangeCheck* range,
                      bool ignore = false) const;
    bool TriggerCountLimited() const {
        return Cfg != nullptr && SkillUsability::TriggerCountLimited(*Cfg, _triggerCount);
    }
    bool MatchTriggerCond(cfg::TriggerType triggerType, bool passiveSkillsClosed) const;
    // The caster's own passive switch decides for passive skills.
    bool MatchTriggerCond(cfg::TriggerType triggerType) const;
    std::int64_t GetContainAttr(cfg::Role::AttrType attr) const { return containAttrs.GetValue(attr); }
    void ResetSkillState();
    std::string GetDebugInfo() const override { return "skillid:" + std::to_string(ID); }

    bool IsNormalAttack() const { return Cfg != nullptr && Cfg->NormalAttack; }
    bool IsManualSkill() const {
        return MatchTriggerCond(cfg::TriggerType::Manual) && Cfg != nullptr && Cfg->TriggerParam != 1000;
    }
    bool IsOperationAttack() const {
        return Cfg != nullptr &&
               (Cfg->TriggerParam == -1 || Cfg->TriggerParam == -2 || Cfg->TriggerParam == -3);
    }
    bool CheckIgnoreTarget(const Role* target) const;
    void ResetPrepareTime();
    Vell::FP DecreasePrepareTime(Vell::FP deltaTime) {
        PrepareTime -= deltaTime;
        return PrepareTime;
    }
    void SetParentCaster(Element* parent) { ParentCaster = parent; }
    void SetTargetInfo(Element* targetElem, const Vell::TSVector& targetPos, bool found) {
        TargetElem = targetElem;
        TargetPos = targetPos;
        FoundTarget = found;
    }
    void SetPressOrient(const Vell::TSVector& orient) { PressOrient = orient; }
    void SetTriggerCount(int count) { _triggerCount = count; }
    // Sets the missiles' skill hooks this skill side answers, where none is set.
    static void InstallMissileHooks();
    cfg::SkillCategory Category() const {
        return Cfg != nullptr ? Cfg->SkillCategory : cfg::SkillCategory::NORMAL_SKILL;
    }
    void Recycle() override;

    // ---- Casting ----
    // A cast nested deeper than this is refused.
    static constexpr int kMaxCastDepth = 5;
    // The view effects of the cast and the trap, buff and missiles it made.
    Pitfall* castingTrap = nullptr;
    std::vector<Missile*> castingEffectList;
    std::vector<ObjectAgent*> castingObjectList;
    Buff* skillStartBuff = nullptr;
    bool showCountTimeBar = false;
    Vell::FP totalMove;
    // Begins a cast; depth counts the casts started from casts.
    void StartCast(int depth);
    void End();
    // Ends the cast early; a cast that has not hit yet restarts its cooldown.
    void Break();
    void OnSkillEndProcess();
    void AddSkillCastingEffect();
    void AddCastingEffect(Missile* missile) { castingEffectList.push_back(missile); }
    void ClearCastingTrap(bool casterDead);
    void ClearSkillEffects();
    void PlaySound(const std::string& name) const;
    void PlayVoice(const std::string& name) const { PlaySound(name); }
    // The HP triggers. HP is taken as whole numbers so values of 2^31 and
    // more compare and divide exactly.
    void OnHPChanged(std::int64_t currentHP, std::int64_t maxHP);
    void OnMoveChanged(Vell::FP moveDistance);

    // ---- Action timeline ----
    SkillActionData SkillAction;
    std::vector<const cfg::ActionEvent*> skillActionevents;
    const cfg::ActionEvent* actionEvent = nullptr;
    int CurrActionIndex = 0;
    Vell::FP CurrActionElapsed;
    bool HaveDashed = false;
    std::vector<Vell::TSVector> _lastTeleportPos;
    // Loads the action record of the caster and the record's action name.
    void InitSkillAction();
    // The skill's tick: the timeline while it casts as the caster's current
    // skill, then the cooldown, the delayed hits and the delayed missiles.
    void OnLogicUpdate(Vell::FP dtAction, Vell::FP skillCd, Vell::FP actionTime);
    void ActionEventHandler(Vell::FP origDt, Vell::FP dtAction);
    void DoDash(const cfg::dash& dash);
    void DoTeleport(const cfg::teleport& teleport);
    void DoSkillAction(int skillId);
    void DoPositionAction(bool save);
    void HideCaster(int ms);
    void OnOverBlack();
    void RotateFace(int angle, int face);
    void ShowChannelBar(float channelTimeMs);
    void DoJump(const cfg::jump& jump);
    void DoReverseJump(const cfg::reversejump& jump);
    void DoFlyAction(const cfg::fly& fly);
    void ChangeFlyHeight(const cfg::changeflyheight& change);
    void Command(const cfg::command& command);
    void UpdateDelayCastMissile();
    // The index of an event kind in the coverage count; -1 for an unknown kind.
    static int ActionKindIndex(const cfg::ActionType* type);
    // The action record of the caster's template and the record's action name
    // with the caster's weapon animation suffix; none without one.
    const cfg::Combat::FFSkillActionCfg* GetActionRecord() const;
    // Room for a fight's target lists and timeline (pools ask for it).
    void ReserveRoom();
    // The action record's key, built in the room of the last one.
    mutable std::string actionKey_;

    // ---- Attack point and area hits ----
    // The share of the hit animation a missile has already played.
    Vell::FP RealHitTimeRate;
    std::string hitEffect_skin;
    std::vector<Role*> roleList;
    SkillProcess* skillProcess = nullptr;
    bool HaveSourcePos = false;
    Vell::TSVector SourcePos{};
    // The moment the skill acts; `offset` is in the caster's frame.
    virtual void OnAttackPoint(const Vell::Vector3* offset);
    // Hits the roles around `hitpos`, or the nearest one in front of a role `from`.
    virtual void HitAtPos(const Vell::TSVector& hitpos, Element* from);
    Vell::TSVector GetCastPoint(const Vell::Vector3* offset, Vell::FP& hitHeight);
    Vell::TSVector GetCastPosition() const;
    Vell::FP GetCastHeight() const;
    Vell::TSVector HitPoint(Vell::FP& hitPointZ) const;
    Vell::TSVector GetCastDirection(const Vell::TSVector& castPos, Vell::FP hitHeight);
    Vell::TSVector GetShiftTargetPos() const;
    static Vell::TSVector GetShiftPos(const Vell::TSVector& pos, const std::vector<std::int32_t>& shift,
                                      const Role* caster);
    static Vell::FP CalculateRealHitTime(const Vell::TSVector& hitPos, const Vell::TSVector& fromPos,
                                         const Vell::TSVector& nextPos);
    static bool needSkillCol(const Role* caster);
    static bool needSkillColSide(const Role* caster);
    void createSkillProcess();
    void recySkillProcess();
    // Every hit of the attack point goes through here (the role's hit rules).
    virtual void HitOne(Element* target, Element* from);

    // ---- Missile casts ----
    void CastLineMissile(Element* targetElem, const Vell::TSVector& targetPos);
    Vell::TSVector GetMissileFlyDir(const Vell::TSVector& faceDir, int castIdx) const;
    void CastMissile(cfg::MissileType missileType, const Vell::TSVector& castPos,
                     const Vell::TSVector& flyDir, int dirIdx, int castNum, int multiNum, Vell::FP delayTime);
    void CastMissile(cfg::MissileType missileType, const Vell::TSVector& castPos,
                     const Vell::TSVector& flyDir);
    Missile* ThrowMissile(cfg::MissileType missileType, const Vell::TSVector& castPos,
                          const Vell::TSVector& destPos);
    static DelayMissileData BuildDelayMissileData(cfg::MissileType missileType, const Vell::TSVector& castPos,
                                                  const Vell::TSVector& flyDir, int delayFrame) {
        return DelayMissileData::Make(missileType, castPos, flyDir, delayFrame);
    }
    void RecordDelayCastMissile(const DelayMissileData& data) { delayMissileDataList.push_back(data); }
    void RoundScatterMissiles(const cfg::RoundCast& roundCast, const Vell::Vector3* offset);
    void RoundThrowMissiles(const cfg::RoundThrow& roundThrow, const Vell::Vector3* offset);
    void CreateSplitMissile(const cfg::Splite& splite, const Vell::Vector3* offset);
    void CreateDirectionMissile(const cfg::DirectionCast& directionCast, const Vell::Vector3* offset);
    Vell::TSVector GetLineStartPos();

    // ---- Summons and air walls ----
    void CreateSummonRole();
    static void InitSummonAttr(Role* summon, const Role* caster, int param);
    void CreateAirWall(const cfg::CreateWall& createWall);

    // ---- Runtime changes ----
    // Record values as the battle's changes of the record have left them
    // (the changes are the battle's, shared by every instance of the id).
    std::span<const int> CastNums() const;
    int CollideMode() const;
    int OverlayLayer() const;
    int MultiNum() const;
    const cfg::Text& ActionName() const;
    std::span<const int> StampsToAdd() const;
    std::span<const int> StampsToSelf() const;
    std::span<const int> BaseRatios() const;
    int BasicNum() const;
    int AttackNum() const;
    std::span<const int> BuffIDs() const;

    void ChangeSkillData(const cfg::Combat::FFChangeSkillCfg& changeData);
    void ChangeBaseRatio(int mode, const cfg::List<int>* paramList);
    void ChangePitfallId(int mode, const cfg::List<int>* paramList);
    void ChangeSkillCDTime(int mode, const cfg::List<int>* paramList);
    void ChangeContainAttrs(int mode, const cfg::List<int>* paramList);
    void ChangeNextSkillRate(int mode, const cfg::List<int>* paramList);
    void AddSkillBuff(int mode, const cfg::List<int>* buffIdList);
    void ChangeCastNum(int mode, const cfg::List<int>* paramList);
    void ChangeCollideMode(int mode, const cfg::List<int>* paramList);
    void ChangeOverlayLayer(int mode, const cfg::List<int>* paramList);
    void ChangeMultiNum(int mode, const cfg::List<int>* paramList);
    void ChangeAdditionalEffect(int mode, const cfg::List<int>* paramList);
    void ChangeActionName(int mode, const std::string& paramStr);
    void ChangeSkillStamps(int mode, const cfg::List<int>* paramList);
    void ChangeSkillToSelfStamps(int mode, const cfg::List<int>* paramList);
    void ChangeSkillBaseRatios(int mode, const cfg::List<int>* paramList);
    void ChangeSkillBasicNum(int mode, const cfg::List<int>* paramList);
    void ChangeSkillAttackNum(int mode, const cfg::List<int>* paramList);
    void ChangeSkillInitCd(int newInitCd) { cooldown.InitCD = newInitCd; }
    void AddAdditionalEffect(int effectId);
    // Fills the target overlay from the target-side records of the hurt point.
    void InitTargetAdditiveAttrs(const Role* target);
    Vell::FP NextSkillRate() const;

private:
    // The battle's change of this skill's record; none while unchanged.
    const SkillRecordChange* RecordChange() const;
    // The change to write to; none for a skill outside a battle.
    SkillRecordChange* EditRecord();
    void AddAdditionalEffect(const cfg::Combat::FFSkillEffectCfg* e);
    void ApplyTargetRule(Missile* m) const;
    // Scratch lists of the casts, kept so a warm cast allocates nothing.
    std::vector<Vell::TSVector> dirScratch_;
    std::vector<Vell::FP> distScratch_;
    std::vector<int> pickScratch_;
    std::vector<RoleDistInfo> splitRoles_;
    void ResetCastState();
    // The damage strikes of one landed hit, then the caster's hit-dealt
    // passives; a later strike needs a living target. The last strike's hurt;
    // `shield` tells whether a shield took part in it.
    std::int64_t HitStrikes(Role* role, Element* source, int count, bool& anyCrit, bool& lastCrit,
                            bool& shield);
    std::vector<Buff*> dispelScratch_;
};

}  // namespace App::Runtime::Battle
