/*
 * Drives a battle from the engine's fixed step and plays out what the logic reports. RunFixedStep
 * turns elapsed time into whole logic ticks, files the player's input just before each tick, then
 * hands queued events to the views and updates the controllers. The Raise methods stamp popups,
 * hurts and effects with a logic frame and a fraction of a tick, and HandleEvents holds them back
 * until Due says their moment has come. Input records are keyed by frame and reused. At teardown
 * they must return to their pool before the leak check runs.
 */
#include "App/Runtime/Battle/Logic/Scene/BattleInstance.h"

#include <algorithm>

#include "App/Runtime/Battle/Logic/Map/BattleMapManager.h"
#include "App/Runtime/Battle/Logic/Pool/ClassObjectPoolMgr.h"
#include "App/Runtime/Battle/Logic/Scene/FFBattleDriver.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/Logic/Utils/RandomUtil.h"
#include "App/Runtime/Battle/Logic/Views/BattleViews.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "Vell/Platform/EngineSettings.h"
#include "Vell/Platform/Prefs.h"
#include "Vell/Platform/Screen.h"

namespace App::Runtime::Battle {

// The static empty set keeps the returned reference valid without a Logic, so callers test just
// the single view pointer they need.
const BattleViews& BattleInstance::Views() const {
    static const BattleViews none;
    return Logic != nullptr ? Logic->Views() : none;
}

BattleInstance::BattleInstance() {
    Instance = this;
    // One slot is enough: GetUserOperDataNew puts in at most one record.
    OperDataList.reserve(1);
    // About a second's worth of a full field's events, made before it fights;
    // popups and effects wait up to that long, a few shown a frame.
    popupTextEventQueue.Reserve(4 * kEventRoom);
    dropItemEventQueue.Reserve(kEventRoom);
    monsterDieEventQueue.Reserve(kEventRoom);
    roleHurtEventQueue.Reserve(kEventRoom);
    playEffectEventQueue.Reserve(4 * kEventRoom);
}

BattleInstance::~BattleInstance() {
    // A newer instance may have taken over Instance, and that one must stay registered.
    if (Instance == this) Instance = nullptr;
}

void BattleInstance::OnDestroy() {
    popupTextEventQueue.Clear();
    dropItemEventQueue.Clear();
    monsterDieEventQueue.Clear();
    if (Instance == this) Instance = nullptr;
}

void BattleInstance::FixedUpdate() {
    RunFixedStep(Vell::Time::deltaTime);
}

// Pausing stops ticks and events, except for a robot, while controllers go on being updated. Run
// modes other than Local and Idle get no ticks from here.
void BattleInstance::RunFixedStep(float dt) {
    if (!m_battleRunning) return;
    if (Logic != nullptr && Logic->BattleStarted && (!Logic->BattlePaused || isRobot)) {
        if (Logic->BattleRunMode == BattleRunMode::LocalMode ||
            Logic->BattleRunMode == BattleRunMode::IdleMode) {
            // Whole ticks in single precision, the remainder kept: the tick
            // count follows game time alone; the engine's maximumDeltaTime
            // bounds how many ticks a stall can cause.
            accumulatedDeltaTime += dt;
            // A step worth 2.5 ticks runs two and carries half a tick over to the next step.
            while (accumulatedDeltaTime >= Const::FixedDeltaFloatTime) {
                // Comes before the tick because it files input under LogicFrameCount + 1, the
                // frame about to run.
                UpdateLocalOperation();
                BattleLogicUpdate();
                accumulatedDeltaTime -= Const::FixedDeltaFloatTime;
            }
        }
        // Handled once after the ticks, so events they raised can still be shown in this step.
        HandleEvents();
    }
    BattleFrameUpdate(dt);
}

void BattleInstance::BattleLogicUpdate() {
    // Tested again here because several ticks can run in one step and an earlier one may have
    // stopped the battle.
    if (!m_battleRunning || Logic == nullptr) return;
    Logic->OnLogicUpdate(Const::FixedDeltaTime);
    Logic->AirWall().UpdateAirWall(this, Const::FixedDeltaTime);
}

void BattleInstance::BattleFrameUpdate(float dt) {
    if (!m_battleRunning) return;
    // Indexed, with the size read again each time, because an update may add a controller and a
    // push_back would invalidate iterators.
    for (std::size_t i = 0; i < RoleControllers.size(); ++i) {
        if (RoleControllers[i] != nullptr) RoleControllers[i]->OnFrameUpdate(dt);
    }
    for (std::size_t i = 0; i < EffectControllers.size(); ++i) {
        if (EffectControllers[i] != nullptr) EffectControllers[i]->OnFrameUpdate(dt);
    }
    // Stopped controllers are taken out in a separate backward pass, so the update loops above do
    // not skip a neighbour.
    for (std::size_t i = RoleControllers.size(); i-- > 0;) {
        if (RoleControllers[i] == nullptr || !RoleControllers[i]->IsRunning()) {
            RoleControllers.erase(RoleControllers.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (std::size_t i = EffectControllers.size(); i-- > 0;) {
        if (EffectControllers[i] == nullptr || !EffectControllers[i]->IsRunning()) {
            EffectControllers.erase(EffectControllers.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    if (Views().popupText != nullptr) Views().popupText->Update(dt);
}

void BattleInstance::OnFFBattleStart() {
    // Frame numbers are the keys, so input left from an earlier battle could otherwise be read as
    // this one's.
    DropOperDict();
    m_battleRunning = true;
}

void BattleInstance::OnBattleStart(BattleMode) {
    if (Views().popupText != nullptr) Views().popupText->ClearCamera();
    DropOperDict();
    m_battleRunning = true;
}

void BattleInstance::InitRolePositions(const cfg::Combat::FFMonsterComboCfg*) {
    if (Logic == nullptr) return;
    for (Role* r : Logic->AllRoleList) {
        if (r->Side == cfg::SideType::Enemy) {
            // Enemies are placed without further conditions. On the friendly side pets and roles
            // with another roleCreatType keep the position they have.
            r->SetPosition(Logic->GetRoleInitPos(cfg::SideType::Enemy, r->TeamIdx), false);
        } else if (r->Side == cfg::SideType::Friend && r->ElemType != cfg::ElementType::PetRole &&
                   r->roleCreatType == 1) {
            r->SetPosition(Logic->GetRoleInitPos(cfg::SideType::Friend, r->TeamIdx), false);
        }
    }
}

// Does not look for duplicates: a controller added twice would be updated twice a frame.
void BattleInstance::AddRoleController(IElementController* roleCtrl) {
    if (roleCtrl != nullptr) RoleControllers.push_back(roleCtrl);
}

void BattleInstance::removeRoleController(IElementController* roleCtrl) {
    if (roleCtrl == nullptr) return;
    auto it = std::find(RoleControllers.begin(), RoleControllers.end(), roleCtrl);
    if (it != RoleControllers.end()) RoleControllers.erase(it);
}

void BattleInstance::AddEffectController(IElementController* effCtrl) {
    if (effCtrl != nullptr) EffectControllers.push_back(effCtrl);
}

// ---- presentation queues --------------------------------------------------

namespace {
bool PopupShownInFF(cfg::PopupType t) {
    switch (t) {
        case cfg::PopupType::Hurt:
        case cfg::PopupType::Heal:
        case cfg::PopupType::Immune:
        case cfg::PopupType::Dodge:
        case cfg::PopupType::Crit:
        case cfg::PopupType::CritBHit:
        case cfg::PopupType::critCHit:
        case cfg::PopupType::Combo:
        case cfg::PopupType::Poison:
        case cfg::PopupType::ElementDamage:
            return true;
        default:
            return false;
    }
}
}  // namespace

void BattleInstance::RaisePopupTextEvent(cfg::PopupType type, const std::string& strFront,
                                         const std::string& str, Role* actor, Role* target, FP fP, bool crit,
                                         Buff* buff, const std::string& buffNum, Skill* skill) {
    // Popups are pure display, so in jump mode and after the end they are not queued at all.
    if (battleJumpMode || Logic == nullptr || Logic->BattleEnd) return;
    // In an FFBattle the type must be on the shown list unless a buff comes with the popup, which
    // lets other types through.
    if (Logic->BattleMode == BattleMode::FFBattle && buff == nullptr && !PopupShownInFF(type)) return;
    PopupTextEvent e;
    e.Type = type;
    e.ContentFront = strFront;
    e.ContentNum = str;
    e.Actor = actor;
    e.targetRole = target;
    e.IsCrit = crit;
    e.LogicFrameNo = Logic->LogicFrameCount;
    e.PlayTimeRate = fP;
    e.buff = buff;
    e.TimeNum = buffNum;
    e.skill = skill;
    popupTextEventQueue.Enqueue(std::move(e));
}

// Queued in jump mode and after the end too, unlike popups, because the hurt statistics are fed
// from this queue.
void BattleInstance::RaiseRoleHurtEvent(Role* target, Role* caster, FP hurtTimeRate, std::int64_t hurtValue,
                                        Skill* skill) {
    RoleHurtEvent e;
    e.Actor = target;
    e.Attacker = caster;
    e.LogicFrameNo = Logic != nullptr ? Logic->LogicFrameCount : 0;
    e.PlayTimeRate = hurtTimeRate;
    e.HurtValue = hurtValue;
    e.Skill = skill;
    roleHurtEventQueue.Enqueue(e);
}

void BattleInstance::RaisePlayEffectEvent(Element* target, const std::string& effectName,
                                          const std::string& dummy, Vell::Vector3 posOffset,
                                          Vell::Vector3 faceDir, FP realPlayTimeRate, int randomDelayRange,
                                          bool follow) {
    if (effectName.empty()) return;
    PlayEffectEvent e;
    e.TargetElem = target;
    e.EffectName = effectName;
    e.DummyName = dummy;
    e.PosOffset = posOffset;
    e.FaceDir = faceDir;
    e.FollowTarget = follow;
    const int frame = Logic != nullptr ? Logic->LogicFrameCount : 0;
    if (randomDelayRange < 1) {
        e.TimeRate = realPlayTimeRate;
        e.LogicFrameNo = frame;
    } else {
        // Drawn from the battle's own random generator, so leaving the draw out or adding one
        // would shift the numbers later calls get.
        const float d =
            static_cast<float>(Logic != nullptr ? Logic->Random().TSRandInRange(1, randomDelayRange) : 1) /
            34.0f;
        // The whole part moves the frame and the rest moves the rate: a draw of 51 gives 1.5, so
        // the effect waits one frame more and half a tick on top.
        const int k = static_cast<int>(d);
        e.TimeRate = realPlayTimeRate + FP::FromFloat(d) - FP(k);
        e.LogicFrameNo = frame + k;
    }
    // At most three effects play a frame: in a crowd more arrive than that, and the
    // backlog would grow for the rest of the battle. The oldest waiting one gives way.
    if (playEffectEventQueue.Count() >= 4 * kEventRoom) playEffectEventQueue.Dequeue();
    playEffectEventQueue.Enqueue(std::move(e));
}

void BattleInstance::RaiseMonsterDieEvent(Role* monster, int roundId) {
    if (monster == nullptr || monster->Side != cfg::SideType::Enemy) return;
    MonsterDieEvent e;
    e.MonsterId = monster->ID;
    e.DiedMonster = monster;
    // ID and position are copied now, since the role may have moved or been reused when the event
    // is handled.
    e.MonsterPos = monster->CurrPosition;
    e.RoundId = roundId;
    monsterDieEventQueue.Enqueue(e);
}

// An event from a past frame is due, one from a coming frame is not, and within the current frame
// the rate decides. For frame 100 and rate 0.4 that means not due at 0.3 of a tick, due at 0.5,
// and due in frame 101 whatever the rate. Logic must be set, which HandleEvents checks first.
bool BattleInstance::Due(int frame, FP rate, float sinceTick) const {
    const int now = Logic->LogicFrameCount;
    if (frame < now) return true;
    if (frame > now) return false;
    return !(FP::FromFloat(sinceTick) < rate);
}

ObjectAgent* BattleInstance::PlayEffect(const BattleViews& views, const std::string& effectRes,
                                        const TSVector& pos, const TSVector& direction, float scale,
                                        Element* effect, bool isChangePos) {
    if (views.createManager == nullptr) return nullptr;
    return views.createManager->CreateEffectController(effectRes, pos, direction, scale, effect, isChangePos);
}
void BattleInstance::PlayRoleEffect(Role* role, const PlayEffectEvent& evt) {
    role->AddEffect(evt.EffectName, evt.DummyName, evt.PosOffset, evt.FaceDir, evt.FollowTarget, nullptr);
}

void BattleInstance::HandleEvents() {
    if (Logic == nullptr) return;
    // Real time since the last tick, measured in ticks. It can pass 1 when the next tick is late.
    const float sinceTick = (static_cast<float>(Vell::Time::realtimeSinceStartup) - Logic->FixedLogicTime) /
                            Const::FixedDeltaFloatTime;

    int shown = 0;
    // The count is taken up front because events not yet due go back into the queue, and the loop
    // would otherwise meet them again. With A not due and B to E due, B, C and D are shown and the
    // queue is left as E, A.
    for (std::size_t n = popupTextEventQueue.Count(), i = 0; i < n && shown < 3; ++i) {
        PopupTextEvent e = popupTextEventQueue.Dequeue();
        if (!Due(e.LogicFrameNo, e.PlayTimeRate, sinceTick)) {
            popupTextEventQueue.Enqueue(std::move(e));
            continue;
        }
        if (e.Actor != nullptr && e.Actor->ElemType == cfg::ElementType::Role) {
            // A popup for a role whose bar reports a hide time is dropped, not put back, and does
            // not use up one of the three places.
            if (auto* view = dynamic_cast<IRoleView*>(e.Actor->Controller());
                view && view->FloatingBarHideTime() > 0) {
                continue;
            }
        }
        if (Views().popupText != nullptr) {
            Views().popupText->CreateText(e.Type, e.ContentFront, e.ContentNum, e.Actor, e.targetRole,
                                          e.IsCrit, e.LogicFrameNo, e.buff, e.TimeNum, e.skill);
        }
        // Counted without a popup view too, so the queue drains at the same pace when nothing is
        // drawn.
        ++shown;
    }

    // One death per call, oldest first and without a Due test. It leaves the queue even if there
    // is no GameRuler to take it.
    if (!monsterDieEventQueue.Empty()) {
        const MonsterDieEvent e = monsterDieEventQueue.Dequeue();
        if (GameRuler != nullptr) GameRuler->HandleMonsterDieEvent(e);
    }

    // At most one hurt shake per call. Every due hurt still reaches the
    // statistics: only the extra shakes are suppressed.
    bool shook = false;
    for (std::size_t n = roleHurtEventQueue.Count(), i = 0; i < n; ++i) {
        RoleHurtEvent e = roleHurtEventQueue.Dequeue();
        if (!Due(e.LogicFrameNo, e.PlayTimeRate, sinceTick)) {
            roleHurtEventQueue.Enqueue(e);
            continue;
        }
        if (!shook) {
            auto* view = e.Actor != nullptr ? dynamic_cast<IRoleView*>(e.Actor->Controller()) : nullptr;
            // A role without BaseData may shake; otherwise ShakeMode 0 rules it out.
            const bool canShake =
                e.Actor != nullptr && (e.Actor->BaseData == nullptr || e.Actor->BaseData->ShakeMode != 0);
            if (canShake && view != nullptr) {
                view->DoHurtShake(e.Attacker);
                // Set only after a real shake, so a hurt on a role without a view leaves the turn
                // to the next one.
                shook = true;
            }
        }
        // Damage taken by the main player is left out of the statistics. A hurt without a skill is
        // reported as a normal attack with SkillId 0.
        if (e.Actor != Logic->MainGamePlayer()) {
            HurtStatisticsEvent s;
            s.SkillId = e.Skill != nullptr ? e.Skill->ID : 0;
            s.IsNormalAttack = e.Skill != nullptr ? e.Skill->IsNormalAttack() : true;
            s.SkillCategory = e.Skill != nullptr ? e.Skill->Category() : cfg::SkillCategory::HERO_SKILL;
            s.HurtValue = e.HurtValue;
            Logic->Events().Send(s);
        }
    }

    int played = 0;
    // Same scheme as the popups: one pass over the events present at the start, three played at
    // most, those not due put back.
    for (std::size_t n = playEffectEventQueue.Count(), i = 0; i < n && played < 3; ++i) {
        PlayEffectEvent e = playEffectEventQueue.Dequeue();
        if (!Due(e.LogicFrameNo, e.TimeRate, sinceTick)) {
            playEffectEventQueue.Enqueue(std::move(e));
            continue;
        }
        if (e.TargetElem != nullptr && e.TargetElem->ElemType == cfg::ElementType::Role) {
            // The cast is unchecked and relies on ElemType being Role only for real Role objects.
            PlayRoleEffect(static_cast<Role*>(e.TargetElem), e);
        } else {
            // Without a role to attach to, PosOffset itself serves as the position.
            PlayEffect(e.EffectName, e.PosOffset, e.FaceDir, Vell::Vector3{1, 1, 1});
        }
        ++played;
    }
}

void BattleInstance::ShakeCamera(int shakeTime, int shakeRangeX, int shakeRangeY) {
    if (Views().camera == nullptr) return;
    // Time arrives in milliseconds and ranges in hundredths: 500 and 20 become half a second and
    // 0.2.
    Views().camera->ShakeCamera(static_cast<float>(shakeTime) / 1000.0f,
                                static_cast<float>(shakeRangeX) / 100.0f,
                                static_cast<float>(shakeRangeY) / 100.0f);
}

// ---- operation buffer -----------------------------------------------------

void BattleInstance::RecordSelfOperData(int frameId, OpType operType, const TSVector& operOrient, int opParam,
                                        int opParam2, bool isManual) {
    // There is a single slot, so a second input before the next tick replaces the first.
    SelfOperData.frameIndex = frameId;
    SelfOperData.operType = operType;
    SelfOperData.operOrient = operOrient;
    SelfOperData.operParam = opParam;
    SelfOperData.operParam2 = opParam2;
    // Cleared because the slot is reused and would otherwise carry an older value.
    SelfOperData.operParam3 = 0;
    SelfOperData.isManual = isManual;
}

void BattleInstance::UpdateLocalOperation() {
    if (Logic == nullptr || Logic->MainGamePlayer() == nullptr) return;
    hasOperDict = true;
    const int f = Logic->LogicFrameCount + 1;
    // Input stamped for another frame is not filed, so the recorder has to use the number of the
    // coming tick.
    if (SelfOperData.frameIndex != f) return;
    // Already filed for this frame: the newer input overwrites the record in place.
    if (auto it = operDict.find(f); it != operDict.end()) {
        it->second->CopyFrom(SelfOperData);
        return;
    }
    // Inputs are read only in their own frame: the oldest one already read
    // lends its record and map node, so a long battle allocates none.
    if (!operDict.empty() && operDict.begin()->first <= Logic->LogicFrameCount) {
        // Extracting the node lets its key change without a new allocation. With 40 frames done
        // and an oldest entry of 37, that entry becomes frame 41.
        auto node = operDict.extract(operDict.begin());
        node.key() = f;
        node.mapped()->CopyFrom(SelfOperData);
        operDict.insert(std::move(node));
        return;
    }
    // Reached while no filed input is old enough to reuse, mostly at the start of a battle.
    LocalOperData* d = SpawnFromPool<LocalOperData>(Logic->Pools());
    d->CopyFrom(SelfOperData);
    operDict.emplace(f, d);
}

LocalOperData* BattleInstance::getOperData() {
    if (LocalOperDataIndex < static_cast<int>(localOperDataList.size())) {
        LocalOperData* d = localOperDataList[static_cast<std::size_t>(LocalOperDataIndex)].get();
        // Records are handed out again after LocalOperDataIndex returns to 0, so old content must
        // be wiped first.
        d->Reset();
        ++LocalOperDataIndex;
        return d;
    }
    localOperDataList.push_back(std::make_unique<LocalOperData>());
    ++LocalOperDataIndex;
    return localOperDataList.back().get();
}

// Returns the same member list each time, refilled with no more than one record, so the contents
// hold only until the next call.
const std::vector<LocalOperData*>& BattleInstance::GetUserOperDataNew(std::int64_t, int frameNo) {
    LocalOperDataIndex = 0;
    getOperData();
    OperDataList.clear();
    if (Logic == nullptr || (Logic->BattleRunMode != BattleRunMode::LocalMode &&
                             Logic->BattleRunMode != BattleRunMode::IdleMode)) {
        return OperDataList;
    }
    if (auto it = operDict.find(frameNo); it != operDict.end()) OperDataList.push_back(it->second);
    return OperDataList;
}

// Null means the run mode has no local input, while a frame without input gives a blank record.
// That blank is shared and reset by the next call, so it must not be kept.
LocalOperData* BattleInstance::GetUserOperData(std::int64_t, int frameNo) {
    OperData.Reset();
    if (Logic == nullptr || (Logic->BattleRunMode != BattleRunMode::LocalMode &&
                             Logic->BattleRunMode != BattleRunMode::IdleMode)) {
        return nullptr;
    }
    if (auto it = operDict.find(frameNo); it != operDict.end()) return it->second;
    return &OperData;
}

// Zero stands both for no input in this frame and for a run mode without local input.
TSVector BattleInstance::GetOperOrient(std::int64_t, int frameNo) const {
    if (Logic == nullptr || (Logic->BattleRunMode != BattleRunMode::LocalMode &&
                             Logic->BattleRunMode != BattleRunMode::IdleMode)) {
        return TSVector::zero;
    }
    if (auto it = operDict.find(frameNo); it != operDict.end()) return it->second->operOrient;
    return TSVector::zero;
}

void BattleInstance::DropOperDict() {
    // The records go back to their pool, so the teardown's leak check does
    // not report the previous battle's inputs.
    for (auto& [frame, d] : operDict) RecycleToPool(d);
    operDict.clear();
}

void BattleInstance::InitDevice() {
    Vell::EngineSettings::sleepTimeout(Vell::EngineSettings::kNeverSleep);
    Vell::Screen::SetOrientation(Vell::ScreenOrientation::Portrait);
    Vell::EngineSettings::autorotateToPortrait(true);
    Vell::EngineSettings::autorotateToPortraitUpsideDown(false);
    Vell::EngineSettings::autorotateToLandscapeLeft(false);
    Vell::EngineSettings::autorotateToLandscapeRight(false);
    const int w = Vell::Screen::width();
    const int h = Vell::Screen::height();
    // The shorter side is passed first, so the result is upright even if the screen still reports
    // landscape: 1920 by 1080 is stored as 1080 by 1920.
    BattleConfig::SetScreenResolution(std::min(w, h), std::max(w, h));
}

// The battle mode is ignored: one stored preference serves them all.
void BattleInstance::SaveAutoBattleMode(BattleMode /*bmode*/, bool autoBattleMode) {
    Vell::Prefs::Instance().SetInt(AUTO_BATTLE_MODE_KEY, autoBattleMode ? 1 : 0);
}

void BattleInstance::AutoBattleMode(bool on) {
    autoBattleMode_ = on;
    // Without a Logic the choice holds for this instance but is not saved.
    if (Logic != nullptr) SaveAutoBattleMode(Logic->BattleMode, on);
}

// ---- teardown -------------------------------------------------------------

void BattleInstance::ClearResourcesInBattle() {
    // Role controllers are left running here; ClearResources is the one that stops them as well.
    for (IElementController* c : EffectControllers) {
        if (c != nullptr) c->Stop();
    }
    EffectControllers.clear();
    popupTextEventQueue.Clear();
    dropItemEventQueue.Clear();
    monsterDieEventQueue.Clear();
}

void BattleInstance::OnBattleEnd() {
    // Deaths still waiting are dropped, so GameRuler is not told of them after the end.
    monsterDieEventQueue.Clear();
}

void BattleInstance::ClearResources() {
    for (IElementController* c : RoleControllers) {
        if (c != nullptr) c->Stop();
    }
    for (IElementController* c : EffectControllers) {
        if (c != nullptr) c->Stop();
    }
    RoleControllers.clear();
    EffectControllers.clear();
    popupTextEventQueue.Clear();
    dropItemEventQueue.Clear();
    monsterDieEventQueue.Clear();
    // Queued events hold plain pointers to roles and skills, so they must not outlive the battle's
    // objects.
    roleHurtEventQueue.Clear();
    playEffectEventQueue.Clear();
    // From here RunFixedStep returns at once, until one of the start methods sets the flag again.
    m_battleRunning = false;
}

void BattleInstance::ClearClassObjectPool() {
    DropOperDict();
}

void BattleInstance::ResetSelfPickTrea() {
    SelfPickTreaQueue = {};
    // Forgets the entries without recycling them, so DropOperDict has to run first, as it does in
    // CleanUpMemory.
    operDict.clear();
    SelfOperData.operType = OpType::OP_NONE;
}

void BattleInstance::CleanUpMemory() {
    Vell::Log::Error("-------- Start Clearn Up All Memory -------");
    if (Logic != nullptr) Logic->ResetBattleState();
    ClearResources();
    ClearClassObjectPool();
    ResetSelfPickTrea();
    // Placed after the logic reset and ClearClassObjectPool, because objects not yet returned by
    // then would be reported as leaks.
    if (Logic != nullptr) Logic->Pools().CheckUnRecyclePool();
    ClearItemDropModel();
    if (Views().popupText != nullptr) Views().popupText->ClearAllTexts();
    ClearBattleFonts();
    IBattleTeardown* views = Views().teardown;
    if (views != nullptr) {
        views->ClearFloatingBars();
        views->ClearEffectAssets();
    }
    ++cleanCounter;
    if (views != nullptr) views->ClearBattleResources();
    if (Views().camera != nullptr) Views().camera->ClearAllWeatherEff();
    if (views != nullptr) {
        views->ClearSoundCache();
        // Comes after the clearing above, since an asset still referenced by a cache would not
        // count as unused.
        views->UnloadUnusedAssets();
        views->DumpResRecord();
    }
    operSendFrame = 0;
}

}  // namespace App::Runtime::Battle
