/*
 * Runs one battle: it owns the lists of roles, missiles and traps, steps them tick by tick and
 * moves the battle through its states. A battle is reset, started by one of the two start methods,
 * stepped through OnLogicUpdate and torn down by OnBattleCleanUp. Each tick first takes over a
 * requested state, then updates roles, missiles and traps in that order and checks the result.
 * Roles, missiles and traps are pooled, so leaving a list goes together with going back to a pool.
 * A role that others still count on (childNum) is only marked, and goes back later.
 */
#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Scene/FFBattleDriver.h"

#include "App/Runtime/Battle/Logic/Buff/Buff.h"
#include "App/Runtime/Battle/Logic/Role/PetRole.h"

#include <algorithm>

#include "App/Config/ConfigManager.h"
#include "App/Runtime/Battle/Logic/Events/BattleEvents.h"
#include "App/Runtime/Battle/Logic/Map/BattleMapManager.h"
#include "App/Runtime/Battle/Logic/Pool/ClassObjectPoolMgr.h"
#include "App/Runtime/Battle/Logic/Records/AttributeData.h"
#include "App/Runtime/Battle/Logic/Role/RoleTables.h"
#include "App/Runtime/Battle/Logic/Scene/IBattleScene.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/Logic/Utils/BattleLog.h"
#include "App/Runtime/Battle/Logic/Utils/RandomUtil.h"
#include "App/Runtime/Battle/Logic/Views/BattleViews.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"

namespace App::Runtime::Battle {

const char* NameOf(BattleState s) {
    switch (s) {
        case BattleState::Default:
            return "Default";
        case BattleState::MoveIn:
            return "MoveIn";
        case BattleState::BeforeBattleStory:
            return "BeforeBattleStory";
        case BattleState::RoundStart:
            return "RoundStart";
        case BattleState::InBattle:
            return "InBattle";
        case BattleState::BattleStory:
            return "BattleStory";
        case BattleState::AfterBattleStory:
            return "AfterBattleStory";
        case BattleState::RoundEnding:
            return "RoundEnding";
        case BattleState::BattleEnding:
            return "BattleEnding";
        case BattleState::Standing:
            return "Standing";
    }
    // Reached for a number that has no enumerator above; StateName then prints the number itself,
    // so a log line is never left blank.
    return "";
}

namespace {
std::string StateName(BattleState s) {
    const char* n = NameOf(s);
    return *n ? n : std::to_string(static_cast<int>(s));
}
}  // namespace

Logic::Logic() {
    filterRolesList.reserve(16);
    orientBullets.reserve(64);
    AllRoleList.reserve(64);
    // A round's ticks, at the battle time limit, file into it without a reallocation.
    frameDataList.reserve(4096);
}

Logic::~Logic() = default;

// The popup text view keeps its own idea of the main player, so changes go through here rather
// than to the field alone. Null clears both.
void Logic::MainGamePlayer(Role* role) {
    mainGamePlayer = role;
    if (Views().popupText != nullptr) Views().popupText->SetMaingamePlayer(role);
}

// ---- State machine and simulation tick ------------------------------------

void Logic::ResetBattleState() {
    // Missiles and traps go back to their pools before the roles, because a role may still be
    // counted on by them through childNum and ClearAllRole does not look at that count. Cleared
    // fault reports and skill record changes keep one battle from affecting the next.
    Enabled = true;
    LogicFrameCount = 0;
    lastTenFightData.clear();
    RemoveAllMissile();
    RemoveAllPitfall();
    ResetRoles();
    HeroIDList.clear();
    ClearAllRole();
    BattlePaused = Running = BattleEnd = BattleFinished = false;
    LimitTime = FP(90);
    m_currBattleState = m_nextBattleState = BattleState::Default;
    battleDataCounter.Clear();
    Coverage.Clear();
    skillFaultsReported_.clear();
    context_.skillRecordChanges.Clear();
    MainGamePlayer(nullptr);
    BattleStarted = false;
}

void Logic::SetRandomSeed(int seed) {
    // Restarts this battle's own generator; draws made before the call belong to the earlier
    // sequence, so seed before anything random is created.
    _randomSeed = seed;
    Random().SetTSRandomSeed(seed);
}

void Logic::StartFFBattle() {
    PlayingWeak = false;
    RemoveAllMissile();
    RemoveAllPitfall();
    Running = true;
    BattleEnd = BattleFinished = RoundEnd = false;
    CurrRoundId = 0;
    // The camera is placed on the first start only: the flag is raised even when there is no
    // camera view, and ResetBattleState leaves it raised.
    if (FFBattleDriver::Instance != nullptr && !startInitCameraPos) {
        startInitCameraPos = true;
        if (Views().camera != nullptr) Views().camera->InitCameraPos();
    }
    if (BattleInstance != nullptr) BattleInstance->OnFFBattleStart();
    // Both states stay at Default, so ticks count time but move no element until a state is
    // requested or switched to. As this comes after OnFFBattleStart, a state requested inside that
    // callback is overwritten.
    m_currBattleState = m_nextBattleState = BattleState::Default;
    context_.frames.recycleTotalFrameData(&frameDataList);
    battleDataCounter.SetRoleList(AllRoleList);
    FixedLogicTime = 0.0f;
    BattleStarted = false;
}

void Logic::StartNormalBattle() {
    RemoveAllMissile();
    RemoveAllPitfall();
    Running = true;
    BattleEnd = BattleFinished = PlayingWeak = RoundEnd = false;
    LimitTime = FP(90);
    if (BattleInstance != nullptr) {
        // In Stage mode the roles are not placed here; in the other modes they must stand in
        // position before OnBattleStart runs.
        if (BattleMode != Battle::BattleMode::Stage) BattleInstance->InitRolePositions(CombatConfig);
        BattleInstance->OnBattleStart(BattleMode);
    }
    context_.frames.recycleTotalFrameData(&frameDataList);
    battleDataCounter.SetRoleList(AllRoleList);
    FixedLogicTime = static_cast<float>(Vell::Time::realtimeSinceStartup);
    // Takes effect at once, unlike SetNextBattleState, so the first tick already runs as InBattle.
    // If the battle is still InBattle from before, the switch only logs an error and returns.
    SwitchToBattleState(BattleState::InBattle, 0, true);
    Vell::Log::Error("cs     StartNormalBattle,,CS.BattleState.InBattle");
    BattleStarted = true;
}

// Takes over the process: one without hits goes straight back to its pool, and one with hits
// belongs to the current frame's record from here on. The caller must not use it afterwards.
void Logic::KeepSkillProcess(SkillProcess* process) {
    if (process == nullptr) return;
    if (process->frameDamageDataList.empty()) {
        context_.frames.recycleSkillProcess(process);
        return;
    }
    // There may be no current frame, for example when OpenFrameRecod is off and no tick has made
    // one.
    if (localFrameData == nullptr) {
        localFrameData = context_.frames.getNewFrameData();
        localFrameData->frameIndex = LogicFrameCount;
    }
    localFrameData->totalSkillData.push_back(process);
}

// One fixed step of the battle. BattlePaused, Running and Enabled are not tested here, so a call
// advances the battle whatever they say.
void Logic::OnLogicUpdate(FP dt) {
    FixedLogicTime = static_cast<float>(Vell::Time::realtimeSinceStartup);
    ++LogicFrameCount;
    if (OpenFrameRecod) {
        LocalFrameManager& frames = context_.frames;
        if (localFrameData == nullptr) {
            localFrameData = frames.getNewFrameData();
        } else if (!localFrameData->totalSkillData.empty()) {
            frameDataList.push_back(localFrameData);
            localFrameData = frames.getNewFrameData();
        }
        localFrameData->frameIndex = LogicFrameCount;
    }
    PassTime += dt;
    // On the tick that takes over a new state the elements move once, but the state's own update,
    // its hooks and the result check wait for the next tick.
    if (SwitchBattleState()) {
        UpdateElements(dt);
        return;
    }
    if (Global::BattleLog) Vell::Log::Info("Do Battle State Update: " + StateName(m_currBattleState));
    // Only InBattle and RoundEnding move the elements; in any other state a tick just counts time.
    switch (m_currBattleState) {
        case BattleState::InBattle:
            // Runs before the elements, so what the script changes counts in the same tick. It
            // gets the fixed step length, not dt.
            if (LuaBattleUpdateFunc) LuaBattleUpdateFunc(FP(Const::FixedDeltaTimeMS));
            UpdateElements(dt);
            CheckBattleResult(dt);
            break;
        case BattleState::RoundEnding:
            UpdateElements(dt);
            Vell::Log::Error("UPDATA Round Ending State.......");
            if (RoundEndingUpdateFunc) RoundEndingUpdateFunc(Const::FixedDeltaTimeMS);
            // Only a request: the battle enters BattleEnding at the start of the next tick,
            // through SwitchBattleState.
            if (BattleFinished) SetNextBattleState(BattleState::BattleEnding, "");
            break;
        default:
            break;
    }
}

// Stores the request for the next tick and runs no entry work. Of several requests within one tick
// the last one wins, and asking for Default withdraws the request.
void Logic::SetNextBattleState(BattleState state, const std::string& info) {
    m_nextBattleState = state;
    if (Global::BattleLog) Vell::Log::Info("SetNextBattleState: " + StateName(state) + ", Info: " + info);
}

bool Logic::SwitchBattleState() {
    // Default stands for no request, so this path can't bring a running battle back to Default;
    // the reset and start methods set the fields directly.
    if (m_nextBattleState == BattleState::Default || m_nextBattleState == m_currBattleState) return false;
    const int s = static_cast<int>(m_nextBattleState);
    // A number outside 1 to 8 is logged and gets no entry work, but it still becomes the current
    // state below.
    if (s < 1 || s > 8) {
        Vell::Log::Error("Invalid State to exit to: " + StateName(m_nextBattleState) +
                         ", Curr State: " + StateName(m_currBattleState));
    } else {
        EnterState(m_nextBattleState);
    }
    m_currBattleState = m_nextBattleState;
    if (Global::BattleLog) Vell::Log::Info("Switch To Next Battle State: " + StateName(m_currBattleState));
    return true;
}

// Entry work shared by the delayed and the immediate switch; only the two ending states have any.
void Logic::EnterState(BattleState state) {
    switch (state) {
        case BattleState::RoundEnding:
            if (Global::BattleLog) Vell::Log::Info("Entered Round Ending State");
            OnRoundEnd();
            break;
        case BattleState::BattleEnding:
            OnEnterBattleEndState();
            break;
        default:
            break;
    }
}

// The immediate switch: the entry work runs inside this call rather than at the next tick. The
// last two parameters are ignored.
void Logic::SwitchToBattleState(BattleState state, int, bool) {
    if (state == m_currBattleState) {
        Vell::Log::Error("Already in Battle State: " + StateName(state));
        return;
    }
    // Both fields are set together so that the next tick sees nothing pending, and before the
    // entry work so that a state requested from within it survives until that tick.
    m_nextBattleState = m_currBattleState = state;
    switch (state) {
        case BattleState::Default:
        case BattleState::MoveIn:
        case BattleState::BeforeBattleStory:
        case BattleState::InBattle:
            break;
        case BattleState::RoundEnding:
        case BattleState::BattleEnding:
            EnterState(state);
            break;
        default:
            Vell::Log::Error("Invalid State to exit: " + StateName(state));
            break;
    }
}

void Logic::UpdateElements(FP dt) {
    const std::size_t n = AllRoleList.size();
    // A pass of its own: inside the update loop below, a later role's clearing would run after
    // earlier roles had already acted in this tick.
    for (std::size_t i = 0; i < n; ++i) AllRoleList[i]->ClearTriggeredPassiveSkill();

    // By index over the list as it grows: a role added during the pass (a
    // summon) takes its sorted place and is updated when the walk gets there.
    // One sorted ahead of the role that made it moves that role on; the walk
    // follows it, so no role is updated twice.
    for (std::size_t i = 0; i < AllRoleList.size(); ++i) {
        Role* r = AllRoleList[i];
        r->OnLogicUpdate(dt);
        // With A, B, C listed and B making S during its update at index 1, the list may become A,
        // S, B, C. The search finds B again at index 2 and the walk goes on with C; S gets its
        // first update next tick. Starting at i is enough, as additions only push a role back.
        for (std::size_t at = i; at < AllRoleList.size(); ++at) {
            if (AllRoleList[at] == r) {
                i = at;
                break;
            }
        }
    }

    // Walked from the back, so an erase moves only entries already seen.
    for (std::size_t i = AllRoleList.size(); i-- > 0;) {
        Role* r = AllRoleList[i];
        if (r == nullptr || !r->CanRemove) continue;
        AllRoleList.erase(AllRoleList.begin() + static_cast<std::ptrdiff_t>(i));
        // A role that missiles or traps still count on must not be reused yet. It leaves the list
        // now, and delayCollect has it go back to the pool once the last of them lets go.
        if (r->childNum < 1) {
            RecycleRoleType(r);
        } else {
            r->delayCollect = true;
        }
    }
    // A crowd's missiles outgrow the caches and lie scattered, and each step
    // reads the leading lines of one: fetching two ahead hides the wait for memory.
    for (std::size_t i = 0; i < CastEffects.size(); ++i) {
        // At index 0 this fetches missile 2, in steps of 64 bytes, one cache line each; for the
        // last two there is nothing ahead. A prefetch is only a hint and changes no result.
        if (i + 2 < CastEffects.size()) {
            const char* ahead = reinterpret_cast<const char*>(CastEffects[i + 2]);
#pragma GCC unroll 8
            for (std::size_t at = 0; at < Missile::kStepBytes; at += 64) __builtin_prefetch(ahead + at);
        }
        // The size is read afresh on each turn, so a missile fired by a role in this tick, or by
        // another missile during this loop, takes its first step in the same tick.
        CastEffects[i]->OnLogicUpdate(dt);
    }
    RemoveStopAndFrameZoreMissile();
    // The count is taken once: a trap laid while traps update waits for the next tick, and one
    // laid earlier in this tick by a role or missile is included. The second bound covers a list
    // that shrinks meanwhile.
    const std::size_t traps = CastTraps.size();
    for (std::size_t i = 0; i < traps && i < CastTraps.size(); ++i) {
        if (CastTraps[i] != nullptr) CastTraps[i]->OnLogicUpdate(dt);
    }
    RemoveStopPitfall();
}

void Logic::CheckBattleResult(FP dt) {
    if (dt > FP::Zero) LimitTime -= dt;
    // Cleared first so that the test below sees only what the check function decided in this tick;
    // nothing in this method sets it.
    RoundEnd = false;
    int alive = 0;
    for (const Role* r : AllRoleList) {
        if (r->Side == cfg::SideType::Enemy && !r->IsDead()) ++alive;
    }
    // Enemies a delayed revival will bring back still count.
    alive += WaitReviveCount[cfg::SideType::Enemy];
    // Counted afresh from the full role list, replacing what AddRole and ReviveRole stored. Three
    // living enemies and two waiting for revival give 5, so the check function called next does
    // not take the field for empty.
    AliveCount[cfg::SideType::Enemy] = alive;
    if (checkFFBattleResultFunction) checkFFBattleResultFunction(Const::FixedDeltaTimeMS);
    if (RoundEnd) {
        Vell::Log::Error("Round Ended, Run Check Battle Result End Function");
        if (checkFFBattleResultEndFunction) checkFFBattleResultEndFunction();
    }
}

// Looks in the side's own list and in the list of both sides. For a role of side Both these are
// the same list, and the second search finds nothing. AliveCount is not touched here.
void Logic::RemoveFromAlive(Role* role) {
    for (auto* list : {&AliveRoles(role->Side), &AliveRoles(cfg::SideType::Both)}) {
        auto it = std::find(list->begin(), list->end(), role);
        if (it != list->end()) list->erase(it);
    }
}

void Logic::OnRoundEnd() {
    for (std::size_t i = AllRoleList.size(); i-- > 0;) {
        Role* r = AllRoleList[i];
        if (r == nullptr) continue;
        // Summons and roles without a configuration are stopped outright; the others stay in the
        // battle and only drop the buffs that end with a round.
        if (!r->hasRoleConfig || r->IsSummon()) {
            r->Stop();
        } else {
            r->RemoveBuffByRoundEnd();
            if (Global::BattleLog && !r->IsDead() && !r->IsGamePlayer) {
                Vell::Log::Info("Role: " + std::to_string(r->ID) + " Round End Change To Idle");
            }
        }
    }
    // Summons leave only the role list: they stay in the alive lists and
    // counters until the next reset, which returns them to the pool (kept
    // aside until then, as the alive lists still point at them).
    for (std::size_t i = AllRoleList.size(); i-- > 0;) {
        Role* r = AllRoleList[i];
        if (r == nullptr || !r->IsSummon()) continue;
        AllRoleList.erase(AllRoleList.begin() + static_cast<std::ptrdiff_t>(i));
        roundEndedSummons_.push_back(r);
    }
    for (std::size_t i = CastTraps.size(); i-- > 0;) {
        // Only traps without a caster are stopped here; one laid by a role is left alone.
        if (CastTraps[i] != nullptr && CastTraps[i]->CasterRole == nullptr) CastTraps[i]->Stop(true);
    }
}

void Logic::OnEnterBattleEndState() {
    // The hook runs before m_battleResult is read below, so a result it sets is the one that gets
    // reported and stored.
    if (OnEnterBattleEndStateFunction) OnEnterBattleEndStateFunction();
    BattleEnd = true;
    StopCastEffect();
    FinishBattle(m_battleResult);
    if (mainGamePlayer != nullptr) mainGamePlayer->OnBattleEnd();
    AirWall().ClearAirWall(BattleInstance);
}

void Logic::StopCastEffect() {
    // Every missile and trap is stopped before it is recycled. RemoveAllMissile and
    // RemoveAllPitfall alone put them back without a Stop.
    for (Missile* m : CastEffects) m->Stop(true);
    RemoveAllMissile();
    for (Pitfall* p : CastTraps) p->Stop();
    RemoveAllPitfall();
}

// Sets the end flags without touching the state machine; BattleEnd is set here too, so the method
// also holds when called on its own.
void Logic::FinishBattle(BATTLE_RESULT result) {
    const char* n = NameOf(result);
    Vell::Log::Error(std::string("Logic Finish Battle with Result: ") +
                     (*n ? n : std::to_string(static_cast<int>(result))));
    Enabled = false;
    Running = false;
    BattleEnd = true;
    BattleResult = result;
}

void Logic::PauseBattle(bool pauseAnim) {
    // A robot's battle can't be paused. Without a battle instance the pause goes ahead.
    if (BattleInstance != nullptr && BattleInstance->IsRobot()) return;
    BattlePaused = true;
    // Only roles are suspended, and only on request, while ResumeBattle resumes roles, missiles
    // and traps alike, suspended or not.
    if (pauseAnim) {
        for (Role* r : AllRoleList) r->Suspend();
    }
}

void Logic::Resume(bool) {
    ResumeBattle();
}

void Logic::ResumeBattle() {
    if (Global::BattleLog) Vell::Log::Info("Battle Resumed!");
    BattlePaused = false;
    for (Role* r : AllRoleList) {
        r->Resume();
        if (r->highlight) r->NormalShow();
    }
    for (Missile* m : CastEffects) m->Resume();
    for (Pitfall* p : CastTraps) p->Resume();
    if (Views().camera != nullptr) Views().camera->RestoreCamera();
}

void Logic::OnBattleCleanUp() {
    if (mainGamePlayer != nullptr) {
        // The cast gives null for a role without a controller as well as for a controller that is
        // no role view, so a battle without views passes through.
        if (auto* view = dynamic_cast<IRoleView*>(mainGamePlayer->Controller())) view->HideFloatingBar();
        RemoveMyHero();
        RemoveFreezeHero();
        // Enemies are only stopped here; they stay on AllRoleList until ResetBattleState returns
        // them to the pool.
        KillAllEnemys();
        BattleEnd = true;
        ResumeBattle();
        BattleStarted = false;
    }
    // Comes after the heroes were removed: recycling the missiles and traps lets go of a hero
    // marked with delayCollect. It must also come before the reset recycles the other roles.
    StopCastEffect();
    bossMonsterRole = nullptr;
    haveBossMonster = false;
    ResetBattleState();
    context_.frames.recycleTotalFrameData(&frameDataList);
    // The current frame is not yet in frameDataList, as frames are filed a tick late, so it is
    // given back separately.
    context_.frames.recycleEveryFrameData(localFrameData);
    // Without this the next battle would write its hits into a frame that already lies in the
    // pool.
    localFrameData = nullptr;
    MainGamePlayer(nullptr);
}

void Logic::RemoveMyHero() {
    if (Role* hero = mainGamePlayer) {
        hero->Cleanup();
        hero->ClearPets();
        hero->ClearArtis();
        hero->OnBattleEnd();
        hero->CleanLogicData();
        auto it = std::find(AllRoleList.begin(), AllRoleList.end(), hero);
        // Off the list before it is recycled, or ClearAllRole would put the same role into the
        // pool a second time.
        if (it != AllRoleList.end()) AllRoleList.erase(it);
        RemoveFromAlive(hero);
        // Missiles and traps still counting on the hero release it when they
        // go back to their pools a moment later.
        if (hero->childNum < 1) {
            RecycleRoleType(hero);
        } else {
            hero->delayCollect = true;
        }
        MainGamePlayer(nullptr);
    }
    const std::size_t n = AllRoleList.size();
    for (std::size_t i = 0; i < n; ++i) {
        Role* r = AllRoleList[i];
        // The other friends are stopped and cleaned but stay listed; the following reset recycles
        // them.
        if (r->Side != cfg::SideType::Friend) continue;
        if (!r->IsDead()) r->Stop();
        r->CleanLogicData();
    }
}

void Logic::RemoveFreezeHero() {
    if (freezeRole == nullptr) return;
    freezeRole->Cleanup();
    freezeRole->OnBattleEnd();
    freezeRole->CleanLogicData();
    if (freezeRole->childNum < 1) {
        // Nothing takes the role off AllRoleList here, so it must not be listed there, or
        // ClearAllRole would recycle it again.
        RecycleRoleType(freezeRole);
    } else {
        freezeRole->delayCollect = true;
    }
    freezeRole = nullptr;
}

void Logic::KillAllEnemys() {
    for (Role* r : AllRoleList) {
        if (r->Side != cfg::SideType::Enemy) continue;
        if (!r->IsDead()) r->Stop();
        r->CleanLogicData();
    }
    // The alive list and counters are emptied in one go instead of role by role; the roles
    // themselves remain on AllRoleList.
    AliveRoles(cfg::SideType::Enemy).clear();
    AliveCount[cfg::SideType::Enemy] = DeadCount[cfg::SideType::Enemy] = 0;
    CurrRoundId = 0;
}

// ---- Roster and spawning -------------------------------------------------

void Logic::SetHeroList(std::vector<BattleRoleData> heroes,
                        std::vector<std::pair<std::int64_t, int>> posList) {
    HeroInfoList = std::move(heroes);
    // Tells a list that was set but is empty from one never set: InitHeroList logs an error only
    // for the latter.
    hasHeroInfoList = true;
    HeroPosList = std::move(posList);
}

void Logic::InitHeroList(bool, bool isPlayer) {
    if (!hasHeroInfoList) {
        Vell::Log::Error("No Hero Info Set in Logic.InitHeroList");
        return;
    }
    for (std::size_t i = 0; i < HeroInfoList.size(); ++i) {
        BattleRoleData& record = HeroInfoList[i];
        Role* role =
            BuildBattleHeroData(record, static_cast<int>(i), false, isPlayer, record.extraAttr, false);
        // A hero that could not be made is skipped and the others still join.
        if (role == nullptr) continue;
        AddRole(role);
        HeroIDList.push_back(record.heroTid);
        // BuildBattleHeroData switched automatic casting off; it is switched on again only for a
        // hero run by the AI.
        if (role->IsAI) {
            role->IsGamePlayer = false;
            role->AutoCastManualSkill = true;
        } else {
            role->IsGamePlayer = true;
        }
        role->IsPlayerControlled = true;
        role->ManualControlEnabled = true;
        if (BattleRunMode == Battle::BattleRunMode::LocalMode) {
            // Runs for each hero in turn, so with three heroes the third ends up as main player.
            MainGamePlayer(role);
            mainGamePlayerSetRadialBlur();
            if (Views().camera != nullptr) Views().camera->MarkChangeRole();
        }
    }
}

Role* Logic::BuildBattleHeroData(BattleRoleData& heroInfo, int index, bool, bool isPlayer,
                                 const HeroAttr& attr, bool isTransfor) {
    // The slot decides the hero's TeamIdx. TeamIdx is set before the caller adds the role, since
    // AddRole sorts by it; this method does not add the role itself.
    const int slot = GetHeroTeamIndex(heroInfo, index);
    RoleConfig config = CreateHeroConfig(heroInfo.heroTid, slot);
    config.isPet = false;
    config.IsPlayer = isPlayer;
    config.isTransfor = isTransfor;
    Role* role = Role::Create(this, heroInfo, cfg::SideType::Friend, config, attr);
    if (role == nullptr) return nullptr;
    role->TeamIdx = slot;
    role->AutoCastManualSkill = false;
    return role;
}

// The first entry with the hero's sid wins. If HeroPosList holds the pair 7001 and 2, the hero
// with sid 7001 gets slot 2 wherever it stands in the hero list, and a hero without an entry keeps
// its list index.
int Logic::GetHeroTeamIndex(const BattleRoleData& heroInfo, int def) const {
    for (const auto& [sid, slot] : HeroPosList) {
        if (sid == heroInfo.heroSid) return slot;
    }
    return def;
}

// Both arguments are ignored: the caller gets default settings and fills in the rest.
RoleConfig Logic::CreateHeroConfig(int, int) const {
    return RoleConfig{};
}

RoleConfig Logic::CreatePetConfig(int) const {
    RoleConfig c;
    c.isPet = true;
    return c;
}

namespace {

// The settings a monster set-up row gives, the side's own left as made.
RoleConfig ComboConfig(const cfg::Combat::FFMonsterComboCfg* monsterData, const TSVector& createPos,
                       BattleMode mode) {
    RoleConfig c;
    c.IsPlayer = false;
    c.isPet = false;
    c.createPos = createPos;
    // Without a row only the two flags and the position are set; everything else keeps its
    // default.
    if (monsterData == nullptr) return c;
    const cfg::Combat::FFMonsterComboCfg& d = *monsterData;
    c.IsBoss = d.NpcType == 1;
    c.HasDropReward = d.NpcType == 2;
    c.DeadLosePlayer = d.DeadLose == 1;
    // A percentage of 0 means the row gives none and counts as 100; 150 stays 150. So a row can't
    // ask for a factor of zero.
    c.DamageFactor = d.MonsterDPSPct != 0 ? d.MonsterDPSPct : 100;
    c.HPFactor = d.MonsterHPPct != 0 ? d.MonsterHPPct : 100;
    c.Exp = d.ChapterExp;
    c.Money = d.MonsterGold;
    // Birth tips are taken over in MMBattle mode only, death tips in every mode.
    if (mode == BattleMode::MMBattle) c.birthTips = d.BirthTips.str();
    c.deadTips = d.DeadTips.str();
    c.immortal = d.Undead;
    c.hideFloatingBar = d.HideFloatingBar;
    return c;
}

}  // namespace

// Shares everything with CreateFriendPlayerConfig except IsMonster; the unnamed parameters are
// ignored.
RoleConfig Logic::CreateMonsterConfig(bool, const cfg::Combat::FFMonsterComboCfg* monsterData, int,
                                      const TSVector& createPos) const {
    RoleConfig c = ComboConfig(monsterData, createPos, BattleMode);
    c.IsMonster = true;
    return c;
}

RoleConfig Logic::CreateFriendPlayerConfig(bool, const cfg::Combat::FFMonsterComboCfg* monsterData, int,
                                           const TSVector& createPos) const {
    RoleConfig c = ComboConfig(monsterData, createPos, BattleMode);
    c.IsMonster = false;
    return c;
}

RolePet* Logic::CreatePlayerPet(int heroTid, int index, Role* master, int level, int rank, std::int64_t sid,
                                int petUpGradeId, float talentNum, const std::string& buffIds,
                                const std::string& traits, const std::string& skillids) {
    const cfg::Combat::FFHeroCfg* data = GetHeroTemplate(heroTid);
    // Checked before anything is made, as the template's BornHeight is needed for the placement at
    // the end.
    if (data == nullptr) {
        Vell::Log::Error("No Such Hero Data Found: " + std::to_string(heroTid));
        return nullptr;
    }
    BattleRoleData record;
    record.heroTid = heroTid;
    record.heroLevel = level;
    record.heroSid = sid;
    record.heroRank = rank;
    record.heroStar = 1;
    record.petUpGradeId = petUpGradeId;
    record.talentNum = talentNum;
    RoleConfig config = CreatePetConfig(heroTid);
    config.PetIndex = index;
    HeroAttr extra;
    extra.roleAttrs.emplace_back(cfg::Role::AttrType::MoveSpeed, 900);
    RolePet* pet = RolePet::Create(this, record, cfg::SideType::Friend, config, master, extra, buffIds,
                                   traits, skillids);
    if (pet == nullptr) {
        Vell::Log::Error("Create PetRole Failed, Tid: " + std::to_string(heroTid));
        return nullptr;
    }
    pet->TeamIdx = index;
    pet->AutoCastManualSkill = true;
    pet->WaveIdx = config.PetIndex;
    // Without a master there is nothing to stand beside, so the pet is returned where Create left
    // it.
    if (master == nullptr) return pet;
    const TSVector d = master->FaceDirection() * FP(200);
    // Pet 1 stands behind its master and any other ahead. With the master at (1000, 500) and
    // facing (1, 0), d is (200, 0): pet 1 goes to (800, 500), the others to (1200, 500). The
    // height comes from the template, not from the master.
    TSVector pos = config.PetIndex == 1 ? master->CurrPosition - d : master->CurrPosition + d;
    pos.z = FP(data->BornHeight);
    pet->SetPosition(pos, false);
    return pet;
}

void Logic::PostInitProcess(bool, const std::vector<int>* selfBuffId, const std::vector<int>* enemyBuffId) {
    IBuffRoleOps* ops = Buff::RoleOps();
    const auto give = [&](const std::vector<int>* ids, cfg::SideType side) {
        if (ids == nullptr || ids->empty()) return;
        if (Global::BattleLog) {
            Vell::Log::Info("Add Inbed Buff: ");
            for (int id : *ids) Vell::Log::Info("Buff ID: " + std::to_string(id));
        }
        for (Role* r : AllRoleList) {
            if (r->Side != side) continue;
            if (ops != nullptr) {
                // Buffs are added with rebuild off and the attributes are recomputed once below,
                // so three buffs cost one recomputation per role instead of three. They have no
                // caster.
                for (int id : *ids) ops->AddBuff(r, id, nullptr, false, 0);
                ops->InitAttributes(r);
            }
        }
    };
    give(selfBuffId, cfg::SideType::Friend);
    give(enemyBuffId, cfg::SideType::Enemy);
    // After the buffs, so the post-process of the player's heroes starts from attributes that
    // include them.
    for (Role* r : AllRoleList) {
        if (r->IsGamePlayer) r->StartBattlePostProcess();
    }
}

void Logic::PlaceSpawned(Role* role, const TSVector& offset, bool zeroHeight) {
    TSVector pos = offset;
    // The offset counts from the main player; without one it is the position itself. The height is
    // never relative: a player at (300, 400, 50) and an offset of (100, -50, 20) give (400, 350,
    // 20), or height 0 with zeroHeight.
    if (mainGamePlayer != nullptr) {
        pos.x = mainGamePlayer->CurrPosition.x + offset.x;
        pos.y = mainGamePlayer->CurrPosition.y + offset.y;
    }
    pos.z = offset.z;
    if (zeroHeight && !MathUtil::IsZero(pos.z)) pos.z = FP::Zero;
    role->SetPosition(pos, false);
}

Role* Logic::CreateCombatMonster(int monsterId, const RoleConfig& roleCfg, const TSVector& offset,
                                 const HeroAttr& extraAttr, bool atFloor, int sideType,
                                 const std::vector<ArtifactInfo>* artiList) {
    BattleRoleData record;
    record.heroTid = monsterId;
    if (artiList != nullptr) record.artiList = *artiList;
    // 1 gives Friend, 0 gives Both, and every other number gives Enemy.
    const cfg::SideType side =
        sideType == 1 ? cfg::SideType::Friend : (sideType == 0 ? cfg::SideType::Both : cfg::SideType::Enemy);
    Role* role = Role::Create(this, record, side, roleCfg, extraAttr);
    if (role == nullptr) return nullptr;
    PlaceSpawned(role, offset, atFloor);
    // Sent after the placement, so a listener that reads the position finds the final one. The
    // role is not yet listed by this method.
    if (role->IsBoss()) context_.events.Send(BossBornEvent{role});
    if (role->IsElite()) context_.events.Send(EliteBornEvent{role});
    return role;
}

namespace {

// Gives each idle object of `pool` room for its lists: each is taken out and
// put back, in its old place (the pool hands out last in, first out).
template <class T, class Room>
void GiveIdleRoom(ClassObjectPool<T>& pool, Room room) {
    std::vector<T*> idle;
    idle.reserve(static_cast<std::size_t>(pool.GetRecycleCount()));
    // Spawn(false) has to give null once the pool holds no idle object; that ends the loop.
    while (T* obj = pool.Spawn(false)) {
        room(*obj);
        idle.push_back(obj);
    }
    // Objects taken out as A, B, C go back as C, B, A, so A is handed out first again. The order
    // of reuse is the same as without this step.
    for (auto it = idle.rbegin(); it != idle.rend(); ++it) pool.Recycle(*it);
}

}  // namespace

void Logic::ReserveSpawnPools(std::span<const int> heroTids, int roles) {
    if (roles <= 0) return;
    // A role holds two plain attribute stores and two role attribute stores;
    // its skills keep a few missiles in flight and a trap down.
    constexpr std::size_t kStoresPerRole = 2, kBuffsPerRole = 4, kMissilesPerRole = 2, kTrapsPerRole = 1;
    std::size_t skills = 0;
    for (int tid : heroTids) {
        std::size_t kit = 0;
        for (const cfg::Combat::FFSkillGroupCfg* g : RoleTables::SkillGroups())
            kit += g->HeroId == tid ? 1 : 0;
        // Every role is counted with the largest kit among the given heroes: kits of 5 and 8
        // skills and 20 roles reserve 160 skills. With no hero ids this is 0.
        skills = std::max(skills, kit);
    }
    const auto n = static_cast<std::size_t>(roles);
    ClassObjectPoolMgr& pools = Pools();
    // A round's hit records are kept until it ends: room for a round at the
    // time limit with hits in every tick.
    context_.frames.Reserve(4096, 8192, 16384);
    pools.GetOrCreateClassPool<Role>(1)->Reserve(n);
    pools.GetOrCreateClassPool<Skill>(1)->Reserve(n * skills);
    pools.GetOrCreateClassPool<AttributeDataBase>(1)->Reserve(n * kStoresPerRole);
    pools.GetOrCreateClassPool<AttributeDataRoleBase>(1)->Reserve(n * kStoresPerRole);
    ClassObjectPool<Buff>& buffs = *pools.GetOrCreateClassPool<Buff>(1);
    buffs.Reserve(n * kBuffsPerRole);
    ClassObjectPool<Missile>& missiles = *pools.GetOrCreateClassPool<Missile>(1);
    missiles.Reserve(n * kMissilesPerRole);
    ClassObjectPool<Pitfall>& traps = *pools.GetOrCreateClassPool<Pitfall>(1);
    traps.Reserve(n * kTrapsPerRole);

    // The lists the buffs, missiles and traps fill in a fight: a buff's
    // record lists, a side's roles, the elements a missile struck.
    constexpr std::size_t kShort = 4, kRoles = 128, kStruck = 32, kBounces = 8, kText = 64;
    // These are the lists that Buff::ReserveRoom leaves out.
    GiveIdleRoom(buffs, [](Buff& b) {
        for (auto* l : {&b.OverRemovePitfall, &b.AdditionalEffects, &b.CDReductions}) l->reserve(kShort);
        b.ControlEffects.reserve(kShort);
        b.GrowthFields.reserve(kShort);
    });
    const auto missileRoom = [](Missile& m) {
        m.roleList.reserve(kRoles);
        m.HitTimes.reserve(kStruck);
        m.BounceElemList.reserve(kBounces);
    };
    GiveIdleRoom(missiles, missileRoom);
    GiveIdleRoom(traps, [&missileRoom](Pitfall& p) {
        // A trap is also a missile and fills the same lists, so it gets that room first and then
        // its own.
        missileRoom(p);
        for (auto* l : {&p.startAffectRoleList, &p.inRangeRoleList, &p.inNewRangeRoleList})
            l->reserve(kRoles);
        p.ReserveStruck(kRoles);
        p.childPitfallList.reserve(kShort);
        p.childPitfallTimeList.reserve(kShort);
        p.ReserveHeld(kShort);
        p.EffectName.reserve(kText);
        p.endEffect.reserve(kText);
    });

    // The roles made before, the heroes among them, get the same room as the
    // pooled ones; the battle's role lists hold the field and them.
    for (Role* r : AllRoleList) r->ReserveRoom();
    Role::ReserveEffectScratch(*this);
    // A fault report per skill at most: room for a few.
    skillFaultsReported_.reserve(32);
    // Room for the coming roles, those already listed and 8 spare: 50 to come and 3 heroes give
    // 61. Each alive list gets the full size, as all roles could be on one side.
    const std::size_t all = n + AllRoleList.size() + 8;
    AllRoleList.reserve(all);
    for (RoleList& l : aliveRoles) l.reserve(all);
    filterRolesList.reserve(all);
    CastEffects.reserve(n * kMissilesPerRole);
    CastTraps.reserve(n * kTrapsPerRole);

    // The hit records of the casts running at once: a few hits on a few roles each.
    constexpr std::size_t kCastsPerRole = 2, kHitsPerRole = 8;
    LocalFrameManager& frames = context_.frames;
    std::vector<SkillProcess*> casts(all * kCastsPerRole);
    // Taken out together and given back together, which fills the pool; returning each at once
    // would only hand out the same one again. With room for 61 roles that is 122 casts and 488
    // hits. All the hits hang on the first cast and leave with it.
    for (SkillProcess*& c : casts) c = frames.getSkillProcess();
    for (std::size_t i = 0; i < all * kHitsPerRole; ++i)
        casts.front()->frameDamageDataList.push_back(frames.getNewSkillDamage());
    for (SkillProcess* c : casts) frames.recycleSkillProcess(c);
}

// Differs from CreateCombatMonster in that the side is fixed to Enemy, the height is zeroed
// whatever the offset says, and no boss or elite event is sent.
Role* Logic::CreateArenaEnemy(BattleRoleData& hinfo, const RoleConfig& roleCfg, const TSVector& offset,
                              const HeroAttr& extraAttr) {
    Role* role = Role::Create(this, hinfo, cfg::SideType::Enemy, roleCfg, extraAttr);
    if (role == nullptr) return nullptr;
    PlaceSpawned(role, offset, true);
    return role;
}

void Logic::AddHeroRole(Role* role) {
    if (role != nullptr) HeroIDList.push_back(role->ID);
}

void Logic::ReviveRole(Role* role, std::int64_t hp, Role* saver) {
    if (role == nullptr) return;
    // A living role is refused, since it would otherwise be entered in the alive lists twice.
    if (!role->IsDead()) {
        Vell::Log::Error("Role haven't Died yet, could not revive: " + std::to_string(role->ID));
        return;
    }
    role->Revive(hp, saver);
    role->None();
    AliveRoles(role->Side).push_back(role);
    // A role of side Both is listed there once, as AddRole lists it.
    if (role->Side != cfg::SideType::Both) AliveRoles(cfg::SideType::Both).push_back(role);
    AliveCount[role->Side] = static_cast<int>(AliveRoles(role->Side).size());
    if (role->Side == cfg::SideType::Enemy && role->hasRoleConfig && !role->RoleConfig.IsSummon) {
        // A revived enemy pays no second time: HandleMonsterDie gives nothing for an Exp of 0 or
        // less. Summons are left out as it pays nothing for them in any case.
        role->RoleConfig.Exp = 0;
        role->RoleConfig.Money = 0;
    }
}

void Logic::SetMainGamePlayer(Role* role) {
    MainGamePlayer(role);
    mainGamePlayerSetRadialBlur();
}

void Logic::mainGamePlayerSetRadialBlur() {
    if (mainGamePlayer == nullptr) return;
    if (auto* view = dynamic_cast<IRoleView*>(mainGamePlayer->Controller())) view->CheckRadialBlurPos();
}

void Logic::ClearsRadialBlurShow() {
    if (Views().camera != nullptr) Views().camera->ClearRadialBluShow();
}

// Both arguments are ignored and the origin is the answer.
TSVector Logic::GetRoleInitPos(cfg::SideType, int) const {
    return TSVector::zero;
}

const cfg::Combat::FFHeroCfg* Logic::GetHeroTemplate(int heroTid) const {
    // A table set on this Logic goes before the loaded configuration; with neither, the result is
    // null, so callers must test it.
    const cfg::Combat::FFHero* table = heroTable;
    if (table == nullptr && ::Oru::App::Config::ConfigManager::Tables() != nullptr)
        table = ::Oru::App::Config::ConfigManager::Tables()->FFHero();
    return table != nullptr ? table->GetOrDefault(heroTid) : nullptr;
}

// ---- Element registry and queries ----------------------------------------

void Logic::AddRole(Role* role) {
    if (role == nullptr) {
        Vell::Log::Error("Invalid Role to add to Logic instance");
        return;
    }
    AllRoleList.push_back(role);
    // Sorting reads HeroInfo.heroTid and TeamIdx, so both must be set before a role is added.
    sortAllRole();
    // A role that joins dead is listed and counted as dead but stays out of the alive lists;
    // ReviveRole can enter it there later.
    if (role->IsDead()) {
        DeadCount[role->Side] += 1;
    } else {
        AliveRoles(role->Side).push_back(role);
        if (role->Side != cfg::SideType::Both) AliveRoles(cfg::SideType::Both).push_back(role);
        AliveCount[role->Side] = static_cast<int>(AliveRoles(role->Side).size());
    }
    // The view takes over the logic's position, which may have been set before the role was added.
    if (role->Controller() != nullptr) role->Controller()->SetPosition(role->CurrPosition);
}

void Logic::sortAllRole() {
    // Stable, so equal keys keep their order of arrival on every build.
    AllRoleList.StableSort([](const Role* a, const Role* b) {
        // Orders by hero id, then by team slot: (20, 0), (10, 1), (10, 0) become (10, 0), (10, 1),
        // (20, 0). This is also the order in which roles update, and so the order of their random
        // draws; changing it changes how a battle runs.
        if (a->HeroInfo.heroTid != b->HeroInfo.heroTid) return a->HeroInfo.heroTid < b->HeroInfo.heroTid;
        return a->TeamIdx < b->TeamIdx;
    });
}

void Logic::RecycleRoleType(Role* role) {
    // Pets are passed over here because they have a pool of their own; ClearAllRole returns them.
    if (role == nullptr || role->IsPet()) return;
    RecycleToPool(role);
}

void Logic::ClearAllRole() {
    for (Role* r : AllRoleList) {
        // The view is let go before the role is recycled, so a role taken from the pool later does
        // not drag an old controller along.
        if (r->Controller() != nullptr) {
            if (auto* view = dynamic_cast<IRoleView*>(r->Controller())) view->Unspawn();
            r->SetController(nullptr);
        }
        RecycleRoleType(r);
        // Pets are not pooled during the battle; at the reset they go back to
        // their own pool, so the teardown's leak check finds none.
        if (r->ElemType == cfg::ElementType::PetRole) RolePet::ReturnToPool(r);
    }
    AllRoleList.clear();
    // The summons OnRoundEnd set aside are no longer on AllRoleList, so this loop is what gives
    // them back.
    for (Role* r : roundEndedSummons_) {
        if (r->Controller() != nullptr) {
            if (auto* view = dynamic_cast<IRoleView*>(r->Controller())) view->Unspawn();
            r->SetController(nullptr);
        }
        RecycleRoleType(r);
    }
    roundEndedSummons_.clear();
}

void Logic::ResetRoles() {
    // Emptied before the roles are recycled, so no alive list points at a role that lies in the
    // pool.
    for (auto& list : aliveRoles) list.clear();
    AliveCount[cfg::SideType::Enemy] = AliveCount[cfg::SideType::Friend] = 0;
    DeadCount[cfg::SideType::Enemy] = DeadCount[cfg::SideType::Friend] = 0;
    ClearAllRole();
    lastTenFightData.clear();
    MainGamePlayer(nullptr);
}

void Logic::AddMissile(Missile* effect) {
    if (effect == nullptr) return;
    CastEffects.push_back(effect);
    // Set here rather than by the view factory, so a headless battle flies
    // its missiles exactly as a drawn one.
    effect->Running = true;
    if (Views().createManager != nullptr) Views().createManager->CreateEffectController(effect);
}

void Logic::AddTrap(Pitfall* trap) {
    if (trap == nullptr) return;
    CastTraps.push_back(trap);
    // Adding only raises the flag; RemoveStopPitfall lowers it. Until then it may stay up for a
    // trap already gone, which costs a needless test but misses no trap.
    if (trap->KillBullet()) context_.bulletStoppingTrapListed = true;
}

void Logic::RemoveAllMissile() {
    // Recycles without calling Stop; StopCastEffect is the way that stops them first.
    for (std::size_t i = CastEffects.size(); i-- > 0;) RecycleToPool(CastEffects[i]);
    CastEffects.clear();
}

void Logic::RemoveAllPitfall() {
    for (std::size_t i = CastTraps.size(); i-- > 0;) RecycleToPool(CastTraps[i]);
    CastTraps.clear();
    context_.bulletStoppingTrapListed = false;
}

void Logic::RemoveStopAndFrameZoreMissile() {
    for (std::size_t i = CastEffects.size(); i-- > 0;) {
        Missile* m = CastEffects[i];
        // A stopped missile whose StopFrameCounter is 1 or more stays listed and keeps getting
        // updates; it goes once the counter is below 1.
        if (m->Running || m->StopFrameCounter >= 1) continue;
        CastEffects.erase(CastEffects.begin() + static_cast<std::ptrdiff_t>(i));
        RecycleToPool(m);
    }
}

void Logic::RemoveStopPitfall() {
    for (std::size_t i = CastTraps.size(); i-- > 0;) {
        Pitfall* p = CastTraps[i];
        if (p->Running) continue;
        CastTraps.erase(CastTraps.begin() + static_cast<std::ptrdiff_t>(i));
        RecycleToPool(p);
    }
    // Renewed here, since other code takes traps off the list as well.
    if (context_.bulletStoppingTrapListed) {
        context_.bulletStoppingTrapListed =
            std::any_of(CastTraps.begin(), CastTraps.end(), [](const Pitfall* p) { return p->KillBullet(); });
    }
}

bool Logic::FirstSkillFaultReport(int skillId, SkillDataFault fault) {
    // The pair is the key, so one skill with two different faults is reported twice and a repeat
    // of either is not. The list stays short enough for a plain search, and a reset empties it.
    const std::pair<int, SkillDataFault> key{skillId, fault};
    if (std::find(skillFaultsReported_.begin(), skillFaultsReported_.end(), key) !=
        skillFaultsReported_.end())
        return false;
    skillFaultsReported_.push_back(key);
    return true;
}

std::vector<Role*>& Logic::GetSurvivorNewRoles(cfg::SideType side, std::vector<Role*>& roleList) {
    // A copy, so the caller can go on walking it while roles die and leave the alive list. The
    // result is the caller's own vector.
    roleList.assign(AliveRoles(side).begin(), AliveRoles(side).end());
    return roleList;
}

// Leases work as a stack over reusable lists: the first takes list 0 and a query made while it
// lives takes list 1, so the inner one does not overwrite the outer. A list is added only when the
// nesting goes deeper than before. As list_ is a reference, growing buffHolderLists must leave the
// earlier lists in place.
RoleListLease::RoleListLease(Logic& logic, cfg::SideType side, int buffId)
    : logic_(logic),
      list_(logic.buffHolderDepth == logic.buffHolderLists.size()
                ? logic.buffHolderLists.emplace_back()
                : logic.buffHolderLists[logic.buffHolderDepth]) {
    ++logic_.buffHolderDepth;
    list_.clear();
    for (Role* r : logic.AliveRoles(side)) {
        // One stack of the buff is enough, and hidden roles are left out.
        if (r->FindBuffCountWithId(buffId) >= 1 && !r->IsHiden()) list_.push_back(r);
    }
}

RoleListLease::~RoleListLease() {
    // Frees the top level only, so leases must end in the reverse order of their making, as local
    // variables do. The list keeps its memory for the next query.
    --logic_.buffHolderDepth;
}

void Logic::ReserveRoleListLeases() {
    // Four queries may be open inside one another, each with up to 128 roles, before a lease has
    // to allocate.
    constexpr std::size_t kLevels = 4, kRoles = 128;
    while (buffHolderLists.size() < kLevels) buffHolderLists.emplace_back();
    for (auto& l : buffHolderLists) l.reserve(kRoles);
}

RoleListLease Logic::FindRolesWithBuff(cfg::SideType side, int buffId) {
    // Built directly in the caller's variable, without a copy, so the depth goes up once and comes
    // down once.
    return RoleListLease(*this, side, buffId);
}

std::vector<Element*>& Logic::FilterRoles(const Role* caster, cfg::SideType side, int roleType,
                                          bool includeInvisible) {
    // There is a single result list per Logic: the next call overwrites it, so a caller that needs
    // the result longer must copy it.
    filterRolesList.clear();
    for (Role* r : AllRoleList) {
        if (r->CurrState == RoleState::None) continue;
        if (side != cfg::SideType::Both && side != r->Side) continue;
        if (r->IsPet()) continue;
        // roleType is a set of bits: 5 accepts roles whose type is 1 or 4, but not 2.
        if ((roleType & r->roleCreatType) == 0) continue;
        if (r->IsDead()) continue;
        // A hidden role fails here in any case, an invisible one only without includeInvisible.
        // Such a role is still listed below for a caster of its own side if its FriendCanHit is
        // above 0.
        if ((!r->IsInvisible() || includeInvisible) && !r->IsHiden()) {
            filterRolesList.push_back(r);
        } else if (caster != nullptr && r->FriendCanHit > 0 && r->Side == caster->Side) {
            filterRolesList.push_back(r);
        }
    }
    return filterRolesList;
}

void Logic::GetActiveElements(cfg::SideType side, bool bullets, std::vector<Element*>& out) const {
    out.clear();
    // The side's number is shifted by one to give the index, so a side numbered -1 takes slot 0.
    for (Role* r : aliveRoles[static_cast<std::size_t>(static_cast<int>(side) + 1)]) {
        // Pets count only while they can be attacked.
        if (r->IsPet() && !r->IsCanBeAttacked()) continue;
        out.push_back(r);
    }
    if (!bullets) return;
    for (Missile* m : CastEffects) {
        if (m == nullptr || m->ElemType != cfg::ElementType::Bullet) continue;
        // A bullet of side Both is listed for whichever side is asked; others must match it
        // exactly.
        if (m->Side != cfg::SideType::Both && m->Side != side) continue;
        if (m->CanBeKilled()) out.push_back(m);
    }
}

void Logic::GetPitfalls(cfg::SideType side, std::vector<Pitfall*>& out) const {
    out.clear();
    // Walked from the back, so the latest traps come first. The side is that of the caster, and a
    // trap without one is never listed.
    for (std::size_t i = CastTraps.size(); i-- > 0;) {
        Pitfall* p = CastTraps[i];
        if (p->ElemType == cfg::ElementType::Pitfall && p->CasterRole != nullptr &&
            p->CasterRole->Side == side) {
            out.push_back(p);
        }
    }
}

void Logic::FilterBullets(cfg::SideType side, std::vector<Missile*>& out) const {
    out.clear();
    for (Missile* m : CastEffects) {
        // Here Both in the request means any side. Unlike in GetActiveElements, a bullet of side
        // Both is not listed when one particular side is asked for.
        if ((side == cfg::SideType::Both || m->Side == side) &&
            m->missileType != cfg::MissileType::Lightning) {
            out.push_back(m);
        }
    }
}

void Logic::StopPitfallByRole(const Role* role) {
    for (Pitfall* p : CastTraps) {
        // Null as role matches the traps that have no caster.
        if (p->CasterRole == role) p->Stop();
    }
}

void Logic::StopPetByRole(const Role* master) {
    for (Role* r : AllRoleList) {
        if (r->IsPet() && r->MasterRole == master) r->ChangeState(RoleState::Dead, 0, false);
    }
}

void Logic::SuspendAnimationExcept(const Role* exceptRole) {
    for (Role* r : AllRoleList) {
        if (r == nullptr) {
            Vell::Log::Error("Invalid Hero in RoleList");
            continue;
        }
        // Friends in the middle of a manual cast go on moving, whichever role is the exception.
        if (r == exceptRole || (r->Side == cfg::SideType::Friend && r->IsManualCasting())) continue;
        r->Suspend();
    }
}

void Logic::ResetBossMonster() {
    bossMonsterRole = nullptr;
    haveBossMonster = false;
}

void Logic::KillAllEnemysInFF() {
    const std::size_t n = AllRoleList.size();
    // By index with both bounds: a state change may alter the list, and roles added meanwhile are
    // not touched. Unlike KillAllEnemys, the enemies go through the Disappear state instead of a
    // plain Stop.
    for (std::size_t i = 0; i < n && i < AllRoleList.size(); ++i) {
        Role* r = AllRoleList[i];
        if (r->Side == cfg::SideType::Enemy && !r->IsDead()) r->ChangeState(RoleState::Disappear, 0, false);
    }
    AliveRoles(cfg::SideType::Enemy).clear();
    AliveCount[cfg::SideType::Enemy] = DeadCount[cfg::SideType::Enemy] = 0;
    CurrRoundId = 0;
}

void Logic::HandleMonsterDie(Role* monster, Role* attacker, bool) {
    if (attacker == nullptr) return;
    // A pet's kill counts as its master's; if there is no master, the next test ends it.
    if (attacker->IsPet()) attacker = attacker->MasterRole;
    if (monster == nullptr || attacker == nullptr) return;
    // The reward goes to the main player whoever struck the blow. Summons, roles without a
    // configuration and monsters with no Exp left, such as revived ones, give none.
    if (monster->Side != cfg::SideType::Enemy || !monster->hasRoleConfig || monster->RoleConfig.Exp <= 0 ||
        monster->RoleConfig.IsSummon || mainGamePlayer == nullptr) {
        return;
    }
    mainGamePlayer->AddKillitem(monster, DropItemModelType::ExpItem);
    if (onAddKillExp) onAddKillExp(mainGamePlayer, monster);
}

void Logic::DecContinueSkillCount() {
    // One decrease too many is logged and the count held at 0, so later increases still start from
    // a true zero.
    if (--ContinueSkillCount < 0) {
        Vell::Log::Error("Continue Skill Count < 0 After Decrease");
        ContinueSkillCount = 0;
    }
}

void Logic::SetTenFightData(int monster_id, int skill_id, int skill_type, std::int64_t deduceHp,
                            std::int64_t remainingHp) {
    // The oldest record is taken out, filled with the new hit and put back as the newest.
    TenFightData d = lastTenFightData.dequeue();
    d.monster_id = monster_id;
    d.skill_id = skill_id;
    d.skill_type = skill_type;
    d.deduceHp = deduceHp;
    d.remainingHp = remainingHp;
    lastTenFightData.enqueue(d);
}

void Logic::RaisePopupTextEvent(cfg::PopupType type, const std::string& strFront, const std::string& str,
                                Role* actor, Role* targetRole, bool crit, FP fPTime, Buff* buff,
                                const std::string& buffNum, Skill* skill) {
    if (BattleInstance == nullptr) {
        Vell::Log::Error("No Battle Instance Created, Popup Text Failed");
        return;
    }
    // The scene takes the time before the crit flag, the other way round from this method's own
    // parameters.
    BattleInstance->RaisePopupTextEvent(type, strFront, str, actor, targetRole, fPTime, crit, buff, buffNum,
                                        skill);
}

}  // namespace App::Runtime::Battle
