/*
 * Runs one boss fight of an artifact dungeon, from the chosen level to the return to the level
 * list. The level id is set first; InitData turns it into config rows and restores the stored
 * picks, and EnterBattleTask loads the scene from those rows, adds the prepared skills and spawns
 * the boss. At the round's end the outcome and time are frozen and ShowResult hands over to the
 * result screen; ExitBattle tears down. Several of these steps suspend, so isRunning_,
 * battleSerial_ and alive_ tell a resumed coroutine whether its battle and object still exist.
 */
#include "App/Runtime/Dungeons/ArtifactDungeonBattleSystem.h"

#include <algorithm>
#include <bit>
#include <exception>
#include <functional>
#include <limits>
#include <stdexcept>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/DungeonRules.h"
#include "App/Config/Rules/WaveRules.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Utils/RandomUtil.h"
#include "App/Runtime/BattleModes/ProgressionHooks.h"
#include "App/Runtime/Common/Views/CommonButtomView.h"
#include "App/Runtime/Dungeons/ArtifactDungeonModel.h"
#include "App/Runtime/Dungeons/ArtifactDungeonSystem.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "Vell/Lang/NumberFormat.h"

namespace App::Runtime::Dungeons {

using namespace App::Runtime::Battle;

namespace {

const cfg::Tables& Data() {
    return System::BattleSystemBase::Tables();
}

// Opens a screen of a later issue by its registered name; a build without it goes on.
Vell::Task<void> OpenNamed(const std::string& name, std::shared_ptr<Oru::Core::UI::UIViewParam> param) {
    const auto* entry = Oru::Core::UI::UIViewRegistry::FindByName(name);
    if (entry == nullptr) {
        Vell::Log::Warning("artifact dungeon battle: " + name + " is not part of this build");
        co_return;
    }
    co_await Oru::Core::UI::UIManager::Instance()->OpenView(entry->type, std::move(param));
}

// Awaits the dungeon view before opening the level view, so the two open in that order.
Vell::Task<void> OpenLevelList(const cfg::ArtifactDungeonCfg* dungeon) {
    co_await OpenNamed("ArtifactDungeonView", nullptr);
    auto p = std::make_shared<ArtifactDungeonLevelViewParams>();
    p->DungeonCfg = dungeon;
    co_await OpenNamed("ArtifactDungeonLevelView", std::move(p));
}

// Saturates instead of wrapping: 3,000,000,000 becomes 2,147,483,647.
int Int32Of(std::int64_t v) {
    return static_cast<int>(
        std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

ArtifactDungeonBattleSystem::ArtifactDungeonBattleSystem() = default;

// Coroutines hold only a weak_ptr to alive_, so their lock() fails once this object has gone.
ArtifactDungeonBattleSystem::~ArtifactDungeonBattleSystem() {
    *alive_ = false;
    battleEvents_.Clear();
}

void ArtifactDungeonBattleSystem::OnInit() {
    Init();
    _artifactDungeonModel = GetModel<ArtifactDungeonModel>();
    _artifactDungeonSystem = GetSystem<ArtifactDungeonSystem>();
    _cheatsSystem = GetUtility<Common::ICheatsBattleQueries>();
    _combatPrepareSystem = GetUtility<BattleModes::ICombatPrepareChallenges>();
}

// ---- The preparation ----

std::string ArtifactDungeonBattleSystem::GetTitle() {
    // Looks the row up by id rather than using the cached one, so the title also works before
    // InitData has run.
    const auto* levels = Data().ArtifactDungeonLevel();
    const cfg::ArtifactDungeonLevelCfg* level =
        levels ? levels->GetOrDefault(ArtifactDungeonLevelID) : nullptr;
    if (level == nullptr || level->DungeonID_Ref == nullptr) return {};
    return std::string(level->DungeonID_Ref->Name) + "·" + std::string(level->DifficultDes);
}

// Resolves the level after the await, so an id changed while the owned cheats load is the one that
// counts. Throws when the level or its dungeon is missing, before any member is touched.
Vell::Task<void> ArtifactDungeonBattleSystem::InitData() {
    const std::vector<BattleModes::IBattleGrowth::CheatsInfoData> owned =
        co_await BattleModes::OwnedBattleCheats(_cheatsSystem, Growth());
    const auto* levels = Data().ArtifactDungeonLevel();
    const cfg::ArtifactDungeonLevelCfg* level =
        levels ? levels->GetOrDefault(ArtifactDungeonLevelID) : nullptr;
    if (level == nullptr || level->DungeonID_Ref == nullptr)
        throw std::runtime_error("artifact dungeon level " + std::to_string(ArtifactDungeonLevelID) +
                                 " has no row or no dungeon");
    // The record methods and EnterBattleTask depend on these two rows being set here.
    ArtifactDungeonLevelCfg(level);
    ArtifactGungeonCfg(level->DungeonID_Ref);
    // Static, so the references below can bind to it without copying and stay valid.
    static const std::vector<std::int32_t> kNone;
    const std::vector<std::int32_t>& storedCheats =
        _artifactDungeonModel ? _artifactDungeonModel->GetCheatsPrepare(level->DungeonID_Ref->ID) : kNone;
    const std::vector<std::int32_t>& storedSkills =
        _artifactDungeonModel ? _artifactDungeonModel->GetSkillPrepare(level->DungeonID_Ref->ID) : kNone;
    _boss = nullptr;
    BattleModes::DungeonBattlePrepareModel& m = *BattleModel();
    // Both resets come before the restores, which would otherwise be wiped or mixed with the picks
    // of an earlier level.
    m.ResetData();
    ResetData();
    const std::int32_t star = Data().Vertical() ? Data().Vertical()->ArtifacrDungeonCheatsStar() : 0;
    m.RestoreCheats(owned, BattleModes::CheatValueOf(_cheatsSystem, Growth()), star, storedCheats,
                    level->CheatsPoint);
    HeroExclusiveSkillLevel = m.RestoreSkills(storedSkills, level->SkillStar);
    InitHeroExclusiveDataByLevel();
}

void ArtifactDungeonBattleSystem::RecordDungeonPrepareCheats(std::vector<int> Cheatsids) {
    // Until InitData has set the dungeon there is no id to record under, and the picks are dropped
    // silently. They are kept per dungeon, not per level.
    if (_artifactDungeonSystem == nullptr || artifactGungeonCfg_ == nullptr) return;
    _artifactDungeonSystem->RecordArtifactDungeonPrepareCheats(artifactGungeonCfg_->ID, &Cheatsids);
}

void ArtifactDungeonBattleSystem::RecordDungeonPrepareSkills(std::vector<int> Skillids) {
    if (_artifactDungeonSystem == nullptr || artifactGungeonCfg_ == nullptr) return;
    _artifactDungeonSystem->RecordArtifactDungeonPrepareSkills(artifactGungeonCfg_->ID, &Skillids);
}

void ArtifactDungeonBattleSystem::PreEnterBattle() {
    if (_combatPrepareSystem != nullptr) _combatPrepareSystem->ArtifactDungeonChallenge();
}

// ---- The battle ----

void ArtifactDungeonBattleSystem::EnterBattle() {
    EnterBattleTask().Forget();
}

Vell::Task<void> ArtifactDungeonBattleSystem::EnterBattleTask() {
    if (isRunning_) {
        Vell::Log::Warning("enter battle twice!");
        co_return;
    }
    isRunning_ = true;
    // Taken before the first suspension; ExitBattle raises battleSerial_, so a difference later
    // means this entry has been left.
    const int serial = battleSerial_;
    ResetData();
    heroId = Growth().GetBattleHeroId();
    if (LevelUpPanelCtrl) LevelUpPanelCtrl->Init(*this, noShops_, noShops_);
    // With no revives, the hero's death goes straight to the round end in
    // checkFFBattleResultFunction.
    InitReviveTimes(0);
    _boss = nullptr;
    _passTime = Vell::FP{};
    bossDead_ = false;
    bossMaxHp_ = 0;
    battleResult_ = static_cast<std::int32_t>(BATTLE_RESULT::BATTLE_RESULT_DEFAULT);
    // A catch block cannot contain co_await, so the message is carried out of it and the clean-up
    // is awaited below.
    std::string failure;
    try {
        if (artifactGungeonCfg_ == nullptr || artifactDungeonLevelCfg_ == nullptr)
            throw std::runtime_error("no level was prepared");
        // A false result ends the entry quietly, without ExitBattle; only an exception takes the
        // failure path.
        if (!co_await LoadAndStart(std::string(artifactGungeonCfg_->Scene), serial, battleSerial_)) co_return;
        AddPreparedSkills();
        CheckAndAddFetter();
        // The event is only a prompt: the handler checks its own _boss for death. It saves MaxHP
        // at that moment because BossHp must not read the object afterwards.
        battleEvents_.Add(_logic->Events().Register<BossDieEvent>([this](const BossDieEvent&) {
            if (_boss == nullptr || bossDead_ || !_boss->IsDead()) return;
            bossDead_ = true;
            bossMaxHp_ = _boss->MaxHP;
        }));
        // No co_await lies between the battle's start and this spawn; a suspension here could let
        // the result check find zero enemies and end the round as a win.
        if (SpanBoss(artifactDungeonLevelCfg_->Boss, GetPlayer()->CurrPosition) == nullptr)
            throw std::runtime_error("boss " + std::to_string(artifactDungeonLevelCfg_->Boss) +
                                     " could not be created");
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (failure.empty()) co_return;
    // Nothing of a failed entry stays: the next challenge enters afresh.
    Vell::Log::Error("artifact dungeon battle could not start: " + failure);
    co_await ExitBattle(false);
}

// Adds the treasure of every level up to the skill's own, since the levels add up: a skill at
// level 3 looks up the rows of its group for levels 1, 2 and 3. Levels without a row or a treasure
// are passed over.
void ArtifactDungeonBattleSystem::AddPreparedSkills() {
    Role* hero = GetPlayer();
    const auto* skills = Data().FFHeroSkills();
    if (hero == nullptr || skills == nullptr) return;
    for (const auto* row : {&GetCommonSkill1(), &GetCommonSkill2()})
        for (BattleModes::BattleSkillInfo* s : *row) {
            if (s == nullptr || s->Id < 1) continue;
            for (int i = 1; i <= s->Level; ++i) {
                const auto& list = skills->DataList();
                const auto it =
                    std::find_if(list.begin(), list.end(), [&](const cfg::Combat::FFHeroSkillsCfg* r) {
                        return r->GroupId == s->GroupId && r->Level == i;
                    });
                if (it == list.end() || (*it)->TreatureId <= 0) continue;
                AddTreasureToMainGamePlayer((*it)->TreatureId);
                const cfg::Combat::FFTreasureCfg* treasure = (*it)->TreatureId_Ref;
                // Overwritten on each pass, so LinkSkill ends at the skill of the highest level
                // whose treasure adds one.
                if (treasure != nullptr && !treasure->AddSkills.empty())
                    s->LinkSkill = hero->GetSkillById(treasure->AddSkills[0], false);
            }
        }
    // Refreshed once, after all the treasures are in.
    DoRefreshAttribute();
}

Role* ArtifactDungeonBattleSystem::SpanBoss(int monsterId, const TSVector& basePos) {
    const cfg::ArtifactDungeonLevelCfg* level = artifactDungeonLevelCfg_;
    if (_logic == nullptr || level == nullptr) return nullptr;
    BattleRandom& random = _logic->Random();
    // The draws in this order keep the battle reproducible from its seed.
    const std::int32_t z = random.TSRandInRange(-15, 30);
    // The distance is drawn first and the side second: with d = 750, r = 0.3 puts the boss at x =
    // 750 and r = 0.7 at x = -750. Of basePos only the height is used.
    const std::int32_t d = random.TSRandInRange(600, 1000);
    const Vell::FP r = random.TSRand();
    const std::int32_t x = r < Vell::FP::Half ? d : -d;
    const TSVector pos(Vell::FP(x), basePos.y, Vell::FP(z));
    const auto* loots = Data().FFMonsterLoot();
    const cfg::Combat::FFMonsterLootCfg* loot = loots ? loots->GetOrDefault(monsterId) : nullptr;
    if (loot == nullptr)
        throw std::runtime_error("monster " + std::to_string(monsterId) + " has no loot row");

    RoleConfig rc;
    rc.IsMonster = true;
    rc.IsBoss = true;
    const std::int64_t expBonus = GetHeroAttr(cfg::Role::AttrType::ExpEnhance);
    // Experience and money each take a draw in their own statement, which fixes the order; two
    // draws among one call's arguments would have none guaranteed.
    rc.Exp = Int32Of(cfg::Rules::MonsterExp(loot->DropExp, random.Rand(), expBonus));
    rc.Money = cfg::Rules::MonsterStones(loot->DropFiaryStone, random.Rand());

    HeroAttr attrs;
    for (const cfg::Role::AddAttr& a : cfg::Rules::ArtifactBossAttrs(*level, *loot))
        attrs.roleAttrs.emplace_back(a.Type, a.Value);
    // Without the kit table the default kit stands; ids below 1 add nothing.
    cfg::Rules::BossKit kit;
    if (const auto* kits = Data().BossArtifactTreasure()) kit = cfg::Rules::ArtifactBossKit(*level, *kits);
    std::vector<ArtifactInfo> artifacts;
    if (kit.ArtifactId >= 1) artifacts.emplace_back(kit.ArtifactId);
    _boss = SpanMonster(monsterId, rc, pos, attrs, false, static_cast<int>(cfg::SideType::Enemy),
                        artifacts.empty() ? nullptr : &artifacts);
    // The treasure goes onto the spawned role, so it has to follow SpanMonster, unlike the
    // artifact, which is passed in.
    if (_boss != nullptr && kit.TreasureId >= 1) _boss->AddNewTreasure(kit.TreasureId, false, true);
    return _boss;
}

void ArtifactDungeonBattleSystem::checkFFBattleResultFunction(int) {
    Role* p = GetPlayer();
    if (p == nullptr) return;
    // The hero's death is tested before the enemy count, so if hero and boss fall together the
    // fight is lost.
    if (p->IsDead()) {
        if (reviveTimes > 0) {
            // isReviving lets the revive event go out once, although this check runs again while
            // the hero lies dead.
            if (!isReviving) {
                isReviving = true;
                SendEvent(BattleReviveEvent{});
            }
            return;
        }
        SetRoundEnd();
        return;
    }
    if (GetEnemyCount() == 0) SetRoundEnd();
}

void ArtifactDungeonBattleSystem::OnEnterBattleEndStateFunction() {
    // From here TotalTime and WholeSeconds return this value, so the shown time stands still
    // behind the result screens.
    _passTime = BattleSystemBase::TotalTime();
    const Role* p = GetPlayer();
    // A lost fight is the default result, not the defeat one.
    const bool success = p != nullptr && !p->IsDead();
    SetBattleResult(success ? BATTLE_RESULT::BATTLE_RESULT_VICTORY : BATTLE_RESULT::BATTLE_RESULT_DEFAULT);
    battleResult_ = static_cast<std::int32_t>(GetBattleResult());
    ShowResult(success).Forget();
}

// A loss goes straight on to the result screen, while a win first waits for the reward callback.
// The wait also ends when the battle is left or the object destroyed.
Vell::Task<void> ArtifactDungeonBattleSystem::ShowResult(bool success) {
    const int serial = battleSerial_;
    std::weak_ptr<bool> alive = alive_;
    if (!success) {
        SendEvent(ChallengeResultEvent{BattleChapterType::ArtifactDungeon, {}, {}, false});
    } else {
        // Only the taken result goes on to the result screen; the pause screen still leaves.
        auto rewarded = std::make_shared<bool>(false);
        SendEvent(ChallengeResultEvent{
            BattleChapterType::ArtifactDungeon, {}, [rewarded] { *rewarded = true; }, true});
        std::function<bool()> done = [rewarded, alive, serial, this] {
            // The alive test must come before battleSerial_, which is a member and cannot be read
            // once the object is gone.
            return *rewarded || !alive.lock() || serial != battleSerial_;
        };
        co_await Vell::WaitUntil(std::move(done));
    }
    // The wait does not say why it ended, so the same conditions are tested again before a member
    // is used.
    if (!alive.lock() || serial != battleSerial_ || !isRunning_) co_return;
    if (BattleModes::Hooks().openBattleResult) {
        BattleModes::Hooks().openBattleResult(*this, success);
    } else {
        Vell::Log::Warning("artifact dungeon battle: no result screen in this build; leaving the battle");
        ExitBattle(true).Forget();
    }
    PlayResultSound(success);
}

// isRunning_ stays true until the unload is done, so a new entry is refused meanwhile, and
// exiting_ turns away a second exit. With IsContinueBattle the player is sent back to the level
// list; a failed entry passes false and stays put.
Vell::Task<void> ArtifactDungeonBattleSystem::ExitBattle(bool IsContinueBattle) {
    if (!isRunning_ || exiting_) co_return;
    exiting_ = true;
    // Raised before anything is torn down, so that waiting coroutines see their battle as over.
    ++battleSerial_;
    if (LevelUpPanelCtrl) LevelUpPanelCtrl->Disable();
    // Dropped before StopBattle, so the boss handler cannot run during the teardown.
    battleEvents_.Clear();
    _boss = nullptr;
    bossDead_ = false;
    _passTime = Vell::FP{};
    StopBattle();
    std::weak_ptr<bool> alive = alive_;
    co_await UnloadBattle();
    // The object may have been destroyed during the unload; no member may be touched before this
    // test.
    if (!alive.lock()) co_return;
    ResetData();
    isRunning_ = false;
    exiting_ = false;
    Vell::Time::timeScale = 1;
    if (!IsContinueBattle) co_return;
    // Copied to a local so that the callback captures the row and not this object.
    const cfg::ArtifactDungeonCfg* dungeon = artifactGungeonCfg_;
    Common::CommonButtonViewChangeEvent tab;
    tab.ViewType = Common::ViewType::Dungeon;
    tab.CallBack = [dungeon] { OpenLevelList(dungeon).Forget(); };
    SendEvent(tab);
}

// ---- The screens' texts ----

double ArtifactDungeonBattleSystem::TotalTime() const {
    // A zero _passTime means the round has not ended, and the running clock is read instead.
    return (_passTime > Vell::FP{} ? _passTime : BattleSystemBase::TotalTime()).AsDouble();
}

std::int32_t ArtifactDungeonBattleSystem::WholeSeconds() const {
    const Vell::FP t = _passTime > Vell::FP{} ? _passTime : BattleSystemBase::TotalTime();
    return std::max<std::int32_t>(Int32Of(t.AsInt64()), 0);
}

std::pair<std::int64_t, std::int64_t> ArtifactDungeonBattleSystem::BossHp() const {
    if (_boss == nullptr) return {0, 0};
    // A dead boss reads as 0 of its saved maximum, which makes the progress 100 percent.
    if (bossDead_) return {0, bossMaxHp_};
    return {_boss->HP, _boss->MaxHP};
}

float ArtifactDungeonBattleSystem::ProgressPercent() const {
    const auto [hp, maxHp] = BossHp();
    // No boss, or one without HP, has made no progress.
    if (_boss == nullptr || maxHp <= 0) return 0.0f;
    // For example, 250 HP left of 1000 gives (1 - 0.25) * 100 = 75.
    return (1.0f - static_cast<float>(hp) / static_cast<float>(maxHp)) * 100.0f;
}

std::string ArtifactDungeonBattleSystem::ProcessTimeText() {
    MinutesSecondsText(WholeSeconds(), timeTextSecond_, timeText_);
    return timeText_;
}

const std::string& ArtifactDungeonBattleSystem::ProcessTimeRatioText() {
    const float p = ProgressPercent();
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(p);
    // Compares the exact bits, so a move from 12.31 to 12.34 rebuilds the text even though both
    // print as 12.3.
    if (bits != ratioBits_ || ratioText_.empty()) {
        ratioBits_ = bits;
        ratioText_.assign("关卡进度：");
        ratioText_ += Vell::Lang::NumberFormat::Format(p, "0.0");
        ratioText_ += '%';
    }
    return ratioText_;
}

std::int64_t ArtifactDungeonBattleSystem::ProgressStamp() const {
    // Moves whenever either text may: the whole second, or the boss's HP share.
    return (static_cast<std::int64_t>(WholeSeconds()) << 32) |
           std::bit_cast<std::uint32_t>(ProgressPercent());
}

// ---- The level choice ----

void SetArtifactDungeonLevelCommand::OnExecute() {
    // Stores the id alone; the config rows stay those of the earlier level until InitData runs
    // again.
    if (auto* mode = GetSystem<ArtifactDungeonBattleSystem>())
        mode->SetArtifactDungeonLevel(ArtifactDungeonLevelId);
    else
        Vell::Log::Error("no artifact dungeon battle mode");
}

}  // namespace App::Runtime::Dungeons
