/*
 * Carries a battle from scene load to unload around the simulation in `_logic`, which LoadScene
 * sets and UnloadBattle clears. StartBattle registers callbacks that lead from the simulation back
 * into this class, equips the hero and then marks the battle ready. From there BattleUpdateFunc
 * runs the per-tick work: the mode's rules, skill casts, the level-up panel, pool upkeep and the
 * hero's facing. Pausing saves the time scale for Resume, and open views that need a pause hold
 * it. A mode must have run its Init first, because the skill getters and the tick work go through
 * model().
 */
#include "App/Runtime/BattleModes/BaseBattleSystem.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Battle/Logic/Scene/FFBattleDriver.h"
#include "App/Runtime/Battle/View/BattleObjectPoolManager.h"
#include "App/Runtime/BattleModes/ProgressionHooks.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "Oru/Core/Audio/AudioManager.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"

namespace App::Runtime::System {

using namespace App::Runtime::Battle;
using namespace App::Runtime::BattleModes;

const cfg::Tables& BattleSystemBase::Tables() {
    return *Oru::App::Config::ConfigManager::Tables();
}

BattleSystemBase::BattleSystemBase() : backTimeScale(Vell::Time::timeScale) {
    // A hook that is not set leaves its controller null, which is why later uses test the pointer
    // first.
    if (Hooks().makeLevelUpPanel) LevelUpPanelCtrl = Hooks().makeLevelUpPanel();
    if (Hooks().makeDropRewardCtrl) DropRewardCtrl = Hooks().makeDropRewardCtrl();
    if (Hooks().makeHurtStatistics) HurtStatisticsCtrl = Hooks().makeHurtStatistics();
    _chapterBattleResManager = std::make_unique<ChapterBattleResManager>();
}

BattleSystemBase::~BattleSystemBase() = default;

void BattleSystemBase::Init(BaseSetUp) {
    _CheatsSystem = GetSystem<Growth::CheatsSystem>();
    _TalentSystem = GetSystem<Heroes::TalentSystem>();
    _HeroSystem = GetSystem<Heroes::HeroSystem>();
    _DecorationSystem = GetSystem<Heroes::DecorationSystem>();
    _ArtifactSystem = GetSystem<Growth::Artifacts::ArtifactSystem>();
    _petSystem = GetSystem<Growth::PetSystem>();
    _equipSystem = GetSystem<Equipment::EquipSystem>();
    _VeinSystem = GetSystem<Growth::VeinSystem>();
    _wingSystem = GetSystem<Growth::WingSystem>();
    const cfg::Tables* tables = Oru::App::Config::ConfigManager::Tables();
    // Without the table the interval is 0, which BattleUpdateFunc takes as a facing check on each
    // tick.
    _checkHeroFaceInterval =
        tables && tables->FFVertical() ? tables->FFVertical()->CheckHeroFaceInterval() : 0;
    // The handler holds `this`, so the subscription is kept in subscriptions_ for ClearData to
    // end.
    subscriptions_.Add(RegisterEvent<SetDoubleSpeedBattleEvent>(
        [this](const SetDoubleSpeedBattleEvent& e) { SetTimeScale(e); }));
}

void BattleSystemBase::ClearData() {
    subscriptions_.Clear();
}

IBattleGrowth& BattleSystemBase::Growth() const {
    // Looked up on each call, so a registered utility takes precedence over the built-in default
    // as soon as it is there. The cast is needed because this method is const while callers get a
    // mutable interface.
    IBattleGrowth* g = GetUtility<IBattleGrowth>();
    return g ? *g : const_cast<DefaultBattleGrowth&>(defaultGrowth_);
}

IBattleSceneHost& BattleSystemBase::SceneHost() const {
    IBattleSceneHost* h = GetUtility<IBattleSceneHost>();
    return h ? *h : const_cast<BattleSceneHost&>(defaultHost_);
}

const std::vector<BattleSkillInfo*>& BattleSystemBase::GetCommonSkill1() {
    return model().BattleHeroSkills().CommonSkill1();
}
BattleSkillInfo* BattleSystemBase::GetHeroSkill() {
    return model().BattleHeroSkills().HeroSkill();
}
const std::vector<BattleSkillInfo*>& BattleSystemBase::GetCommonSkill2() {
    return model().BattleHeroSkills().CommonSkill2();
}
const std::vector<BattleSkillInfo*>& BattleSystemBase::GetAllSkills() {
    return model().BattleHeroSkills().AllSkills();
}

// ---- Pausing ----

void BattleSystemBase::PauseBattle() {
    // A second pause has to stop here: it would save the time scale 0 as the speed to return to,
    // and Resume would then leave the game standing still.
    if (_logic == nullptr || _logic->BattlePaused) return;
    backTimeScale = Vell::Time::timeScale;
    Vell::Time::timeScale = 0;
    _logic->PauseBattle(true);
}

void BattleSystemBase::Resume() {
    if (_logic == nullptr || !_logic->BattlePaused) return;
    Vell::Time::timeScale = backTimeScale;
    _logic->Resume(false);
}

bool BattleSystemBase::IsPause() const {
    // No simulation counts as paused. SwitchPause then calls Resume, which does nothing without
    // one.
    return _logic == nullptr || _logic->BattlePaused;
}

void BattleSystemBase::SwitchPause() {
    if (IsPause())
        Resume();
    else
        PauseBattle();
}

void BattleSystemBase::OpenNeedPauseView(std::type_index viewType) {
    // A type is listed once however often it is opened, so a single close takes it off again.
    if (std::find(_openViewTypes.begin(), _openViewTypes.end(), viewType) == _openViewTypes.end())
        _openViewTypes.push_back(viewType);
    PauseBattle();
}

void BattleSystemBase::CloseNeedPauseView(std::type_index viewType) {
    const auto it = std::find(_openViewTypes.begin(), _openViewTypes.end(), viewType);
    if (it != _openViewTypes.end()) _openViewTypes.erase(it);
    // The battle goes on only when the last listed view has closed: with two views open, closing
    // the first leaves it paused.
    if (_openViewTypes.empty()) Resume();
}

// The event is only a signal and its content is not read. The speed is worked out from the
// queries: 2 when double speed is chosen and a permanent card is held, otherwise 1. A query that
// is not registered counts as a no.
void BattleSystemBase::SetTimeScale(const SetDoubleSpeedBattleEvent&) {
    const auto* speed = GetUtility<Common::IBattleSpeedQueries>();
    const auto* cards = GetUtility<Common::ICardStateQueries>();
    const bool doubled =
        speed != nullptr && speed->DoubleSpeedChosen() && cards != nullptr && cards->IsHavePermanentCard();
    Vell::Time::timeScale = doubled ? 2.0f : 1.0f;
}

// ---- Revives ----

void BattleSystemBase::InitReviveTimes(int times) {
    // Only reviveTimes counts down; the total stays, so GetReviveTimes can report both, such as
    // {1, 3} after two of three revives.
    reviveTimes = totalReviveTimes = times;
}

void BattleSystemBase::Revive() {
    if (reviveTimes > 0) {
        // GetPlayer gives null when there is no simulation, so a player that is not null also
        // proves `_logic` is set.
        Role* p = GetPlayer();
        if (p != nullptr) _logic->ReviveRole(p, p->MaxHP, p);
        --reviveTimes;
    }
    isReviving = false;
}

void BattleSystemBase::CancelRevive() {
    isReviving = false;
    reviveTimes = 0;
}

void BattleSystemBase::ShowReviveView() {
    if (isReviving) return;
    std::string adName;
    if (const auto* ads = Tables().ADInfo())
        if (const auto* row = ads->GetByADType(cfg::ADInfoType::ADBattleRevive)) adName = row->ADName;
    Common::StaticHelper::WatchRewardAd(
        [this](bool ok) {
            // Fetched when the ad has ended, not when it was asked for: the battle may be gone by
            // then, and GetPlayer answers null.
            Role* p = GetPlayer();
            if (ok && p != nullptr) _logic->ReviveRole(p, p->MaxHP, p);
        },
        adName)
        .Forget();
}

void BattleSystemBase::SetHPFull() {
    Role* p = GetPlayer();
    if (p == nullptr) return;
    // The fraction is cut off: with a maximum of 101 the half is 50, so 30 HP become 80, while 80
    // HP stop at 101.
    const auto half = static_cast<std::int64_t>(static_cast<float>(p->MaxHP) * 0.5f);
    // The half is added, but never past the maximum.
    p->SetHP(std::min(p->HP + half, p->MaxHP));
}

// ---- The simulation's state ----

void BattleSystemBase::SetBattleResult(BATTLE_RESULT result) {
    if (_logic) _logic->m_battleResult = result;
}

BATTLE_RESULT BattleSystemBase::GetBattleResult() const {
    return _logic ? _logic->m_battleResult : BATTLE_RESULT::BATTLE_RESULT_DEFAULT;
}

void BattleSystemBase::SetPassTime(Vell::FP passTime) {
    if (_logic) _logic->PassTime = passTime;
}

void BattleSystemBase::KillAllEnemies() {
    if (_logic) _logic->KillAllEnemysInFF();
}

void BattleSystemBase::SetRoundEnd() {
    if (_logic) _logic->RoundEnd = true;
}

int BattleSystemBase::GetEnemyCount() const {
    return _logic ? _logic->AliveCount[cfg::SideType::Enemy] : 0;
}

std::int64_t BattleSystemBase::GetHeroAttr(cfg::Role::AttrType type) const {
    // Without a simulation, a player or an attribute set the answer is 0, so callers cannot tell
    // that case from a real 0.
    const Role* p = _logic ? _logic->MainGamePlayer() : nullptr;
    return p && p->Attributes ? p->Attributes->GetValue(type) : 0;
}

std::int64_t BattleSystemBase::GetHeroBasicAttr(cfg::Role::AttrType type) const {
    const Role* p = _logic ? _logic->MainGamePlayer() : nullptr;
    return p && p->BasicAttributes ? p->BasicAttributes->GetValue(type) : 0;
}

void BattleSystemBase::DoRefreshAttribute() {
    if (Role* p = GetPlayer()) p->DoRefreshAttribute();
}

Role* BattleSystemBase::SpanMonster(int monsterId, const RoleConfig& roleConfig, const TSVector& offset,
                                    const HeroAttr& extraAttr, bool, int sideType,
                                    const std::vector<ArtifactInfo>* artiList) {
    // Needs a loaded simulation. Creating the role does not put it into the battle; AddRole does,
    // after the role is set to cast its manual skills by itself. When creation fails nothing is
    // added and the caller gets null.
    Role* m =
        _logic->CreateCombatMonster(monsterId, roleConfig, offset, extraAttr, false, sideType, artiList);
    if (m == nullptr) return nullptr;
    m->AutoCastManualSkill = true;
    _logic->AddRole(m);
    return m;
}

Role* BattleSystemBase::SpanArenaEnemy(BattleRoleData& hinfo, const RoleConfig& roleConfig,
                                       const TSVector& offset, const HeroAttr& extraAttr) {
    Role* m = _logic->CreateArenaEnemy(hinfo, roleConfig, offset, extraAttr);
    if (m == nullptr) return nullptr;
    m->AutoCastManualSkill = true;
    _logic->AddRole(m);
    return m;
}

std::string BattleSystemBase::GetElementCount() {
    if (_logic == nullptr) return {};
    std::string out = "Allrole:" + std::to_string(_logic->AllRoleList.size()) +
                      " role:" + std::to_string(_logic->AliveCount[cfg::SideType::Friend]) +
                      " monster:" + std::to_string(_logic->AliveCount[cfg::SideType::Enemy]) +
                      " pitfall:" + std::to_string(_logic->CastTraps.size()) +
                      " effect:" + std::to_string(_logic->CastEffects.size()) + "\n";
    // A member rather than a local, so that its storage is reused from one call to the next.
    ttt.clear();
    for (const Role* r : _logic->AllRoleList) {
        const std::string name = r->GetLastModelName();
        // A linear search keeps the order in which names are met, where a sorted map would not:
        // wolf, bat, wolf gives "wolf:2,bat:1".
        auto it = std::find_if(ttt.begin(), ttt.end(), [&](const auto& e) { return e.first == name; });
        if (it == ttt.end())
            ttt.emplace_back(name, 1);
        else
            ++it->second;
    }
    for (std::size_t i = 0; i < ttt.size(); ++i)
        out += (i ? "," : "") + ttt[i].first + ":" + std::to_string(ttt[i].second);
    return out + "\n" + Hepler::BattleObjectPoolManager::GetPoolInfo();
}

// ---- Battle life ----

void BattleSystemBase::ResetData() {
    objectPoolResizeUpdateFrame = 0;
    heroId = 0;
    reviveTimes = 0;
    isReviving = false;
    isBattle_ = false;
    // A type left over from the last battle would keep the list from becoming empty, and
    // CloseNeedPauseView would not resume the next one.
    _openViewTypes.clear();
    activeFetter.clear();
    backTimeScale = 1;
}

Vell::Task<void> BattleSystemBase::LoadScene(std::string sceneName) {
    IBattleSceneHost& host = SceneHost();
    Logic* logic = co_await host.LoadBattleScene(std::move(sceneName));
    host.CloseAllViews(true);
    host.OpenBattleView(*this);
    // Set only after OpenBattleView has returned, so a getter called while the view opens does not
    // see the new simulation yet.
    _logic = logic;
    // Before the first tick: a skill the hero starts there holds the pick screen back.
    if (LevelUpPanelCtrl && logic != nullptr) LevelUpPanelCtrl->Listen(*logic);
    co_await host.InitBattleFonts();
}

Vell::Task<bool> BattleSystemBase::LoadAndStart(std::string sceneName, int serial, const int& current) {
    co_await LoadScene(std::move(sceneName));
    // `current` is a reference so that it is read afresh after the wait: a battle begun as 3 finds
    // 4 here if it was left meanwhile. The caller must keep that counter alive until this task
    // ends.
    if (serial != current) {
        if (!isRunning_) co_await UnloadBattle();
        co_return false;
    }
    if (_logic == nullptr) throw std::runtime_error("the battle scene has no simulation");
    StartBattle(nullptr);
    co_return true;
}

void BattleSystemBase::PlayResultSound(bool won) {
    if (auto audio = Oru::Core::Audio::AudioManager::Instance(); audio.IsAlive())
        audio
            ->PlayOneShot(won ? "FX/MM_battle_win.mp3" : "FX/MM_battle_lose.mp3", {},
                          Oru::Core::Audio::AudioLoadType::AA)
            .Forget();
}

void BattleSystemBase::MinutesSecondsText(std::int32_t t, std::int32_t& shown, std::string& text) {
    // The test for empty text lets the first call write even when `shown` already equals `t`, as
    // with both at 0.
    if (t == shown && !text.empty()) return;
    shown = t;
    // At most "35791394:07": the short-string buffer holds it.
    char buffer[24];
    // Minutes are not folded into hours: 125 gives "02:05" and 6000 gives "100:00". A negative
    // result means formatting failed, and the text then becomes empty.
    const int n = std::snprintf(buffer, sizeof buffer, "%02d:%02d", t / 60, t % 60);
    text.assign(buffer, static_cast<std::size_t>(std::max(n, 0)));
}

void BattleSystemBase::StartBattle(const AttrMap* enhances) {
    _logic->SetHeroList({GetHeroBattleRoleData(enhances)}, {});
    // The callbacks are in place before StartLocalBattle, so the simulation has them from its
    // start. They hold `this`, so this object must outlive their use.
    _logic->SetLuaBattleUpdateFunc([this](Vell::FP dt) { BattleUpdateFunc(dt); });
    _logic->SetCheckFFBattleResultFunction([this](int ms) { checkFFBattleResultFunction(ms); });
    _logic->SetCheckFFBattleResultEndFunction([this] { checkFFBattleResultEndFunction(); });
    _logic->SetRoundEndingUpdateFunction([this](int ms) { RoundEndingUpdateFunc(ms); });
    _logic->SetOnEnterBattleEndStateFunction([this] { OnEnterBattleEndStateFunction(); });
    BattleManager::StartLocalBattle(*_logic, 1);
    // Asked for only after StartLocalBattle, and required by everything below; a battle without a
    // player ends here with an exception, before isBattle_ is set.
    Role* p = _logic->MainGamePlayer();
    if (p == nullptr) throw std::runtime_error("the battle has no player");
    // The cheat cache is fetched inside the callback, so each call works with the model's current
    // one.
    p->SetReModifyPlayerAttrFunc([this, p](AttributeDataRoleBase* attrs) {
        if (attrs != nullptr) ModifyAttr(*p, model().BattleCheatAttrCache(), *attrs);
    });
    p->IsPlayerControlled = true;
    p->AutoCastManualSkill = true;
    p->AutoAttack = true;
    p->ManualControlEnabled = true;

    const auto* skills = Tables().FFHeroSkills();
    const int battleHero = Growth().GetBattleHeroId();
    const cfg::Combat::FFHeroSkillsCfg* first = nullptr;
    int applied = 0;
    for (const cfg::Combat::FFHeroSkillsCfg* row : skills->DataList()) {
        if (row->User != battleHero || row->SkillType != 1) continue;
        if (first == nullptr) first = row;
        // Matching rows count in table order, and only the first HeroExclusiveSkillLevel of them
        // are added: at level 2 with five matches, the first two. `first` is remembered whatever
        // the level is.
        if (applied++ < HeroExclusiveSkillLevel) AddTreasureToMainGamePlayer(row->TreatureId);
    }
    p->DoRefreshAttribute();
    if (first != nullptr && first->TreatureId_Ref != nullptr && !first->TreatureId_Ref->AddSkills.empty()) {
        BattleSkillInfo* hero = GetHeroSkill();
        // Looked up after the loop above, which adds the treasure that names these skills.
        // LinkSkill is the first of them, LinkSkills the whole list in the same order.
        hero->LinkSkill = p->GetSkillById(first->TreatureId_Ref->AddSkills[0], false);
        hero->LinkSkills.clear();
        for (int id : first->TreatureId_Ref->AddSkills)
            hero->LinkSkills.push_back(p->GetSkillById(id, false));
    }
    IBattleGrowth& growth = Growth();
    for (int id : growth.GetBattleHeroSkillTreasureIdList()) AddTreasureToMainGamePlayer(id);
    for (int id : growth.GetTalentTreasureIds()) AddTreasureToMainGamePlayer(id);
    // An id below 1 means there is nothing to add, here and for the artifact.
    if (const int star = growth.GetBattleHeroStarAdditionID(); star >= 1) AddTreasureToMainGamePlayer(star);
    if (const int arti = growth.GetCurrBattleArtifactTreasureId(); arti >= 1)
        AddTreasureToMainGamePlayer(arti);
    if (HurtStatisticsCtrl) HurtStatisticsCtrl->Init(*this);
    _logic->StartNormalBattle();
    SetTimeScale();
    // Set last, so IsBattleReady turns true only once the hero is equipped and the simulation has
    // started.
    isBattle_ = true;
}

Vell::Task<void> BattleSystemBase::UnloadBattle() {
    IBattleSceneHost& host = SceneHost();
    if (HurtStatisticsCtrl) HurtStatisticsCtrl->Disable();
    host.KillAllTweens();
    // The simulation cleans up while its scene is still loaded and before the resources and views
    // around it go.
    if (_logic != nullptr) _logic->OnBattleCleanUp();
    if (_chapterBattleResManager) _chapterBattleResManager->Clear();
    host.CleanUpMemory();
    host.CloseAllViews(false);
    co_await host.OpenCommonView();
    host.OpenMainView();
    // Cleared before the wait below: whatever runs while the scene unloads then finds no
    // simulation instead of one that is being taken down.
    _logic = nullptr;
    co_await host.UnloadBattleScene();
    host.ReclaimMemory();
}

// ---- Per tick ----

void BattleSystemBase::BattleUpdateFunc(Vell::FP fixedDeltaTime) {
    OnBattleUpdate(fixedDeltaTime);
    // Fetched after the mode's own rules have run, so the cast works on the player as they left
    // it.
    if (Role* p = GetPlayer()) CheckAndCastSkill(*p, model().BattleHeroSkills(), fixedDeltaTime);
    if (LevelUpPanelCtrl) LevelUpPanelCtrl->Update(fixedDeltaTime);
    // Pool upkeep runs on every 31st tick only, to keep its cost out of the others.
    if (++objectPoolResizeUpdateFrame >= 31) {
        objectPoolResizeUpdateFrame = 0;
        Hepler::BattleObjectPoolManager::ResizeAvailable();
        if (_chapterBattleResManager) _chapterBattleResManager->Update();
    }
    // The counter has to exceed the interval, so an interval of 3 gives a check on every fourth
    // tick.
    if (++AutoChangePlayerFaceFrame > _checkHeroFaceInterval) {
        AutoChangePlayerFaceFrame = 0;
        AutoChangePlayerFace();
    }
}

void BattleSystemBase::checkFFBattleResultEndFunction() {
    // SetRoundEnd only raises a flag. Here it becomes the RoundEnding state, and
    // RoundEndingUpdateFunc then marks the battle finished.
    if (_logic && _logic->RoundEnd) _logic->SetNextBattleState(BattleState::RoundEnding, "");
}

void BattleSystemBase::RoundEndingUpdateFunc(int) {
    if (_logic) _logic->BattleFinished = true;
}

void BattleSystemBase::AutoChangePlayerFace() {
    Role* p = GetPlayer();
    if (p == nullptr) return;
    // Both sides start at the origin, so the hero is never drawn past it.
    Vell::FP leftX, rightX;
    int leftCount = 0, rightCount = 0;
    const Vell::FP px = p->CurrPosition.x;
    for (const Role* r : _logic->AliveRoles(cfg::SideType::Enemy)) {
        const Vell::FP x = r->CurrPosition.x;
        // A boss or elite decides the side alone: its 10000 outweighs the ordinary enemies counted
        // so far, and the loop stops. With three enemies on the left and then a boss on the right,
        // it is 3 against 10000. Its position also replaces the one gathered for that side.
        if (r->IsBoss() || r->IsElite()) {
            if (x < px) {
                leftX = x;
                leftCount += 10000;
            } else {
                rightX = x;
                rightCount += 10000;
            }
            break;
        }
        if (x < px) {
            ++leftCount;
            if (x > leftX) leftX = x;
        } else {
            ++rightCount;
            if (x < rightX) rightX = x;
        }
    }
    const Vell::FP radius(p->GetCollideRadius());
    const TSVector left(-Vell::FP::One, Vell::FP{}, Vell::FP{});
    const TSVector right(Vell::FP::One, Vell::FP{}, Vell::FP{});
    if (leftCount > rightCount) {
        // A hero already facing this way is left where it stands, so a gap is closed only together
        // with a turn.
        if (p->FaceDirection() == left) return;
        // The spot where the hero's collision radius just reaches the enemy. With the hero at 300,
        // enemies at 100 and 200 and a radius of 50, it is 250, and the hero turns and moves
        // there. From 800 the gap would be 550, over the limit, and it does not even turn.
        const Vell::FP edge = leftX + radius;
        if (px - edge > Vell::FP(500)) return;
        p->SetFaceDirection(left, true);
        // Only a step toward the enemy is made: at 220 in the same example the hero turns but is
        // not pushed back to 250.
        if (edge < px) p->SetPosition(TSVector(edge, p->CurrPosition.y, p->CurrPosition.z), true);
        return;
    }
    // A tie takes this branch too, also when no enemy is alive.
    if (p->FaceDirection() == right) return;
    const Vell::FP edge = rightX - radius;
    if (edge - px > Vell::FP(500)) return;
    p->SetFaceDirection(right, true);
    if (edge > px) p->SetPosition(TSVector(edge, p->CurrPosition.y, p->CurrPosition.z), true);
}

}  // namespace App::Runtime::System
