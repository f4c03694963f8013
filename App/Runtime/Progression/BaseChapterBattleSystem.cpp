#include "App/Runtime/Progression/BaseChapterBattleSystem.h"

#include <algorithm>
#include <exception>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Battle/Logic/Events/BattleEvents.h"
#include "App/Runtime/BattleModes/ProgressionHooks.h"
#include "App/Runtime/Progression/LevelUpPicks.h"
#include "Vell/Async/Timer.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "Vell/Lang/NumberFormat.h"

namespace App::Runtime::System {

using namespace App::Runtime::Battle;
using namespace App::Runtime::Progression;

ChapterBattleSystemBase::ChapterBattleSystemBase() {
    if (!LevelUpPanelCtrl) LevelUpPanelCtrl = std::make_unique<LevelUpPicks>();
}

ChapterBattleSystemBase::~ChapterBattleSystemBase() {
    UnregisterEvents();
    EndFlow();
}

float ChapterBattleSystemBase::GetChallengeTime() {
    return _currChapterCfg ? _currChapterCfg->GetChallengeTime() : 0.0f;
}

std::string ChapterBattleSystemBase::ProcessTimeText() {
    const int s = (ProcessTime / Vell::FP(1000)).AsInt();
    return Vell::Lang::NumberFormat::Format(s / 60, "D2") + ":" +
           Vell::Lang::NumberFormat::Format(s % 60, "D2");
}

namespace {

// The warning effect the battle screen hands back with its warning, if any.
Vell::Ref<Vell::GameObject> EffectOf(void* effect) {
    if (effect == nullptr) return {};
    auto* go = static_cast<Vell::GameObject*>(effect);
    return Vell::Ref<Vell::GameObject>(std::static_pointer_cast<Vell::GameObject>(go->shared_from_this()));
}

// The percent of the challenge time gone; none without a challenge time.
Vell::FP RatioPercent(Vell::FP process, Vell::FP challenge) {
    return challenge > Vell::FP{} ? process * Vell::FP::One / challenge * Vell::FP(100) : Vell::FP{};
}

}  // namespace

const std::string& ChapterBattleSystemBase::ProcessTimeRatioText() {
    const Vell::FP p = RatioPercent(ProcessTime, ChallengeTime);
    ratioText_.assign("关卡进度：");
    ratioText_ += Vell::Lang::NumberFormat::Format(p.AsDouble(), "0.0");
    ratioText_ += '%';
    return ratioText_;
}

std::int64_t ChapterBattleSystemBase::ProgressStamp() const {
    // Moves only where a text changes, so a battle frame builds no text most ticks: the
    // time's whole second, and the tenth of a percent the ratio shows. The text rounds
    // the tenths half away from zero; a fixed-point ratio never lies on a half exactly.
    const std::int64_t raw = std::max<std::int64_t>(RatioPercent(ProcessTime, ChallengeTime).RawValue(), 0);
    const std::int64_t tenths = (raw * 10 + (std::int64_t{1} << 31)) >> 32;
    return (ProcessTime / Vell::FP(1000)).AsInt64() * (std::int64_t{1} << 24) + tenths;
}

// ---- Battle life ----

void ChapterBattleSystemBase::ResetData() {
    BattleSystemBase::ResetData();
    chapterModel().ResetData();
    _boosIsDie = false;
    ProcessTime = 0;
    _currWaveRuleCfg = nullptr;
    _heroLevelCfg = nullptr;
    freeRefreshCheatsAndSkillNum_ = 0;
    AddStarCheat = -1;
    _newOrStarRiseCheats.clear();
    UpLevelFetterList.clear();
    _nextEliteRefreshCfg = nullptr;
    currentMonsterId = 0;
    _useCollegeRefreshSkillNum = _useCollegeRefreshCheatNum = 0;
    OldSkillGroup.clear();
    chapterModel().SkillLevelStep = Tables().Vertical()->BattleSkillLearnLevelStep();
    MaxShopCheatsCount = 3;
    monsterRefreshTimeScaleFactor = monsterExpScaleFactor = 0;
}

double ChapterBattleSystemBase::ChapterSeconds() const {
    return BattleSystemBase::TotalTime().AsDouble();
}

std::int64_t ChapterBattleSystemBase::HeroGoldGain() const {
    const Battle::Role* hero = _logic ? _logic->MainGamePlayer() : nullptr;
    if (hero == nullptr || hero->Attributes == nullptr) return 0;
    return hero->Attributes->GetValue(cfg::Role::AttrType::CGSYP);
}

Vell::Task<void> ChapterBattleSystemBase::AwaitResultAndOpen(Battle::BattleChapterType type, bool success) {
    const int serial = battleSerial_;
    auto arrived = std::make_shared<bool>(false);
    SendEvent(Battle::ChallengeResultEvent{type,
                                           {},
                                           [arrived] { *arrived = true; },
                                           success});
    // No time limit: a failed report leaves the battle at its end, to be left by the pause screen.
    std::function<bool()> came = [arrived] { return *arrived; };
    co_await Vell::WaitUntil(std::move(came));
    if (serial != battleSerial_ || !isRunning_) co_return;
    if (BattleModes::Hooks().openBattleResult) BattleModes::Hooks().openBattleResult(*this, success);
    PlayResultSound(success);
}

Vell::Task<bool> ChapterBattleSystemBase::EnterBattle(std::unique_ptr<IChapterCfg> chapterCfg,
                                                      std::unique_ptr<IMonsterGrowupCfg> monsterGrowupCfg) {
    // A second entry is refused before anything of the running battle changes.
    if (isRunning_) {
        Vell::Log::Warning("enter battle twice!");
        co_return false;
    }
    _currChapterCfg = std::move(chapterCfg);
    _currMonsterGrowupCfg = std::move(monsterGrowupCfg);
    _isFirstSkill = true;
    isRunning_ = true;
    std::string failure;
    try {
        ResetData();
        LevelUpPanelCtrl->Init(*this, *this, *this);
        if (DropRewardCtrl) co_await DropRewardCtrl->Init();
        const auto& rules = Tables().FFWaveRule()->DataList();
        _currWaveRuleCfg = rules.empty() ? nullptr : rules.front();
        const auto& levels = Tables().FFHeroLevel()->DataList();
        _heroLevelCfg = levels.empty() ? nullptr : levels.front();
        _chapterMonsterGrowup->Init(_currChapterCfg->GetChapterId(), *_currMonsterGrowupCfg);
        heroId = Growth().GetBattleHeroId();
        HeroExclusiveSkillLevel = 1;
        InitReviveTimes(Tables().FFVertical()->MaxRiviveTimes());
        InitHeroExclusiveData();
        co_await InitCheats();
        chapterModel().HeroLevel(1);
        chapterModel().HeroExp(1);
        chapterModel().InLevelCheatsMaxCount =
            std::max(_currChapterCfg->GetInLevelCheatsCountLimit(), Growth().CheatsCountLimit());
        ChallengeTime = BossOutTime = Vell::FP::FromFloat(_currChapterCfg->GetChallengeTime() * 1000.0f);
        refreshEnd = false;
        const auto elites = _currChapterCfg->GetElites();
        _nextEliteRefreshCfg = elites.empty() ? nullptr : &elites.front();
        co_await LoadScene(_currChapterCfg->GetSceneName());
        if (_logic == nullptr) throw std::runtime_error("the battle scene has no simulation");
        BeginFlow(Tables(), *_currChapterCfg, *_logic, *_chapterMonsterGrowup);
        onBossWarning = [this](std::function<void()> shown) {
            if (BattleModes::Hooks().showBossWarning) {
                BattleModes::Hooks().showBossWarning(std::move(shown));
                return;
            }
            // The screen may answer after its effect has loaded: a battle left by then hears nothing.
            const int serial = battleSerial_;
            SendEvent(ShowBossEarlyWarnEvent{[this, serial, shown](void* effect) {
                if (serial != battleSerial_ || !FlowRunning()) return;
                bossWarnEffect_ = EffectOf(effect);
                shown();
            }});
            // Without a battle screen to play it, the warning has been shown at once.
            if (!BattleModes::Hooks().openBattleView) shown();
        };
        onBossSpawned = [this] {
            if (bossWarnEffect_.IsAlive()) bossWarnEffect_->SetActive(false);
            bossWarnEffect_ = {};
        };
        onPreloadMonster = [this](int monsterId) {
            if (_chapterBattleResManager) _chapterBattleResManager->PreLoadHero(monsterId);
        };
        onReleaseMonster = [this](int monsterId) {
            if (_chapterBattleResManager) _chapterBattleResManager->UnLoadHero(monsterId);
        };
        LoadFirstRes();
        RegisterEvents();
        StartBattle(nullptr);
        InitPrepareSkill();
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (failure.empty()) co_return true;
    // Nothing of a failed entry stays: the next challenge enters afresh.
    Vell::Log::Error("chapter battle could not start: " + failure);
    co_await ChapterBattleSystemBase::ExitBattle(false);
    co_return false;
}

void ChapterBattleSystemBase::LoadFirstRes() {
    if (!_chapterBattleResManager) return;
    _chapterBattleResManager->PreLoadHero(heroId);
    const auto& rules = Tables().FFWaveRule()->DataList();
    if (rules.empty() || !_currChapterCfg) return;
    if (const auto* m = Tables().FFChapterMonsters()->Get(_currChapterCfg->GetChapterId(), rules.front()->ID))
        _chapterBattleResManager->PreLoadHero(m->MonsterId);
}

Vell::Task<void> ChapterBattleSystemBase::ExitBattle(bool) {
    LevelUpPanelCtrl->Disable();
    if (DropRewardCtrl) DropRewardCtrl->Disable();
    StopBattle();
    // Nothing spawns into a battle being unloaded.
    EndFlow();
    bossWarnEffect_ = {};
    co_await UnloadBattle();
    ResetData();
    UnregisterEvents();
    isRunning_ = false;
    Vell::Time::timeScale = 1;
}

// The simulation raises its battle events on its own bus, which lives and
// dies with the battle: a handler never hears another battle's boss.
void ChapterBattleSystemBase::RegisterEvents() {
    auto& bus = _logic->Events();
    battleEvents_.Add(
        bus.Register<BattleExpChangeEvent>([this](const BattleExpChangeEvent& e) { OnBattleExpChange(e); }));
    battleEvents_.Add(bus.Register<BossDieEvent>([this](const BossDieEvent& e) { OnBossDie(e); }));
    battleEvents_.Add(bus.Register<EliteBornEvent>([this](const EliteBornEvent& e) { OnEliteBorn(e); }));
    battleEvents_.Add(bus.Register<EliteDieEvent>([this](const EliteDieEvent& e) { OnEliteDie(e); }));
}

void ChapterBattleSystemBase::OnBossDie(const BossDieEvent&) {
    _boosIsDie = true;
}

void ChapterBattleSystemBase::OnEliteBorn(const EliteBornEvent&) {
    // The elite gets the boss's warning, without clearing the field; it goes 3 s of game time later.
    SendEvent(ShowBossEarlyWarnEvent{[](void* effect) {
        Vell::Ref<Vell::GameObject> shown = EffectOf(effect);
        if (!shown.IsAlive()) return;
        Vell::Timer::Start(3.0f, [shown] {
            if (shown.IsAlive()) shown->SetActive(false);
        });
    }});
}

void ChapterBattleSystemBase::OnEliteDie(const EliteDieEvent& evt) {
    if (_chapterBattleResManager && evt.Elite != nullptr) _chapterBattleResManager->UnLoadHero(evt.Elite->ID);
}

void ChapterBattleSystemBase::UnregisterEvents() {
    battleEvents_.Clear();
}

// ---- Per tick ----

void ChapterBattleSystemBase::OnBattleUpdate(Vell::FP fixedDeltaTime) {
    ChapterBattleFlow::OnBattleUpdate(fixedDeltaTime);
}

void ChapterBattleSystemBase::checkFFBattleResultFunction(int) {
    // Picks are offered once the tick's elements have moved: a pause inside the
    // tick would stop the rest of it for as long as the answer takes.
    if (auto* picks = dynamic_cast<LevelUpPicks*>(LevelUpPanelCtrl.get())) picks->AfterTick();
    Role* p = GetPlayer();
    if (p == nullptr || !FlowRunning()) return;
    if (p->IsDead()) {
        if (reviveTimes >= 1) {
            if (!isReviving) {
                SendEvent(BattleReviveEvent{});
                isReviving = true;
            }
            return;
        }
        SetRoundEnd();
        return;
    }
    if (BossOutTime <= Vell::FP{} && _boosIsDie) SetRoundEnd();
}

}  // namespace App::Runtime::System
