/*
 * Brings a battle role to life from a pooled object and later strips it down for reuse. Create
 * checks the template and takes the object, InitRole fills it from template, loadout and config,
 * and PostInitLogicState settles what happens to it at death. The order in InitRole matters, since
 * later steps read what earlier ones stored: the loadout copy feeds the skins, the cloth skin
 * feeds the model name, and the pet is made from the finished role. On the way out Stop ends the
 * role's part in the fight, while Recycle hands back what it holds and then resets its fields. The
 * battle in Logic supplies the pools, views, frame records and mode that these steps share.
 */
#include "App/Runtime/Battle/Logic/Role/Role.h"

#include <charconv>

#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Pool/ClassObjectPoolMgr.h"
#include "App/Runtime/Battle/Logic/Records/AttributeData.h"
#include "App/Runtime/Battle/Logic/Role/PetRole.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/Logic/Utils/BattleNumber.h"
#include "App/Runtime/Battle/Logic/Views/BattleViews.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Battle {

namespace {

// Any number outside 1 to 3, zero and negatives included, counts as Normal.
cfg::RoleType CreatTypeOf(int monsterType) {
    switch (monsterType) {
        case 1:
            return cfg::RoleType::Monster;
        case 2:
            return cfg::RoleType::Tower;
        case 3:
            return cfg::RoleType::Basic;
        default:
            return cfg::RoleType::Normal;
    }
}

// A pooled store described by `name` and the template id; the description is
// written into the store's own text, whose room survives recycling.
void TakeAttrStore(ClassObjectPoolMgr& pools, AttributeDataBase*& store, const char* name, int templateId) {
    // The pointer is a reference to the role's own member, so a spawned store lands there. A store
    // already held is reused, and Clear wipes its old values before it is described again. If the
    // pool gives nothing, the member stays null and the caller is not told.
    if (store == nullptr) store = SpawnFromPool<AttributeDataBase>(pools);
    if (store == nullptr) return;
    store->Clear();
    store->SetInfo(name, templateId);
}

}  // namespace

void Role::ReserveRoom() {
    // Sizes are starting room, not limits: a list that outgrows its size still works but takes
    // heap during the fight.
    constexpr std::size_t kBuffs = 8, kSkills = 12, kAttrs = 16, kText = 64;
    BuffList.reserve(kBuffs);
    buffWalkSeen.reserve(kBuffs);
    // Emptied records with room: a skill's first buffs on the role take one.
    skillBuffDict.reserve(kBuffs);
    while (skillBuffDict.size() < kBuffs) skillBuffDict.emplace_back().second.reserve(kBuffs);
    SkillDict.reserve(128);
    ActiveSkills.reserve(64);
    AlternativeActiveSkills.reserve(64);
    alternativeSkillIdMap.reserve(32);
    PassiveSkills.reserve(32);
    ReadSkillList.reserve(kSkills);
    // A skill asked for while control is forbidden waits here, once per skill.
    ManualCastSkillQueue.reserve(kSkills);
    HeroSidQueue.reserve(kSkills);
    ModelNameStack.reserve(2);
    ExtraAttr.roleAttrs.reserve(kAttrs);
    // The effects' and searches' working lists hold up to a side's roles.
    constexpr std::size_t kRoles = 128;
    filterRolesList.reserve(kRoles);
    hitRoleList.reserve(kRoles);
    roleList.reserve(kRoles);
    attackSkillRoleList.reserve(kRoles);
    splashDists.reserve(kRoles);
    SkillEffectList.reserve(kAttrs);
    // Assigning a text of up to 64 characters to one of these later reuses its buffer.
    for (std::string* s : {&skinSuffix, &RoleName, &RoleID, &MoveTargetRoleInfo}) s->reserve(kText);
    // A buffer for the name of the role it is going to be.
    spareModelName.reserve(kText);
}

// Returns null without a battle, a template or a pooled object. The first two are checked before
// the caller's record is touched.
Role* Role::Create(Battle::Logic* logic, BattleRoleData& heroInfo, cfg::SideType side,
                   const Battle::RoleConfig& config, const HeroAttr& attr) {
    const cfg::Combat::FFHeroCfg* data =
        logic != nullptr ? logic->GetHeroTemplate(heroInfo.heroTid) : nullptr;
    if (data == nullptr) return nullptr;
    // The caller's record itself takes the fixed values.
    BattleRoleData& info = heroInfo;
    // In these modes a zero level, star or rank is raised to 1, so 0, 3, 0 becomes 1, 3, 1; in
    // other modes zeros stay. This must precede InitRole, which copies the record into HeroInfo.
    if (logic->BattleMode == BattleMode::MMBattle ||
        (logic->BattleMode == BattleMode::FFBattle &&
         logic->ffFightType == FFFightType::UnlimitedClearance)) {
        if (info.heroLevel == 0) info.heroLevel = 1;
        if (info.heroStar == 0) info.heroStar = 1;
        if (info.heroRank == 0) info.heroRank = 1;
    }
    Role* role = SpawnFromPool<Role>(logic->Pools());
    if (role == nullptr) return nullptr;
    // Set ahead of InitRole, which draws its sequence number, attribute stores and views from the
    // battle.
    role->Logic = logic;
    role->InitRole(info, data, side, config, attr);
    // IsGamePlayer is known here because InitRole has just taken it from the config.
    if (role->IsGamePlayer) {
        role->PlayerId = static_cast<int>(info.playerId);
        role->InitSkillControlTable(0);
        role->ReverseOperation = false;
    }
    role->PostInitLogicState();
    return role;
}

void Role::InitRole(BattleRoleData& heroInfo, const cfg::Combat::FFHeroCfg* data, cfg::SideType side,
                    const Battle::RoleConfig& config, const HeroAttr& extraAttr) {
    // The counter moves on after it is read: at 7, this role gets 7 and the next one 8.
    sequence = Logic != nullptr ? Logic->Context().nextRoleSequence++ : 0;
    BaseData = data;
    ElemType = cfg::ElementType::Role;
    newFlyHeight = FP(data->FlyHeight);
    ModelScale = data->ModelScale;
    RoleConfig = config;
    hasRoleConfig = true;
    RoleElement = data->Element;
    TSVector at = config.createPos;
    // The config's own z is overwritten: a flyer starts at its template's height and every other
    // role at zero. GetFlyHeight reads BaseData and newFlyHeight, so both are stored above.
    at.z = GetFlyHeight();
    RoleConfig.createPos = at;
    SetPosition(at, false);
    // A role that starts off the ground counts as already in the air, with its start height as the
    // jump's base.
    if (at.z != FP::Zero) {
        JumpState = Battle::JumpState::InAir;
        JumpInitHeight = FP(at.z.AsInt());
    }
    ClearAllBuff();
    HeroInfo = heroInfo;
    ID = data->ID;
    RoleName = data->Name;
    IsGamePlayer = RoleConfig.IsPlayer;
    IsAI = config.IsAI;
    if (data->RoleType == 1) {
        // A missing weapon skin falls back to the template's, in the role's copy and in the
        // caller's record alike. The skin calls stay ahead of the model choice below, which reads
        // clothData.
        if (HeroInfo.weaponSkinID == 0) HeroInfo.weaponSkinID = heroInfo.weaponSkinID = data->WeaponSkinID;
        setWeapSkinData(HeroInfo.weaponSkinID);
        setclothData(HeroInfo.clothID);
        setWingSkinData(HeroInfo.wingSkinID);
        setHaloSkinData(HeroInfo.haloSkinID);
    }
    BornBuffId = data->BornBuffId;
    CollideSkillID = data->CollideSkill;
    ExtraAttr = extraAttr;
    HP = MP = 0;
    Side = side;
    // The cast drops the fraction: a scale of 1.5 on a radius of 25 gives 37.5, stored as 37.
    Radius = static_cast<int>(config.Scale * static_cast<float>(data->CollideRadius));
    // Comes after Radius is written, so that the grid does not take the old size.
    NotePlacementChange();
    HalfHeight = data->RoleHeight / 2;
    PlayerId = static_cast<int>(heroInfo.playerId);
    // The config can hide the bar but cannot force it on; otherwise the template decides.
    isShowFloatingBar = config.hideFloatingBar ? false : !data->HideFloatingBar;
    if (data->ApplySkin && !config.skinSuffix.empty()) skinSuffix = config.skinSuffix;
    // Takes over the spare buffer so the name is written into room that already exists. The buffer
    // then moves into ModelNameStack, and Recycle can bring it back.
    std::string model = std::move(spareModelName);
    model.clear();
    if (data->RoleType == 1 && clothData != nullptr && !clothData->Resource.empty()) {
        model = clothData->Resource.front();
    } else {
        if (data->RoleType == 1) {
            // Without a cloth model the hero still shows, as its template's model.
            Vell::Log::Error("No Cloth Model Found for Hero: " + std::to_string(data->ID) +
                             ", Cloth: " + std::to_string(HeroInfo.clothID));
        }
        model = data->Model;
        if (!skinSuffix.empty()) model += skinSuffix;
    }
    // The suffix is read back from the final name, from its first underscore on: "knight_a_2"
    // gives "_a_2". A cloth model thus replaces the config's suffix, while a name without an
    // underscore leaves skinSuffix as it was. It has to happen before the name is moved away
    // below.
    if (const std::size_t u = model.find('_'); u != std::string::npos) skinSuffix.assign(model, u);
    ModelNameStack.push_back(std::move(model));
    InitDefaultWeapon();
    TakeAttrStore(Logic->Pools(), additionalAttrs, "additionalAttrs", data->ID);
    TakeAttrStore(Logic->Pools(), skillAdditiveAttrs, "skillAdditiveAttrs", data->ID);
    InitSkill(0);
    InitAttributes();
    InitStartHPMP();
    RangeRadius = data->FindEnemyRange;
    MoveSpeed = GetMoveSpeed();
    isDisapear = false;
    dead = false;
    // The state is put back to Default directly, then None() enters the birth state through
    // ChangeState, with the template's BirthTime as its parameter.
    CurrState = RoleState::Default;
    None();
    CanRemove = false;
    // Despite its name this holds the template's name, the same text as RoleName; the number is in
    // ID.
    RoleID = data->Name;
    InitFaceDirection();
    roleCreatType = static_cast<int>(CreatTypeOf(data->MonsterType));
    IsCloneRole = config.IsClone;
    if (IsCloneRole) CloneFillColor = config.CloneFillColor;
    InitWingHaloModels();
    // Without a createManager the role gets no controller here, which is why Stop, Cleanup and
    // Recycle test for one.
    if (Logic->Views().createManager != nullptr) Logic->Views().createManager->CreateRoleController(this);
    // In a stage the role leaves the birth state at once and walks to the front position. The
    // destination is set first, so the Move state starts with it in place.
    if (Logic != nullptr && Logic->BattleMode == BattleMode::Stage) {
        SetMoveDest(Logic->FrontRolePos);
        ChangeState(RoleState::Move, 1, false);
    }
    // A player's own role is not recorded even if flagged as a boss. With several bosses, the
    // pointer names the one initialised last.
    if (IsBoss() && !IsGamePlayer && Logic != nullptr) {
        Logic->bossMonsterRole = this;
        Logic->haveBossMonster = true;
    }
    if (Logic != nullptr && Logic->BattleRunMode == BattleRunMode::IdleMode) SetFloatingBarShow(false);
    InitPet();
    InitArti();
    thisOwner = this;
}

// An id of zero or below means no pet.
void Role::InitPet() {
    if (HeroInfo.petId > 0) createDefaultPet(HeroInfo.petId, 1);
}

// Needs HeroInfo filled in, since the pet is built from its fields. Level() passes at least 1,
// while the rank goes through as stored. The pet joins both the general role list and the hero
// list, with its bar already hidden.
void Role::createDefaultPet(int petID, int index) {
    if (Logic == nullptr) return;
    RolePet* pet = Logic->CreatePlayerPet(petID, index, this, Level(), HeroInfo.heroRank, HeroInfo.heroSid,
                                          HeroInfo.petUpGradeId, HeroInfo.talentNum, "", "", "");
    if (pet == nullptr) return;
    pet->SetFloatingBarShow(false);
    Logic->AddRole(pet);
    Logic->AddHeroRole(pet);
}

// KeepWhenDead decides what Stop does: it holds for a game player's role in the two listed modes
// and is false for every other role.
void Role::PostInitLogicState() {
    ShoveEnabled = false;
    KeepWhenDead = Logic != nullptr &&
                   (Logic->BattleMode == BattleMode::MMBattle || Logic->BattleMode == BattleMode::FFBattle) &&
                   IsGamePlayer;
}

void Role::InitDefaultWeapon() {
    const bool ff = Logic != nullptr && Logic->BattleMode == BattleMode::FFBattle;
    // A game player's role in FFBattle has at least weapon 1: a configured 0 gives 1 and a 3 stays
    // 3. Everyone else gets 0.
    DefaultWeaponID = IsGamePlayer && ff ? (RoleConfig.DefaultWeapon > 1 ? RoleConfig.DefaultWeapon : 1) : 0;
}

void Role::InitFaceDirection() {
    // FFBattle lines the sides up along x, other modes along y; monsters face the negative end and
    // the rest the positive one.
    const bool ff = Logic != nullptr && Logic->BattleMode == BattleMode::FFBattle;
    TSVector dir;
    if (RoleConfig.IsMonster) {
        dir = ff ? TSVector{-1, 0, 0} : TSVector{0, -1, 0};
    } else {
        dir = ff ? TSVector{1, 0, 0} : TSVector{0, 1, 0};
    }
    SetFaceDirection(dir, false);
}

// CanFly gates the height, so setting newFlyHeight alone does not lift a ground role. A recycled
// role has no template and gives zero.
FP Role::GetFlyHeight() const {
    return BaseData != nullptr && BaseData->CanFly ? newFlyHeight : FP::Zero;
}

void Role::Revive(std::int64_t hp, Role* saver) {
    ReviveHP(hp, saver);
}

void Role::Stop() {
    Element::Stop();
    if (Controller() != nullptr) Controller()->Stop();
    // A role kept when dead stays in the battle with its buffs and pets, so it can be revived with
    // them; its artifacts go in both cases.
    CanRemove = !KeepWhenDead;
    if (!KeepWhenDead) {
        ClearAllBuff();
        ClearPets();
    }
    ClearArtis();
}

// The record carries the current logic frame. Without a battle the result is null, which
// addFrameDamage accepts and ignores.
SkillProcess* Role::createSkillProcess(int ID) {
    return Logic != nullptr ? Logic->Frames().openSkillProcess(ID, Logic->LogicFrameCount) : nullptr;
}

void Role::recySkillProcess(SkillProcess* skillProcess) {
    if (Logic != nullptr) Logic->KeepSkillProcess(skillProcess);
}

void Role::addFrameDamage(SkillProcess* skillProcess, int teamIndex, std::int64_t attackDamage,
                          int monsterId) {
    if (skillProcess == nullptr || Logic == nullptr) return;
    Logic->Frames().addFrameDamage(skillProcess, teamIndex, attackDamage, monsterId, Logic->LogicFrameCount);
}

// Stops the pets and drops the pointers; it does not return them to a pool itself.
void Role::ClearPets() {
    for (Role* pet : Pets) {
        if (pet != nullptr) pet->Stop();
    }
    Pets.clear();
}

// ---- Release, recycling and debug text ----

void Role::Cleanup() {
    // Runs the death procedure with no attacker and no chance of revival. The view is looked up
    // afterwards, so the controller is stopped only if one is still there.
    Finish(nullptr, false);
    if (View() != nullptr) Controller()->Stop();
}

void Role::CleanLogicData() {
    SkillTriggerCountDict.clear();
    SkillTargetElem = nullptr;
    LastAttacker = nullptr;
    LastAttackTarget = nullptr;
    // Each store is returned and its pointer then nulled, so a second call cannot return it twice
    // and TakeAttrStore knows to fetch a new one.
    if (BasicAttributes != nullptr) RecycleToPool(BasicAttributes);
    if (Attributes != nullptr) RecycleToPool(Attributes);
    if (skillAdditiveAttrs != nullptr) RecycleToPool(skillAdditiveAttrs);
    if (additionalAttrs != nullptr) RecycleToPool(additionalAttrs);
    BasicAttributes = nullptr;
    Attributes = nullptr;
    skillAdditiveAttrs = nullptr;
    additionalAttrs = nullptr;
    removeSKillDict();
    clearReplaceBackupTable();
}

void Role::OnBattleEnd() {
    AutoAttack = false;
    // Unlike the ClearAllBuff used by Stop and Recycle, this call ends in an attribute rebuild
    // when a buff was removed.
    ClearAllBuffs(nullptr);
    heroLevel = 1;
    heroExp = oldNextLevelExp = nextLevelExp = 0;
}

void Role::Recycle() {
    // What the role holds goes back first: buffs, the view, skills (those
    // carried over a transformation too), attribute stores, the buffs'
    // looks and the artifacts.
    ClearAllBuff();
    if (Controller() != nullptr) Controller()->Stop();
    for (Skill* s : transformSkillDict) ReleaseSkill(s);
    for (Skill* s : aureoleSkills) ReleaseSkill(s);
    // Has to run before the parts are reset below: once a pointer is forgotten, its store or skill
    // can no longer be returned.
    CleanLogicData();
    for (auto& [id, agent] : BuffObjectAgentDict) {
        if (agent != nullptr && Logic->Views().createManager != nullptr)
            Logic->Views().createManager->Unspawn(agent);
    }
    ClearArtis();
    // The front entry is the name InitRole pushed. The larger buffer wins: with room for 15 in the
    // spare and 64 in the name, the name's buffer is kept.
    if (!ModelNameStack.empty() && ModelNameStack.front().capacity() > spareModelName.capacity())
        spareModelName = std::move(ModelNameStack.front());

    RoleBuffs::Reset();
    // The grid takes the body's bare radius before it lets the role go.
    NotePlacementChange();
    RoleAttributes::Reset();
    RoleMovement::Reset();
    RoleSkills::Reset();
    RoleViewLink::Reset();
    RoleCombat::Reset();

    // The role's own state; collections are emptied, not dropped, so the
    // next Create reuses them.
    BaseData = nullptr;
    // From here on the values follow the member defaults in Role.h. A field added there needs a
    // line here too, or the next role made from this object starts with the last one's value.
    CountTime = CommonCooldown = IdleFallTime = FP::Zero;
    SpeedRatio = FP::One;
    TreasureSkillList.clear();
    CurrState = RoleState::Default;
    CurrDetailState = RoleDetailState::Default;
    lastBreakFrame = 0;
    hasRoleConfig = IsGamePlayer = IsPlayerControlled = AutoCastManualSkill = false;
    dead = charmSide = IsStatic = LowHP = SkillBroken = false;
    RoleConfig = Battle::RoleConfig{};
    TeamIdx = -1;
    freezeFrameNo = delayFreezeFrame = 0;
    frameFreezed = IsFreezed = false;
    HeroInfo = BattleRoleData{};
    ID = WaveIdx = Rank = 0;
    roleCreatType = static_cast<int>(cfg::RoleType::Normal);
    rand = 0.0;
    childNum = 0;
    delayCollect = CanRemove = AutoAttack = IsAI = highlight = false;
    ManualControlEnabled = true;
    FriendCanHit = 0;
    MasterRole = nullptr;
    StateParam = 0;
    ActionPlayedTime = ActionTotalTime = FP::Zero;
    isDisapear = false;

    sequence = 0;
    RoleName.clear();
    RoleID.clear();
    HalfHeight = RoleElement = DefaultWeaponID = 0;
    KeepWhenDead = ShoveEnabled = false;
    thisOwner = nullptr;
    // Drops the pointers without stopping the pets, which is the work of ClearPets.
    Pets.clear();
    SummonList.clear();
    DefaultIdleState = RoleState::Idle;
    DefaultStateParam = 0;
    SummonLiveTime = FP::Zero;
    circleRole = nullptr;
    circleAngle = 0.0f;
    circleRadius = chageRadius = chageRadiusRange = 0;
    EnterPos = {};
    deathTime = 0.4f;
    deathRepelVec = {};
    deathRepelTime = FP::Zero;
    deathRepeled = false;
    expBuffTimer = FP::Zero;
    expBuffInterval = FP::One;
    heroLevel = 1;
    heroExp = oldNextLevelExp = nextLevelExp = 0;
    DisapearOnDeath = SetNoLEVELShow = deathDrop = true;
    HalfGravity = FP(3);
    // NaN compares unequal even to itself, so a test for this starting value needs std::isnan.
    LiftTime = orgLiftTime = std::numeric_limits<double>::quiet_NaN();
    treasureList.clear();
    TraitDataList.clear();
    transHero = false;
    PlayerId = 0;
    BornBuffId = 0;
    ManualPickPos = {};
    haveManualPickPos = false;

    Element::Recycle();
    // Written after the base's Recycle so that the role kind is what remains; RoleOfElement casts
    // on the strength of it.
    ElemType = cfg::ElementType::Role;
}

// Skills get this role's current Attributes, and each pet repeats the step with its own.
void Role::Reconnection() {
    for (Skill* s : ActiveSkills) s->cooldown.Reconnection(Attributes);
    for (Skill* s : PassiveSkills) s->cooldown.Reconnection(Attributes);
    for (Role* pet : Pets) {
        if (pet != nullptr) pet->Reconnection();
    }
}

std::string Role::GetDebugInfo() const {
    // A role without a template, such as a recycled one, shows id 0.
    return std::string("ElemType:") + cfg::NameOf(ElemType) +
           " roleBaseDataid:" + std::to_string(BaseData != nullptr ? BaseData->ID : 0);
}

std::string Role::ToString() const {
    std::string s;
    // One reservation up front keeps the text from regrowing until it passes 1024 characters.
    s.reserve(1024);
    s += "ID:" + std::to_string(ID) + ", Name:" + RoleName + "\n";
    s += "Curr Position: " + CurrPosition.ToString() + "\n";
    s += "Role Attributes --\n";
    s += "HP: " + std::to_string(HP) + ", MaxHP: " + std::to_string(MaxHP) + "\n";
    return s;
}

}  // namespace App::Runtime::Battle
