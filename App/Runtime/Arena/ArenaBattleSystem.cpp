/*
 * Runs an arena duel from entry to exit. EnterBattle copies both loadouts and starts a task that
 * loads the scene, equips the player, spawns the opponent and applies the weekly buff. Updates
 * then count the time down and cast the opponent's skills until a death or the timeout ends the
 * round; ShowResult reports the outcome, waits for its callback and opens a result screen.
 * ExitBattle unloads the scene and clears the duel. Since tasks outlive single calls, they compare
 * battleSerial_ and lock alive_ after waiting, before they touch the duel again.
 */
#include "App/Runtime/Arena/ArenaBattleSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <limits>
#include <set>
#include <stdexcept>
#include <utility>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Arena/ArenaEvents.h"
#include "App/Runtime/Arena/ArenaModel.h"
#include "App/Runtime/Arena/ArenaSystem.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/BattleModes/ProgressionHooks.h"
#include "App/Runtime/Common/ReplyChecks.h"
#include "App/Runtime/Common/Views/CommonButtomView.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"

namespace App::Runtime::Arena {

using namespace App::Runtime::Battle;
using BattleModes::BattleCheats;
using BattleModes::BattleHeroSkills;
using BattleModes::BattleSkillInfo;

namespace {

const cfg::Tables& Data() {
    return System::BattleSystemBase::Tables();
}

// The false return matters to ShowResult, which then falls back to the common result screen.
bool OpenNamed(const std::string& name, std::shared_ptr<Oru::Core::UI::UIViewParam> param) {
    if (Oru::Core::UI::UIManager::OpenByName(name, std::move(param))) return true;
    Vell::Log::Warning("arena battle: " + name + " is not part of this build");
    return false;
}

HeroAttr ExtraAttrs(const ArenaPlayerBattleData& data) {
    HeroAttr attrs;
    attrs.roleAttrs.reserve(data.BattleAttr.size());
    for (const auto& [type, value] : data.BattleAttr) attrs.roleAttrs.emplace_back(type, value);
    return attrs;
}

// Returns null when the loadout has no hero, the table is absent or the hero has no row; callers
// decide whether that is fatal.
const cfg::Hero::HeroBaseCfg* HeroRow(const ArenaPlayerBattleData& data) {
    const auto* heroes = Data().HeroBase();
    return data.BattleHero && heroes ? heroes->GetOrDefault(data.BattleHero->heroid()) : nullptr;
}

// The first row of the group at that level, in table order.
const cfg::Combat::FFHeroSkillsCfg* SkillAt(int groupId, int level) {
    const auto* skills = Data().FFHeroSkills();
    if (skills == nullptr) return nullptr;
    for (const cfg::Combat::FFHeroSkillsCfg* r : skills->DataList())
        if (r->GroupId == groupId && r->Level == level) return r;
    return nullptr;
}

// Each filled slot's treasures, one per level up to the slot's; the last with
// added skills links the slot to the fighter's skill.
template <class Give>
void AddSlotTreasures(const std::vector<BattleSkillInfo*>& slots, Role& role, Give give) {
    // A slot at level 3 gives the treasures of its group's rows at levels 1, 2 and 3. A level
    // without a row or treasure is skipped and the higher ones still count. The skill is looked up
    // after its treasure has been given, because the treasure is what adds it.
    for (BattleSkillInfo* s : slots) {
        if (s == nullptr || s->Id < 1) continue;
        for (int k = 1; k <= s->Level; ++k) {
            const cfg::Combat::FFHeroSkillsCfg* row = SkillAt(s->GroupId, k);
            if (row == nullptr || row->TreatureId <= 0) continue;
            give(row->TreatureId);
            const cfg::Combat::FFTreasureCfg* treasure = row->TreatureId_Ref;
            if (treasure != nullptr && !treasure->AddSkills.empty())
                s->LinkSkill = role.GetSkillById(treasure->AddSkills[0], false);
        }
    }
}

// An Id below 1 marks a slot as free. The slot keeps a pointer to the table row, so the tables
// must outlive it. When all slots are taken the skill is dropped with a warning.
void FillFirstEmpty(const std::vector<BattleSkillInfo*>& slots, const cfg::Combat::FFHeroSkillsCfg& row) {
    for (BattleSkillInfo* s : slots) {
        if (s == nullptr || s->Id >= 1) continue;
        s->Id = row.ID;
        s->GroupId = row.GroupId;
        s->Cfg = &row;
        s->Level = row.Level;
        return;
    }
    Vell::Log::Warning(fmt::format("arena battle: no free slot for the opponent's skill {}", row.ID));
}

}  // namespace

ArenaBattleSystem::ArenaBattleSystem() {
    // The hook is a replaceable member, so another opener can be set after construction.
    Hooks.OpenView = &OpenNamed;
}

// Waiting tasks and callbacks hold weak pointers to alive_. Their lock fails once this object is
// gone, which keeps them from reading its members.
ArenaBattleSystem::~ArenaBattleSystem() {
    *alive_ = false;
}

void ArenaBattleSystem::OnInit() {
    Init();
    _cheatsSystem = GetUtility<Common::ICheatsBattleQueries>();
    _arenaSystem = GetSystem<ArenaSystem>();
    _arenaModel = GetModel<ArenaModel>();
    if (_arenaSystem) _arenaSystem->SetBattleMode(this, this);
}

// ---- The preparation ----

Vell::Task<void> ArenaBattleSystem::InitData() {
    // Awaited before the model is reset and the stored picks are read, so picks that change during
    // the wait are still seen.
    const std::vector<BattleModes::IBattleGrowth::CheatsInfoData> owned =
        co_await BattleModes::OwnedBattleCheats(_cheatsSystem, Growth());
    // Static, so the references below can bind to an empty list without a copy or a dangling
    // temporary when there is no arena model.
    static const std::vector<std::int32_t> kNone;
    const std::vector<std::int32_t>& storedCheats = _arenaModel ? _arenaModel->CheatsPrepareDatas : kNone;
    const std::vector<std::int32_t>& storedSkills = _arenaModel ? _arenaModel->SkillPrepareDatas : kNone;
    BattleModes::DungeonBattlePrepareModel& m = *BattleModel();
    m.ResetData();
    // The preparation of a running duel would take its fighters away.
    if (!isRunning_) ResetData();
    const std::int32_t star = Data().Vertical() ? Data().Vertical()->ArenaCheatsStar() : 0;
    m.RestoreCheats(owned, BattleModes::CheatValueOf(_cheatsSystem, Growth()), star, storedCheats,
                    _arenaModel ? _arenaModel->CheatsPoint() : 0);
    // The level must be stored before the next call, which takes no argument and works from this
    // object's state.
    HeroExclusiveSkillLevel = m.RestoreSkills(storedSkills, _arenaModel ? _arenaModel->SkillPoint() : 0);
    InitHeroExclusiveDataByLevel();
}

void ArenaBattleSystem::RecordDungeonPrepareCheats(std::vector<int> Cheatsids) {
    // The address of the by-value parameter is passed on, so the vector lives only until this
    // method returns; the arena system copies what its reply needs.
    if (_arenaSystem) _arenaSystem->RecordArtifactDungeonPrepareCheats(&Cheatsids);
}

void ArenaBattleSystem::RecordDungeonPrepareSkills(std::vector<int> Skillids) {
    // The arena system may remove ids from this list. That touches only the local copy, not the
    // caller's selection.
    if (_arenaSystem) _arenaSystem->RecordArtifactDungeonPrepareSkills(&Skillids);
}

void ArenaBattleSystem::PreEnterBattle() {
    Vell::Log::Error("arena battle: duels start from the arena's challenge, not the preparation");
}

// ---- Entering ----

void ArenaBattleSystem::EnterBattle(std::int32_t weeklyBuffId, const ArenaPlayerBattleData& SelfData,
                                    const ArenaPlayerBattleData& EnemyData, bool isRevenge) {
    // The flag is set before the task starts and stays set until ExitBattle has unloaded the
    // scene, so a challenge during loading or unloading is refused as well.
    if (isRunning_) {
        Vell::Log::Warning("enter battle twice!");
        return;
    }
    isRunning_ = true;
    // Must come before the copies below, since it clears both loadouts, the weekly buff and the
    // time. For the same reason the arguments must not be this object's own SelfData() or
    // EnemyData().
    ResetData();
    BattleLeftTime = Vell::FP(kDuelMilliseconds);
    // Copies: the arena model may refill its loadouts while the duel runs.
    _selfData = SelfData;
    _enemyData = EnemyData;
    _player2BattleHeroSkills.ResetData();
    _weeklyBuffId = weeklyBuffId;
    IsRevenge = isRevenge;
    heroId = Growth().GetBattleHeroId();
    EnterBattleTask().Forget();
}

Vell::Task<void> ArenaBattleSystem::EnterBattleTask() {
    // Remembers which duel this task belongs to. An exit during loading raises battleSerial_, so
    // the two values differ afterwards and the task can tell that its duel is over.
    const int serial = battleSerial_;
    player2Dead_ = false;
    battleResult_ = static_cast<std::int32_t>(BATTLE_RESULT::BATTLE_RESULT_DEFAULT);
    // A coroutine cannot co_await inside a catch handler, so the message is kept here and the
    // cleanup runs after the try block.
    std::string failure;
    try {
        if (!co_await LoadAndStart(kScene, serial, battleSerial_)) co_return;
        InitSkill();
        CheckAndAddFetter();
        Role* p = GetPlayer();
        p->IsPlayerControlled = false;
        p->AutoAttack = true;
        p->AutoCastManualSkill = true;
        p->ManualControlEnabled = true;
        p->RoleName = "Player1";
        BattleModel()->BattleCheatAttrCache().Reset();
        // The player must exist by now, because the opponent is placed at the player's height. The
        // weekly buff follows last, as it needs both fighters.
        SpawnEnemy(_enemyData);
        Player2->RoleName = "Player2";
        AddWeeklyBuff();
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (failure.empty()) co_return;
    // Nothing of a failed entry stays: the next challenge enters afresh.
    Vell::Log::Error("arena battle could not start: " + failure);
    // Works only because isRunning_ is still set. False means that no arena screen is opened after
    // the cleanup.
    co_await ExitBattle(false);
}

// Ignores the enhancements passed in: the fighter is built from the stored loadout, whose
// attributes go in as extras. _selfData must therefore be filled before loading starts.
BattleRoleData ArenaBattleSystem::GetHeroBattleRoleData(const AttrMap*) {
    BattleRoleData d = GetBattleRoleData(_selfData);
    d.extraAttr = ExtraAttrs(_selfData);
    return d;
}

BattleRoleData ArenaBattleSystem::GetBattleRoleData(const ArenaPlayerBattleData& data) const {
    BattleRoleData d;
    const cfg::Hero::HeroBaseCfg* hero = HeroRow(data);
    // Without a hero row there is nothing to build. The exception ends the entry in
    // EnterBattleTask, which logs it and leaves the duel.
    if (hero == nullptr)
        throw std::runtime_error(
            fmt::format("the loadout of arena id {} has no battle hero with a row", data.Arenaid));
    d.heroTid = hero->BattleHeroId;
    if (data.WearArtifact > 0) d.artiList.emplace_back(data.WearArtifact);
    // Id 1 stands for the hero's own look and takes RoleFashionId from the hero row; a higher id
    // is looked up in the skin table and gives 0 if it has no row. Zero or less leaves clothID at
    // its default. The weapon below follows the same pattern.
    if (const std::int32_t skin = data.BattleHero->skinid(); skin > 0) {
        const auto* row = skin == 1 || !Data().SkinBase() ? nullptr : Data().SkinBase()->GetOrDefault(skin);
        d.clothID = skin == 1 ? hero->RoleFashionId : row ? row->FashionId : 0;
    }
    if (const std::int32_t weapon = data.BattleHero->weaponid(); weapon > 0) {
        const auto* row =
            weapon == 1 || !Data().WeaponBase() ? nullptr : Data().WeaponBase()->GetOrDefault(weapon);
        d.weaponSkinID = weapon == 1 ? hero->WeaponFashionId : row ? row->FashionId : 0;
    }
    if (data.BattlePet && data.BattlePet->Cid > 0) {
        const auto* row = Data().Pet() ? Data().Pet()->GetOrDefault(data.BattlePet->Cid) : nullptr;
        d.petId = row ? row->ID : 0;
    }
    if (data.WearWingID > 0 && data.WearWingCfg != nullptr) d.wingSkinID = data.WearWingCfg->FashionId;
    return d;
}

void ArenaBattleSystem::SpawnEnemy(const ArenaPlayerBattleData& data) {
    RoleConfig rc;
    rc.IsEnemyPlayer = true;
    // Built before the role is created, so a loadout without a hero row throws while no opponent
    // exists yet.
    BattleRoleData d = GetBattleRoleData(data);
    const HeroAttr extra = ExtraAttrs(data);
    // Puts the opponent 210 units along x from the origin of the offset, at the player's height;
    // further down it is turned to the left.
    const TSVector offset(Vell::FP(210), GetPlayer()->CurrPosition.y, Vell::FP{});
    Player2 = SpanArenaEnemy(d, rc, offset, extra);
    if (Player2 == nullptr) throw std::runtime_error("the opponent could not be created");
    Role& p2 = *Player2;
    // The cache is given the address of the member vector, so that vector must stay in place while
    // the cache is in use; ResetData only empties it.
    _player2BattleCheatAttrCache.SetBattleCheats(&_player2BattleCheats);
    // The callback captures this object and the role as raw pointers, so it must not run after
    // either is gone.
    p2.SetReModifyPlayerAttrFunc([this, role = &p2](AttributeDataRoleBase* attrs) {
        if (attrs != nullptr) ModifyAttr(*role, _player2BattleCheatAttrCache, *attrs);
    });
    p2.IsPlayerControlled = false;
    p2.AutoCastManualSkill = true;
    p2.AutoAttack = false;
    p2.ManualControlEnabled = true;
    p2.SetFaceDirection(TSVector::left, true);
    // Order matters from here on: skills come first, then the cheats, and the cache is reset once
    // the cheat list is complete. The refresh after that reset brings the cheats into the
    // attributes.
    InitSkill(p2, _player2BattleHeroSkills, data);
    p2.DoRefreshAttribute();
    InitChests(p2, data, _player2BattleCheats);
    _player2BattleCheatAttrCache.Reset();
    p2.DoRefreshAttribute();
    const auto* talents = Data().TalentSkill();
    for (const std::int32_t id : data.TanlentSkillid) {
        const auto* row = talents ? talents->GetOrDefault(id) : nullptr;
        if (row != nullptr && row->TreasureId != 0) p2.AddNewTreasure(row->TreasureId, false, true);
    }
    p2.DoRefreshAttribute();
    // The artifact's skill depends on its star. The row comes from the loadout if it carries one,
    // otherwise from the table by id; a star without a skill only logs a warning and the duel goes
    // on.
    if (data.WearArtifactInfo) {
        const cfg::ArtifactCfg* artifact = data.WearArtifactInfo->Cfg;
        if (artifact == nullptr && Data().Artifact())
            artifact = Data().Artifact()->GetOrDefault(data.WearArtifactInfo->Id);
        const cfg::ArtifactSkillItem* const* skill =
            artifact ? artifact->Skills_Index.Find(data.WearArtifactInfo->Star) : nullptr;
        if (skill != nullptr && *skill != nullptr)
            p2.AddNewTreasure((*skill)->TreasureId, false, true);
        else
            Vell::Log::Warning(fmt::format("arena battle: artifact {} has no skill at star {}",
                                           data.WearArtifactInfo->Id, data.WearArtifactInfo->Star));
    }
}

void ArenaBattleSystem::InitSkill(Role& role, BattleHeroSkills& battleHeroSkills,
                                  const ArenaPlayerBattleData& data) {
    // Done before the checks, so a loadout without a hero leaves empty slots, not those of an
    // earlier duel.
    battleHeroSkills.ResetData();
    const auto* skills = Data().FFHeroSkills();
    if (skills == nullptr || !data.BattleHero) return;
    std::vector<const cfg::Combat::FFHeroSkillsCfg*> rows;
    std::vector<std::pair<int, int>> exclusive;
    for (const ::App::HeroExclusiveKillData& e : data.BattleHero->exclusivekilldatalist()) {
        exclusive.emplace_back(e.skillid(), e.level());
        if (const auto* row = skills->GetOrDefault(e.skillid())) rows.push_back(row);
    }
    // The first exclusive skill of type 1 sets the level, and 1 applies if there is none. The
    // prepared skills join rows only later, so they cannot influence it.
    int level = 1;
    for (const auto* r : rows)
        if (r->SkillType == 1) {
            level = r->Level;
            break;
        }
    BattleSkillInfo* heroSkill = battleHeroSkills.HeroSkill();
    InitHeroExclusiveDataInternal(*heroSkill, exclusive, level);
    const cfg::Hero::HeroBaseCfg* hero = HeroRow(data);
    const int battleHeroId = hero ? hero->BattleHeroId : 0;
    const cfg::Combat::FFHeroSkillsCfg* first = nullptr;
    int given = 0;
    for (const cfg::Combat::FFHeroSkillsCfg* r : skills->DataList()) {
        if (r->User != battleHeroId || r->SkillType != 1) continue;
        if (first == nullptr) first = r;
        // Gives the treasures of the first level rows in table order: at level 3 the hero's first
        // three type 1 rows count and a fourth is passed over.
        if (given++ < level) role.AddNewTreasure(r->TreatureId, false, true);
    }
    if (first != nullptr) {
        // The refresh comes before the lookups so that the skills of the treasures just given can
        // be found on the role.
        role.DoRefreshAttribute();
        const cfg::Combat::FFTreasureCfg* treasure = first->TreatureId_Ref;
        if (treasure != nullptr && !treasure->AddSkills.empty()) {
            heroSkill->LinkSkill = role.GetSkillById(treasure->AddSkills[0], false);
            heroSkill->LinkSkills.clear();
            // Keeps one entry per added skill in the order of AddSkills, so the first entry
            // belongs to the same id as LinkSkill.
            for (const int id : treasure->AddSkills)
                heroSkill->LinkSkills.push_back(role.GetSkillById(id, false));
        }
    }
    for (const std::int32_t id : data.PrepareSKill)
        if (const auto* row = skills->GetOrDefault(id)) rows.push_back(row);
    // Exclusive skills of type 0 stand ahead of the prepared ones in rows and so take free slots
    // first. SkillPosition picks the slot group; other positions get no slot.
    for (const auto* r : rows) {
        if (r->SkillType != 0) continue;
        if (r->SkillPosition == 1) FillFirstEmpty(battleHeroSkills.CommonSkill1(), *r);
        if (r->SkillPosition == 2) FillFirstEmpty(battleHeroSkills.CommonSkill2(), *r);
    }
    auto give = [&role](int id) { role.AddNewTreasure(id, false, true); };
    AddSlotTreasures(battleHeroSkills.CommonSkill1(), role, give);
    AddSlotTreasures(battleHeroSkills.CommonSkill2(), role, give);
    role.DoRefreshAttribute();
}

// The player's slots are already filled by the preparation, so only their treasures are given
// here, through the base's own method for the main player.
void ArenaBattleSystem::InitSkill() {
    Role* p = GetPlayer();
    if (p == nullptr) return;
    auto give = [this](int id) { AddTreasureToMainGamePlayer(id); };
    AddSlotTreasures(GetCommonSkill1(), *p, give);
    AddSlotTreasures(GetCommonSkill2(), *p, give);
    DoRefreshAttribute();
}

// Appends to the list without clearing it, so it must be empty on entry; for the opponent,
// ResetData sees to that before each duel.
void ArenaBattleSystem::InitChests(Role& role, const ArenaPlayerBattleData& data,
                                   std::vector<BattleCheats>& battleCheats) {
    const auto* table = Data().Cheats();
    const auto* qualities = Data().CheatsQuality();
    const std::int32_t star = Data().Vertical() ? Data().Vertical()->ArtifacrDungeonCheatsStar() : 0;
    const BattleModes::DungeonBattlePrepareModel::CheatValue value =
        BattleModes::CheatValueOf(_cheatsSystem, Growth());
    for (const std::int32_t id : data.PrepareCheats) {
        // The prepared list holds only ids, and the level comes from the loadout's own cheat data.
        // A cheat missing there or in the table is left out.
        const auto entry = std::find_if(data.CheatsInfoDatas.begin(), data.CheatsInfoDatas.end(),
                                        [id](const ::App::CheatsInfoData& c) { return c.id() == id; });
        const cfg::Cheatsment::CheatsCfg* row = table ? table->GetOrDefault(id) : nullptr;
        if (entry == data.CheatsInfoDatas.end() || row == nullptr) continue;
        const cfg::Cheatsment::CheatsQualityCfg* quality =
            row->ItemID_Ref && qualities ? qualities->GetOrDefault(row->ItemID_Ref->Quality) : nullptr;
        BattleCheats& c = battleCheats.emplace_back();
        c.id = row->ID;
        c.level = entry->level();
        c.star = 2;
        c.num = 0;
        c.cfg = row;
        // The maximum is the first star's cost for this quality, or 0 when the quality or its cost
        // list is missing.
        c.max = quality && !quality->StarRiseCost.empty() ? quality->StarRiseCost[0] : 0;
        c.value = Vell::FP::FromDouble(value(row->ID, c.level, star));
    }
    std::set<std::string> none;
    // Runs after the loop because it needs the whole cheat list, not single entries.
    CheckAndAddFetter(role, battleCheats, none);
}

// Both fighters get the same treasures, so the buff favours neither side. An id of 0 or less means
// no buff. Player and opponent are used unchecked and must both exist.
void ArenaBattleSystem::AddWeeklyBuff() {
    if (_weeklyBuffId <= 0) return;
    const auto* buffs = Data().ArenaWeeklyBuff();
    const cfg::ArenaWeeklyBuffCfg* row = buffs ? buffs->GetOrDefault(_weeklyBuffId) : nullptr;
    if (row == nullptr) {
        Vell::Log::Warning(fmt::format("arena battle: weekly buff {} has no row", _weeklyBuffId));
        return;
    }
    Role* p = GetPlayer();
    for (const std::int32_t id : row->TreasureId) {
        p->AddNewTreasure(id, false, true);
        p->DoRefreshAttribute();
        Player2->AddNewTreasure(id, false, true);
        Player2->DoRefreshAttribute();
    }
}

// ---- The duel ----

void ArenaBattleSystem::OnBattleUpdate(Vell::FP fixedDeltaTime) {
    // Time is counted in milliseconds, like kDuelMilliseconds: at 50 ms a step, 30000 reaches 0
    // after 600 updates.
    BattleLeftTime -= fixedDeltaTime;
    if (Player2 != nullptr && !player2Dead_)
        CheckAndCastSkill(*Player2, _player2BattleHeroSkills, fixedDeltaTime);
}

bool ArenaBattleSystem::Player2Dead() const {
    // Combines the stored flag with the live state, so a death after the last result check still
    // counts.
    return player2Dead_ || (Player2 != nullptr && Player2->IsDead());
}

void ArenaBattleSystem::checkFFBattleResultFunction(int) {
    // Stored once and kept until the next reset, so the death still counts if the role object no
    // longer shows it.
    if (Player2 != nullptr && Player2->IsDead()) player2Dead_ = true;
    const Role* p = GetPlayer();
    // The time limit or either death ends the round. Who has won is decided later, in
    // OnEnterBattleEndStateFunction.
    if (BattleLeftTime <= Vell::FP{} || (p != nullptr && p->IsDead()) || player2Dead_) SetRoundEnd();
}

void ArenaBattleSystem::OnEnterBattleEndStateFunction() {
    // Only the opponent's death wins; the player's own at the same time does not matter.
    const bool won = Player2Dead();
    // Running out of time with both alive is no victory and leaves the default result.
    SetBattleResult(won ? BATTLE_RESULT::BATTLE_RESULT_VICTORY : BATTLE_RESULT::BATTLE_RESULT_DEFAULT);
    battleResult_ = static_cast<std::int32_t>(GetBattleResult());
    ShowResult(won).Forget();
}

Vell::Task<void> ArenaBattleSystem::ShowResult(bool won) {
    const int serial = battleSerial_;
    std::weak_ptr<bool> alive = alive_;
    // Shared with the event's callback, which may run after this coroutine has ended and its
    // locals are gone.
    auto rewarded = std::make_shared<bool>(false);
    ChallengeResultEvent e;
    e.ChapterType = BattleChapterType::Arena;
    e.ArenaBattleResult = {won, _selfData.Arenaid, _enemyData.Arenaid};
    e.CallBack = [rewarded] { *rewarded = true; };
    e.IsSuc = won;
    SendEvent(e);
    // Only the taken result opens the result screen; the pause screen still leaves the duel.
    std::function<bool()> done = [this, rewarded, alive, serial] {
        return *rewarded || !alive.lock() || serial != battleSerial_;
    };
    co_await Vell::WaitUntil(std::move(done));
    // The wait can end for three reasons, and only the reward callback may go on to open a screen.
    // The loadouts read below are cleared by an exit.
    if (!alive.lock() || serial != battleSerial_ || !isRunning_) co_return;
    auto p = std::make_shared<ArenaBattleResultViewParams>();
    p->BattleSystem = this;
    p->Head1 = _selfData.Head;
    p->Head2 = _enemyData.Head;
    p->HeadWin1 = _selfData.HeadWin;
    p->HeadWin2 = _enemyData.HeadWin;
    p->Name1 = _selfData.Name;
    p->Name2 = _enemyData.Name;
    const auto* rewards = GetUtility<BattleModes::IBattleRewardQueries>();
    if (rewards) {
        const BattleModes::ArenaRankValues ranks = rewards->ArenaRanks();
        p->RankValue1 = std::to_string(ranks.RankValue1);
        p->RankValue2 = std::to_string(ranks.RankValue2);
        p->RankValueOffset1 = ranks.RankValueOffset1;
        p->RankValueOffset2 = ranks.RankValueOffset2;
    }
    p->IsVictory = won;
    if (rewards) p->Rewards = rewards->Rewards();
    // Tries the arena screen first, then the common one. If neither can open, the duel is left at
    // once, as the player would have no screen to leave it from.
    if (!Hooks.OpenView || !Hooks.OpenView("ArenaBattleResultView", std::move(p))) {
        // The common result screen takes a duel as it takes every non-chapter battle.
        if (BattleModes::Hooks().openBattleResult) {
            BattleModes::Hooks().openBattleResult(*this, won);
        } else {
            Vell::Log::Warning("arena battle: no result screen in this build; leaving the duel");
            ExitBattle(true).Forget();
        }
    }
    PlayResultSound(won);
}

Vell::Task<void> ArenaBattleSystem::ExitBattle(bool IsContinueBattle) {
    // isRunning_ stays true during unloading to block new entries, so exiting_ is needed to turn
    // away a second exit in that time.
    if (!isRunning_ || exiting_) co_return;
    exiting_ = true;
    // Raised before anything is torn down, so a ShowResult still waiting sees a different serial
    // and stops.
    ++battleSerial_;
    if (LevelUpPanelCtrl) LevelUpPanelCtrl->Disable();
    // The simulation's roles go with the scene.
    Player2 = nullptr;
    StopBattle();
    std::weak_ptr<bool> alive = alive_;
    co_await UnloadBattle();
    // This object may have been destroyed while the scene unloaded, so no member may be touched
    // before this check.
    if (!alive.lock()) co_return;
    ResetData();
    isRunning_ = false;
    exiting_ = false;
    // Time scale is global, so a slowed or paused duel would otherwise carry its speed over to the
    // next screens.
    Vell::Time::timeScale = 1;
    if (!IsContinueBattle) co_return;
    Common::CommonButtonViewChangeEvent tab;
    tab.ViewType = Common::ViewType::Dungeon;
    // The arena screen opens only once the tab change calls back, which may be after this object
    // is gone; hence the weak pointer.
    tab.CallBack = [this, alive] {
        if (alive.lock() && Hooks.OpenView) Hooks.OpenView("ArenaView", nullptr);
    };
    SendEvent(tab);
}

// Leaves battleResult_ and IsRevenge as they are, so both can still be asked after an exit. The
// next entry sets them anew.
void ArenaBattleSystem::ResetData() {
    BattleSystemBase::ResetData();
    Player2 = nullptr;
    player2Dead_ = false;
    _player2BattleHeroSkills.ResetData();
    _player2BattleCheats.clear();
    _player2BattleCheatAttrCache.Clear();
    BattleLeftTime = Vell::FP{};
    _selfData.Clear();
    _enemyData.Clear();
    _weeklyBuffId = 0;
}

// ---- The screens ----

std::int32_t ArenaBattleSystem::WholeSecondsLeft() const {
    // Converts milliseconds to whole seconds, so 12345 gives 12. The last step may push the time
    // below zero, and the clamp then shows 0.
    const std::int64_t s = (BattleLeftTime / Vell::FP(1000)).AsInt64();
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(s, 0, std::numeric_limits<std::int32_t>::max()));
}

std::string ArenaBattleSystem::ProcessTimeText() {
    // The second shown last and its text are kept in members, so calls within the same second can
    // reuse the text.
    MinutesSecondsText(WholeSecondsLeft(), timeTextSecond_, timeText_);
    return timeText_;
}

const std::string& ArenaBattleSystem::ProcessTimeRatioText() {
    // Static because the method returns a reference, which must stay valid after the call.
    static const std::string none;
    Vell::Log::Error("arena battle: the progress ratio is not part of a duel");
    return none;
}

std::string ArenaBattleSystem::GetBossHpTxtContent() {
    Vell::Log::Error("arena battle: a duel has no boss bar");
    return {};
}

float ArenaBattleSystem::GetBossHpFillAmount() {
    Vell::Log::Error("arena battle: a duel has no boss bar");
    return 0;
}

float ArenaBattleSystem::GetChallengeTime() {
    // The start tip asks it beside the duel's goal, which it shows instead.
    return static_cast<float>(kDuelMilliseconds / 1000);
}

std::string ArenaBattleSystem::GetExpStatusText() {
    Vell::Log::Error("arena battle: a duel has no experience bar");
    return {};
}

float ArenaBattleSystem::GetExpStatusValue() {
    Vell::Log::Error("arena battle: a duel has no experience bar");
    return 0;
}

// Empty outside a duel, since ResetData clears the loadouts.
BattleModes::ArenaPlayerBattleData ArenaBattleSystem::GetPlayer1() {
    return {_selfData.Head, _selfData.Name, _selfData.HeadWin};
}

BattleModes::ArenaPlayerBattleData ArenaBattleSystem::GetPlayer2() {
    return {_enemyData.Head, _enemyData.Name, _enemyData.HeadWin};
}

// ---- The challenge's flow ----

void ArenaBattleSystem::MatchFaces(std::int64_t ChallengeArenaid, bool isRevenge,
                                   ArenaMatchViewParams& match) const {
    if (_arenaModel == nullptr) return;
    const ::App::LeaderboardRankItem& self = _arenaModel->SelfRankItem;
    match.Name1 = self.name();
    match.Head1 = self.headportrait();
    // A revenge takes the opponent's face from the notification, a normal challenge from the rank
    // list. If no entry is found, Name2 and Head2 keep what the caller put there.
    if (isRevenge) {
        if (const auto* h = _arenaModel->GetNotifacationBattlePlayerData(ChallengeArenaid)) {
            match.Name2 = h->challengename();
            match.Head2 = h->challengeheadportrait();
        }
    } else if (const auto* e = _arenaModel->GetChallengePlayerRankItem(ChallengeArenaid)) {
        match.Name2 = e->name();
        match.Head2 = e->headportrait();
    }
}

bool ArenaBattleSystem::IsContentBattleData(std::int64_t ChallengeArenaid, bool isRevenge) const {
    return _arenaModel != nullptr && _arenaModel->IsContentBattleData(ChallengeArenaid, isRevenge);
}

void ArenaBattleSystem::SetTokenChallengeCount(std::int32_t count) {
    if (_arenaModel != nullptr) _arenaModel->SetTokenChallengeCount(count);
}

void ArenaBattleSystem::UpdateBattleDataAndEnterBattle(
    std::int64_t ChallengeArenaid,
    const google::protobuf::RepeatedPtrField<::App::ArenaPlayerBattleInfoData>& arenaPlayerBattleDatas,
    bool isRevenge, std::function<void()> entered) {
    if (_arenaSystem == nullptr) return;
    _arenaSystem->UpdateBattleDataAndEnterBattle(
        ChallengeArenaid, arenaPlayerBattleDatas,
        [this, isRevenge, entered = std::move(entered)](std::int32_t buff, const ArenaPlayerBattleData& self,
                                                        const ArenaPlayerBattleData& opponent) {
            EnterBattle(buff, self, opponent, isRevenge);
            if (entered) entered();
        },
        isRevenge);
}

void ArenaBattleSystem::ArenaChallengeResult(std::function<void()> completion) {
    if (_arenaSystem != nullptr) _arenaSystem->ArenaChallengeResult(std::move(completion));
}

}  // namespace App::Runtime::Arena
