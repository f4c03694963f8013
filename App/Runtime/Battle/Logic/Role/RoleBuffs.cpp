/*
 * Puts buffs on a role, keeps them on BuffList and takes them off again. An add rolls the chance,
 * creates the buff, checks immunities and the layer limit, lists it, then applies its effects and,
 * for the first layer, its look. A removal takes the buff off the list and out of the skill
 * records first, then ends its effects, and only then rebuilds attributes and gives the object
 * back to the pool. Bulk removals skip the rebuild for each buff and do at most one at the end.
 * Buffs reach back into their role through a single stateless forwarder, which is installed before
 * a buff is created or updated.
 */
#include <algorithm>
#include <string>

#include "App/Config/ConfigManager.h"
#include "App/Runtime/Battle/Logic/Buff/Buff.h"
#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Pool/ClassObjectPoolMgr.h"
#include "App/Runtime/Battle/Logic/Records/AttributeData.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/Logic/Utils/BattleLog.h"
#include "App/Runtime/Battle/Logic/Utils/BattleNumber.h"
#include "App/Runtime/Battle/Logic/Utils/RandomUtil.h"
#include "App/Runtime/Battle/Logic/Utils/RecordKind.h"
#include "App/Runtime/Battle/Logic/Views/BattleViews.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Battle {

namespace {

// The role side of every buff: each request goes to the buff's owner.
class RoleBuffOps final : public IBuffRoleOps {
public:
    void RemoveBuff(Role* owner, Buff* buff, bool rebuild, bool isCollect) override {
        if (owner != nullptr) owner->RemoveBuff(buff, rebuild, isCollect);
    }
    // Every layer of the id: a combo count that falls rebuilds its layers.
    void RemoveBuffById(Role* owner, int buffId, bool rebuild) override {
        if (owner != nullptr) owner->RemoveBuff(buffId, rebuild);
    }
    void AddBuff(Role* owner, int buffId, Role* caster, bool rebuild, int source) override {
        if (owner != nullptr) owner->AddBuff(buffId, caster, rebuild, source);
    }
    void ChangeAttr(Role* owner, cfg::Role::AttrType attr, std::int64_t delta, Role*) override {
        if (owner != nullptr) owner->ChangeAttr(attr, delta);
    }
    // A heal by force, from nobody: none for a dead caster, and the player's
    // own record of it.
    void Heal(Role* target, std::int64_t amount) override {
        if (target != nullptr) target->Heal(amount, cfg::Role::AttrType::HP, nullptr, nullptr, 1, false);
    }
    void RecoverHP(Role* owner, std::int64_t amount) override {
        if (owner != nullptr) owner->UpdateHP(amount, owner, nullptr, false, true, true, false, false);
    }
    void CastTriggered(Role* caster, int skillId, Role* target) override {
        if (caster != nullptr) caster->CastTriggeredSkill(skillId, target, nullptr);
    }
    void ResetDeltaCDTime(Role* owner, int skillId) override {
        // A role that does not own the skill is left alone, as is a null owner.
        if (Skill* s = owner != nullptr ? owner->FindOwnSkill(skillId) : nullptr)
            s->cooldown.ResetDeltaCDTime();
    }
    void CheckChangeBuffData(Role* owner, Buff* buff) override {
        if (owner != nullptr) owner->CheckChangeBuffData(buff);
    }
    void InitAttributes(Role* owner) override {
        if (owner != nullptr) owner->InitAttributes();
    }
    void ChangeNewWeapon(Role* owner, int weaponId) override {
        if (owner != nullptr) owner->changeNewWeapon(weaponId);
    }
    // The orbit eases back to the kept radius, 10 a tick, like the change.
    void RestoreCircleRadius(Role* owner, int radius, int) override {
        if (owner == nullptr || owner->circleRole == nullptr) return;
        owner->chageRadius = radius;
        // The sign follows the way to go: from an orbit of 300 back to 200 the difference is -100
        // and the step -10, from 200 to 300 it is +10. Equal radii count as shrinking, since 0 is
        // below 1.
        owner->chageRadiusRange = radius - owner->circleRadius < 1 ? -10 : 10;
    }
    std::string WeaponSkinSuffix(Role* caster) override {
        return caster != nullptr ? caster->weapSkinSuffix : std::string();
    }
    void ChangeModelScale(Role* owner, float delta, bool resetFirst) override {
        if (owner == nullptr) return;
        // With the reset the change counts from the plain size: at scale 1.3 a delta of -0.2 gives
        // 0.8, without the reset 1.1.
        if (resetFirst) owner->ModelScale = 1.0f;
        owner->ModelScale += delta;
    }
    void TransformModel(Role* owner, const std::string& model) override {
        if (owner != nullptr) owner->TransformModel(model, true);
    }
    void LeaveTransformModel(Role* owner, const std::string& model) override {
        if (owner != nullptr) owner->TransformModel(model, false);
    }
    void TransHero(Role* owner, int heroId) override {
        if (owner != nullptr) owner->TransHero(heroId);
    }
    // The hero being played is the one the buff turned the owner into.
    void ReturnBaseHero(Role* owner) override {
        if (owner != nullptr && owner->IsTransform) owner->ReturnBaceHore(owner->HeroInfo.heroTid);
    }
    void RemoveBuffObjectAgent(Role* owner, int buffId) override {
        if (owner != nullptr) owner->RemoveBuffObjectAgent(buffId);
    }
    void RestoreCollideRadius(Role* owner, int) override {
        if (owner != nullptr) owner->RestoreCollideRadius();
    }
};

RoleBuffOps g_roleBuffOps;

// A table set on the battle wins over the one from the loaded config. The result is null when
// neither exists, so callers must test it.
const cfg::Combat::FFSkillEffect* EffectTable(const Battle::Logic* logic) {
    if (logic != nullptr && logic->skillEffectTable != nullptr) return logic->skillEffectTable;
    const auto* tables = ::Oru::App::Config::ConfigManager::Tables();
    return tables != nullptr ? tables->FFSkillEffect() : nullptr;
}

void BuffLog(const Role& role, const char* what, int buffId) {
    if (Global::BattleLog) {
        Vell::Log::Info("Role: " + std::to_string(role.ID) + what + std::to_string(buffId));
    }
}

// What a special effect changes on the role as its buff joins the list; false
// when it had nothing to do.
struct BuffStart {
    Role& role;
    Buff& buff;

    // The configured time is in milliseconds and the cooldown takes seconds. Skills the role does
    // not own are passed over, and the effect counts as handled even if none matched.
    bool SkillCooldowns(const cfg::SpecialEffects1003& e) {
        for (int skillId : e.Skills) {
            if (Skill* s = role.FindOwnSkill(skillId))
                s->cooldown.UpdateCDTime(BattleNumber::MsToSeconds(e.Cdtime), true);
        }
        return true;
    }
    bool CircleRadius(const cfg::SpecialEffects1006& e) {
        if (role.circleRole == nullptr) return false;
        // Kept on the buff before the new target radius is set, because the role itself holds no
        // copy of the old one.
        buff.beforeCircleRadius = role.circleRadius;
        role.chageRadius = e.ChageRadius;
        // The orbit moves in steps toward the target instead of jumping: from 200 to 260 the step
        // is 10, from 260 to 200 it is -10.
        role.chageRadiusRange = role.chageRadius - role.circleRadius >= 1 ? 10 : -10;
        return true;
    }
    bool CollideRadius(const cfg::SpecialEffects1008&) {
        // The role's own radius changes; the shared hero record is never written.
        buff.CollideRadius = role.GetCollideRadius();
        // Only the first such buff may store the base. For a second one the current radius is
        // already scaled, and storing that would make the scaling permanent.
        if (!role.hasBaseCollideRadius) {
            role.baseCollideRadius = buff.CollideRadius;
            role.hasBaseCollideRadius = true;
        }
        // Works out the radius from the whole list, which already holds this buff: AddToBuffList
        // pushes it before the start handlers run.
        role.RestoreCollideRadius();
        return true;
    }
};

// Maps the code of a special effect record to its handler. A kind without an entry here does
// nothing when its buff joins.
constexpr KindTable kSpecialEffectStarts{std::array{
    Kind<&BuffStart::SkillCooldowns>(1003),
    Kind<&BuffStart::CircleRadius>(1006),
    Kind<&BuffStart::CollideRadius>(1008),
}};

}  // namespace

// Installs the forwarder only when none is set, so repeated calls cost one test and operations
// installed elsewhere stay in place.
void Role::InstallBuffRoleOps() {
    if (Buff::RoleOps() == nullptr) Buff::SetRoleOps(&g_roleBuffOps);
}

// Asks the buffs themselves, unlike CanMove, which reads the control effect counters.
bool RoleBuffs::canMove() const {
    for (const Buff* b : BuffList) {
        if (b != nullptr && b->CannotMove()) return false;
    }
    return true;
}

// Each layer is its own entry in the list, so this count is the number of layers of the id.
int Role::FindBuffCountWithId(int buffId) const {
    int n = 0;
    for (const Buff* b : BuffList) n += b != nullptr && b->ID() == buffId ? 1 : 0;
    return n;
}

Buff* Role::AddBuff(int buffId) {
    return AddBuff(buffId, nullptr, true, 0);
}

// Id 0 stands for no buff. The source is written after the add has finished, so nothing that runs
// while the buff joins can read it yet.
Buff* Role::AddBuff(int buffId, Role* casterRole, bool rebuild, int source) {
    if (buffId == 0) return nullptr;
    const cfg::Combat::FFBuffCfg* data = Buff::Record(Logic, buffId);
    if (data == nullptr) return nullptr;
    Buff* buff = AddBuff(data, casterRole, nullptr, rebuild);
    if (buff != nullptr) buff->sourceTreasure = source;
    return buff;
}

// Returns the listed buff, or null when it was refused, merged into layers already there, or lost
// again while joining. A null result does not mean nothing changed: timers may have restarted and
// other buffs may be gone.
Buff* Role::AddBuff(const cfg::Combat::FFBuffCfg* buffData, Role* caster, Skill* skill, bool rebuild) {
    if (buffData == nullptr) return nullptr;
    InstallBuffRoleOps();
    BuffLog(*this, ", Start Add Buff: ", buffData->ID);
    if (IsDead()) return nullptr;
    // The chance is in ten-thousandths: 2500 passes on about a quarter of the rolls. Below 1 there
    // is no roll at all. The draw comes from the battle's shared random source, so moving this
    // test or rolling in more cases shifts the numbers later draws get.
    if (buffData->MaxProbability >= 1 && Logic->Random().TSRandInRange(0, 10000) > buffData->MaxProbability) {
        return nullptr;
    }
    Buff* buff = Buff::Create(buffData, this, caster, skill);
    if (buff == nullptr) return nullptr;
    // The check can also remove buffs already on the role, so it must run once per add.
    if (SkipAddBuff(buff)) {
        RecycleToPool(buff);
        return nullptr;
    }
    // The caster's changes go in before the buff joins, so the effects applied below use the
    // changed values. The layer limit still comes from the record, not from the changed buff.
    if (caster != nullptr) caster->ApplyCastBuffChange(buff);
    // Counted before the join, so 0 further down means that this is the first layer.
    const int layers = FindBuffCountWithId(buffData->ID);
    const int maxLayers = buffData->MaxOverlayLayer;
    // With a limit of 3 and 3 layers on, a fourth goes back to the pool, and in ResetOverlay mode
    // the three restart their time. A limit below 1 means none. Replace passes through, because
    // AddToBuffList handles it.
    if (maxLayers >= 1 && layers >= maxLayers && buffData->OverlayType != cfg::OverlayMode::Replace) {
        if (buffData->OverlayType == cfg::OverlayMode::ResetOverlay) ResetBuffTime(buffData->ID);
        RecycleToPool(buff);
        return nullptr;
    }
    const bool taken = AddToBuffList(buff);
    if (taken) {
        RecordSkillBuff(skill, buff);
        ApplyBuffAdditionalEffect(buff);
        ApplyControlEffect(buff);
    }
    // Also runs for a buff that was not taken. A record that names a StatusAlertAttribute forces
    // the rebuild even if the caller asked for none.
    if (rebuild || buffData->StatusAlertAttribute != cfg::Role::AttrType::NU) InitAttributes();
    if (!taken) return nullptr;
    // Only the first layer makes a look, as one is kept per id. Further layers add just their
    // model scaling, in ten-thousandths: 500 adds 0.05.
    if (layers == 0) {
        ObjectAgent* look = buff->CreateBuffEffect();
        // A transformation drops the ChangeRemove buffs, which may be this one.
        if (buff->Owner != this) return nullptr;
        RecordBuffObjectAgent(buffData->ID, look);
    } else {
        ModelScale += static_cast<float>(buffData->ModelScaling) / 10000.0f;
    }
    changeNewWeapon(buffData->HeroWeapon);
    if (Logic != nullptr) {
        Logic->RaisePopupTextEvent(cfg::PopupType::None, "", "", this, caster, false,
                                   FP(Logic->LogicFrameCount), buff, "", skill);
    }
    BuffLog(*this, ", Finish Add Buff: ", buffData->ID);
    return buff;
}

// True tells the caller to drop the buff. The order matters, since the role may lose buffs here
// even when the new one is refused.
bool Role::SkipAddBuff(Buff* buff) {
    if (buff == nullptr) return true;
    // An unaffected role sheds the control buffs it still has and refuses new ones. Buffs of other
    // kinds go on to the next checks.
    if (IsUnaffected()) {
        RemoveConflictBuffs();
        if (buff->IsControlBuff()) return true;
    }
    if (IsAllImmune()) {
        RemoveIsImmuneBuffs();
        if (buff->HaveImmuneBuff()) return true;
    }
    // A buff without a creating skill has attack type None, so neither of the two attack
    // immunities below stops it.
    const Skill* creator = buff->CreatorSkill;
    const cfg::HurtType creatorType =
        creator != nullptr && creator->Cfg != nullptr ? creator->Cfg->AttackType : cfg::HurtType::None;
    if ((IsPAttImmued() && creatorType == cfg::HurtType::PAtt) ||
        (IsMAttImmued() && creatorType == cfg::HurtType::MAtt)) {
        return true;
    }
    // A buff that brings an immunity first clears what it will conflict with. It is not on the
    // list yet, so the sweep cannot take the buff itself.
    if (buff->IsUnControllable()) {
        RemoveConflictBuffs();
    } else if (buff->IsAllImmune()) {
        RemoveIsImmuneBuffs();
    }
    // Ignore buffs are never listed, but the clearing above has already happened by then.
    return buff->OverlayType() == cfg::OverlayMode::Ignore;
}

// On false the buff is already back in the pool and the caller must not use it again.
bool Role::AddToBuffList(Buff* buff) {
    const int id = buff->ID();
    // The layer in place stays and restarts its time, while the new object is dropped. The first
    // buff of the id goes on and joins normally.
    if (buff->OverlayType() == cfg::OverlayMode::Replace && FindBuffCountWithId(id) > 0) {
        ResetBuffTime(id);
        RecycleToPool(buff);
        return false;
    }
    if (buff->OverlayType() == cfg::OverlayMode::ResetOverlay) ResetBuffTime(id);
    // The two cancel each other: every layer of the mutex id is removed, and the new buff does not
    // join either.
    const int mutex = buff->MutexBuffID();
    if (mutex > 0 && FindBuffCountWithId(mutex) > 0) {
        RemoveBuff(mutex, true);
        RecycleToPool(buff);
        return false;
    }
    // Listed before its start effects, because the collide radius is computed from the list.
    BuffList.push_back(buff);
    if (const int replace = buff->SkillReplace(); replace > 0) {
        const auto* tables = ::Oru::App::Config::ConfigManager::Tables();
        const auto* table = tables != nullptr ? tables->FFSkillReplace() : nullptr;
        if (const cfg::Combat::FFSkillReplaceCfg* rec =
                table != nullptr ? table->GetOrDefault(replace) : nullptr) {
            for (const cfg::ReplaceSkillPair& pair : rec->Skills)
                ReplaceSkill(pair.OldSkill, pair.NewSkill, true);
        }
    }
    const cfg::SpecialEffects* se = buff->SpecialEffects();
    if (const auto* kind = kSpecialEffectStarts.Find(se)) {
        BuffStart start{*this, *buff};
        // Coverage counts the effect only when the handler reports that it did something; a
        // CircleRadius start on a role without a circleRole is not counted.
        if (kind->handler(start, *se) && Logic != nullptr)
            Logic->Coverage.Hit(RuleKind::BuffSpecialEffect, kind->code);
    }
    const std::vector<int>& cd = buff->CDReductions;
    // Read in groups of three: skill id, fixed amount, percentage. A list whose length is no
    // multiple of 3 is ignored as a whole.
    if (!cd.empty() && cd.size() % 3 == 0) {
        for (std::size_t i = 0; i + 2 < cd.size(); i += 3) {
            Skill* s = FindOwnSkill(cd[i]);
            if (s == nullptr) continue;
            // With a cooldown of 10, an amount of 2 and 50 percent, this passes 10 * 50 / 100 - 2
            // = 3 to ReduceCDTime.
            const FP reduce = s->cooldown.CDTime * FP(cd[i + 2]) / FP(100) - FP(cd[i + 1]);
            s->cooldown.ReduceCDTime(reduce);
        }
    }
    return true;
}

// Keeps one look per id: a new one takes the entry over and the old one is unspawned. A null agent
// leaves the present look as it is.
void Role::RecordBuffObjectAgent(int buffId, ObjectAgent* agent) {
    if (agent == nullptr) return;
    for (auto& [id, a] : BuffObjectAgentDict) {
        if (id != buffId) continue;
        if (a != nullptr && Logic->Views().createManager != nullptr) Logic->Views().createManager->Unspawn(a);
        a = agent;
        return;
    }
    BuffObjectAgentDict.emplace_back(buffId, agent);
}

void Role::RemoveBuffObjectAgent(int buffId) {
    for (std::size_t i = 0; i < BuffObjectAgentDict.size(); ++i) {
        if (BuffObjectAgentDict[i].first != buffId) continue;
        ObjectAgent* a = BuffObjectAgentDict[i].second;
        // The entry goes before the effect is removed, so the dictionary no longer points at the
        // object during that call.
        BuffObjectAgentDict.erase(BuffObjectAgentDict.begin() + static_cast<std::ptrdiff_t>(i));
        // The view removes and stops the effect it carries; a role without a
        // view never had one made.
        RemoveEffect(a);
        return;
    }
}

// Puts a ready buff back without AddBuff's chance, immunity and layer limit checks. Attributes are
// not rebuilt here, so that is left to the caller.
void Role::RestoreBuff(Buff* buff) {
    if (buff == nullptr) return;
    // Must be asked before the buff joins: afterwards the count is at least 1 and no look would be
    // made.
    if (FindBuffCountWithId(buff->ID()) == 0) RecordBuffObjectAgent(buff->ID(), buff->CreateBuffEffect());
    if (!AddToBuffList(buff)) return;
    ApplyBuffAdditionalEffect(buff);
    ApplyControlEffect(buff);
    changeNewWeapon(buff->HeroWeapon());
}

// Starts again from the base each time instead of undoing one buff. With base 100 and two buffs of
// PlusValue 15000 and AddValue 10, the radius goes 100, 160, 250; when either ends it is 160
// again. Each step drops fractions, so list order can matter.
void Role::RestoreCollideRadius() {
    if (!hasBaseCollideRadius) return;
    std::int64_t r = baseCollideRadius;
    bool any = false;
    for (const Buff* b : BuffList) {
        const auto* e8 = b != nullptr ? RecordAs<cfg::SpecialEffects1008>(b->SpecialEffects()) : nullptr;
        if (e8 == nullptr) continue;
        any = true;
        r = static_cast<std::int32_t>(r * e8->PlusValue / 10000 + e8->AddValue);
    }
    collideRadius = static_cast<int>(r);
    // With no such buff left the base is forgotten, and the next one stores the radius of that
    // moment.
    if (!any) hasBaseCollideRadius = false;
    NotePlacementChange();
}

// Notes which skill gave the buff, so RemoveSkillBuff can take back all of that skill's buffs. A
// buff is noted once per skill.
void Role::RecordSkillBuff(Skill* skill, Buff* buff) {
    if (skill == nullptr || buff == nullptr) return;
    for (auto& [s, buffs] : skillBuffDict) {
        if (s != skill) continue;
        if (std::find(buffs.begin(), buffs.end(), buff) == buffs.end()) buffs.push_back(buff);
        return;
    }
    // An emptied record takes the new skill with the room it had: records are
    // only looked up by skill, so where one sits changes nothing.
    for (auto& [s, buffs] : skillBuffDict) {
        if (!buffs.empty()) continue;
        s = skill;
        buffs.push_back(buff);
        return;
    }
    skillBuffDict.emplace_back(skill, std::vector<Buff*>{buff});
}

// All entries for the id apply in list order, so several changes to one field build on each other.
void Role::ApplyCastBuffChange(Buff* buff) {
    if (buff == nullptr) return;
    for (const BuffChangeData& c : castBuffChangeList) {
        if (c.BuffID != buff->ID() || c.SkillChangeData == nullptr) continue;
        buff->ChangeBuffData(c.SkillChangeData->ChangeField, c.SkillChangeData->ChangeType,
                             &c.SkillChangeData->ParamList, c.SkillChangeData->ParamStr);
    }
}

void Role::ApplyBuffAdditionalEffect(Buff* buff) {
    if (buff == nullptr || buff->AdditionalEffects.empty()) return;
    const cfg::Combat::FFSkillEffect* table = EffectTable(Logic);
    for (int id : buff->AdditionalEffects) {
        const cfg::Combat::FFSkillEffectCfg* rec = table != nullptr ? table->GetOrDefault(id) : nullptr;
        if (rec == nullptr) continue;
        // The buff id and caster type mark the entry as this buff's, and removal looks for exactly
        // these two along with the effect id.
        AddAdditionalEffect(FFSkillEffectData{buff->ID(), SECasterType::BUFF_CASTER, rec});
    }
}

void Role::AddAdditionalEffect(const FFSkillEffectData& data) {
    if (data.cfg == nullptr) return;
    // Additive attributes with Holder 0 or 1 are applied right away; every other effect is only
    // put on the list.
    if (data.cfg->OccursNode == static_cast<int>(SkillEffectPoint::ADDITIVE_ATTR) &&
        (data.cfg->Holder == 0 || data.cfg->Holder == 1)) {
        InitSkillAdditiveAttrs(data.cfg);
    }
    SkillEffectList.push_back(data);
}

// A buff that is not on the list is ignored, so removing it twice does nothing more. With
// isCollect the pointer belongs to the pool afterwards; without it the caller keeps the object.
void Role::RemoveBuff(Buff* buff, bool rebuild, bool isCollect) {
    auto it = std::find(BuffList.begin(), BuffList.end(), buff);
    if (buff == nullptr || it == BuffList.end()) return;
    // Leaves the list first, so whatever its end triggers no longer finds it there and cannot
    // remove it again.
    BuffList.erase(it);
    // A pooled buff may come back as another one: no record may keep it.
    for (std::size_t i = skillBuffDict.size(); i-- > 0;) {
        auto& buffs = skillBuffDict[i].second;
        buffs.erase(std::remove(buffs.begin(), buffs.end(), buff), buffs.end());
    }
    if (sitBuff == buff) sitBuff = nullptr;
    RemoveBuffEffect(buff);
    if (rebuild) InitAttributes();
    if (isCollect) RecycleToPool(buff);
}

// Removes all layers of the id. The index is tested again at each step because the end of one buff
// may take others with it.
void Role::RemoveBuff(int buffId, bool rebuild) {
    for (std::size_t i = BuffList.size(); i-- > 0;) {
        if (i < BuffList.size() && BuffList[i] != nullptr && BuffList[i]->ID() == buffId) {
            RemoveBuff(BuffList[i], rebuild, true);
        }
    }
}

// Walks from the back, so the layer added last is the one that goes.
void Role::RemoveOneBuff(int buffId, bool rebuild) {
    for (std::size_t i = BuffList.size(); i-- > 0;) {
        if (BuffList[i] != nullptr && BuffList[i]->ID() == buffId) {
            RemoveBuff(BuffList[i], rebuild, true);
            return;
        }
    }
}

void Role::RemoveBuffAt(int index, bool rebuild) {
    if (index < 0 || index >= static_cast<int>(BuffList.size())) return;
    Buff* b = BuffList[static_cast<std::size_t>(index)];
    if (b != nullptr) RemoveBuff(b, rebuild, true);
}

// One rebuild serves the whole batch. Buffs that have left the list in the meantime are passed
// over by RemoveBuff.
void Role::RemoveBuffs(const std::vector<Buff*>& buffs) {
    for (Buff* b : buffs) RemoveBuff(b, false, true);
    if (!buffs.empty()) InitAttributes();
}

void Role::RemoveBuffEffect(Buff* buff) {
    RemoveBuffAdditionalEffect(buff);
    RemoveControlEffect(buff);
    buff->OnDestroyed();
}

// Takes off one entry per effect id, not all of them: with two layers that both carry effect 7 the
// list holds it twice, and the end of one layer must leave the other's entry.
void Role::RemoveBuffAdditionalEffect(Buff* buff) {
    for (int id : buff->AdditionalEffects) {
        for (std::size_t i = SkillEffectList.size(); i-- > 0;) {
            const FFSkillEffectData& e = SkillEffectList[i];
            if (e.cfg != nullptr && e.cfg->ID == id && e.casterType == SECasterType::BUFF_CASTER &&
                e.casterId == buff->ID()) {
                SkillEffectList.erase(SkillEffectList.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
    }
}

void Role::RemoveSkillBuff(Skill* skill) {
    for (std::size_t i = 0; i < skillBuffDict.size(); ++i) {
        if (skillBuffDict[i].first != skill) continue;
        // Moved out because RemoveBuff edits these same records while the loop runs. The null
        // skill marks the record as free; records are emptied, not erased, so index i stays valid.
        std::vector<Buff*> buffs = std::move(skillBuffDict[i].second);
        skillBuffDict[i].first = nullptr;
        skillBuffDict[i].second.clear();
        for (Buff* b : buffs) {
            // The end of an earlier buff may already have removed this one, and its pointer would
            // then be a pooled object.
            if (std::find(BuffList.begin(), BuffList.end(), b) != BuffList.end()) RemoveBuff(b, true, true);
        }
        // The record keeps the list's room unless a buff's end took it meanwhile.
        if (skillBuffDict[i].second.capacity() == 0) {
            buffs.clear();
            skillBuffDict[i].second = std::move(buffs);
        }
        return;
    }
}

// Does not rebuild attributes, so a role that lives on needs that from the caller.
void Role::ClearAllBuff() {
    // A buff's end may give a new buff; the bound ends such chains from
    // design data, and what is left goes back to the pool without its end.
    for (int guard = 0; !BuffList.empty() && guard < 1024; ++guard) RemoveBuff(BuffList.back(), false, true);
    while (!BuffList.empty()) {
        Buff* b = BuffList.back();
        BuffList.pop_back();
        // Still taken back for each buff left over, or the control effect counters would stay
        // raised with no buff behind them.
        RemoveControlEffect(b);
        RecycleToPool(b);
    }
    // The second loop did not touch the skill records, which may still point at buffs now in the
    // pool.
    RmoveAllSkillBuff();
}

// Ids in keep stay on the role, and a null keep removes everything. Attributes are rebuilt once,
// and only if something went.
void Role::ClearAllBuffs(const cfg::List<int>* keep) {
    bool removed = false;
    for (std::size_t i = BuffList.size(); i-- > 0;) {
        if (i >= BuffList.size()) continue;
        Buff* b = BuffList[i];
        if (keep != nullptr && std::find(keep->begin(), keep->end(), b->ID()) != keep->end()) continue;
        RemoveBuff(b, false, true);
        removed = true;
    }
    if (removed) InitAttributes();
}

namespace {

// Removes each match without a rebuild and reports whether one is due. The bounds test covers
// removals that take others along: if the one at index 4 of 5 takes two more, 2 are left and
// indices 3 and 2 are skipped.
template <class Pred>
bool SweepBuffs(Role& role, Pred has) {
    bool removed = false;
    for (std::size_t i = role.BuffList.size(); i-- > 0;) {
        if (i >= role.BuffList.size()) continue;
        if (has(*role.BuffList[i])) {
            role.RemoveBuffAt(static_cast<int>(i), false);
            removed = true;
        }
    }
    return removed;
}

}  // namespace

void Role::CheckOnMoveDeleteBuff() {
    if (SweepBuffs(*this, [](const Buff& b) { return b.MoveThenDelete(); })) InitAttributes();
}
void Role::CheckOnDodgeDeleteBuff() {
    if (SweepBuffs(*this, [](const Buff& b) { return b.DodgeThenDelete(); })) InitAttributes();
}
void Role::CheckOnInjuredDeleteBuff() {
    if (SweepBuffs(*this, [](const Buff& b) { return b.InjuredThenDelete(); })) InitAttributes();
}
void Role::CheckOnControlDeleteBuff() {
    if (SweepBuffs(*this, [](const Buff& b) { return b.VertigoThenDelete(); })) InitAttributes();
}
// Being set to the same target again is no change and costs no buffs.
void Role::OnAttachTargetChanged(Element* oldTarget, Element* newTarget) {
    if (oldTarget == newTarget) return;
    if (SweepBuffs(*this, [](const Buff& b) { return b.ChangeTargetDelete; })) InitAttributes();
}
void Role::RemoveConflictBuffs() {
    if (SweepBuffs(*this, [](const Buff& b) { return b.IsControlBuff(); })) InitAttributes();
}
void Role::RemoveIsImmuneBuffs() {
    if (SweepBuffs(*this, [](const Buff& b) { return b.HaveImmuneBuff(); })) InitAttributes();
}
void Role::ClearDeathBuff() {
    if (SweepBuffs(*this, [](const Buff& b) { return b.IsRemoveOnDeath; })) InitAttributes();
}
// Unlike the other sweeps this one rebuilds attributes even when no buff was removed.
void Role::RemoveCombatEndBuffs() {
    SweepBuffs(*this, [](const Buff& b) { return b.CombatEndThenDelete(); });
    InitAttributes();
}

// Rebuilds after each removal, not once at the end, so attributes are current before the next buff
// is looked at.
void Role::removeBuffTransform() {
    for (std::size_t i = BuffList.size(); i-- > 0;) {
        if (i < BuffList.size() && BuffList[i]->ChangeRemove()) RemoveBuffAt(static_cast<int>(i), true);
    }
}

void Role::removeBuffWeapon() {
    for (std::size_t i = BuffList.size(); i-- > 0;) {
        if (i < BuffList.size() && BuffList[i]->ChangeWeaponRemove()) RemoveBuffAt(static_cast<int>(i), true);
    }
}

void Role::reloadBuffEff() {
    for (std::size_t i = BuffList.size(); i-- > 0;) {
        if (i < BuffList.size() && BuffList[i] != nullptr) BuffList[i]->reloadBuffEff();
    }
}

// Restarts the time of every layer of the id together, not just the newest.
void Role::ResetBuffTime(int buffId) {
    for (Buff* b : BuffList) {
        if (b != nullptr && b->ID() == buffId) b->ResetDuringTime();
    }
}

bool Role::BuffForbidCastSkill() const {
    for (const Buff* b : BuffList) {
        if (b != nullptr && b->ForbidCastSkill()) return true;
    }
    return false;
}

// Returns false once the role has died during the walk; the caller should then not go on with the
// role's tick as usual.
bool Role::UpdateBuffs(FP dt) {
    InstallBuffRoleOps();
    // A buff's update may remove buffs below it, which moves those above it
    // down: the seen list keeps any buff from counting down twice in a tick.
    buffWalkSeen.clear();
    for (std::size_t i = BuffList.size(); i-- > 0;) {
        if (i >= BuffList.size()) {
            if (BuffList.empty()) break;
            // When the list shrank below the index, the walk resumes at its new end: if the update
            // at index 4 leaves 2 buffs, index 3 becomes 1, and then 0 follows.
            i = BuffList.size() - 1;
        }
        Buff* b = BuffList[i];
        if (b == nullptr || std::find(buffWalkSeen.begin(), buffWalkSeen.end(), b) != buffWalkSeen.end()) {
            continue;
        }
        buffWalkSeen.push_back(b);
        b->OnLogicUpdate(dt);
        // An update may kill the role, so the remaining buffs get no update after that.
        if (IsDead()) return false;
    }
    return true;
}

}  // namespace App::Runtime::Battle
