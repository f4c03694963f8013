/*
 * Computes a role's attributes from its loadout, buffs and passive skills, and keeps HP and MP
 * within the resulting limits. The first initialization fills the store from the extra attributes
 * and clones it as a base; later ones go back to that base, so bonuses do not pile up. Buffs of
 * type 0 come next, then the layered bonuses, and after them MaxHP is refreshed from the store. On
 * a recomputation the HP is then fitted to the new maximum.
 */
#include <string>

#include "App/Config/ConfigManager.h"
#include "App/Runtime/Battle/Logic/Buff/Buff.h"
#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Pool/ClassObjectPoolMgr.h"
#include "App/Runtime/Battle/Logic/Records/AttributeData.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Role/RoleAttrCalc.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/Logic/Utils/BattleLog.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Battle {

using cfg::Role::AttrType;

namespace {

// With no tables loaded the list is empty, so the passive and percentage steps do nothing while
// the final enhancements still apply.
RoleAttrCalc::Records AttrRecords() {
    const auto* tables = ::Oru::App::Config::ConfigManager::Tables();
    const cfg::Role::Attr* table = tables != nullptr ? tables->Attr() : nullptr;
    return table != nullptr ? table->DataList() : RoleAttrCalc::Records();
}

void DebugLine(const char* what, const Role& role) {
    if (Global::BattleLog) Vell::Log::Info(std::string(what) + role.ToString());
}

}  // namespace

void Role::InitAttributes() {
    if (IsGamePlayer) {
        InitPlayerAttributes();
    } else {
        InitRoleAttributes();
    }
}

void Role::InitPlayerAttributes() {
    // Read before CloneBasicAttributes fills the pointer; tested afterwards, a first run would
    // look like a recomputation and try to restore HP that was not saved.
    const bool restore = BasicAttributes != nullptr;
    if (restore) {
        ResetToBasicAttributes();
    } else {
        if (Attributes != nullptr) RecycleToPool(Attributes);
        Attributes = SpawnFromPool<AttributeDataRoleBase>(Logic->Pools());
        if (Attributes == nullptr) return;
        RoleAttrCalc::ApplyExtraAttr(*Attributes, ExtraAttr);
        // The clone is taken before any buff is applied. A later one would carry the buff bonuses
        // into the base, and each recomputation would add them again.
        CloneBasicAttributes();
    }
    ApplyBuffAttr(0);
    DebugLine("Attr After Applied Buff: ", *this);
    ApplyAttributeLayers();
    DebugLine("Attr After Applied Transform: ", *this);
    MaxHP = Attributes->HP();
    if (restore) RestoreHPPercent();
}

void Role::InitRoleAttributes() {
    const bool restore = BasicAttributes != nullptr;
    if (restore) {
        ResetToBasicAttributes();
    } else {
        // An existing store is reused here, since ApplyExtraAttr clears it before filling.
        if (Attributes == nullptr) Attributes = SpawnFromPool<AttributeDataRoleBase>(Logic->Pools());
        if (Attributes == nullptr) return;
        RoleAttrCalc::ApplyExtraAttr(*Attributes, ExtraAttr);
        DebugLine("After Init Basic Attr: ", *this);
        CloneBasicAttributes();
    }
    ApplyBuffAttr(0);
    DebugLine("After Apply Buff: ", *this);
    DebugLine("After Applied 2nd Attr: ", *this);
    ApplyAttributeLayers();
    DebugLine("After Calculated All Plus Attr: ", *this);
    // Must come before RestoreHPPercent, which compares this new maximum with the saved one.
    MaxHP = Attributes->HP();
    if (restore) {
        RestoreHPPercent();
        DebugLine("After Restore HP: ", *this);
    }
}

void Role::ResetToBasicAttributes() {
    // Saved first, while MaxHP still holds the maximum from before the recomputation.
    SaveHPPercent();
    if (Attributes != nullptr) {
        AttributeDataRoleBase::CopyData(*BasicAttributes, *Attributes);
    } else {
        Attributes = BasicAttributes->Clone(Logic->Pools());
    }
}

// Needs a non-null Attributes. If no clone is obtained, BasicAttributes stays null and the next
// initialization builds from the extra attributes again.
void Role::CloneBasicAttributes() {
    BasicAttributes = Attributes->Clone(Logic->Pools());
    if (BasicAttributes != nullptr) BasicAttributes->SetInfo("Clonehhhhhh", PlayerId);
    Attributes->SetInfo("Clonennnnnnnnh", PlayerId);
}

// Flat amounts from type 1 buffs, passive skills and the callback go in before the percentages, so
// the percentages grow them too. With 1000 base, 200 from passives and a rate of 1000, the result
// is 1320, not 1300.
void Role::ApplyAttributeLayers() {
    ApplyBuffAttr(1);
    DebugLine("Attr After Applied Buff Addition: ", *this);
    RoleAttrCalc::ApplyPassiveContributions(*Attributes, AttrRecords(), [this](AttrType key) {
        std::int64_t sum = 0;
        for (const Skill* s : PassiveSkills) sum += s != nullptr ? s->GetContainAttr(key) : 0;
        return sum;
    });
    // Calling an empty std::function throws, hence the test.
    if (ReModityPlayerAttrFunc) ReModityPlayerAttrFunc(Attributes);
    RoleAttrCalc::ApplyPercentBonuses(*Attributes, AttrRecords());
    RoleAttrCalc::ApplyFinalEnhancements(*Attributes);
}

void Role::ApplyBuffAttr(int type) {
    // By index: an attribute change never changes the list.
    for (std::size_t i = 0; i < BuffList.size(); ++i) {
        Buff* b = BuffList[i];
        if (b != nullptr && b->AmplifyRelyType() == type) b->InitBuffAttr();
    }
}

// Moves MaxHP along with the store but leaves the current HP as it is; ClampCurrHP brings that
// down when needed.
void Role::ChangeAttr(AttrType attr, std::int64_t delta) {
    if (Attributes == nullptr) return;
    Attributes->attrs.AddValue(attr, delta);
    MaxHP = Attributes->HP();
}

// Both are kept as absolute amounts, not as a ratio.
void Role::SaveHPPercent() {
    savedHP = HP;
    savedMaxHP = MaxHP;
}

void Role::RestoreHPPercent() {
    // A role at 0 HP stays there; a larger maximum does not revive it.
    if (HP <= 0) return;
    if (MaxHP == savedMaxHP) {
        SetHP(savedHP);
    } else if (MaxHP > savedMaxHP) {
        const std::int64_t room = MaxHP - HP;
        const std::int64_t growth = MaxHP - savedMaxHP;
        // HP rises by as much as the maximum did, limited to the room left. With HP 300 and a
        // maximum going from 1000 to 1200, room is 900 and growth 200, so 200 is added.
        UpdateHP(room < growth ? room : growth, this, nullptr, false, true, false, false, false);
    } else if (HP > MaxHP) {
        SetHP(MaxHP);
    }
}

// Limits HP to the maximum held in the store, not to the MaxHP field, so a new maximum has to be
// in the store before this is called.
void Role::SetHP(std::int64_t hp) {
    // Without an attribute store the maximum is 0.
    const std::int64_t max = Attributes != nullptr ? Attributes->HP() : 0;
    std::int64_t v = hp < 0 ? 0 : hp;
    if (v > max) v = max;
    const bool changed = v != HP;
    HP = v;
    // Written even when HP is unchanged, because the maximum may have moved.
    if (Attributes != nullptr) Attributes->LostHP = max - v;
    // Whole numbers, so HP of 2^31 and more reach the skills exactly.
    if (changed) {
        for (std::size_t i = 0; i < PassiveSkills.size(); ++i) {
            if (PassiveSkills[i] != nullptr) PassiveSkills[i]->OnHPChanged(HP, max);
        }
    }
    // Runs on every call, unlike the skill notifications above, which need a real change.
    CheckHPChangeTrigger(HP, max);
}

std::int64_t Role::MaxMP() const {
    // A role without a store gets a limit of 1000, so SetMP and IsMPFull still work.
    return Attributes != nullptr ? Attributes->MP() : 1000;
}

void Role::SetMP(std::int64_t mp) {
    const std::int64_t max = MaxMP();
    MP = mp < 0 ? 0 : (mp > max ? max : mp);
}

bool Role::IsMPFull() const {
    return MP >= MaxMP();
}

void Role::InitStartHPMP() {
    if (Attributes == nullptr) {
        HP = 0;
        MP = 0;
        return;
    }
    MaxHP = Attributes->HP();
    if (ExtraAttr.roleAttrs.empty()) {
        SetHP(MaxHP);
        // MP already held is kept, up to the maximum.
        SetMP(MP < MaxMP() ? MP : MaxMP());
        return;
    }
    std::int64_t v = 0;
    for (const HeroAttrData& pair : ExtraAttr.roleAttrs) {
        // The last HP pair in the list wins.
        if (pair.attrId == AttrType::HP) v = pair.attrvalue;
    }
    // Assigned directly, so the passive skills and the HP trigger are not notified of the starting
    // value.
    HP = v < MaxHP ? v : MaxHP;
    MP = 0 < MaxMP() ? 0 : MaxMP();
}

// Reads the store as is: asked for HP it gives the maximum, where GetAttributeValue gives the
// current HP.
std::int64_t Role::FindAttributeNamedata(AttrType name) const {
    return Attributes != nullptr ? Attributes->GetValue(name) : 0;
}

std::int64_t Role::GetAttributeValue(AttrType attr) const {
    // HP reads the current HP; the maximum is MaxHp.
    if (attr == AttrType::NU) return 0;
    if (attr == AttrType::HP) return HP;
    if (attr == AttrType::MaxHp) return MaxHP;
    return Attributes != nullptr ? Attributes->GetValue(attr) : 0;
}

// `MaxHP` is the store's HP kept at hand, so every write of the store
// refreshes it.
void Role::SetAttributeValue(AttrType attr, std::int64_t value) {
    if (Attributes == nullptr) return;
    Attributes->SetValue(attr, value);
    MaxHP = Attributes->HP();
    // The store already holds the new value, so SetHP does not cut it to the old maximum. At HP
    // 300 of 1000, setting HP to 1500 makes both 1500.
    if (attr == AttrType::HP) SetHP(value);
}

void Role::UpdateAttribute(AttrType attr, std::int64_t delta, Role*, bool) {
    if (Attributes == nullptr) return;
    Attributes->attrs.AddValue(attr, delta);
    MaxHP = Attributes->HP();
}

// For use after the maximum has dropped: HP 900 with MaxHP 800 becomes 800.
void Role::ClampCurrHP() {
    if (HP > MaxHP) SetHP(MaxHP);
}

// Makes the store's present values the base for the next recomputation, returning the old base to
// its pool first. Without a store the base becomes null.
void Role::InitBasicAttributes() {
    if (BasicAttributes != nullptr) RecycleToPool(BasicAttributes);
    BasicAttributes = Attributes != nullptr ? Attributes->Clone(Logic->Pools()) : nullptr;
    if (BasicAttributes != nullptr) BasicAttributes->SetInfo("Cloneeweweewqeqqqqqqqqq");
}

}  // namespace App::Runtime::Battle
