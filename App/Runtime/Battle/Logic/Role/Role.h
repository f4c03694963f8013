#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Battle/Logic/Buff/BuffEffectData.h"
#include "App/Runtime/Battle/Logic/Element/Element.h"
#include "App/Runtime/Battle/Logic/Records/BattleRoleData.h"
#include "App/Runtime/Battle/Logic/Records/LocalOperData.h"
#include "App/Runtime/Battle/Logic/Role/RoleAttributes.h"
#include "App/Runtime/Battle/Logic/Role/RoleBuffs.h"
#include "App/Runtime/Battle/Logic/Role/RoleCombat.h"
#include "App/Runtime/Battle/Logic/Role/RoleConfig.h"
#include "App/Runtime/Battle/Logic/Role/RoleDetailState.h"
#include "App/Runtime/Battle/Logic/Role/RoleEffectRecords.h"
#include "App/Runtime/Battle/Logic/Role/RoleMovement.h"
#include "App/Runtime/Battle/Logic/Role/RoleSkills.h"
#include "App/Runtime/Battle/Logic/Role/RoleViewLink.h"
#include "App/Runtime/Battle/Logic/Selector/TargetSelectors.h"
#include "App/Runtime/Battle/Logic/Skill/SkillDefine.h"
#include "App/Runtime/Battle/Logic/Skill/SkillHurt.h"
#include "Vell/Math/Vector3.h"

namespace App::Runtime::Battle {

class AttributeDataRoleBase;
class BattleArtifact;
class Buff;
class IEffectController;
class IRoleView;
class Missile;
class ObjectAgent;
class Skill;
struct SkillProcess;
enum class DropItemModelType : int;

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

// The parameter of the Tour state.
enum class TourMode : std::int32_t {
    RUN_WILD = 1,
    RUN_BEHIND = 2,
    X_CROSS = 3,
    STORM_CROSS = 4,
    AIR_REFLECT = 5,
};

// The fighter. The battle core holds roles through this class and calls the
// hooks below in the tick's order; the role's own behaviour (attributes,
// skills, buffs, movement, AI, damage) fills these hooks.
//
// Its state comes in parts, each in its own header: movement, attributes,
// buffs, skills, combat and the view link. The behaviour that ties them
// together stays here, so callers reach every part through the role.
//
// A crowd's roles outgrow the caches, so what every tick reads of a role is
// kept on few cache lines: the role and its first part are aligned to one,
// each part keeps those fields at its ends, and the parts are in the order
// that joins the ends.
class alignas(64) Role : public Element,
                         public RoleBuffs,
                         public RoleAttributes,
                         public RoleMovement,
                         public RoleSkills,
                         public RoleViewLink,
                         public RoleCombat {
public:
    Role() { ElemType = cfg::ElementType::Role; }
    // Room for a fight's buffs, skills and target lists (pools ask for it).
    void ReserveRoom();
    // Room for the scratch lists the effect rules of `logic`'s roles share.
    static void ReserveEffectScratch(Battle::Logic& logic);

    // Read every tick: first, after the combat part's such fields.
    const cfg::Combat::FFHeroCfg* BaseData = nullptr;
    FP CountTime{};
    FP CommonCooldown{};
    FP SpeedRatio = FP::One;
    FP IdleFallTime{};
    std::vector<int> TreasureSkillList;
    RoleState CurrState = RoleState::Default;
    RoleDetailState CurrDetailState = RoleDetailState::Default;
    int lastBreakFrame = 0;
    bool hasRoleConfig = false;
    bool IsGamePlayer = false;
    bool IsPlayerControlled = false;
    bool AutoCastManualSkill = false;
    bool dead = false;
    // Set by the charm's arrival and cleared when its last layer leaves, so a
    // charm whose counter an immunity zeroed still holds the side meanwhile.
    bool charmSide = false;
    bool IsStatic = false;
    bool LowHP = false;
    bool SkillBroken = false;
    // Its flags, read every tick too, open it.
    Battle::RoleConfig RoleConfig;

    // What a hit on the role reads, on the line after the record's flags.
    int TeamIdx = -1;
    // Hit freeze: ticks left, the one normal tick before it, and whether it holds.
    int freezeFrameNo = 0;
    int delayFreezeFrame = 0;
    bool frameFreezed = false;
    bool IsFreezed = false;
    BattleRoleData HeroInfo;
    int ID = 0;
    int WaveIdx = 0;
    int Rank = 0;
    int roleCreatType = 1;  // cfg RoleType flag: Normal
    double rand = 0.0;
    int childNum = 0;
    bool delayCollect = false;
    bool CanRemove = false;
    bool ManualControlEnabled = true;
    bool AutoAttack = false;
    bool IsAI = false;
    bool highlight = false;
    int FriendCanHit = 0;
    Role* MasterRole = nullptr;

    // State machine and tick.
    int StateParam = 0;
    FP ActionPlayedTime{};
    FP ActionTotalTime{};
    bool isDisapear = false;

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
    // Breaks a skill being cast, then walks to destPos.
    void SetForceMoveDest(const TSVector& destPos);
    // Back to None for the template's entry wait; the role then enters by its
    // entry skill or walks to battlePos.
    void DelayEnterBattle(const TSVector& battlePos);
    void FinishShowState();
    bool IsBoss() const { return hasRoleConfig && RoleConfig.IsBoss; }
    bool IsElite() const { return hasRoleConfig && RoleConfig.IsElite; }
    bool IsSummon() const { return hasRoleConfig && RoleConfig.IsSummon; }
    bool IsPet() const { return ElemType == cfg::ElementType::PetRole && !IsAI; }
    bool IsDead() const { return dead; }
    bool IsInvisible() const { return buffEffectData.IsInvisible(); }
    bool IsHiden() const { return buffEffectData.Hiden(); }
    // A pet is out of every search unless it fights as an AI or a battle pet.
    bool IsCanBeAttacked() const { return IsAI || (hasRoleConfig && RoleConfig.IsBattlePet); }
    // The layers of `buffId` in the buff list (defined with the buffs).
    virtual int FindBuffCountWithId(int buffId) const;
    virtual bool IsManualCasting() const { return isManualCasting; }

    std::string ToString() const override;
    std::string GetDebugInfo() const override;
    bool StillAlive() const override { return !dead; }
    bool Invisible() const override { return IsInvisible(); }
    void Recycle() override;

    // Builds a role from its loadout, or none when the template is missing.
    static Role* Create(Battle::Logic* logic, BattleRoleData& heroInfo, cfg::SideType side,
                        const Battle::RoleConfig& config, const HeroAttr& attr);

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
    // A move skill whose cooldown is over, else the choice among the ready skills.
    virtual Skill* FindReadySkill();
    // The one entry that starts a cast: instant skills start at once, others through Attack.
    void CastSkill(Skill* skill);
    // Resolves one hit of `skill` from this role on `target` (the skill's hit rules).
    void HitTarget(Skill* skill, Role* target);
    SkillHitAttributes HitAttributes(const Skill* skill, const Role* target) const;
    // The full HP change with a popup and without the battle-state check; the
    // dead take nothing.
    void UpdateHP(std::int64_t delta, Role* caster, Skill* skill, bool isCrit);
    // The death procedure.
    void Finish(Role* attacker, bool mayRevive);
    void FreezeFrame(int frame);
    void ClearFreezeFrame();
    void Freeze();
    void Unfreeze();
    void Stop() override;
    virtual void ClearTriggeredPassiveSkill() { triggeredPassiveSkill.clear(); }
    virtual void RemoveBuffByRoundEnd() { RemoveCombatEndBuffs(); }
    virtual void Cleanup();
    virtual void CleanLogicData();
    virtual void OnBattleEnd();
    virtual void ClearPets();
    virtual void StartBattlePostProcess() {}
    // Back to the birth state.
    virtual void None() {
        ChangeState(RoleState::None, BaseData != nullptr ? BaseData->BirthTime : 0, false);
    }
    virtual void Revive(std::int64_t hp, Role* saver);
    virtual void ChangeState(RoleState state, int param, bool noticeCtrl);

    // ---- Role behaviour: creation, skill lists, states, movement, decisions,
    // player control, transformation, jumps and release ----

    // Creation. `sequence` numbers the roles initialised in the battle.
    int sequence = 0;
    // The model name's buffer, kept over recycling: model names outgrow a
    // string's own buffer, and the next role made from this object then
    // takes no heap for its name.
    std::string spareModelName;
    std::string RoleName;
    std::string RoleID;
    int HalfHeight = 0;
    int RoleElement = 0;
    int DefaultWeaponID = 0;
    bool KeepWhenDead = false;
    bool ShoveEnabled = false;
    Role* thisOwner = nullptr;
    std::vector<Role*> Pets;
    std::vector<Role*> SummonList;
    void InitRole(BattleRoleData& heroInfo, const cfg::Combat::FFHeroCfg* data, cfg::SideType side,
                  const Battle::RoleConfig& config, const HeroAttr& extraAttr);
    void PostInitLogicState();
    void InitDefaultWeapon();
    void InitFaceDirection();
    FP GetFlyHeight() const;
    FP GetHalfHeight() const override { return FP(HalfHeight); }
    int GetCollideRadius() const override {
        if (hasBaseCollideRadius) return collideRadius;
        return BaseData != nullptr ? BaseData->CollideRadius : 0;
    }
    bool IsHero() const { return !RoleConfig.IsSummon && !RoleConfig.IsMonster; }
    int Stars() const { return HeroInfo.heroStar > 1 ? HeroInfo.heroStar : 1; }
    int Level() const { return HeroInfo.heroLevel > 1 ? HeroInfo.heroLevel : 1; }
    bool IsShowFloatingBarHpText() const { return RoleConfig.IsEnemyPlayer || Side != cfg::SideType::Enemy; }
    bool IsShowFloatingBar() const { return !IsBoss() && !IsElite(); }
    bool IsShowBossHpBar() const { return IsBoss() || IsElite(); }
    std::int64_t Money() const { return RoleConfig.Money; }
    bool FlipX() const { return FaceDirection().x < FP::Zero; }
    Vell::Vector3 InitDirection() const {
        return {0.0f, static_cast<float>(static_cast<int>(cfg::SideType{Side})), 0.0f};
    }
    int GetWeaponType() const { return BaseData != nullptr ? BaseData->WeaponType : 0; }
    // Hooks the role keeps and that do nothing.
    void InitAgletAmplifyData() {}
    void ApplyBirthMP() {}
    void RaiseDizzedEvent() {}
    void RaiseFreedEvent() {}
    // Hit records of the battle's frame data (kept by the battle once they hold an entry).
    SkillProcess* createSkillProcess(int ID);
    void recySkillProcess(SkillProcess* skillProcess);
    void addFrameDamage(SkillProcess* skillProcess, int teamIndex, std::int64_t attackDamage, int monsterId);
    void AddPet(Role* pet) { Pets.push_back(pet); }
    void InitPet();
    void createDefaultPet(int petID, int index);

    void InitSkill(int givenHeroId);
    virtual void InitSkill(int id, const cfg::Combat::FFSkillGroupCfg* groupData);
    void InitAddSkillGroupByHeroId(int heroId);
    void removeSKillDict();
    // Clears the role's references to a skill it releases, so none points into the pool.
    void DropSkillReferences(const Skill* skill);
    Skill* AddSkill(const cfg::Combat::FFSkillCfg* skillData, const cfg::Combat::FFSkillGroupCfg* groupData);
    void AddSkill(Skill* skill);
    Skill* AddExtraSkill(int skillId);
    void addOtherFairySkill(const std::string& msg);
    void AddImbedSkill(const cfg::Combat::FFSkillGroupCfg* groupData);
    void RemoveSkill(int skillId);
    void ReplaceSkill(int oldSkillId, int newSkillId, bool checkCasting);
    Skill* GetSkillById(int id, bool searchMap) const;
    void RecordAlternativeSkillMap(int parentId, int skillId);
    void RemoveAlternativeSkillMap(int parentId);
    void changeNewWeapon(int weaponID);
    void CastMoveInSkill();
    void SkillCDRoundStar();
    // Back to the pool, or marked for the last child to return it.
    static void ReleaseSkill(Skill* skill);

    // State machine and tick.
    RoleState DefaultIdleState = RoleState::Idle;
    int DefaultStateParam = 0;
    FP SummonLiveTime{};
    Role* circleRole = nullptr;
    float circleAngle = 0.0f;
    int circleRadius = 0;
    int chageRadius = 0;
    int chageRadiusRange = 0;
    void UpdateRecovery(FP dt);
    void UpdateSummonOrbit();
    virtual void OnEnterReadyIdleState() {}
    virtual void ChangeTime(FP) {}
    virtual void UpdateReadyIdleState(FP) {}
    virtual void FindNearestEnemy() {}

    // State steps, death and hit freeze.
    TSVector EnterPos{};
    float deathTime = 0.4f;
    TSVector deathRepelVec{};
    FP deathRepelTime{};
    bool deathRepeled = false;
    FP expBuffTimer{};
    FP expBuffInterval = FP::One;
    // In-battle progress and death flags the battle resets; nothing else reads them.
    int heroLevel = 1;
    int heroExp = 0;
    int oldNextLevelExp = 0;
    int nextLevelExp = 0;
    bool DisapearOnDeath = true;
    bool SetNoLEVELShow = true;
    bool deathDrop = true;
    FP HalfGravity = FP(3);
    double LiftTime = std::numeric_limits<double>::quiet_NaN();
    double orgLiftTime = std::numeric_limits<double>::quiet_NaN();
    // The action's length in seconds: the action record of this role's
    // template and `actionName`, 0 without one.
    FP GetActionTotalTime(const std::string& actionName) const;
    bool StateAlmostDone() const;
    void UpdateNoneState(FP dt);
    void UpdateDamagedState(FP dt);
    void OnEnterTourState(int param);
    void UpdateTourState(FP dt);
    void OnEnterDeadState();
    void UpdateDeadState(FP dt);
    void SetFlyHeight(bool lerp);
    void Suspend() override;
    void Resume() override;
    void AddExp(int exp);
    TSVector SelectRandomMovePos(int dist);
    TSVector SelectBehindTourPos() const;

    // Movement.
    FP GetMoveSpeed() const;
    void SetMoveDest(const TSVector& destPos);
    void SetMoveDirection(const TSVector& direction);
    void MoveToDest(const TSVector& targetPos, Element* targetElem, Skill* skill);
    bool ArrivedForceDestPos(FP dt) const;
    void Repel(FP upTime, FP backTime, const TSVector& distance);
    void UpdateCommonMovement(FP dt);
    void DoOneFrameDash(FP dt);
    void fallDownToGround(FP dt);
    void SetLanded();
    void SetPosition(const TSVector& pos, bool lerp) override;

    // Combat decisions.
    void PlayerIdleBehavior(FP dt);
    void MonsterIdleBehavior(FP dt);
    void PerformAutoAttack();
    void RecordManualCastSkill(int skillParam);
    ResultCode WithInAttackRange(const TSVector& targetPos, const Element* target, const Skill* skill) const;
    ResultCode HaveAttackTarget(Element*& targetElem);
    ResultCode ManualSkillCanUse();
    bool IdleCanMove(const Element* targetElem) const;
    Element* SearchNearTarget();
    std::vector<Skill*>& GetReadySkillList();
    Skill* GetAttackSkill(std::vector<Skill*>& list);
    Skill* GetMaxRangeReadySkill();
    void PerformAttackSkill(Skill* skill, Element* targetElem);
    void CastSkill(Skill* skill, bool triggered);
    // Whether the skill was cast: the role has it, a target is given and it may be used.
    bool CastSkill(int skillId, Role* target, bool triggered);
    bool CastSkill(int skillId, Role* target, bool triggered, Missile* subsidiary);
    bool CastManualSkill(Skill* manualSkill, bool retry);
    void SetManualSkillTarget(Skill* skill, Role* targetRole, const TSVector& targetPos, bool foundTarget);
    void OnSkillPostPhase(int skillId);
    static int passsiveSkillSort(const Skill* c1, const Skill* c2);
    // What a skill's usability check reads of this role.
    SkillCasterState CasterState(const Skill* skill) const;
    ResultCode SkillCanUse(const Skill* skill) const;
    // With a target the role's range to it is the last check.
    ResultCode SkillCanUse(const Skill* skill, const Element* target, bool ignore = false) const;

    void SetOperation(const TSVector& dir, OpType opt, bool isManual);
    void RecordCastSkillOperate(int param, int param2);
    void SetComboOperation(const TSVector& dir, OpType opType, int comboNum);
    bool CheckStateChangeNew();
    bool CheckStateChange();
    ControlState GetPlayerControlState(const LocalOperData& operData);
    const cfg::Combat::FFSkillControlCfg* MatchSkillControl(ControlState ctrlState,
                                                            ControlCondData& condData) const;
    bool MatchControlCond(const cfg::Combat::FFSkillControlCfg& ctrlData,
                          const ControlCondData& condData) const;
    bool PerformControlAction(const cfg::Combat::FFSkillControlCfg* controlData, const TSVector& pressOrient);
    void InterruptAutoAttack();
    void CheckBuffSeriesControl();
    OrientEnemyState OrientHaveEnemy(const TSVector& orient, int& minDist);
    bool OrientHaveBullet(const TSVector& orient, int& minDist);
    void CastFFManualSkill(int param, int param2);
    Skill* GetManualSkill(int skillParam) const;
    void InitSkillControlTable(int givenCtrlKey);

    void TransHero(int heroId);
    void ReturnBaceHore(int heroId);
    void RemoveHeroSkill(int heroId);
    void AddTextureSkill();
    void TransformModel(const std::string& model, bool isTrans);

    // Jumps and flight.
    void PerformJump(FP jumpSpeed, int airTimeMs, int ulimitAir, int Gravity);
    void PerformReverseJump(int jumpTimeMs, FP targetHeight);
    FP GetStepTime(int timeMs) const;
    void CorrectFlyHeight(int param1, int param2);
    void PerformFlyAction(FP upTime, int height, FP stayTime, FP fallTime);

    // Release.
    void ResetController() { Controller(nullptr); }
    // After a reconnection: every skill re-reads its cooldown, then the pets do.
    void Reconnection();
    float GetRoleScale() const { return 1.0f; }
    // ---- end of role behaviour ----

    // View and appearance. The view is the controller's role face; every hook
    // here does nothing for a role without one (a headless battle).
    // The role face of the controller, or none.
    IRoleView* View() const;
    void setclothData(int clothID);
    void setWeapSkinData(int weapSkinId);
    void setWingSkinData(int wingSkinID);
    void setHaloSkinData(int haloSkinID);
    void setRibbonData(int RibbonID);
    // The game player's wing and halo from its skins, a summon's from its config.
    void InitWingHaloModels();
    void InitArti();
    void AddArti(BattleArtifact* arti);
    virtual void ClearArtis();
    void SetController(IElementController* controller) override;
    void SetFloatingBarShow(bool show);
    void Highlight(bool flag);
    void SetArtifactLayer(int _layer);
    void RegHPChangeTrigger(OnHPChangeHandler handler);
    void CheckHPChangeTrigger(std::int64_t currHP, std::int64_t maxHP);
    // An effect on the role's view at a bone; none without a view, a name or a battle.
    ObjectAgent* AddEffect(const std::string& effect, const std::string& skeletonName,
                           Vell::Vector3 offsetPos, Vell::Vector3 faceDir, bool follow,
                           std::function<void()> callback);
    void RemoveEffect(IEffectController* effectCtrl);
    void RemoveEffect(ObjectAgent* oa);
    virtual Vell::Vector3 GetCurrentScale() const { return Vell::Vector3{1.0f, 1.0f, 1.0f}; }
    // Gold popup, the dead state without telling the view, the joystick indicator off.
    void OnDeathControl();

    // Attributes, HP and MP
    virtual void InitAttributes();
    void InitPlayerAttributes();
    void InitRoleAttributes();
    // The steps both rebuilds share: back to the first values (HP saved for
    // the restore), taking the first values, and the layers over them from
    // the additive buffs to the final enhancements.
    void ResetToBasicAttributes();
    void CloneBasicAttributes();
    void ApplyAttributeLayers();
    // Every buff whose AmplifyRelyType is `type` applies its attribute changes.
    void ApplyBuffAttr(int type);
    void SaveHPPercent();
    void RestoreHPPercent();
    void SetHP(std::int64_t hp);
    void SetMP(std::int64_t mp);
    std::int64_t MaxMP() const;
    bool IsMPFull() const;
    void InitStartHPMP();
    std::int64_t FindAttributeNamedata(cfg::Role::AttrType name) const;

    // Buffs
    void RecordBuffObjectAgent(int buffId, ObjectAgent* agent);
    void RemoveBuffObjectAgent(int buffId);
    // Puts back a buff kept elsewhere.
    void RestoreBuff(Buff* buff);
    Buff* AddBuff(int buffId);
    Buff* AddBuff(int buffId, Role* casterRole, bool rebuild, int source);
    Buff* AddBuff(const cfg::Combat::FFBuffCfg* buffData, Role* caster, Skill* skill, bool rebuild);
    bool SkipAddBuff(Buff* buff);
    bool AddToBuffList(Buff* buff);
    void RecordSkillBuff(Skill* skill, Buff* buff);
    void ApplyCastBuffChange(Buff* buff);
    void ApplyBuffAdditionalEffect(Buff* buff);
    void AddAdditionalEffect(const FFSkillEffectData& data);
    void RemoveBuff(Buff* buff, bool rebuild, bool isCollect);
    void RemoveBuff(int buffId, bool rebuild);
    void RemoveOneBuff(int buffId, bool rebuild);
    void RemoveBuffAt(int index, bool rebuild);
    void RemoveBuffs(const std::vector<Buff*>& buffs);
    void RemoveBuffEffect(Buff* buff);
    void RemoveBuffAdditionalEffect(Buff* buff);
    void RemoveSkillBuff(Skill* skill);
    // Removes and collects every buff without an attribute rebuild.
    void ClearAllBuff();
    // Removes every buff whose id is not kept; one rebuild when any left.
    void ClearAllBuffs(const cfg::List<int>* keep);
    void CheckOnMoveDeleteBuff();
    void CheckOnDodgeDeleteBuff();
    void CheckOnInjuredDeleteBuff();
    void CheckOnControlDeleteBuff();
    void OnAttachTargetChanged(Element* oldTarget, Element* newTarget);
    void RemoveConflictBuffs();
    void RemoveIsImmuneBuffs();
    void ClearDeathBuff();
    // The round-end sweep of CombatEndThenDelete buffs.
    void RemoveCombatEndBuffs();
    void removeBuffTransform();
    void removeBuffWeapon();
    void ResetBuffTime(int buffId);
    bool BuffForbidCastSkill() const;
    bool CanCastSkill() const { return !BuffForbidCastSkill(); }
    // The per-tick buff update, last buff first, each once while the list may
    // change; false as soon as a buff has killed the role (the rest wait).
    bool UpdateBuffs(FP dt);
    // An attribute change without popup (the buffs' attribute passes).
    void ChangeAttr(cfg::Role::AttrType attr, std::int64_t delta);
    void RestoreCollideRadius();
    // Installs this role side for the buffs; idempotent.
    static void InstallBuffRoleOps();

    // Control effects
    void ApplyControlEffect(Buff* buff);
    void RemoveControlEffect(Buff* buff);
    // The side this role fights: its own while charmed.
    cfg::SideType AntiSide() const { return charmSide ? cfg::SideType{Side} : GetEnemySide(Side); }
    // The role that taunts this one: the caster of its latest living taunt buff.
    Role* TauntSource() const;
    void Stun(FP time);
    void SitDown(Buff* bf);
    void StandUp();
    void ChangeToTourState(int mode);
    void ChangeToChargeState();
    void SetStatic() { IsStatic = true; }
    void UnsetStatic() { IsStatic = false; }
    void SetCameraFollowOffset(int offset);
    void DecreaseCameraFollowOffset(int offset);
    void RepelUp(FP time);
    void ResetHeight();
    void UpdateControlEffect(FP) {}

    // Damage, healing and revival
    // The full HP change; negative is damage.
    void UpdateHP(std::int64_t delta, Role* caster, Skill* skill, bool isCrit, bool showPopup,
                  bool checkState, bool checkIdPosion, bool isElement);
    void Heal(std::int64_t force, cfg::Role::AttrType type, Role* from, Skill* fromSkill, int healTimes,
              bool revive);
    // The HP change of a revive (the role is back from death).
    void ReviveHP(std::int64_t hp, Role* saver);
    void UpdateMP(std::int64_t delta, Role* caster, int times, bool showPopup);
    // The damage formula, then the target's buffs from the last to the first.
    SkillHurtResult CalculateHurt(Role* target, Skill* skill, cfg::HurtType type, int attackIdx, bool& isCrit,
                                  bool& isShield, bool& isElement);
    bool CanDamageState() const;
    void Fatal(Role* attacker);
    void SendToDie(Role* attacker, bool mayRevive);
    void WeakToFinish() { Finish(weakAttacker, false); }
    void OnGoldDrop();
    std::int64_t GetAttributeValue(cfg::Role::AttrType attr) const;
    void SetAttributeValue(cfg::Role::AttrType attr, std::int64_t value);
    void UpdateAttribute(cfg::Role::AttrType attr, std::int64_t delta, Role* caster, bool showPopup);
    void ClampCurrHP();
    // Later attribute rebuilds start from the store as it is now.
    void InitBasicAttributes();
    int GetBuffAddExp() const { return 10000; }

    void CheckOnAttackTrigger(Skill* sourceSkill, Element* target, int depth);
    void OnDamage(Role* target, cfg::HurtType injuryType);
    void OnCritDamage(Role* target, cfg::HurtType injuryType);
    void OnAttackedTrigger(Skill* sourceSkill, std::int64_t hurtValue, cfg::HurtType hurtType);
    void OnDodge(Skill* talent);
    void CheckOnLoseHpTrigger(std::int64_t lost, Role* caster, Skill* fromSkill);
    void CheckOnHPIncreaseTrigger(std::int64_t delta, Role* caster, Skill* fromSkill);
    bool TriggerSkillOnDeath(Role* attacker, Skill* sourceSkill);
    virtual void OnRoleDeath(Role* role, Role* attacker);
    bool PassiveSkillTriggered(int skillId) const;
    void RecordTriggeredPassiveSkill(int skillId);
    void RecordSkillTriggerCount(int skillId, int triggerCount);
    int SkillTriggerCount(int skillId) const;
    // Starts a triggered skill's cast from this role; casts deeper than kMaxCastDepth are refused.
    static constexpr int kMaxCastDepth = 5;
    bool StartTriggeredSkill(Skill* skill, Element* target, const TSVector& pos, bool found, int depth);

    // Skill effects
    std::int64_t ApplyCasterAdditiveEffect(Skill* skill, SkillEffectPoint effectType, Role* target,
                                           std::int64_t orig);
    std::int64_t ApplyTargetAdditiveEffect(Skill* skill, SkillEffectPoint effectType, Role* caster,
                                           std::int64_t orig);
    std::int64_t ApplyAdditiveEffect(Skill* skill, const cfg::Combat::FFSkillEffectCfg* seData, Role* caster,
                                     Role* target, std::int64_t orig);
    std::int64_t finalDoSkillEffect(Skill* skill, const cfg::Combat::FFSkillEffectCfg* seData, Role* caster,
                                    Role* target, std::int64_t origValue, bool& applied);
    bool SkillEffectRandomHit(const Skill* skill, const cfg::Combat::FFSkillEffectCfg* seData) const;
    bool MatchTriggerDecision(const cfg::Combat::FFSkillEffectCfg* seData, Role* caster, Role* target) const;
    void InitSkillAdditiveAttrs(const cfg::Combat::FFSkillEffectCfg* seData);
    void PlaySkillEffectTargetEffect(const cfg::Combat::FFSkillEffectCfg* seData, Role* target);
    void PlaySkillEffectCasterEffect(const cfg::Combat::FFSkillEffectCfg* seData, Role* caster);
    // The effect kinds that act on roles, buffs and skills at their point.
    std::int64_t ApplyHurtReflect(const cfg::Combat::FFSkillEffectCfg* seData,
                                  const cfg::EffectType101& effectType101, Role* caster, Role* target,
                                  std::int64_t orig);
    std::int64_t ApplyHurtReflect2(const cfg::Combat::FFSkillEffectCfg* seData,
                                   const cfg::EffectType121& effectType121, Role* caster, Role* target,
                                   std::int64_t orig, bool AttackInAir);
    void DoSplash(Skill* skill, const cfg::Combat::FFSkillEffectCfg* seData,
                  const cfg::EffectType117& effectType117, Role* caster, Role* target,
                  std::int64_t hurtValue);
    void HandleHPModify(const cfg::Combat::FFSkillEffectCfg* seData, const cfg::EffectType107& effectType107,
                        Role* caster, Role* target);
    void HandleBuffAddition(const cfg::Combat::FFSkillEffectCfg* seData,
                            const cfg::EffectType104& effectType104, Role* caster, Role* target);
    void HandleDynamicAttrBuff(const cfg::Combat::FFSkillEffectCfg* seData,
                               const cfg::EffectType108& effectType108, Role* caster, Role* target);
    void HandleHPRatioBuff(const cfg::Combat::FFSkillEffectCfg* seData,
                           const cfg::EffectType109& effectType109, Role* caster, Role* target);
    void HandleMPSkill(const cfg::Combat::FFSkillEffectCfg* seData, const cfg::EffectType110& effectType110,
                       Role* caster, Role* target);
    void HandleSkillAddition(const cfg::Combat::FFSkillEffectCfg* seData,
                             const cfg::EffectType106& effectType106, Role* caster, Role* target);
    void HandleSkillAddition2(const cfg::Combat::FFSkillEffectCfg* seData,
                              const cfg::EffectType111& effectType111, Role* caster, Role* target,
                              Element* subsidiary);
    void CreateExtraPitfall(Skill* skill, const cfg::Combat::FFSkillEffectCfg* seData,
                            const cfg::EffectType115& effectType115, Role* caster, Role* target);
    void UpdateSkillCDTime(Skill* skill, const cfg::Combat::FFSkillEffectCfg* seData,
                           const cfg::EffectType116& effectType116);
    void ClearSomethingByYourMind(const cfg::Combat::FFSkillEffectCfg* seData,
                                  const cfg::EffectType120& effectType120, Skill* skill, Role* caster,
                                  Role* target);
    // A triggered cast of the role's skill `skillId` at `target`; whether it was cast.
    bool CastTriggeredSkill(int skillId, Role* target, Element* subsidiary);
    // The role's active or passive skill of `skillId`, or none.
    Skill* FindOwnSkill(int skillId) const;

    // Treasures and traits
    std::vector<const cfg::Combat::FFTreasureCfg*> treasureList;
    std::vector<const cfg::Combat::FFTraitCfg*> TraitDataList;
    bool transHero = false;
    int PlayerId = 0;
    void AddNewTreasure(int treasureID, bool fromOppo, bool notice);
    static const cfg::Combat::FFTreasureCfg* GetTreasureData(int treasureId);
    static const cfg::Combat::FFTraitCfg* GetTraitData(int traitId);
    void AddTreasureSkills(const std::vector<int>& skillList, int source);
    void RemoveTreasureSkills(const std::vector<int>& skillList, int source);
    bool ApplyTreasureEffect(const cfg::Combat::FFTreasureCfg* treasureData, bool fromOppo);
    int GetTreasureLevel(int treasureId) const;
    static const cfg::Combat::FFTreasureCfg* GetActualTreasureData(const cfg::Combat::FFTreasureCfg* init,
                                                                   int level);
    void ApplyTreasureBuffs(std::span<const int> buffIdList, int source, const cfg::List<int>* buffNum);
    void SetTreasureSkills(const std::vector<int>& skillList);
    void RemoveTreasurePitfalls(const std::vector<int>& pitfalls);
    void RemoveTreasureCastingSkills(const std::vector<int>& skills);
    void AddTraitData(const std::vector<int>& traitIdList);
    void RemoveTraitData(const std::vector<int>& traitIdList);
    std::int64_t ApplyTraitEffect(cfg::TraitType traitType, std::int64_t origValue, std::int64_t param) const;
    static std::int64_t CalculateTraitDelta(const cfg::Combat::FFTraitCfg* traitData, std::int64_t origValue,
                                            std::int64_t param);
    void addBuffList(const std::vector<int>& buffList);
    void DoRefreshAttribute() { InitPlayerAttributes(); }
    void AliveRolesInitAttributes(cfg::SideType side);
    void AddSkillList(const std::vector<int>& skillList);
    // The drop of a killed `monster` for this collecting role. It is credited
    // here, in the tick; the piece the scene shows credits nothing.
    void AddKillitem(Role* monster, DropItemModelType dropItemModelType);
    // Gold is not counted in the battle.
    void AddGold(std::int64_t /*gold*/) {}
    // Every buff, last first, re-creates its look on the role's current view.
    void reloadBuffEff();
    // Takes the current view off the battle scene's list before a new model.
    void UnregisterView();

    // Runtime skill and buff changes
    int BornBuffId = 0;
    TSVector ManualPickPos{};
    bool haveManualPickPos = false;
    void ReplaceManualSkill(int backSklID);
    // Returns a replaced manual skill to the one it names, on time or on low MP.
    void UpdateBackReplace(FP dt);
    // The player's picked point for the aimed manual skill, pulled onto its range.
    void SetManualPickPos(const Vell::Vector3& worldPos, const TSVector& logicPos);
    void ApplyChangeSkills(std::span<const int> idList);
    void ChangeBuffData(int buffId, const cfg::Combat::FFChangeSkillCfg* changeData);
    void RecordCastBuffChange(int buffId, const cfg::Combat::FFChangeSkillCfg* changeData);
    void ChangeHeroBaseData(const cfg::Combat::FFChangeSkillCfg* changeData);
    void CheckChangeBuffData(Buff* buff);
    void RecordReplaceSkill(int oldSkillId, int newSkillId);
    void BackupReplacedSkill(int skillId, Skill* skill);
    void clearReplaceBackupTable();
    void SetDelaySkill(int skillId, int delayMs);
};

// The role behind an element, without a run-time type check: only the role
// classes set the role kinds, and this runs for every missile and role pair.
inline const Role* RoleOfElement(const Element* e) {
    return e != nullptr && (e->ElemType == cfg::ElementType::Role || e->ElemType == cfg::ElementType::PetRole)
               ? static_cast<const Role*>(e)
               : nullptr;
}
inline Role* RoleOfElement(Element* e) {
    return const_cast<Role*>(RoleOfElement(static_cast<const Element*>(e)));
}

}  // namespace App::Runtime::Battle
