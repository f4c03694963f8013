/*
 * Runs the life of a pooled skill: looking up its record, filling it for a caster, gathering
 * possible targets, holding delayed hits and clearing it for reuse. Creation takes an object from
 * the battle's pool and InitSkill copies the record into it, derives its absolute target side,
 * aims its selector and loads its additional effects. FilterElements builds the candidate list,
 * and delayed hits wait in a list that each update ticks down. Recycling undoes this in a fixed
 * order, because several steps still need the battle pointer that the last step drops.
 */
#include "App/Runtime/Battle/Logic/Skill/Skill.h"

#include "App/Runtime/Battle/Logic/Map/RoleGrid.h"

#include "App/Config/ConfigManager.h"
#include "App/Config/Rules/SkillRules.h"
#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Missile/Missile.h"
#include "App/Runtime/Battle/Logic/Missile/Pitfall.h"
#include "App/Runtime/Battle/Logic/Pool/ClassObjectPoolMgr.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Skill/SkillEffectValues.h"
#include "App/Runtime/Battle/Logic/Stats/BattleDataCounter.h"
#include "App/Runtime/Battle/Logic/Utils/BattleNumber.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Battle {

using Vell::FP;

namespace {

// A table set on the battle takes precedence over the globally loaded one. Null comes back when
// neither is present, so callers check before the lookup.
const cfg::Combat::FFSkill* SkillTable(const Battle::Logic* logic) {
    if (logic != nullptr && logic->skillTable != nullptr) return logic->skillTable;
    const auto* tables = ::Oru::App::Config::ConfigManager::Tables();
    return tables != nullptr ? tables->FFSkill() : nullptr;
}

const cfg::Combat::FFSkillEffect* EffectTable(const Battle::Logic* logic) {
    if (logic != nullptr && logic->skillEffectTable != nullptr) return logic->skillEffectTable;
    const auto* tables = ::Oru::App::Config::ConfigManager::Tables();
    return tables != nullptr ? tables->FFSkillEffect() : nullptr;
}

}  // namespace

// An ID of 0 is reported apart from an unknown ID, and both give null.
const cfg::Combat::FFSkillCfg* Skill::GetSkillData(int skillId, const Battle::Logic* logic) {
    if (skillId == 0) {
        Vell::Log::Error("Skill Id Is Zero");
        return nullptr;
    }
    const cfg::Combat::FFSkill* table = SkillTable(logic);
    const cfg::Combat::FFSkillCfg* data = table != nullptr ? table->GetOrDefault(skillId) : nullptr;
    if (data == nullptr) Vell::Log::Error("No Skill Data found by SkillID: " + std::to_string(skillId));
    return data;
}

// The same lookup by a group entry; for a zero skill ID the error names the group's parent, as
// there is no skill ID to report.
const cfg::Combat::FFSkillCfg* Skill::GetSkillData(const cfg::Combat::FFSkillGroupCfg& groupData,
                                                   const Battle::Logic* logic) {
    if (groupData.SkillID == 0) {
        Vell::Log::Error("SkillID Is Zero, Group Parent: " + std::to_string(groupData.ParentID));
        return nullptr;
    }
    const cfg::Combat::FFSkill* table = SkillTable(logic);
    const cfg::Combat::FFSkillCfg* data = table != nullptr ? table->GetOrDefault(groupData.SkillID) : nullptr;
    if (data == nullptr)
        Vell::Log::Error("No Skill Data found with ID: " + std::to_string(groupData.SkillID));
    return data;
}

// Makes a skill with neither group nor caster. The lookup tolerates a null battle, but the
// creation it leads to reads the battle's pools, so the battle must be set once a record is found.
Skill* Skill::Create(int skillId, Battle::Logic* logic) {
    const cfg::Combat::FFSkillCfg* data = GetSkillData(skillId, logic);
    if (data == nullptr) {
        Vell::Log::Error("No Skill Data Found by SkillID: " + std::to_string(skillId));
        return nullptr;
    }
    return Create(nullptr, data, nullptr, logic);
}

Skill* Skill::Create(const cfg::Combat::FFSkillGroupCfg* group, const cfg::Combat::FFSkillCfg* data,
                     Role* caster, Battle::Logic* logic) {
    if (data == nullptr) return nullptr;
    // The pool may hand back an object that served another skill, so InitSkill has to set what
    // this skill needs and cannot rely on constructor defaults.
    Skill* skill = SpawnFromPool<Skill>(logic->Pools());
    if (skill != nullptr) skill->InitSkill(group, data, caster, logic);
    return skill;
}

void Skill::ReserveRoom() {
    // About the most roles a side fields at once.
    constexpr std::size_t kRoles = 64, kEvents = 8, kName = 48;
    // These are starting capacities, not limits: a longer list still works but allocates when it
    // grows.
    roleList.reserve(kRoles);
    filterList.reserve(kRoles);
    skillActionevents.reserve(kEvents);
    _lastTeleportPos.reserve(1);
    // The casts' working lists: a round of shots, the roles a split picks from.
    constexpr std::size_t kShots = 32, kDispels = 8;
    dirScratch_.reserve(kShots);
    distScratch_.reserve(kRoles);
    pickScratch_.reserve(kRoles);
    splitRoles_.reserve(kRoles);
    dispelScratch_.reserve(kDispels);
    delayMissileDataList.reserve(kShots);
    // A selector of every kind, re-aimed at each start: a pooled skill that
    // takes a kind it never had makes none mid-battle.
    selectors.MakeEveryKind();
    hitEffect_skin.reserve(kName);
    actionKey_.reserve(kName);
    SkillAction.ActionName.reserve(kName);
    for (AttributeDataBase* s : {&casterAddAttrs, &targetAddAttrs, &casterSkillAddAttr, &targetSkillAddAttr})
        s->ReserveRoom();
}

// Expects a record that is not null; group, caster and battle may each be missing. The order
// matters in places: the caster's side must be known before the target side is derived, and the
// attribute sets must be empty before the effects fill them.
void Skill::InitSkill(const cfg::Combat::FFSkillGroupCfg* group, const cfg::Combat::FFSkillCfg* data,
                      Role* caster, Battle::Logic* logic) {
    InstallMissileHooks();
    Logic = logic;
    GroupData = group;
    Cfg = data;
    ID = data->ID;
    Caster = caster;
    ParentCaster = caster;
    // Without a caster the value from before stays, which is 1 after a recycle.
    if (caster != nullptr) AntiSide = static_cast<int>(caster->AntiSide());
    MaxRange = static_cast<float>(data->MaxRange);
    MinRange = static_cast<float>(data->MinRange);
    const AttributeDataRoleBase* attrs = caster != nullptr ? caster->Attributes : nullptr;
    cooldown.BindRecordChanges(logic != nullptr ? &logic->Context().skillRecordChanges : nullptr);
    cooldown.Init(data, attrs);
    // Passes the address of the member rather than the role, so the binding refers to this skill's
    // own Caster field.
    cooldown.BindCaster(&Caster);

    BaseRatio = data->BaseRatio;
    PitfallId = data->PitfallId;
    AllowBeKilled = data->AllowBeKilled;
    containAttrs.Erase();
    for (const cfg::Role::AddAttr& a : data->ContainAttrs) containAttrs.AddValue(a.Type, a.Value);

    // The table holds ten-thousandths: 2500 becomes 0.25.
    nextSkillRate = BattleNumber::FromTableFloat(data->NextSkillRate) / FP(10000);
    PrepareTime = BattleNumber::MsToSeconds(data->PrepareTime);
    TargetElem = nullptr;
    HPLostSum = 0;
    Casting = false;
    HitTimes = 0;
    IsEnabled = true;
    // A table range of 0 stands for no limit and is replaced by 2 to the power of 31. MinRange
    // needs no such step, as 0 already excludes nothing.
    if (MaxRange == 0.0f) MaxRange = 2147483648.0f;

    casterAddAttrs.Clear();
    targetAddAttrs.Clear();
    casterSkillAddAttr.Clear();
    targetSkillAddAttr.Clear();
    casterAddAttrs.SetInfo("casterAddAttrs", ID);
    targetAddAttrs.SetInfo("targetAddAttrs", ID);
    casterSkillAddAttr.SetInfo("casterSkillAddAttr", ID);
    targetSkillAddAttr.SetInfo("targetSkillAddAttr", ID);

    // Each instance keeps its own target side, made absolute from the
    // caster's side (a monster's or a charmed caster's "enemy" differs); the
    // shared record stays as loaded.
    const cfg::Rules::SkillSide relative = cfg::Rules::SkillTargetSide(*data);
    // The product flips with the caster's side. A relative side of 1 gives -1 when AntiSide is 1,
    // and 1 when AntiSide is -1; a relative side of 0 stays 0 for both.
    TargetSide = static_cast<cfg::SideType>(-(AntiSide * relative.Side));
    ExcludeSelf = relative.ExcludeCaster;

    castingEffectList.clear();
    InitSkillAction();

    // The selector belongs to the cache, so this pointer is only borrowed. It is null for target
    // kinds that have no selector.
    TargetSelector = selectors.CreateTargetSelector(*data, caster, this);

    // Emptied first, since each effect is appended and a second initialisation would otherwise
    // keep the old ones.
    CastAddEffectList.clear();
    haveCasterAdditiveEffect = haveTargetAdditiveEffect = false;
    for (int effectId : data->AdditionalEffects) AddAdditionalEffect(effectId);

    // The trigger type is a set of bits, and either HP loss bit is enough. The caster's current HP
    // is stored as the baseline from which loss is counted.
    const auto bits = static_cast<std::int32_t>(data->TriggerType);
    if ((bits & (static_cast<std::int32_t>(cfg::TriggerType::HPLostPerPct) |
                 static_cast<std::int32_t>(cfg::TriggerType::HPLostPctIncr))) != 0 &&
        caster != nullptr) {
        KeepHp = caster->HP;
        KeepHpHundredths = 0;
    }
    // Built in place: a pooled skill keeps the room of its last name.
    hitEffect_skin.assign(data->HitEffect);
    // Appending to the string just assigned reuses its buffer; without a caster the plain effect
    // name is used.
    if (caster != nullptr) hitEffect_skin.append(caster->weapSkinSuffix);
}

// True means the target is to be passed over: the record's setting is 2 and the target is a
// summon. A missing record or target gives false.
bool Skill::CheckIgnoreTarget(const Role* target) const {
    return Cfg != nullptr && static_cast<int>(Cfg->IgnoreTarget) == 2 && target != nullptr &&
           target->IsSummon();
}

// Restores the preparation time from the record, dropping any change made to the field since; 1500
// ms becomes 1.5 seconds.
void Skill::ResetPrepareTime() {
    PrepareTime = Cfg != nullptr ? BattleNumber::MsToSeconds(Cfg->PrepareTime) : FP::Zero;
}

// The hooks are shared by all missiles, not owned by one skill. They capture nothing and receive
// the skill as an argument, so one installation serves every skill, and calling this at each
// InitSkill costs only the four checks. A hook that is already set is left alone.
void Skill::InstallMissileHooks() {
    Missile::SkillHooks& h = Missile::skillHooks;
    if (!h.hitAtPos) {
        h.hitAtPos = [](Skill* s, const TSVector& pos, Missile* m) {
            // A missile may have no skill, in which case the hit does nothing.
            if (s != nullptr) s->HitAtPos(pos, m);
        };
    }
    if (!h.hitTarget) {
        h.hitTarget = [](Skill* s, Element* target, Missile* m) {
            if (s != nullptr) s->HitOne(target, m);
        };
    }
    // The skill argument is unused because the result depends on the three positions alone.
    if (!h.calculateRealHitTime) {
        h.calculateRealHitTime = [](Skill*, const TSVector& target, const TSVector& from,
                                    const TSVector& to) { return CalculateRealHitTime(target, from, to); };
    }
    if (!h.setRealHitTimeRate) {
        h.setRealHitTimeRate = [](Skill* s, FP rate) {
            if (s != nullptr) s->RealHitTimeRate = rate;
        };
    }
}

void Skill::AddAdditionalEffect(int effectId) {
    const cfg::Combat::FFSkillEffect* effects = EffectTable(Logic);
    const cfg::Combat::FFSkillEffectCfg* e = effects != nullptr ? effects->GetOrDefault(effectId) : nullptr;
    // An unknown effect ID is logged and skipped, so the skill still loads with its remaining
    // effects.
    if (e == nullptr) {
        Vell::Log::Warning("No SkillEffectData found by effect: " + std::to_string(effectId) +
                           ", SkillID: " + std::to_string(ID));
        return;
    }
    AddAdditionalEffect(e);
}

// Expects a valid effect. Bonuses on the caster can be worked out now from its attributes, while
// those on a target have to wait until one is known.
void Skill::AddAdditionalEffect(const cfg::Combat::FFSkillEffectCfg* e) {
    if (e->OccursNode == static_cast<int>(SkillEffectPoint::ADDITIVE_ATTR)) {
        if (e->Holder == 0 || e->Holder == 1) {
            haveCasterAdditiveEffect = true;
            const AttributeDataRoleBase* attrs = Caster != nullptr ? Caster->Attributes : nullptr;
            // NU means the effect names no attribute. The flag above is set even then, and also
            // when the caster has no attributes.
            if (e->EffectField != cfg::Role::AttrType::NU && attrs != nullptr) {
                // Param1 is a share in ten-thousandths and Param2 a flat addition: an attribute of
                // 2000 with 1500 and 30 gives 300 + 30 = 330. The product is formed in 128 bits
                // because it can exceed 64, and the division truncates before the flat part is
                // added.
                const Vell::Int128 v =
                    static_cast<Vell::Int128>(attrs->GetValue(e->EffectField)) * e->Param1 / 10000 +
                    e->Param2;
                casterAddAttrs.SetValue(e->EffectField, static_cast<std::int64_t>(v));
            }
        } else {
            haveTargetAdditiveEffect = true;
        }
    }
    // Every effect is kept, whatever its node or holder, so later stages can choose their own from
    // this list.
    CastAddEffectList.push_back(e);
}

// Fills the target's bonuses from its own current attributes, so it has to run once per chosen
// target. Only effects held by the target, Holder 2, that name an attribute take part.
void Skill::InitTargetAdditiveAttrs(const Role* target) {
    if (target == nullptr) return;
    for (const cfg::Combat::FFSkillEffectCfg* e : CastAddEffectList) {
        if (e == nullptr || e->Holder != 2 || e->EffectField == cfg::Role::AttrType::NU) continue;
        // Effects of other nodes belong to other moments of the cast and are left for them.
        if (e->OccursNode != 0 && e->OccursNode != static_cast<int>(SkillEffectPoint::ADDITIVE_HURT))
            continue;
        targetAddAttrs.SetValue(
            e->EffectField,
            SkillEffectValues::ScaledAttr(target->GetAttributeValue(e->EffectField), e->Param1, e->Param2));
    }
}

// Returns a loaded skill to its state before any cast. Record data, caster, selector and effects
// stay, which makes this much lighter than InitSkill.
void Skill::Init() {
    TargetElem = nullptr;
    HitTimes = 0;
    cooldown.ResetCDTime(true, Caster != nullptr ? Caster->Attributes : nullptr);
    cooldown.deltaCdTime = FP::Zero;
    Casting = false;
    CurrActionElapsed = FP::Zero;
    CurrActionIndex = 0;
    SkillAction.reset();
}

int Skill::CD() const {
    return cooldown.CD(Caster != nullptr ? Caster->Attributes : nullptr);
}

// A skill without a caster or record cannot be judged, so it is logged and fails. Otherwise the
// decision rests on the record, the cooldown time, the trigger count and the caster state passed
// in; nothing here changes the skill.
ResultCode Skill::CanUse(const SkillCasterState& caster, const ISkillRangeCheck* range, bool ignore) const {
    if (Caster == nullptr || Cfg == nullptr) {
        Vell::Log::Error("CasterRole == null");
        return ResultCode::Failed;
    }
    return SkillUsability::CanUse(*Cfg, cooldown.CDTime, _triggerCount, ignore, caster, range);
}

// Reads the closed flag from the caster; a skill without a caster counts as not closed.
bool Skill::MatchTriggerCond(cfg::TriggerType triggerType) const {
    return MatchTriggerCond(triggerType, Caster != nullptr && Caster->PassiveSkillClosed);
}

bool Skill::MatchTriggerCond(cfg::TriggerType triggerType, bool passiveSkillsClosed) const {
    if (Cfg == nullptr) return false;
    if (Cfg->ActiveType == cfg::SkillType::Passive && passiveSkillsClosed) return false;
    const auto want = static_cast<std::int32_t>(triggerType);
    // Every requested bit must be present. A record value of 6 matches a request for 2, but not
    // one for 3, since only one of its two bits is set. A request for 0 matches any record.
    return (static_cast<std::int32_t>(Cfg->TriggerType) & want) == want;
}

// Takes the skill out of use before it returns to the pool. The battle pointer has to stay valid
// until the last call, as returning the process and stopping the cast objects both work through
// it.
void Skill::Recycle() {
    ID = 0;
    Cfg = nullptr;
    GroupData = nullptr;
    Caster = nullptr;
    childNum = 0;
    delayCollet = false;
    AntiSide = 1;
    TargetElem = nullptr;
    TargetPos = {};
    BulletSubsidiary = nullptr;
    CastAddEffectList.clear();
    haveCasterAdditiveEffect = haveTargetAdditiveEffect = false;
    if (skillProcess != nullptr) {
        // The process belongs to the battle's frame handling, so it is handed back there rather
        // than just forgotten.
        Logic->Frames().recycleSkillProcess(skillProcess);
        skillProcess = nullptr;
    }
    // The casting objects go with the caster and the skill's effects already
    // gone, so no effect acts on the missiles stopped here; the battle is
    // still set for them.
    ClearCastingTrap(false);
    castingTrap = nullptr;
    ClearSkillEffects();
    // Must come last, because it sets the battle pointer to null.
    ResetSkillState();
}

// Clears what one cast leaves behind. The battle, record values and cooldown are not touched, so
// those need ResetSkillState. Clearing the lists keeps their reserved room for the next cast.
void Skill::ResetCastState() {
    castingObjectList.clear();
    skillStartBuff = nullptr;
    showCountTimeBar = false;
    totalMove = FP::Zero;
    SkillAction.reset();
    skillActionevents.clear();
    actionEvent = nullptr;
    CurrActionIndex = 0;
    CurrActionElapsed = FP::Zero;
    LastUpdateLogicFrame = -1;
    HaveDashed = false;
    _lastTeleportPos.clear();
    delayMissileDataList.clear();
    RealHitTimeRate = FP::Zero;
    hitEffect_skin.clear();
    roleList.clear();
    HaveSourcePos = false;
    SourcePos = {};
    isInstant_ = false;
}

void Skill::ResetSkillState() {
    ClearDelayHitEffect();  // needs the battle, so before it is dropped
    ResetCastState();
    Logic = nullptr;
    ParentCaster = nullptr;
    cooldown.Clear();
    // Only the borrowed pointer is dropped; the next InitSkill fetches and aims a selector again.
    TargetSelector = nullptr;  // the cached selector objects stay for the next use
    TargetSide = cfg::SideType::Both;
    ExcludeSelf = false;
    BaseRatio = PitfallId = 0;
    AllowBeKilled = false;
    containAttrs.Erase();
    nextSkillRate = PrepareTime = FP::Zero;
    HPLostSum = 0;
    MaxRange = MinRange = 0.0f;
    Casting = IsTriggered = false;
    IsEnabled = true;
    HitTimes = _triggerCount = 0;
    // -1 marks that no baseline has been taken, since 0 is a value that HP itself can reach.
    KeepHp = -1;
    KeepHpHundredths = 0;
    CastAddEffectList.clear();
    haveCasterAdditiveEffect = haveTargetAdditiveEffect = false;
    casterAddAttrs.Recycle();
    targetAddAttrs.Recycle();
    casterSkillAddAttr.Recycle();
    targetSkillAddAttr.Recycle();
    filterList.clear();
    PressOrient = {};
    FoundTarget = false;
}

// Returns a reference to the skill's own list, which the next call empties and refills, so a
// caller must finish with it or copy it first. Two casters play a part: the argument decides
// pressing and the view of invisible roles, while the member decides reach, charm and self
// exclusion.
std::vector<Element*>& Skill::FilterElements(Role* caster, cfg::SideType side, bool includeDead,
                                             bool includeBullet, FP reach) {
    filterList.clear();
    if (Logic == nullptr) return filterList;
    const bool physical = Cfg != nullptr && Cfg->AttackType == cfg::HurtType::PAtt;
    const bool casterCharmed = Caster != nullptr && Caster->buffEffectData.BeCharmed();
    // The pressed direction narrows the list only for a role the player controls, and only while a
    // direction is actually given.
    const bool pressing = caster != nullptr && caster->IsGamePlayer && caster->IsPlayerControlled &&
                          !MathUtil::IsZero(PressOrient);
    // A reach of 0 or less, or a skill without a caster, means no distance limit.
    const bool bounded = reach > FP::Zero && Caster != nullptr;
    // The roles of the side (all of them for both sides), or those of them
    // around the caster: the same roles in the same order as the whole list
    // gives past the side and reach tests below.
    RoleGrid& grid = Logic->Grid();
    const bool spatial = grid.Ready() && bounded;
    const bool oneSide = side != cfg::SideType::Both;
    const std::vector<Role*>* roles = nullptr;
    if (spatial) {
        const TSVector& at = Caster->CurrPosition;
        roles = oneSide
                    ? grid.NearOfSide(side, at.x - reach, at.y - reach, at.x + reach, at.y + reach)
                    : grid.Near(Logic->AllRoleList, at.x - reach, at.y - reach, at.x + reach, at.y + reach);
    }
    // Used when the grid is not ready, the search is unbounded, or the grid returned no list. The
    // tests below run in every case, so the source of the roles affects speed and not the result.
    if (roles == nullptr) roles = oneSide ? &grid.OfSide(side) : &Logic->AllRoleList.Items();
    for (Role* r : *roles) {
        if (r == nullptr || (oneSide && r->Side != side)) continue;
        if (r->CurrState == RoleState::Default) continue;
        // The reach is a square around the caster, not a circle: with a reach of 4, a role 3 away
        // on x and 4 away on y stays in although its distance is 5.
        if (bounded && (FP::Abs(r->CurrPosition.x - Caster->CurrPosition.x) > reach ||
                        FP::Abs(r->CurrPosition.y - Caster->CurrPosition.y) > reach)) {
            continue;
        }
        if (!includeDead && r->IsDead()) continue;
        // Banished roles are out of reach for physical skills only; other attack types still find
        // them.
        if (r->IsHiden() || (r->buffEffectData.BeBanished() && physical)) continue;
        // A charmed caster may have its own side as target, so it is kept from choosing itself.
        if (casterCharmed && r == Caster) continue;
        // An invisible role stays in only when it allows hits from friends and stands on the
        // caster's side. Hidden roles were already dropped above.
        if ((r->IsInvisible() || r->IsHiden()) &&
            !(caster != nullptr && r->FriendCanHit >= 1 && caster->Side == r->Side)) {
            continue;
        }
        if (ExcludeSelf && r == Caster) continue;
        // Keeps the roles that lie in the pressed direction as seen from the caster.
        if (pressing && !MathUtil::IsSameOrient(r->CurrPosition - caster->CurrPosition, PressOrient))
            continue;
        filterList.push_back(r);
    }
    if (includeBullet) {
        // Missiles are added after all roles, so a selector that keeps the earlier candidate on
        // ties prefers a role. The reach, visibility and direction tests do not apply to them; a
        // missile needs a matching or shared side and must be one that can be killed.
        for (Missile* m : Logic->CastEffects) {
            if (m != nullptr && (m->Side == cfg::SideType::Both || m->Side == side) && m->CanBeKilled()) {
                filterList.push_back(m);
            }
        }
    }
    return filterList;
}

namespace {

// The side whose pending revival a parked hit holds, when its target is a role.
const Role* ReviveTarget(const DelayHitData& hit) {
    // Gives null for hits that do not revive, for a missing target and for elements that are not
    // roles, so callers need one null check before they touch the count.
    return hit.ApplyToDeath ? dynamic_cast<const Role*>(hit.TargetElem) : nullptr;
}

}  // namespace

// Parks a hit until its delay has run out. A revival hit also raises the pending count of the
// target's side, which tells the battle that a role there may still come back.
void Skill::AddDelayHitEffect(int delay, Element* target, Element* source, bool forDeath) {
    DelayHitData hit;
    hit.DelayTime = delay;
    hit.TargetElem = target;
    hit.Source = source;
    hit.ApplyToDeath = forDeath;
    delayHitDataList.push_back(hit);
    if (target != nullptr && forDeath && Logic != nullptr) ++Logic->WaitReviveCount[target->Side];
}

void Skill::UpdateDelayHitEffect(FP deltaTime) {
    // Walks from the back, so erasing an entry shifts only those already handled, and hits
    // appended by an effect land behind the walk and wait for the next update. Testing before the
    // decrement ends an empty list at once without wrapping the unsigned index.
    for (std::size_t i = delayHitDataList.size(); i-- > 0;) {
        if (i >= delayHitDataList.size()) continue;  // the hit rules dropped entries meanwhile
        if (!TickDelayHit(delayHitDataList[i], deltaTime)) continue;
        // Copied, because the erase below destroys the stored entry while its fields are still
        // needed.
        const DelayHitData hit = delayHitDataList[i];
        // Removed before the effect runs. An effect that clears or walks this list again then
        // cannot apply the same hit twice or release its pending revival twice.
        delayHitDataList.erase(delayHitDataList.begin() + static_cast<std::ptrdiff_t>(i));
        HitTakeEffect(hit.TargetElem, hit.Source, hit.ApplyToDeath, true);
        // The pending revival is released only after the effect has run, so the battle does not
        // see the side without one while the revival is under way. The battle is tested again
        // because the effect may have reset this skill.
        if (const Role* r = ReviveTarget(hit);
            r != nullptr && Logic != nullptr && Logic->WaitReviveCount[r->Side] > 0) {
            --Logic->WaitReviveCount[r->Side];
        }
    }
}

void Skill::ClearDelayHitEffect() {
    // A dropped revival hit no longer holds its side's pending revival, or the
    // battle would wait for it forever.
    for (const DelayHitData& hit : delayHitDataList) {
        // Needs the battle to reach the count, which is why the reset calls this before dropping
        // it. The test for more than 0 keeps the count from turning negative.
        if (const Role* r = ReviveTarget(hit);
            r != nullptr && Logic != nullptr && Logic->WaitReviveCount[r->Side] > 0) {
            --Logic->WaitReviveCount[r->Side];
        }
    }
    // The hits are discarded without taking effect.
    delayHitDataList.clear();
}

}  // namespace App::Runtime::Battle
