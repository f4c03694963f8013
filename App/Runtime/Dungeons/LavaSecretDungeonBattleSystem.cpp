/*
 * Runs one timed wave battle on a lava floor, from the stored picks to the result screen. InitData
 * restores the preparation, EnterBattleTask pins the floor's row in floor_ and starts the
 * simulation, and OnBattleUpdate moves the clock and spawns waves from that row. Deaths arrive
 * over the battle's own bus, and checkFFBattleResultFunction ends the round on death, timeout or
 * enough kills. EndBattle then announces the result and opens its screen, while battleSerial_
 * tells it whether the battle it was started for is still the current one.
 */
#include "App/Runtime/Dungeons/LavaSecretDungeonBattleSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <stdexcept>
#include <utility>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/DungeonRules.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/BattleModes/ProgressionHooks.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/ReplyChecks.h"
#include "App/Runtime/Common/ReplyLists.h"
#include "App/Runtime/Common/Views/AudioPathHelper.h"
#include "App/Runtime/Common/Views/CommonButtomView.h"
#include "App/Runtime/Dungeons/DungeonWaves.h"
#include "App/Runtime/Dungeons/LavaSecretDungeonEvents.h"
#include "App/Runtime/Dungeons/LavaSecretDungeonModel.h"
#include "Oru/Core/Audio/AudioManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "Vell/Lang/CheckedMath.h"
#include "Vell/Lang/Convert.h"
#include "Vell/Lang/NumberFormat.h"

namespace App::Runtime::Dungeons {

using Battle::BATTLE_RESULT;
using Battle::Role;
using Oru::App::ReplyPtr;
using Oru::App::Stats::StatsProperties;
using Vell::FP;

namespace {

using AttrType = cfg::Role::AttrType;

// The most monsters one wave spawns; a row asking for more is damaged.
constexpr int kMaxWaveMonsters = 100;

// Milliseconds as a fixed-point number, held within what it can carry.
FP Millis(std::int64_t ms) {
    // Negative input becomes 0 and large input is cut, so 3,000,000,000 ms is held at
    // 2,147,483,647.
    return FP::FromInt64(std::clamp<std::int64_t>(ms, 0, std::numeric_limits<std::int32_t>::max()));
}

// IEEE single-precision division, a zero divisor included (the sanitizers
// would flag the plain operator there).
float Divide(float x, float y) {
    if (y != 0.0f) return x / y;
    // Zero or NaN over zero is NaN. Otherwise the signs decide, that of a negative zero included:
    // 5 over -0 gives minus infinity, -5 over -0 plus infinity.
    if (x == 0.0f || x != x) return std::numeric_limits<float>::quiet_NaN();
    return (x > 0) == !std::signbit(y) ? std::numeric_limits<float>::infinity()
                                       : -std::numeric_limits<float>::infinity();
}

// Integer sums of the formula wrap as the game's unchecked 64-bit arithmetic does.
std::int64_t Wrap(std::uint64_t v) {
    // Callers add and subtract as unsigned, where wrapping is defined, and come back to signed
    // only here; signed overflow would be undefined behaviour.
    return static_cast<std::int64_t>(v);
}

LavaSecretDungeonBattleHooks RealHooks() {
    LavaSecretDungeonBattleHooks h;
    // Both the registered view and the opener hook are needed; if either is absent the battle ends
    // with a warning and no result screen.
    h.OpenResult = [](LavaSecretDungeonBattleSystem& battle, bool win) {
        // The result screen is found by its name, so the mode needs none of its code.
        if (Oru::Core::UI::UIViewRegistry::FindByName("BattleResultView") == nullptr ||
            !BattleModes::Hooks().openBattleResult) {
            Vell::Log::Warning("lava: BattleResultView is not part of this build");
            return;
        }
        BattleModes::Hooks().openBattleResult(battle, win);
    };
    h.PlaySound = [](const char* clip) {
        if (auto audio = Oru::Core::Audio::AudioManager::Instance(); audio.IsAlive())
            audio->PlayOneShot(clip, {}, Oru::Core::Audio::AudioLoadType::AA).Forget();
    };
    h.Track = [](std::string_view event, const StatsProperties& props) { Common::Track(event, &props); };
    h.OpenDungeonView = [] {
        if (!Oru::Core::UI::UIManager::OpenByName("LavaSecretDungeonView"))
            Vell::Log::Warning("lava: LavaSecretDungeonView is not part of this build");
    };
    return h;
}

}  // namespace

LavaSecretDungeonBattleSystem::LavaSecretDungeonBattleSystem()
    : Hooks(RealHooks()), _api(std::make_unique<LavaSecretDungeonApi>()) {}

LavaSecretDungeonBattleSystem::~LavaSecretDungeonBattleSystem() = default;

void LavaSecretDungeonBattleSystem::OnInit() {
    Init();
    _lavaSecretDungeonModel = GetModel<LavaSecretDungeonModel>();
    _cheatsSystem = GetUtility<Common::ICheatsBattleQueries>();
    _combatPrepareModel = GetUtility<BattleModes::IBattleRewardStore>();
}

// The model's current floor, which may move. A running battle reads floor_ instead, the row pinned
// at entry.
const cfg::LavaSecretDungeonCfg* LavaSecretDungeonBattleSystem::Floor() const {
    return _lavaSecretDungeonModel ? _lavaSecretDungeonModel->CurrLavaSecretDungeonCfg() : nullptr;
}

// ---- The preparation ----

std::string LavaSecretDungeonBattleSystem::GetTitle() {
    const cfg::LavaSecretDungeonCfg* row = Floor();
    return fmt::format("第{0}层", row ? row->DungeonID : 0);
}

// The owned cheats are awaited before the prepare model is reset, so the reset and the restoring
// of the stored picks run in one go, with no suspension between them.
Vell::Task<void> LavaSecretDungeonBattleSystem::InitData() {
    _boss = nullptr;
    Vell::Task<std::vector<BattleModes::IBattleGrowth::CheatsInfoData>> cheatsTask =
        BattleModes::OwnedBattleCheats(_cheatsSystem, Growth());
    const std::vector<BattleModes::IBattleGrowth::CheatsInfoData> owned = co_await std::move(cheatsTask);
    BattleModes::DungeonBattlePrepareModel& m = *BattleModel();
    m.ResetData();
    BattleSystemBase::ResetData();
    const cfg::LavaSecretDungeonCfg* row = Floor();
    const auto* vertical = Tables().Vertical();
    const std::int32_t star = vertical ? vertical->GodWarDungeonCheatsStar() : 0;
    // Gives both conditionals below an object to refer to when there is no model, so the stored
    // lists are bound by reference and not copied.
    static const std::vector<std::int32_t> none;
    const std::vector<std::int32_t>& cheats =
        _lavaSecretDungeonModel ? _lavaSecretDungeonModel->Cheats : none;
    const std::vector<std::int32_t>& skills =
        _lavaSecretDungeonModel ? _lavaSecretDungeonModel->Skills : none;
    m.RestoreCheats(owned, BattleModes::CheatValueOf(_cheatsSystem, Growth()), star, cheats,
                    row ? row->CheatsPoint : 0);
    HeroExclusiveSkillLevel = m.RestoreSkills(skills, row ? row->SkillStar : 0);
    InitHeroExclusiveDataByLevel();
    // Set already during preparation, so the kill bar reads zero out of this floor's goal before
    // the battle starts. EnterBattleTask sets both again.
    _killMonsterNum = 0;
    _goalKillNum = row ? row->KillMonsterCount : 0;
}

void LavaSecretDungeonBattleSystem::RecordDungeonPrepareCheats(std::vector<int> cheats) {
    // The comparison includes order, so {1, 2} against a stored {2, 1} is sent. The model is not
    // touched here; it changes when the server's echo arrives.
    if (!_lavaSecretDungeonModel || cheats == _lavaSecretDungeonModel->Cheats) return;
    std::weak_ptr<LavaSecretDungeonBattleSystem*> weak = self_;
    _api->ChangeCheats(cheats, [weak](const ReplyPtr& reply) {
        const auto self = weak.lock();
        if (!self) return;
        if (!Common::Succeeded(reply)) {
            Vell::Log::Error(reply ? reply->result().errmsg()
                                   : std::string("lava: cheats store got no reply"));
            return;
        }
        LavaSecretDungeonModel* model = (*self)->_lavaSecretDungeonModel;
        if (!model) return;
        // A success without the echoed list gives nothing to apply, so the model keeps its earlier
        // picks.
        if (!reply->has_changelavasecretdungeoncheatsresponse()) {
            Vell::Log::Warning("lava: a cheats store without its echo; the picks stay");
            return;
        }
        model->ApplyCheats(reply->changelavasecretdungeoncheatsresponse());
    });
}

void LavaSecretDungeonBattleSystem::RecordDungeonPrepareSkills(std::vector<int> skills) {
    if (!_lavaSecretDungeonModel || skills == _lavaSecretDungeonModel->Skills) return;
    // The reply can come after this system is gone. The callback therefore holds a weak pointer,
    // and a failed lock ends it before any member is read.
    std::weak_ptr<LavaSecretDungeonBattleSystem*> weak = self_;
    _api->ChangeSkills(skills, [weak](const ReplyPtr& reply) {
        const auto self = weak.lock();
        if (!self) return;
        if (!Common::Succeeded(reply)) {
            Vell::Log::Error(reply ? reply->result().errmsg()
                                   : std::string("lava: skills store got no reply"));
            return;
        }
        LavaSecretDungeonModel* model = (*self)->_lavaSecretDungeonModel;
        if (!model) return;
        if (!reply->has_changelavasecretdungeonskillsresponse()) {
            Vell::Log::Warning("lava: a skills store without its echo; the picks stay");
            return;
        }
        model->ApplySkills(reply->changelavasecretdungeonskillsresponse());
    });
}

bool LavaSecretDungeonBattleSystem::IsPassMaxLevel() const {
    const auto* table = Tables().LavaSecretDungeon();
    // Without the table or the model the answer is false, which reads as floors still left to
    // play.
    return table && _lavaSecretDungeonModel &&
           cfg::Rules::LavaFullyCleared(*table, _lavaSecretDungeonModel->CurrLevel,
                                        _lavaSecretDungeonModel->PassHighestLevel);
}

bool LavaSecretDungeonBattleSystem::IsSkipEmbattle() const {
    const auto* vertical = Tables().Vertical();
    // The stored choice counts only from the configured level on: with a threshold of 10, a player
    // who passed 9 still gets the preparation even if SkipEmbattle is set.
    return _lavaSecretDungeonModel && vertical &&
           _lavaSecretDungeonModel->PassHighestLevel >= vertical->LavaSecretDungeonSkipEmbattle() &&
           _lavaSecretDungeonModel->SkipEmbattle;
}

void LavaSecretDungeonBattleSystem::SetSkipEmbattle(bool IsSkip) {
    if (_lavaSecretDungeonModel) _lavaSecretDungeonModel->SetSkipEmbattle(IsSkip);
}

void LavaSecretDungeonBattleSystem::PreEnterBattle() {
    if (IsPassMaxLevel()) return;
    // Rewards of an earlier battle are dropped before the new one begins, so they cannot show up
    // in its result.
    if (_combatPrepareModel != nullptr) _combatPrepareModel->ClearBattleRewards();
    EnterBattle();
    // EnterBattle only launches the coroutine, so this request does not wait for the scene to
    // load. The empty callback means its reply is not looked at here.
    _api->Challenge({});
}

// ---- Entry and exit ----

void LavaSecretDungeonBattleSystem::EnterBattle() {
    EnterBattleTask().Forget();
}

Vell::Task<void> LavaSecretDungeonBattleSystem::EnterBattleTask() {
    if (isRunning_) {
        Vell::Log::Warning("enter battle twice!");
        co_return;
    }
    const cfg::LavaSecretDungeonCfg* row = Floor();
    if (row == nullptr) {
        Vell::Log::Error(fmt::format("lava: floor {} has no row; no battle",
                                     _lavaSecretDungeonModel ? _lavaSecretDungeonModel->CurrLevel : 0));
        co_return;
    }
    // Set before the first suspension, so a second entry while the scene is still loading is
    // turned away by the check above.
    isRunning_ = true;
    floor_ = row;
    // A catch block cannot contain co_await, so the handler only keeps the message and the awaited
    // ExitBattle runs after it.
    std::string failure;
    try {
        ResetData();
        heroId = Growth().GetBattleHeroId();
        if (LevelUpPanelCtrl) LevelUpPanelCtrl->Init(*this, noShop_, noShop_);
        InitReviveTimes(0);
        ProcessTime_ = FP{};
        _boss = nullptr;
        _killMonsterNum = 0;
        _goalKillNum = row->KillMonsterCount;
        // Times are kept in milliseconds: a PersistTime of 180 becomes 180000. The saturating
        // product stops at its type's limit instead of overflowing, and Millis then cuts it to the
        // fixed-point range.
        ChallengeTime_ = Millis(Vell::Lang::CheckedMath::SaturatingMultiply(row->PersistTime, 1000));
        waveInterval_ = Millis(cfg::Rules::WaveIntervalMs(monsterRefreshTimeScaleFactor, row->WaveCooldown));
        // A row asking for 250 monsters gets 100 and a negative count gets 0; both are logged, and
        // the battle still starts.
        waveMonsterNum_ = std::clamp(row->WaveMonsterNum, 0, kMaxWaveMonsters);
        if (waveMonsterNum_ != row->WaveMonsterNum)
            Vell::Log::Error(fmt::format("lava: floor {} spawns {} monsters a wave; {} taken", row->ID,
                                         row->WaveMonsterNum, waveMonsterNum_));
        const auto* ff = Tables().FFVertical();
        // Waves need fewer enemies than this cap, so without the vertical table the cap of 0 keeps
        // every wave from spawning.
        maxMonsterNum_ = ff ? ff->ChapterMaxMonsterNum() : 0;
        // The remaining seconds do not go below 0, so -1 matches none of them and forces the first
        // ProcessTimeText to build its string.
        shownSeconds_ = -1;
        co_await LoadScene(std::string(row->Scene));
        if (_logic == nullptr) throw std::runtime_error("the battle scene has no simulation");
        // Needs the bus of the loaded simulation, hence after LoadScene; it comes before
        // StartBattle so that no early death is missed.
        RegisterKills();
        StartBattle(nullptr);
        InitSkill();
        CheckAndAddFetter();
        // The boss is spawned once, after the start, and only if there is a player to take the
        // position from. Waves are not switched off on a boss floor; WaveMonsterNum decides about
        // them.
        if (row->IsBoss)
            if (Role* p = GetPlayer()) SpanBoss(row->MonsterId, p->CurrPosition);
        Track("pve03_start", row->DungeonID);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (failure.empty()) co_return;
    // Nothing of a failed entry stays: the next challenge enters afresh.
    Vell::Log::Error("lava battle could not start: " + failure);
    co_await ExitBattle(false);
}

void LavaSecretDungeonBattleSystem::InitSkill() {
    Role* p = GetPlayer();
    const auto* skills = Tables().FFHeroSkills();
    const auto* treasures = Tables().FFTreasure();
    // Walks one slot's levels from 1 up and grants the treasure of each level's row. A later level
    // overwrites LinkSkill: for a level 3 slot with treasures at 1 and 3, both are added and the
    // link comes from level 3 if the player has that skill.
    auto link = [&](BattleModes::BattleSkillInfo* slot) {
        if (slot == nullptr || slot->Id < 1 || skills == nullptr) return;
        for (int level = 1; level <= slot->Level; ++level)
            for (const cfg::Combat::FFHeroSkillsCfg* r : skills->DataList()) {
                if (r->GroupId != slot->GroupId || r->Level != level) continue;
                if (r->TreatureId > 0) {
                    AddTreasureToMainGamePlayer(r->TreatureId);
                    const auto* t = treasures ? treasures->GetOrDefault(r->TreatureId) : nullptr;
                    if (t && !t->AddSkills.empty() && p)
                        slot->LinkSkill = p->GetSkillById(t->AddSkills[0], false);
                }
                // The first row matching group and level is the only one used, so a duplicate row
                // grants nothing more.
                break;
            }
    };
    for (BattleModes::BattleSkillInfo* s : GetCommonSkill1()) link(s);
    for (BattleModes::BattleSkillInfo* s : GetCommonSkill2()) link(s);
    DoRefreshAttribute();
}

void LavaSecretDungeonBattleSystem::RegisterKills() {
    // On this battle's own bus: deaths of other battles never reach the counter.
    auto& bus = _logic->Events();
    // Registrations left from an earlier entry are dropped first; otherwise one death could be
    // counted twice. Normal, boss and elite deaths each count as one kill.
    battleEvents_.Clear();
    battleEvents_.Add(bus.Register<Battle::NormalMonsterDieEvent>(
        [this](const Battle::NormalMonsterDieEvent&) { OnMonsterDie(); }));
    battleEvents_.Add(
        bus.Register<Battle::BossDieEvent>([this](const Battle::BossDieEvent&) { OnMonsterDie(); }));
    battleEvents_.Add(
        bus.Register<Battle::EliteDieEvent>([this](const Battle::EliteDieEvent&) { OnMonsterDie(); }));
}

Vell::Task<void> LavaSecretDungeonBattleSystem::ExitBattle(bool IsContinueBattle) {
    if (!isRunning_ || exiting_) co_return;
    // Unloading suspends, and a second exit during that time must return at once. isRunning_ stays
    // true until the unload is done, so no new battle can enter a half-removed scene.
    exiting_ = true;
    // Releases an EndBattle still waiting for the reward: it sees a different serial and leaves
    // without opening the result screen.
    ++battleSerial_;
    if (LevelUpPanelCtrl) LevelUpPanelCtrl->Disable();
    ProcessTime_ = FP{};
    _boss = nullptr;
    StopBattle();
    // The handlers capture this and sit on the simulation's bus, so they are removed before the
    // battle is unloaded.
    battleEvents_.Clear();
    co_await UnloadBattle();
    ResetData();
    isRunning_ = false;
    exiting_ = false;
    floor_ = nullptr;
    // The time scale is global, so a speed-up or pause left from the battle would otherwise carry
    // on into the menus.
    Vell::Time::timeScale = 1;
    if (IsContinueBattle) {
        Common::CommonButtonViewChangeEvent e;
        e.ViewType = Common::ViewType::Dungeon;
        std::weak_ptr<LavaSecretDungeonBattleSystem*> weak = self_;
        e.CallBack = [weak] {
            const auto self = weak.lock();
            if (self && (*self)->Hooks.OpenDungeonView) (*self)->Hooks.OpenDungeonView();
        };
        SendEvent(e);
    }
}

// ---- Per tick ----

void LavaSecretDungeonBattleSystem::OnBattleUpdate(FP fixedDeltaTime) {
    // The clock is held at the limit, so the remaining time never turns negative. On the tick that
    // reaches it no further wave is spawned.
    ProcessTime_ = std::min(ProcessTime_ + fixedDeltaTime, ChallengeTime_);
    if (ProcessTime_ >= ChallengeTime_ || floor_ == nullptr) return;
    _spanPassTime += fixedDeltaTime;
    // Time beyond the interval is not carried over: with 1000 ms and ticks of 33 ms a wave comes
    // at 1023, and the next count starts from 0.
    if (_spanPassTime < waveInterval_) return;
    // Checked once per wave, not per monster: with a cap of 100, 95 enemies and waves of 20, the
    // count reaches 115.
    if (GetEnemyCount() < maxMonsterNum_) {
        if (Role* p = GetPlayer()) {
            const Battle::TSVector base = p->CurrPosition;
            for (int i = 0; i < waveMonsterNum_; ++i) SpanMonster(floor_->MonsterId, base, false, false);
        }
        if (floor_->MonsterId != currentMonsterId) {
            if (_chapterBattleResManager) _chapterBattleResManager->UnLoadHero(currentMonsterId);
            currentMonsterId = floor_->MonsterId;
        }
    }
    // A wave skipped at the enemy cap is not made up.
    _spanPassTime = FP{};
}

Role* LavaSecretDungeonBattleSystem::SpanMonster(int monsterId, const Battle::TSVector& basePos, bool, bool) {
    if (_logic == nullptr || floor_ == nullptr) return nullptr;
    const Battle::TSVector offset = DrawSpawnOffset(_logic->Random(), basePos.y);
    Battle::RoleConfig config;
    config.IsMonster = true;
    config.IsBoss = floor_->IsBoss;
    // The buffer is shared by all spawns and must be emptied, or each monster would also inherit
    // the attributes of those before it.
    spawnAttrs_.roleAttrs.clear();
    for (const cfg::Role::AddAttr& a : floor_->BaseAttrs) {
        std::int64_t v = a.Value;
        // Only attack and HP from BaseAttrs are scaled by the floor's ratios. ExtraAttrs are
        // appended unscaled, as separate entries even when a type repeats.
        if (a.Type == AttrType::Attack) v = ScaledMonsterAttr(v, floor_->MonsterAttkStrengthRatio);
        if (a.Type == AttrType::HP) v = ScaledMonsterAttr(v, floor_->MonsterHPStrengthRatio);
        spawnAttrs_.roleAttrs.emplace_back(a.Type, v);
    }
    for (const cfg::Role::AddAttr& a : floor_->ExtraAttrs)
        spawnAttrs_.roleAttrs.emplace_back(a.Type, a.Value);
    Role* m = BattleSystemBase::SpanMonster(monsterId, config, offset, spawnAttrs_, false, -1, nullptr);
    if (m != nullptr && floor_->ExtraTreasure > 0) m->AddNewTreasure(floor_->ExtraTreasure, false, true);
    return m;
}

// SpanMonster draws a position again, so a boss draws twice from the battle's random source.
// Removing the first draw would shift the numbers for everything that draws later.
Role* LavaSecretDungeonBattleSystem::SpanBoss(int monsterId, const Battle::TSVector& basePos) {
    if (_logic == nullptr) return nullptr;
    // A position is drawn and left unused; only the base's y reaches the boss.
    const Battle::TSVector drawn = DrawSpawnOffset(_logic->Random(), basePos.y);
    return SpanMonster(monsterId, drawn, false, false);
}

// The ratio is in ten-thousandths: 2000 at 15000 gives 3000. The product is single precision, so
// large values lose their last digits; 16,777,217 at 10000 comes back as 16,777,216.
std::int64_t LavaSecretDungeonBattleSystem::ScaledMonsterAttr(std::int64_t value, std::int64_t ratio) {
    const float product = static_cast<float>(value) * static_cast<float>(ratio);
    return Vell::Lang::Convert::CastToInt64(product / 10000.0f);
}

void LavaSecretDungeonBattleSystem::checkFFBattleResultFunction(int) {
    Role* p = GetPlayer();
    if (p == nullptr) return;
    // Death is tested before the kill goal, so a player who dies along with the last monster does
    // not win. While revives remain the round stays open, and isReviving keeps the revive event
    // from being sent on every check.
    if (p->IsDead()) {
        if (reviveTimes > 0) {
            if (!isReviving) {
                isReviving = true;
                SendEvent(Battle::BattleReviveEvent{});
            }
            return;
        }
        SetRoundEnd();
        return;
    }
    if (ProcessTime_ >= ChallengeTime_ || _killMonsterNum >= _goalKillNum) SetRoundEnd();
}

// ---- The end ----

void LavaSecretDungeonBattleSystem::OnEnterBattleEndStateFunction() {
    const Role* p = GetPlayer();
    // When the check above ended the round, a living player with time left can only have reached
    // the kill goal, so the count is not tested again. Reaching it on the very tick the time runs
    // out is a loss.
    const bool win = p != nullptr && !p->IsDead() && ProcessTime_ < ChallengeTime_;
    SetBattleResult(win ? BATTLE_RESULT::BATTLE_RESULT_VICTORY : BATTLE_RESULT::BATTLE_RESULT_DEFAULT);
    battleResult_ = win ? 0 : 999;
    EndBattle(self_, battleSerial_, win).Forget();
}

// Works from the weak pointer and the serial instead of this, since the wait may outlast both the
// battle and the system.
Vell::Task<void> LavaSecretDungeonBattleSystem::EndBattle(std::weak_ptr<LavaSecretDungeonBattleSystem*> weak,
                                                          int serial, bool win) {
    // Shared because the event's callback and the wait condition both hold the flag, and the
    // callback may be kept longer than this coroutine.
    auto rewarded = std::make_shared<bool>(false);
    {
        // The lock is confined to this block. Held across the wait, it would keep the pointer
        // looking valid after the system was destroyed.
        const auto self = weak.lock();
        if (!self) co_return;
        Battle::ChallengeResultEvent e;
        e.ChapterType = Battle::BattleChapterType::LavaSecretDungeon;
        e.IsSuc = win;
        if (win) e.CallBack = [rewarded] { *rewarded = true; };
        (*self)->SendEvent(e);
    }
    if (win) {
        // Only the taken result opens the result screen; the pause screen still leaves the floor.
        std::function<bool()> ended = [rewarded, weak, serial] {
            const auto self = weak.lock();
            return *rewarded || !self || (*self)->battleSerial_ != serial;
        };
        co_await Vell::WaitUntil(std::move(ended));
    }
    const auto self = weak.lock();
    if (!self) co_return;
    LavaSecretDungeonBattleSystem& s = **self;
    // The wait also ends when the battle was left or replaced, so the result opens only if this
    // same battle is still running.
    if (s.battleSerial_ != serial || !s.isRunning_) co_return;
    if (s.Hooks.OpenResult) s.Hooks.OpenResult(s, win);
    if (s.Hooks.PlaySound)
        s.Hooks.PlaySound(win ? Common::AudioPathHelper::BattleWinFx : Common::AudioPathHelper::BattleFailFx);
}

void LavaSecretDungeonBattleSystem::Track(std::string_view event, std::int32_t floorNumber) const {
    if (!Hooks.Track) return;
    StatsProperties props;
    props.Add("chapter", std::to_string(floorNumber));
    Hooks.Track(event, props);
}

// ---- The battle screens' faces ----

float LavaSecretDungeonBattleSystem::GetChallengeTime() {
    // During a battle the pinned row wins over the model's floor, which may have moved on. The
    // answer is in seconds, unlike ChallengeTime_.
    const cfg::LavaSecretDungeonCfg* row = floor_ ? floor_ : Floor();
    return row ? static_cast<float>(row->PersistTime) : 0.0f;
}

std::string LavaSecretDungeonBattleSystem::GetExpStatusText() {
    // The lava battle shows no experience; a screen that asks anyway gets nothing.
    Vell::Log::Error("lava: GetExpStatusText is not supported");
    return {};
}

float LavaSecretDungeonBattleSystem::GetExpStatusValue() {
    Vell::Log::Error("lava: GetExpStatusValue is not supported");
    return 0;
}

int LavaSecretDungeonBattleSystem::RemainingSeconds() const {
    return (ChallengeTime_ / FP(1000) - ProcessTime_ / FP(1000)).AsInt();
}

// The string is rebuilt only when the whole second changes and is reused in between. With 119
// seconds left it shows 01:59 inside the colour tags.
std::string LavaSecretDungeonBattleSystem::ProcessTimeText() {
    const int s = RemainingSeconds();
    if (s != shownSeconds_) {
        shownSeconds_ = s;
        timeText_.assign("<color=#E33535>");
        timeText_ += Vell::Lang::NumberFormat::Format(s / 60, "D2");
        timeText_ += ':';
        timeText_ += Vell::Lang::NumberFormat::Format(s % 60, "D2");
        timeText_ += "</color>";
    }
    return timeText_;
}

const std::string& LavaSecretDungeonBattleSystem::ProcessTimeRatioText() {
    // The function returns a reference, so the empty string has to outlive the call.
    static const std::string none;
    return none;
}

std::string LavaSecretDungeonBattleSystem::GetChallengeGoalContent() {
    const cfg::LavaSecretDungeonCfg* row = floor_ ? floor_ : Floor();
    // Only the wording differs on a boss floor; the round is still decided by the kill count
    // against _goalKillNum.
    if (row && row->IsBoss) return "倒计时结束前击败首领";
    return fmt::format("倒计时结束前击败<color=#37FA51>{0}</color>个怪物", row ? row->KillMonsterCount : 0);
}

bool LavaSecretDungeonBattleSystem::IsShowKillGoalBar() {
    const cfg::LavaSecretDungeonCfg* row = floor_ ? floor_ : Floor();
    return !(row && row->IsBoss);
}

std::string LavaSecretDungeonBattleSystem::GetBossHpTxtContent() {
    return fmt::format("{0}/{1}", _killMonsterNum, _goalKillNum);
}

float LavaSecretDungeonBattleSystem::GetBossHpFillAmount() {
    // A goal below 1 would divide by zero or turn the ratio negative. No upper cap is applied
    // here, so 52 kills of 50 would give 1.04.
    if (_goalKillNum < 1) return 0;
    return static_cast<float>(_killMonsterNum) / static_cast<float>(_goalKillNum);
}

// ---- Unused by the game ----

std::int64_t LavaSecretDungeonBattleSystem::CalMonsterBattleValue(
    const std::map<AttrType, std::int64_t>& attrs) {
    auto get = [&attrs](AttrType t) -> const std::int64_t* {
        const auto it = attrs.find(t);
        return it == attrs.end() ? nullptr : &it->second;
    };
    // An absent attribute yields the fallback, a present one value / scale + add: CritHurtP of
    // 5000 gives 2.5, and without it the factor is 2.
    auto real = [&](AttrType t, float scale, float add, float fallback) {
        const std::int64_t* v = get(t);
        return v ? static_cast<float>(*v) / scale + add : fallback;
    };
    const float a = real(AttrType::Attack, 1.0f, 0.0f, 0.0f);
    const float b = real(AttrType::CritRate, 10000.0f, 0.0f, 0.0f);
    const float c = real(AttrType::CritHurtP, 10000.0f, 2.0f, 2.0f);
    const float d = real(AttrType::FinalDamageEnhance, 10000.0f, 1.0f, 1.0f);
    const float e = real(AttrType::AttSpeedP, 10000.0f, 1.0f, 1.0f);
    const float f = real(AttrType::HP, 1.0f, 0.0f, 0.0f);
    const float g = real(AttrType::Heal, 1.0f, 0.0f, 0.0f);
    auto oneLess = [&](AttrType t) {
        const std::int64_t* v = get(t);
        return v ? Wrap(1u - static_cast<std::uint64_t>(*v)) : std::int64_t{1};
    };
    auto whole = [&](AttrType t) {
        const std::int64_t* v = get(t);
        return v ? *v : std::int64_t{0};
    };
    const std::int64_t h = oneLess(AttrType::DamageReductionP);
    const std::int64_t l = oneLess(AttrType::Dodge);
    const std::int64_t m = whole(AttrType::DissCritRate);
    const std::int64_t o = whole(AttrType::DissDamageReductionP);
    const std::int64_t r = whole(AttrType::DissDodge);

    // Attack averaged over critical hits, then scaled by damage bonus and speed. Attack 100, crit
    // rate 0.2 and the other defaults give (80 + 40) * 1 * 5 = 600. A speed factor of 0 makes the
    // inner quotient infinite and the outer one 0.
    float t = (a * (1.0f - b) + a * b * c) * d * Divide(10.0f, Divide(2.0f, e));
    const std::int64_t hl = Wrap(static_cast<std::uint64_t>(h) + static_cast<std::uint64_t>(l));
    // The t on the right is still the damage term from above. With neither reduction nor dodge hl
    // is 2, so 1000 HP without healing lifts 600 to 1600; hl can also be 0, which Divide allows.
    t = t + Divide(f + t * g, static_cast<float>(hl)) * 2.0f;
    const std::int64_t mor =
        Wrap(static_cast<std::uint64_t>(m) + static_cast<std::uint64_t>(o) + static_cast<std::uint64_t>(r));
    // Without any of the three counter attributes the factor is 1.07, which takes 1600 to about
    // 1712.
    t = t * (static_cast<float>(mor) * 0.2f + 0.02f + 0.05f + 1.0f);
    return Vell::Lang::Convert::CastToInt64(t);
}

}  // namespace App::Runtime::Dungeons
