#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Battle/Logic/Core/BattleContext.h"
#include "App/Runtime/Battle/Logic/Map/RoleGrid.h"
#include "App/Runtime/Battle/Logic/Map/RoleList.h"
#include "App/Runtime/Battle/Logic/Missile/Missile.h"
#include "App/Runtime/Battle/Logic/Missile/Pitfall.h"
#include "App/Runtime/Battle/Logic/Records/BattleRoleData.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Stats/BattleDataCounter.h"
#include "App/Runtime/Battle/Logic/Utils/Const.h"
#include "App/Runtime/Battle/Logic/Utils/MathUtil.h"
#include "App/Runtime/Battle/Logic/Utils/RuleCoverage.h"

namespace App::Runtime::Battle {

class IBattleScene;
class RolePet;
class Buff;
class Skill;

enum class BattleState : int {
    Default = 0,
    MoveIn = 1,
    BeforeBattleStory = 2,
    RoundStart = 3,
    InBattle = 4,
    BattleStory = 5,
    AfterBattleStory = 6,
    RoundEnding = 7,
    BattleEnding = 8,
    Standing = 100,
};
const char* NameOf(BattleState s);

class Logic;

// A list of roles of its own for one call: the hurt dealt while walking one
// may ask for holders again before the walk is done. The battle keeps the
// lists, so a warm battle takes no heap for them; each goes back with its lease.
class RoleListLease {
public:
    RoleListLease(const RoleListLease&) = delete;
    RoleListLease& operator=(const RoleListLease&) = delete;
    ~RoleListLease();
    const std::vector<Role*>& Roles() const { return list_; }
    std::vector<Role*>::const_iterator begin() const { return list_.begin(); }
    std::vector<Role*>::const_iterator end() const { return list_.end(); }
    std::size_t size() const { return list_.size(); }
    bool empty() const { return list_.empty(); }

private:
    friend class Logic;
    // The living roles of `side` that carry buff `buffId` and are not hidden.
    RoleListLease(Logic& logic, cfg::SideType side, int buffId);
    Logic& logic_;
    std::vector<Role*>& list_;
};

enum class BattleMode : int {
    None = 0,
    BattleDemo = 1,
    FirstBattle = 2,
    Stage = 3,
    Idle = 4,
    CrystalCaves = 5,
    Arena = 6,
    ArenaDefense = 7,
    CurseGodsTemple = 8,
    GuildInstance = 9,
    FriendBattle = 10,
    GodsToyBattle = 11,
    MMBattle = 12,
    FFBattle = 13,
};

enum class BattleRunMode : int { LocalMode = 0, NetworkMode = 1, IdleMode = 2 };

enum class FFFightType : int {
    Normal = 0,
    UnlimitedClearance = 1,
    WorldBoss = 2,
    RewardType = 3,
    HardType = 4,
    GuildBoss = 5,
    PVPBattle = 6,
    Fly = 7,
    ReadyPlay = 8,
    TeamPVE = 9,
    WeekPlay = 10,
    Idle = 11,
    TravelFight = 12,
    CrusadeDevil = 13,
};

// Counters by side, indexed Enemy (-1), Both (0), Friend (1).
struct SideCounts {
    std::array<int, 3> v{};
    int& operator[](cfg::SideType s) { return v[static_cast<std::size_t>(static_cast<int>(s) + 1)]; }
    int operator[](cfg::SideType s) const { return v[static_cast<std::size_t>(static_cast<int>(s) + 1)]; }
};

// The battle simulation: one per battle scene.
class Logic {
    // First, so that it outlives every other member.
    BattleContext context_;

public:
    Logic();
    ~Logic();
    Logic(const Logic&) = delete;
    Logic& operator=(const Logic&) = delete;

    virtual std::string ToString() const { return "Logic"; }

    // This battle's own generators, pools, frame records, views, air wall
    // and event bus; whatever acts in the battle reaches them through it.
    // The battle's events (boss born, deaths, experience, hurt statistics,
    // skill start and end) are sent on Events().
    BattleContext& Context() { return context_; }
    const BattleContext& Context() const { return context_; }
    Oru::Core::EventSystems::TypeEventSystem& Events() { return context_.events; }
    BattleRandom& Random() { return context_.random; }
    // An idle fighter's wait before it acts: 0.3 to 1.4 s, from the battle generator.
    FP GetIdleFightTime() { return FP(Random().TSRandInRange(3, 15)) / FP(10); }
    ClassObjectPoolMgr& Pools() { return context_.pools; }
    LocalFrameManager& Frames() { return context_.frames; }
    BattleViews& Views() { return context_.views; }
    const BattleViews& Views() const { return context_.views; }
    AirWallState& AirWall() { return context_.airWall; }

    // Binding and mode.
    IBattleScene* BattleInstance = nullptr;
    Battle::BattleMode BattleMode = Battle::BattleMode::FFBattle;
    // The monster-combo record; this game's battles set none.
    const cfg::Combat::FFMonsterComboCfg* CombatConfig = nullptr;
    // Every role is back at its place: a 3C camera stops following.
    bool allRoleReturnFinished = false;
    Battle::BattleRunMode BattleRunMode = Battle::BattleRunMode::LocalMode;
    FFFightType ffFightType = FFFightType::Normal;
    int CurrRoundId = 0;
    // The fighter templates; the loaded design data unless a test sets them.
    const cfg::Combat::FFHero* heroTable = nullptr;
    const cfg::Combat::FFMissile* missileTable = nullptr;
    const cfg::Combat::FFPitfall* pitfallTable = nullptr;
    const cfg::Combat::FFSkill* skillTable = nullptr;
    const cfg::Combat::FFSkillEffect* skillEffectTable = nullptr;

    // Time and counters.
    int LogicFrameCount = 0;
    float FixedLogicTime = 0.0f;
    FP PassTime{};
    FP LimitTime = FP(90);

    // State machine.
    BattleState m_currBattleState = BattleState::Default;
    BattleState m_nextBattleState = BattleState::Default;
    BattleState GetBattleState() const { return m_currBattleState; }
    bool BattleStarted = false;
    bool BattlePaused = false;
    bool Running = false;
    bool Enabled = false;
    bool RoundEnd = false;
    bool BattleFinished = false;
    bool BattleEnd = false;
    bool PlayingWeak = false;
    BATTLE_RESULT m_battleResult = BATTLE_RESULT::BATTLE_RESULT_DEFAULT;
    BATTLE_RESULT BattleResult = BATTLE_RESULT::BATTLE_RESULT_DEFEAT;

    // Mode callbacks; any may be empty.
    std::function<void(FP)> LuaBattleUpdateFunc;
    std::function<void(int)> checkFFBattleResultFunction;
    std::function<void()> checkFFBattleResultEndFunction;
    std::function<void(int)> RoundEndingUpdateFunc;
    std::function<void()> OnEnterBattleEndStateFunction;
    void SetLuaBattleUpdateFunc(std::function<void(FP)> f) { LuaBattleUpdateFunc = std::move(f); }
    void SetCheckFFBattleResultFunction(std::function<void(int)> f) {
        checkFFBattleResultFunction = std::move(f);
    }
    void SetCheckFFBattleResultEndFunction(std::function<void()> f) {
        checkFFBattleResultEndFunction = std::move(f);
    }
    void SetRoundEndingUpdateFunction(std::function<void(int)> f) { RoundEndingUpdateFunc = std::move(f); }
    void SetOnEnterBattleEndStateFunction(std::function<void()> f) {
        OnEnterBattleEndStateFunction = std::move(f);
    }

    int _randomSeed = 0;
    bool OpenFrameRecod = true;
    // The hit records of the current tick, and those of the round's earlier
    // ticks that held any.
    LocalFrameData* localFrameData = nullptr;
    std::vector<LocalFrameData*> frameDataList;
    // A closed hit record: kept in the current frame's data when it holds
    // damage (damage dealt before the tick made that data still gets one),
    // handed back to its pool when empty.
    void KeepSkillProcess(SkillProcess* process);
    BattleDataCounter battleDataCounter;
    // Which rule handlers this battle ran; cleared with the battle state.
    RuleCoverage Coverage;
    // A hit aimed at a role that died first: a normal race in a crowd.
    enum class SkillDataFault { DeadTarget };
    // True the first time in this battle: each such fault is reported once
    // per skill, since the report's text takes the heap.
    bool FirstSkillFaultReport(int skillId, SkillDataFault fault);
    LastTenFightData lastTenFightData;
    bool startInitCameraPos = false;

    // Roster.
    std::vector<BattleRoleData> HeroInfoList;
    bool hasHeroInfoList = false;
    std::vector<std::pair<std::int64_t, int>> HeroPosList;
    std::vector<int> HeroIDList;
    Role* freezeRole = nullptr;
    Role* bossMonsterRole = nullptr;
    bool haveBossMonster = false;
    bool IsBossfightEnd = false;
    // Where fighters made in stage mode walk to first; nothing here moves it
    // off the origin.
    TSVector FrontRolePos{};
    Role* MainGamePlayer() const { return mainGamePlayer; }
    void MainGamePlayer(Role* role);

    // Registry.
    RoleList AllRoleList{&context_.roleListChanges};
    std::array<RoleList, 3> aliveRoles{RoleList{&context_.roleListChanges},
                                       RoleList{&context_.roleListChanges},
                                       RoleList{&context_.roleListChanges}};
    RoleList& AliveRoles(cfg::SideType s) {
        return aliveRoles[static_cast<std::size_t>(static_cast<int>(s) + 1)];
    }
    // The ground grid over the roles of the lists above, for the hit scans
    // and the target searches.
    RoleGrid& Grid() { return grid_; }
    SideCounts AliveCount, DeadCount, WaitReviveCount;
    std::vector<Missile*> CastEffects;
    std::vector<Pitfall*> CastTraps;
    std::vector<Element*> filterRolesList;
    // A role's look for bullets along a direction fills it.
    std::vector<Missile*> orientBullets;
    // The lists of the role leases, one per nested call; a deque keeps the
    // outer calls' lists in place as it grows.
    std::deque<std::vector<Role*>> buffHolderLists;
    std::size_t buffHolderDepth = 0;
    // Lists for a few nested leases, made before a fight.
    void ReserveRoleListLeases();
    int ContinueSkillCount = 0;
    bool userShowShadow = false;
    int ComboCount = 0;
    int idleinstanceLeftTime = 0;

    // State machine and simulation tick.
    void ResetBattleState();
    void SetRandomSeed(int seed);
    void StartFFBattle();
    void StartNormalBattle();
    void OnLogicUpdate(FP fixedDeltaTime);
    void SetNextBattleState(BattleState state, const std::string& info);
    void SwitchToBattleState(BattleState state, int param, bool clearStanding);
    void FinishBattle(BATTLE_RESULT result);
    void StopCastEffect();
    void PauseBattle(bool pauseAnim);
    void Resume(bool force);
    void ResumeBattle();
    void OnBattleCleanUp();
    bool IsPvPBattle() const { return BattleMode == Battle::BattleMode::Arena; }
    bool IsNetworkMode() const { return BattleRunMode == Battle::BattleRunMode::NetworkMode; }

    // Roster and spawning.
    void SetHeroList(std::vector<BattleRoleData> heroes, std::vector<std::pair<std::int64_t, int>> posList);
    void InitHeroList(bool isRobot, bool isPlayer);
    Role* BuildBattleHeroData(BattleRoleData& heroInfo, int index, bool isRobot, bool isPlayer,
                              const HeroAttr& attr, bool isTransfor);
    int GetHeroTeamIndex(const BattleRoleData& heroInfo, int def) const;
    RoleConfig CreateHeroConfig(int heroTid, int teamIdx) const;
    void PostInitProcess(bool haveTreasure, const std::vector<int>* selfBuffId,
                         const std::vector<int>* enemyBuffId);
    Role* CreateCombatMonster(int monsterId, const RoleConfig& roleCfg, const TSVector& offset,
                              const HeroAttr& extraAttr, bool atFloor, int sideType,
                              const std::vector<ArtifactInfo>* artiList);
    // Fills the pools spawned monsters draw from before the battle runs: room
    // for `roles` monsters of the given kinds at once, with as many skills as
    // the kind with most and a few buffs each. The pools only grow, so a
    // battle that fills its field would otherwise make its objects mid-fight.
    void ReserveSpawnPools(std::span<const int> heroTids, int roles);
    Role* CreateArenaEnemy(BattleRoleData& hinfo, const RoleConfig& roleCfg, const TSVector& offset,
                           const HeroAttr& extraAttr);
    RoleConfig CreatePetConfig(int petTid) const;
    // The settings of a monster, or of a friendly role no player drives,
    // from a monster set-up row.
    RoleConfig CreateMonsterConfig(bool isBoss, const cfg::Combat::FFMonsterComboCfg* monsterData, int index,
                                   const TSVector& createPos) const;
    RoleConfig CreateFriendPlayerConfig(bool isBoss, const cfg::Combat::FFMonsterComboCfg* monsterData,
                                        int index, const TSVector& createPos) const;
    // The player's pet beside `master`; the caller registers it.
    RolePet* CreatePlayerPet(int heroTid, int index, Role* master, int level, int rank, std::int64_t sid,
                             int petUpGradeId, float talentNum, const std::string& buffIds,
                             const std::string& traits, const std::string& skillids);
    void AddHeroRole(Role* role);
    void ReviveRole(Role* role, std::int64_t hp, Role* saver);
    void SetMainGamePlayer(Role* role);
    void mainGamePlayerSetRadialBlur();
    void ClearsRadialBlurShow();
    TSVector GetRoleInitPos(cfg::SideType side, int heroIndex) const;
    const cfg::Combat::FFHeroCfg* GetHeroTemplate(int heroTid) const;

    // Element registry and queries.
    void AddRole(Role* role);
    void sortAllRole();
    void RecycleRoleType(Role* role);
    void ClearAllRole();
    void ResetRoles();
    void AddMissile(Missile* effect);
    void AddTrap(Pitfall* trap);
    void RemoveAllMissile();
    void RemoveAllPitfall();
    void RemoveStopAndFrameZoreMissile();
    void RemoveStopPitfall();
    std::vector<Role*>& GetSurvivorNewRoles(cfg::SideType side, std::vector<Role*>& roleList);
    RoleListLease FindRolesWithBuff(cfg::SideType side, int buffId);
    std::vector<Element*>& FilterRoles(const Role* caster, cfg::SideType side, int roleType,
                                       bool includeInvisible);
    // The walks fill a list the caller owns, taken as a snapshot.
    void GetActiveElements(cfg::SideType side, bool bullets, std::vector<Element*>& out) const;
    void GetPitfalls(cfg::SideType side, std::vector<Pitfall*>& out) const;
    void FilterBullets(cfg::SideType side, std::vector<Missile*>& out) const;
    void StopPitfallByRole(const Role* role);
    void StopPetByRole(const Role* master);
    void SuspendAnimationExcept(const Role* exceptRole);
    void ResetBossMonster();
    void KillAllEnemysInFF();
    void HandleMonsterDie(Role* monster, Role* attacker, bool mayRevive);
    void IncContinueSkillCount() { ++ContinueSkillCount; }
    void DecContinueSkillCount();
    void SetTenFightData(int monster_id, int skill_id, int skill_type, std::int64_t deduceHp,
                         std::int64_t remainingHp);
    void RaisePopupTextEvent(cfg::PopupType type, const std::string& strFront, const std::string& str,
                             Role* actor, Role* targetRole, bool crit, FP fPTime, Buff* buff,
                             const std::string& buffNum, Skill* skill);
    void SwithShowShadow() { userShowShadow = true; }
    std::string GetDieLastTenFightData() { return lastTenFightData.toString(); }

    // Told of each experience drop of a monster's death once the main player
    // has collected it (the role's kill-item rules credit it, not this hook).
    std::function<void(Role* mainPlayer, Role* monster)> onAddKillExp;

private:
    std::vector<std::pair<int, SkillDataFault>> skillFaultsReported_;
    bool SwitchBattleState();
    void EnterState(BattleState state);
    void UpdateElements(FP dt);
    void CheckBattleResult(FP dt);
    void OnRoundEnd();
    void OnEnterBattleEndState();
    void RemoveMyHero();
    void RemoveFreezeHero();
    void KillAllEnemys();
    void PlaceSpawned(Role* role, const TSVector& offset, bool zeroHeight);
    void RemoveFromAlive(Role* role);

    Role* mainGamePlayer = nullptr;
    RoleGrid grid_{{&AllRoleList, &aliveRoles[0], &aliveRoles[1], &aliveRoles[2]}};
    // Summons taken off the role list at a round's end, pooled at the reset.
    std::vector<Role*> roundEndedSummons_;
};

}  // namespace App::Runtime::Battle
