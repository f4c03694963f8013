/*
 * Runs one god-war floor from the stored picks to the result screen. PreEnterBattle starts Enter,
 * which loads the scene, subscribes to monster deaths and starts the simulation; the tick methods
 * then advance the clock, spawn waves and look for the end, which leads through EndBattle and
 * ShowResult to ExitBattle. The flags isRunning_, leaving_ and ended_ keep entry, exit and end
 * from running twice, while battleSerial_ tells a suspended EndBattle that its battle is gone.
 * Battle clocks count milliseconds; the table's PersistTime is in seconds.
 */
#include "App/Runtime/Dungeons/GodWarDungeonBattleSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/DungeonRules.h"
#include "App/Config/Tables.h"
#include "App/Runtime/BattleModes/ProgressionHooks.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/ReplyChecks.h"
#include "App/Runtime/Common/Views/AudioPathHelper.h"
#include "App/Runtime/Common/Views/CommonButtomView.h"
#include "App/Runtime/Dungeons/GodWarDungeonModel.h"
#include "App/Runtime/Dungeons/GodWarDungeonSystem.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/Core/Audio/AudioManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"

namespace App::Runtime::Dungeons {

using namespace App::Runtime::Battle;
using Oru::App::ReplyPtr;
using Vell::FP;

namespace {

constexpr const char* kTowerViewName = "GodWarDungeonView";
// Bounds for rows and replies that are outside input.
constexpr int kMaxWaveMonsters = 1000;
// The longest floor the battle clock holds, in seconds.
constexpr std::int64_t kMaxPersistSeconds = INT32_MAX / 1000;

// The default hooks, installed by the constructor. Each use tests its hook first, so one that is
// replaced by an empty function is simply skipped.
GodWarDungeonBattleHooks RealHooks() {
    GodWarDungeonBattleHooks h;
    h.Track = [](std::string_view name, const Oru::App::Stats::StatsProperties& props) {
        Common::Track(name, &props);
    };
    h.OpenResult = [](GodWarDungeonBattleSystem& battle, const GodWarBattleResult& result) {
        // False tells ShowResult that no screen came up, and it then leaves the floor by itself.
        if (!BattleModes::Hooks().openBattleResult) return false;
        BattleModes::Hooks().openBattleResult(battle, result.IsSuccess);
        return true;
    };
    h.PlaySound = [](const char* path) {
        if (auto audio = Oru::Core::Audio::AudioManager::Instance(); audio.IsAlive())
            audio->PlayOneShot(path, {}, Oru::Core::Audio::AudioLoadType::AA).Forget();
    };
    return h;
}

}  // namespace

GodWarDungeonBattleSystem::GodWarDungeonBattleSystem()
    : Hooks(RealHooks()), _api(std::make_unique<GodWarDungeonApi>()) {}

// The bus handlers capture this, so they are dropped before the object goes.
GodWarDungeonBattleSystem::~GodWarDungeonBattleSystem() {
    battleEvents_.Clear();
}

void GodWarDungeonBattleSystem::SetApi(std::unique_ptr<GodWarDungeonApi> tower) {
    // A null api is ignored and the current one kept, which lets the other methods call _api
    // without a check.
    if (tower) _api = std::move(tower);
}

void GodWarDungeonBattleSystem::OnInit() {
    Init();
    _godWarModel = GetModel<GodWarDungeonModel>();
    _cheatsSystem = GetUtility<Common::ICheatsBattleQueries>();
    _combatPrepareModel = GetUtility<BattleModes::IBattleRewardStore>();
}

// ---- The preparation ----

std::string GodWarDungeonBattleSystem::GetTitle() {
    return GodWarDungeonSystem::TitleOf(_godWarModel ? _godWarModel->CurrGodWarDungeonCfg() : nullptr);
}

Vell::Task<void> GodWarDungeonBattleSystem::InitData() {
    // The owned cheats are awaited before anything is reset. From there on there is no suspension
    // point, so the preparation is cleared and refilled in one stretch.
    const std::vector<BattleModes::IBattleGrowth::CheatsInfoData> owned =
        co_await BattleModes::OwnedBattleCheats(_cheatsSystem, Growth());
    BattleModes::DungeonBattlePrepareModel& m = *_battleModel;
    m.ResetData();
    ResetData();
    const std::int32_t star = Tables().Vertical() ? Tables().Vertical()->GodWarDungeonCheatsStar() : 0;
    static const std::vector<std::int32_t> none;
    const auto& cheats = _godWarModel ? _godWarModel->Cheats : none;
    const auto& skills = _godWarModel ? _godWarModel->Skills : none;
    // Without a tower model the picks are restored from an empty list with 0 points.
    m.RestoreCheats(owned, BattleModes::CheatValueOf(_cheatsSystem, Growth()), star, cheats,
                    _godWarModel ? _godWarModel->MaxCheatsPoint() : 0);
    HeroExclusiveSkillLevel = m.RestoreSkills(skills, _godWarModel ? _godWarModel->MaxSkillPoint() : 0);
    InitHeroExclusiveDataByLevel();
    const cfg::GodWarDungeonCfg* row = _godWarModel ? _godWarModel->CurrGodWarDungeonCfg() : nullptr;
    // The kill counters are set here as well as in Enter, so the goal text already reads 0 of the
    // floor's count before the battle starts.
    _killMonsterNum = 0;
    _goalKillNum = row ? row->KillMonsterCount : 0;
}

void GodWarDungeonBattleSystem::RecordDungeonPrepareCheats(std::vector<int> cheats) {
    Record(std::move(cheats), false);
}

void GodWarDungeonBattleSystem::RecordDungeonPrepareSkills(std::vector<int> skills) {
    Record(std::move(skills), true);
}

void GodWarDungeonBattleSystem::Record(std::vector<int> ids, bool skills) {
    if (_godWarModel == nullptr) return;
    // Position by position: a reordered choice of the same ids is a change.
    if (ids == (skills ? _godWarModel->Skills : _godWarModel->Cheats)) return;
    // The reply can arrive after this system is destroyed, so the callback holds a weak handle and
    // does nothing once it has expired.
    std::weak_ptr<GodWarDungeonBattleSystem*> weak = self_;
    auto apply = [weak, skills](const ReplyPtr& reply) {
        const auto self = weak.lock();
        if (!self) return;
        GodWarDungeonModel* model = (*self)->_godWarModel;
        // The model changes only from what the reply echoes, not from the ids that were sent, so a
        // failed store leaves the former picks in place. The reply may be null, hence the fixed
        // message for that case.
        if (!Common::Succeeded(reply)) {
            Vell::Log::Error(reply ? reply->result().errmsg()
                                   : std::string("god-war: storing the picks got no reply"));
            return;
        }
        if (model == nullptr) return;
        if (skills ? !reply->has_changegodwardungeonskillsresponse()
                   : !reply->has_changegodwardungeoncheatsresponse()) {
            Vell::Log::Warning("god-war: a picks store without its echo; the picks stay");
            return;
        }
        if (skills)
            model->ApplySkills(reply->changegodwardungeonskillsresponse());
        else
            model->ApplyCheats(reply->changegodwardungeoncheatsresponse());
    };
    if (skills)
        _api->ChangeGodWarDungeonSkills(ids, std::move(apply));
    else
        _api->ChangeGodWarDungeonCheats(ids, std::move(apply));
}

void GodWarDungeonBattleSystem::PreEnterBattle() {
    if (_godWarModel == nullptr) return;
    // On the top floor, once its id is among the received reward levels, the method returns before
    // the battle is entered or any request is sent.
    const cfg::GodWarDungeon* floors = Tables().GodWarDungeon();
    const cfg::GodWarDungeonCfg* row = _godWarModel->CurrGodWarDungeonCfg();
    if (floors && row && row->ID == cfg::Rules::GodWarTopLevel(*floors) &&
        std::ranges::find(_godWarModel->ReceivedRewardLevels, row->ID) !=
            _godWarModel->ReceivedRewardLevels.end())
        return;
    // A second entry while one runs would clear that battle's result and
    // rewards: they stay, and the entry itself is refused.
    if (!isRunning_) {
        result_ = {};
        if (_combatPrepareModel != nullptr) _combatPrepareModel->ClearBattleRewards();
    }
    EnterBattle();
    // The request does not wait for the scene to load, and its empty callback means the reply is
    // not read here.
    _api->Challenge({});
}

// ---- Entry and exit ----

void GodWarDungeonBattleSystem::EnterBattle() {
    // Nobody awaits this task, so Enter has to deal with its own exceptions.
    Enter().Forget();
}

Vell::Task<void> GodWarDungeonBattleSystem::Enter() {
    if (isRunning_) {
        Vell::Log::Warning("enter battle twice!");
        co_return;
    }
    const cfg::GodWarDungeonCfg* row = _godWarModel ? _godWarModel->CurrGodWarDungeonCfg() : nullptr;
    if (row == nullptr) {
        Vell::Log::Error(fmt::format("god-war battle: floor {} has no row; not entered",
                                     _godWarModel ? _godWarModel->CurrLevel : 0));
        co_return;
    }
    // Set before the first suspension, so that a second call made while the scene is loading is
    // turned away above.
    isRunning_ = true;
    floor_ = row;
    ended_ = waiting_ = shown_ = false;
    // A handler may not contain co_await, so the catch block only keeps the message and the
    // clean-up is awaited after it.
    std::string failure;
    try {
        ResetData();
        heroId = Growth().GetBattleHeroId();
        if (LevelUpPanelCtrl) LevelUpPanelCtrl->Init(*this, noShop_, noShop_);
        InitReviveTimes(0);
        ProcessTime_ = FP{};
        _killMonsterNum = 0;
        _goalKillNum = row->KillMonsterCount;
        if (row->PersistTime < 0 || row->PersistTime > kMaxPersistSeconds)
            Vell::Log::Error(fmt::format("god-war floor {}: PersistTime {} held to 0..{}", row->ID,
                                         row->PersistTime, kMaxPersistSeconds));
        // The clamp yields a 64-bit value, so the product cannot overflow: 90 s becomes 90000 ms,
        // and the longest floor, 2147483 s, becomes 2147483000 ms, still within a 32-bit range. A
        // floor of 0 s has run out of time at its first check.
        ChallengeTime_ =
            FP::FromInt64(std::clamp<std::int64_t>(row->PersistTime, 0, kMaxPersistSeconds) * 1000);
        // The attributes are the floor's: built once for every spawn of this battle.
        spawnAttrs_.roleAttrs.clear();
        for (const cfg::Role::AddAttr& a : cfg::Rules::FloatScaledAttrs(
                 row->BaseAttrs, row->MonsterAttkStrengthRatio, row->MonsterHPStrengthRatio))
            spawnAttrs_.roleAttrs.emplace_back(a.Type, a.Value);
        // These extras are appended as the table gives them, without the two strength ratios
        // applied to the base attributes.
        for (const cfg::Role::AddAttr& a : row->ExtraAttrs)
            spawnAttrs_.roleAttrs.emplace_back(a.Type, a.Value);
        co_await LoadScene(std::string(row->Scene.view()));
        // Everything below works on the simulation, so a scene without one is sent down the same
        // failure path as any other exception.
        if (_logic == nullptr) throw std::runtime_error("the battle scene has no simulation");
        std::vector<std::pair<std::int32_t, std::int32_t>> owned;
        // The row was read from the model, so the model is known to be non-null here.
        for (const EnhanceData& e : _godWarModel->HaveEnhances) owned.emplace_back(e.Id, e.Level);
        enhances_ = Tables().GodWarEnhance() ? cfg::Rules::GodWarEnhanceSums(*Tables().GodWarEnhance(), owned)
                                             : AttrMap{};
        // Needs the simulation's event bus, so it follows the scene load, and it precedes
        // StartBattle so that no death goes uncounted.
        RegisterBattleEvents();
        StartBattle(&enhances_);
        InitSkill();
        CheckAndAddFetter();
        // A floor with this flag gets one monster at once instead of waiting for the first wave;
        // the wave clock still runs for it.
        if (row->IsCanSelectEnhance)
            if (Role* p = GetPlayer()) SpanMonster(row->MonsterId, p->CurrPosition);
        Oru::App::Stats::StatsProperties props;
        props.Add("chapter", fmt::format("{}-{}", row->DungeonID, row->Level));
        if (Hooks.Track) Hooks.Track("pve01_start", props);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (failure.empty()) co_return;
    // Nothing of a failed entry stays: the next challenge enters afresh.
    Vell::Log::Error("god-war battle could not start: " + failure);
    // False leaves the player where they are instead of reopening the tower view.
    co_await ExitBattle(false);
}

void GodWarDungeonBattleSystem::RegisterBattleEvents() {
    // Dropping earlier subscriptions first keeps a repeated call from counting each death twice.
    battleEvents_.Clear();
    // Every death of this battle's own bus counts.
    auto count = [this] {
        if (isRunning_ && _logic != nullptr) OnMonsterDie();
    };
    auto& bus = _logic->Events();
    battleEvents_.Add(
        bus.Register<NormalMonsterDieEvent>([count](const NormalMonsterDieEvent&) { count(); }));
    battleEvents_.Add(bus.Register<EliteDieEvent>([count](const EliteDieEvent&) { count(); }));
    battleEvents_.Add(bus.Register<BossDieEvent>([count](const BossDieEvent&) { count(); }));
}

void GodWarDungeonBattleSystem::OnMonsterDie() {
    // Stops at the largest value, since overflowing a signed counter is undefined behaviour.
    if (_killMonsterNum < INT32_MAX) ++_killMonsterNum;
}

// Gives the player the treasures behind the two groups of picked skills and links each skill to
// the battle skill its treasure brings. Attributes are refreshed once at the end, after all
// treasures are in.
void GodWarDungeonBattleSystem::InitSkill() {
    Role* p = GetPlayer();
    const auto& rows = Tables().FFHeroSkills()->DataList();
    auto link = [&](BattleModes::BattleSkillInfo* s) {
        if (s == nullptr || s->Id < 1) return;
        // Every level up to the current one counts: a level 3 skill adds the treasures of levels
        // 1, 2 and 3. LinkSkill is overwritten on the way, so the highest level whose treasure
        // lists a skill decides it. A level without a row is logged and skipped, and the higher
        // ones are still tried.
        for (int level = 1; level <= s->Level; ++level) {
            const auto it = std::ranges::find_if(rows, [&](const cfg::Combat::FFHeroSkillsCfg* r) {
                return r->GroupId == s->GroupId && r->Level == level;
            });
            if (it == rows.end()) {
                Vell::Log::Warning(
                    fmt::format("god-war battle: skill group {} has no level {}", s->GroupId, level));
                continue;
            }
            const int treasure = (*it)->TreatureId;
            if (treasure <= 0) continue;
            AddTreasureToMainGamePlayer(treasure);
            const auto* t = Tables().FFTreasure()->GetOrDefault(treasure);
            // Only the first skill of the treasure is linked. Without a player the treasure is
            // still added, but no link is made.
            if (t && !t->AddSkills.empty() && p) s->LinkSkill = p->GetSkillById(t->AddSkills[0], false);
        }
    };
    for (BattleModes::BattleSkillInfo* s : GetCommonSkill1()) link(s);
    for (BattleModes::BattleSkillInfo* s : GetCommonSkill2()) link(s);
    DoRefreshAttribute();
}

Vell::Task<void> GodWarDungeonBattleSystem::ExitBattle(bool IsContinueBattle) {
    // A second exit while this one unloads leaves the rest to this one.
    if (!isRunning_ || leaving_) co_return;
    leaving_ = true;
    // A new serial ends the wait in EndBattle, which then returns without showing a result. It has
    // to change before the unload below suspends.
    ++battleSerial_;
    if (LevelUpPanelCtrl) LevelUpPanelCtrl->Disable();
    ProcessTime_ = FP{};
    StopBattle();
    battleEvents_.Clear();
    waiting_ = false;
    co_await UnloadBattle();
    ResetData();
    // Cleared only after the unload, so a new entry is refused until the old scene is gone.
    isRunning_ = false;
    leaving_ = false;
    floor_ = nullptr;
    ended_ = false;
    // The time scale is global, so a pause or slow motion left by this battle would carry on
    // outside it.
    Vell::Time::timeScale = 1;
    if (!IsContinueBattle) co_return;
    Common::CommonButtonViewChangeEvent e;
    e.ViewType = Common::ViewType::Dungeon;
    // The tower view is opened from the callback, which is left to whoever handles the view
    // change.
    e.CallBack = [] { Oru::Core::UI::UIManager::OpenByName(kTowerViewName); };
    SendEvent(e);
}

// ---- Per tick ----

void GodWarDungeonBattleSystem::OnBattleUpdate(FP fixedDeltaTime) {
    // The clock is held at the limit, so the remaining time never drops below zero, and no wave
    // comes in the tick that reaches it.
    ProcessTime_ = std::min(ProcessTime_ + fixedDeltaTime, ChallengeTime_);
    if (ProcessTime_ < ChallengeTime_) UpdateSpanMonster(fixedDeltaTime);
}

void GodWarDungeonBattleSystem::UpdateSpanMonster(FP dt) {
    if (floor_ == nullptr) return;
    // Tick restarts the clock when it reports a due wave, so this must run once per update and
    // before the cap check.
    if (!_waves.Tick(dt, cfg::Rules::WaveIntervalMs(monsterRefreshTimeScaleFactor, floor_->WaveCooldown)))
        return;
    // A wave due at the cap is skipped; the next comes a full interval later.
    if (GetEnemyCount() >= Tables().FFVertical()->ChapterMaxMonsterNum()) return;
    // The cap on enemies is tested once per wave, not per monster: with a cap of 100 and 99 alive,
    // a wave of 10 still spawns in full. A zero or negative wave size spawns nothing.
    const int count = std::min(floor_->WaveMonsterNum, kMaxWaveMonsters);
    for (int i = 0; i < count; ++i)
        if (Role* p = GetPlayer()) SpanMonster(floor_->MonsterId, p->CurrPosition);
    // When the monster type changes, the resources of the previous one are released. Zero means
    // that no wave has set a type yet.
    if (currentMonsterId != floor_->MonsterId) {
        if (currentMonsterId != 0 && _chapterBattleResManager)
            _chapterBattleResManager->UnLoadHero(currentMonsterId);
        currentMonsterId = floor_->MonsterId;
    }
}

Role* GodWarDungeonBattleSystem::SpanMonster(int monsterId, const Vell::TSVector& basePos) {
    // Each spawn takes three draws from the battle's generator, so changing how many monsters are
    // spawned, or in what order, changes every later draw of a seeded battle. Only the height of
    // basePos is used here.
    const Vell::TSVector offset = DrawSpawnOffset(_logic->Random(), basePos.y);
    RoleConfig settings;
    settings.IsMonster = true;
    settings.IsBoss = floor_->IsCanSelectEnhance;
    Role* m = BattleSystemBase::SpanMonster(monsterId, settings, offset, spawnAttrs_, false, -1, nullptr);
    if (m != nullptr && floor_->ExtraTreasure > 0) m->AddNewTreasure(floor_->ExtraTreasure, false, true);
    return m;
}

void GodWarDungeonBattleSystem::checkFFBattleResultFunction(int) {
    Role* p = GetPlayer();
    if (p == nullptr || floor_ == nullptr) return;
    if (p->IsDead()) {
        // With a revive left, the event is sent once and isReviving blocks repeats on later
        // checks. The round stays open meanwhile, and neither the clock nor the goal is examined
        // while the player is dead.
        if (reviveTimes >= 1) {
            if (!isReviving) {
                isReviving = true;
                SendEvent(BattleReviveEvent{});
            }
            return;
        }
        SetRoundEnd();
        return;
    }
    // Either condition only ends the round; whether it was won is decided in
    // OnEnterBattleEndStateFunction.
    if (ProcessTime_ >= ChallengeTime_ || _killMonsterNum >= _goalKillNum) SetRoundEnd();
}

// ---- The end ----

void GodWarDungeonBattleSystem::OnEnterBattleEndStateFunction() {
    const Role* p = GetPlayer();
    // The time running out decides first: a goal reached in the last tick is too late.
    const bool lost = p == nullptr || p->IsDead() || ProcessTime_ >= ChallengeTime_;
    SetBattleResult(lost ? BATTLE_RESULT::BATTLE_RESULT_DEFAULT : BATTLE_RESULT::BATTLE_RESULT_VICTORY);
    EndBattle(!lost).Forget();
}

// Closes the battle once: ended_ turns later calls away until the next entry. A loss shows its
// result immediately, while a win first waits until the result event's callback reports back.
Vell::Task<void> GodWarDungeonBattleSystem::EndBattle(bool success) {
    if (ended_) co_return;
    ended_ = true;
    // Kept so that, after the wait, this battle can be told from a later one run by the same
    // system.
    const int serial = battleSerial_;
    result_ = {};
    result_.IsSuccess = success;
    constexpr auto kind = BattleChapterType::GodWarDungeon;
    if (!success) {
        SendEvent(ChallengeResultEvent{kind, {}, {}, false});
        ShowResult();
        co_return;
    }
    // Shared with the callback, which may still be called after this task has finished.
    auto rewarded = std::make_shared<bool>(false);
    waiting_ = true;
    SendEvent(ChallengeResultEvent{kind, {}, [rewarded] { *rewarded = true; }, true});
    // Only the taken result opens the result screen; the pause screen still leaves the floor.
    std::function<bool()> over = [this, rewarded, serial] { return *rewarded || serial != battleSerial_; };
    co_await Vell::WaitUntil(std::move(over));
    // The wait also ends when the battle is left, and then there is no result to show.
    if (serial != battleSerial_ || !isRunning_) co_return;
    waiting_ = false;
    ShowResult();
}

void GodWarDungeonBattleSystem::ShowResult() {
    shown_ = true;
    const auto* rewards = GetUtility<BattleModes::IBattleRewardQueries>();
    // Read only now, after a win's wait, so that rewards stored in the meantime are included.
    // Without a reward source the list is empty.
    result_.Reward = rewards ? rewards->Rewards() : std::vector<BattleModes::BattleReward>{};
    const bool success = result_.IsSuccess;
    const bool opened = Hooks.OpenResult && Hooks.OpenResult(*this, result_);
    if (Hooks.PlaySound)
        Hooks.PlaySound(success ? Common::AudioPathHelper::BattleWinFx
                                : Common::AudioPathHelper::BattleFailFx);
    if (opened) return;
    // Without a result screen the floor is left for the tower, so the player is never stuck at its end.
    Vell::Log::Warning("god-war battle: no result screen is part of this build");
    ExitBattle(true).Forget();
}

// ---- The HUD ----

std::string GodWarDungeonBattleSystem::GetChallengeGoalContent() {
    // During a battle the floor that was entered counts, even if the model has moved on; outside
    // one the model's current floor is used.
    const cfg::GodWarDungeonCfg* row =
        floor_ ? floor_ : (_godWarModel ? _godWarModel->CurrGodWarDungeonCfg() : nullptr);
    if (row == nullptr) return {};
    if (row->IsCanSelectEnhance) return "倒计时结束前击败首领";
    return fmt::format("倒计时结束前击败<color=#37FA51>{}</color>个怪物", row->KillMonsterCount);
}

bool GodWarDungeonBattleSystem::IsShowKillGoalBar() {
    const cfg::GodWarDungeonCfg* row =
        floor_ ? floor_ : (_godWarModel ? _godWarModel->CurrGodWarDungeonCfg() : nullptr);
    return row == nullptr || !row->IsCanSelectEnhance;
}

std::string GodWarDungeonBattleSystem::GetBossHpTxtContent() {
    // Both numbers are packed into one key so that the text is rebuilt only when either changes: 3
    // kills of 50 give 3 * 2^32 + 50. The unsigned cast keeps a negative goal from spilling its
    // sign into the upper half. The empty test covers the first call.
    const std::int64_t key = (std::int64_t{_killMonsterNum} << 32) | static_cast<std::uint32_t>(_goalKillNum);
    if (key != killTextCount_ || killText_.empty()) {
        killTextCount_ = key;
        killText_ = fmt::format("{}/{}", _killMonsterNum, _goalKillNum);
    }
    return killText_;
}

float GodWarDungeonBattleSystem::GetBossHpFillAmount() {
    // 10 kills of 40 give 0.25; a goal of 0 or less gives 0 instead of dividing by it.
    return _goalKillNum > 0 ? static_cast<float>(_killMonsterNum) / static_cast<float>(_goalKillNum) : 0.0f;
}

float GodWarDungeonBattleSystem::GetChallengeTime() {
    const cfg::GodWarDungeonCfg* row =
        floor_ ? floor_ : (_godWarModel ? _godWarModel->CurrGodWarDungeonCfg() : nullptr);
    // In seconds straight from the table, unlike ChallengeTime_, which is in milliseconds and
    // clamped.
    return row ? static_cast<float>(row->PersistTime) : 0.0f;
}

std::string GodWarDungeonBattleSystem::GetExpStatusText() {
    Vell::Log::Error("god-war battle: no experience status to show");
    return {};
}

float GodWarDungeonBattleSystem::GetExpStatusValue() {
    Vell::Log::Error("god-war battle: no experience status to show");
    return 0;
}

std::int64_t GodWarDungeonBattleSystem::ProgressStamp() const {
    // The remaining whole seconds, the only thing the progress texts show.
    return (ChallengeTime_ / FP(1000) - ProcessTime_ / FP(1000)).AsInt64();
}

std::string GodWarDungeonBattleSystem::ProcessTimeText() {
    const std::int64_t s = ProgressStamp();
    // The string is formatted again only when the displayed second changes.
    if (s != timeTextSeconds_) {
        timeTextSeconds_ = s;
        // Minutes are not split into hours: 125 s reads 02:05 and 3725 s reads 62:05.
        timeText_ = fmt::format("<color=#E33535>{:02}:{:02}</color>", s / 60, s % 60);
    }
    return timeText_;
}

const std::string& GodWarDungeonBattleSystem::ProcessTimeRatioText() {
    // Static because the method returns a reference, which must stay valid after the call.
    static const std::string none;
    return none;
}

}  // namespace App::Runtime::Dungeons
