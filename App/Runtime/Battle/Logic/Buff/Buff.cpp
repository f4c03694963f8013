/*
 * Runs a battle buff from its creation out of the pool to its return there. Create copies the
 * changeable parts of the config record into the buff, logic updates count its time down, hits
 * pass through its shield, and its end undoes its look and sets off its closing effect. Changes to
 * roles go through the shared g_roleOps, and drawing goes through the owner's view, which may be
 * absent. While a buff lives it is counted in childNum of its owner, caster and creator skill, and
 * Recycle gives those counts back. A removal can reset the buff in the middle of a method, so
 * fields are tested again after such calls.
 */
#include "App/Runtime/Battle/Logic/Buff/Buff.h"
#include "App/Runtime/Battle/Logic/Utils/BattleGameUtil.h"

#include <algorithm>
#include <cctype>

#include "App/Config/ConfigManager.h"
#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Map/BattleMapManager.h"
#include "App/Runtime/Battle/Logic/Missile/Pitfall.h"
#include "App/Runtime/Battle/Logic/Pool/ClassObjectPoolMgr.h"
#include "App/Runtime/Battle/Logic/Records/AttributeData.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/Logic/Utils/BattleNumber.h"
#include "App/Runtime/Battle/Logic/Utils/Const.h"
#include "App/Runtime/Battle/Logic/Utils/RecordKind.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Battle {

namespace {

// A buff's time as seconds through single precision, then fixed point
// (truncated): 34 ms lasts past its first tick.
Vell::FP DurationOf(std::int32_t ms) {
    return Vell::FP::FromFloat(static_cast<float>(ms) / 1000.0f);
}

// One pointer shared by the buffs of all battles, not owned here. It is null until SetRoleOps is
// called, so each use tests it first and skips the change to the role.
IBuffRoleOps* g_roleOps = nullptr;

bool Contains(const std::vector<cfg::ControlEffect>& list, cfg::ControlEffect ce) {
    return std::find(list.begin(), list.end(), ce) != list.end();
}

template <std::size_t N>
bool AnyIn(const std::vector<cfg::ControlEffect>& list, const std::array<cfg::ControlEffect, N>& set) {
    for (cfg::ControlEffect ce : list) {
        if (std::find(set.begin(), set.end(), ce) != set.end()) return true;
    }
    return false;
}

// A missing role or attribute store reads as 0, which the callers take as no shield, no toughness
// or no amplification.
std::int64_t AttrOf(const Role* role, cfg::Role::AttrType attr) {
    return role != nullptr && role->Attributes != nullptr ? role->Attributes->GetValue(attr) : 0;
}

// Without the table or the row an attribute counts as flat, so InitBuff puts it in
// haveValueAttrList.
bool IsPercentageAttr(cfg::Role::AttrType attr) {
    const auto* tables = ::Oru::App::Config::ConfigManager::Tables();
    const cfg::Role::Attr* table = tables != nullptr ? tables->Attr() : nullptr;
    const cfg::Role::AttrCfg* row = table != nullptr ? table->GetByKey(attr) : nullptr;
    return row != nullptr && row->IsPercentage != 0;
}

// Finds the enum value by comparing the exact name with NameOf for 0 to 1023; a value of 1024 or
// more would not be found. On failure out is left as it was.
bool ParseAttrType(const std::string& name, cfg::Role::AttrType& out) {
    if (name.empty()) return false;
    for (int v = 0; v < 1024; ++v) {
        const char* n = cfg::Role::NameOf(static_cast<cfg::Role::AttrType>(v));
        if (n != nullptr && name == n) {
            out = static_cast<cfg::Role::AttrType>(v);
            return true;
        }
    }
    return false;
}

}  // namespace

void Buff::SetRoleOps(IBuffRoleOps* ops) {
    g_roleOps = ops;
}
IBuffRoleOps* Buff::RoleOps() {
    return g_roleOps;
}

const cfg::Combat::FFBuffCfg* Buff::Record(const Battle::Logic* /*logic*/, int id) {
    const auto* tables = ::Oru::App::Config::ConfigManager::Tables();
    const cfg::Combat::FFBuff* table = tables != nullptr ? tables->FFBuff() : nullptr;
    const cfg::Combat::FFBuffCfg* row = table != nullptr ? table->GetOrDefault(id) : nullptr;
    if (row == nullptr) Vell::Log::Error("No Buff Data Found by: " + std::to_string(id));
    return row;
}

// Returns null when there is no record, no battle to be found, or no object from the pool, so
// callers have to test the result.
Buff* Buff::Create(const cfg::Combat::FFBuffCfg* data, Role* owner, Role* caster, Skill* skill) {
    if (data == nullptr) {
        Vell::Log::Error("Buff Data Invalid to create buff");
        return nullptr;
    }
    // Made in the battle of whoever it comes with.
    Battle::Logic* logic = owner != nullptr    ? owner->Logic
                           : caster != nullptr ? caster->Logic
                           : skill != nullptr  ? skill->Logic
                                               : nullptr;
    if (logic == nullptr) {
        Vell::Log::Error("Buff without a battle");
        return nullptr;
    }
    Buff* buff = SpawnFromPool<Buff>(logic->Pools());
    if (buff == nullptr) return nullptr;
    // Has to be set before InitBuff, which takes the attribute store from this battle's pools.
    buff->Logic = logic;
    buff->InitBuff(data, owner, caster, skill);
    // Comes after InitBuff, so that changes meant for this buff work on the values copied from the
    // record and are not overwritten by them.
    if (owner != nullptr && g_roleOps != nullptr) g_roleOps->CheckChangeBuffData(owner, buff);
    return buff;
}

// Sets only part of the state. An empty list in the record leaves the buff's own list alone, and
// counters such as Recharge are not touched, so a pooled buff relies on Recycle having cleared
// them.
void Buff::InitBuff(const cfg::Combat::FFBuffCfg* data, Role* owner, Role* caster, Skill* skill) {
    // The record is kept by pointer for the buff's whole life and is shared with other buffs of
    // the same id, so it must not be written to.
    BuffData = data;
    AppliedEffects.clear();
    Owner = owner;
    CasterRole = caster;
    CreatorSkill = skill;
    ControlTimesDelete = data->ControlTimesDelete;
    ChangeTargetDelete = data->ChangeTargetDelete;
    // Own copies: the record's lists stay untouched by later changes.
    if (!data->OverRemovePitfall.empty())
        OverRemovePitfall.assign(data->OverRemovePitfall.begin(), data->OverRemovePitfall.end());
    if (!data->ControlEffects.empty())
        ControlEffects.assign(data->ControlEffects.begin(), data->ControlEffects.end());
    if (!data->AdditionalEffects.empty())
        AdditionalEffects.assign(data->AdditionalEffects.begin(), data->AdditionalEffects.end());

    // The two lists hold attribute types only, flat ones and percentage ones; the values of both
    // go into the one Attributes store. InitBuffAttr walks the lists later to apply them.
    haveValueAttrList.clear();
    havePlusValueAttrList.clear();
    if (!data->BaseAttrs.empty()) {
        if (Attributes == nullptr) Attributes = SpawnFromPool<AttributeDataBase>(Logic->Pools());
        for (const cfg::Role::AddAttr& pair : data->BaseAttrs) {
            (IsPercentageAttr(pair.Type) ? havePlusValueAttrList : haveValueAttrList).push_back(pair.Type);
            if (Attributes != nullptr) Attributes->SetValue(pair.Type, pair.Value);
        }
    }

    // These counts keep the three objects out of the pool while the buff points at them. Recycle
    // lowers each by one, so a role that is both owner and caster is counted twice here and
    // released twice there.
    if (owner != nullptr) owner->childNum += 1;
    if (caster != nullptr) caster->childNum += 1;
    if (skill != nullptr) skill->childNum += 1;

    CDTime = DurationOf(data->Time);

    // The shield is a share of one role's attribute in ten-thousandths: an attribute of 5000 with
    // a ShieldValue of 2000 gives a Protection of 1000. The product is formed before the division,
    // so that small shares are not lost to truncation.
    Role* shieldRole = data->ShieldRelyOwner ? owner : caster;
    if (shieldRole != nullptr)
        Protection = AttrOf(shieldRole, data->ShieldValueX) * data->ShieldValue / 10000;

    IsRemoveOnDeath = data->RemoveOnDeath;
    IsRemoveOnCasterDeath = data->RemoveOnCasterDeath;
    // Needs the record, both roles and the full duration in place, so it stays at the end.
    AdjustCDTime();
}

// Starts again from the record's duration, so an earlier ChangeBuffTime is lost, while the owner's
// toughness is read afresh.
void Buff::ResetDuringTime() {
    if (BuffData == nullptr) return;
    CDTime = DurationOf(BuffData->Time);
    AdjustCDTime();
}

// Shortens a buff put on by the other side by the owner's toughness in ten-thousandths: 4 seconds
// at 2500 become 4 * (1 - 0.25) = 3. At 10000 or more nothing is left and toughEndsIt_ is set. It
// cuts whatever CDTime holds, so a second call without resetting the time would cut twice.
void Buff::AdjustCDTime() {
    // Cleared before the early return, so a record with a duration of 0 is not mistaken for a buff
    // that toughness has ended.
    toughEndsIt_ = false;
    if (CDTime <= Vell::FP::Zero) return;
    Vell::FP a = Vell::FP::Zero;
    if (BuffData != nullptr && Owner != nullptr && CasterRole != nullptr && CasterRole->Side != Owner->Side &&
        BuffData->Tough != cfg::Role::AttrType::NU) {
        const std::int64_t tough = AttrOf(Owner, BuffData->Tough);
        if (tough > 0) a = Vell::FP::FromDouble(static_cast<double>(tough) / 10000.0);
    }
    CDTime = CDTime * (Vell::FP::One - a);
    toughEndsIt_ = CDTime <= Vell::FP::Zero;
}

// The call may collect this buff and reset its fields. Code that goes on after it has to test
// Owner and BuffData again.
void Buff::RemoveSelf() {
    if (Owner != nullptr && g_roleOps != nullptr) g_roleOps->RemoveBuff(Owner, this, true, true);
}

void Buff::OnLogicUpdate(Vell::FP dt) {
    // A duration of 0 never runs out, unless toughness took a timed buff
    // there: that one ends now.
    if (CDTime > Vell::FP::Zero) {
        CDTime -= dt;
        if (CDTime <= Vell::FP::Zero) RemoveSelf();
    } else if (toughEndsIt_) {
        RemoveSelf();
    }
    // A removal that collected the buff has reset it: no record, no owner.
    if (BuffData != nullptr && BuffData->ComboBuff > 0 && Owner != nullptr) {
        const int need = BuffData->NeedComboNumber;
        const int combo =
            Owner->Logic != nullptr ? Owner->Logic->ComboCount : (Logic != nullptr ? Logic->ComboCount : 0);
        // With 7 combos and 3 needed, n is 2; when the combo falls back to 0 both copies are
        // removed again. A need of 0 is caught here to avoid dividing by zero and removes all
        // copies.
        const int n = need == 0 ? 0 : combo / need;
        const int comboId = BuffData->ComboBuff;
        // The loops below use only locals, so they run to their end even if one of the calls
        // resets this buff.
        Role* owner = Owner;
        int have = owner->FindBuffCountWithId(comboId);
        if (g_roleOps != nullptr) {
            for (; have > n; --have) g_roleOps->RemoveBuffById(owner, comboId, true);
            for (; have < n; ++have) g_roleOps->AddBuff(owner, comboId, nullptr, true, 0);
        }
    }
    // Recycle clears IsRemoveOnCasterDeath, so a buff already collected earlier in this update
    // stops at the first test and is not removed twice.
    if (IsRemoveOnCasterDeath && CasterRole != nullptr && CasterRole->IsDead() && Owner != nullptr)
        RemoveSelf();
}

// Applies the stored attributes to the owner, scaled by the amplifying attribute. If that
// attribute is 50 and AmplifyRatio is 100, m is 15000, and a base value of 200 arrives as 300.
// With no amplifying attribute, or one of 0, m stays 10000 and values go through unchanged.
void Buff::InitBuffAttr() {
    if (BuffData == nullptr || Owner == nullptr || Attributes == nullptr) return;
    std::int64_t m = 10000;
    if (BuffData->AmplifyAttr != cfg::Role::AttrType::NU) {
        const std::int64_t v = BuffData->AmplifyAttrRelyCaster ? AttrOf(CasterRole, BuffData->AmplifyAttr)
                                                               : AttrOf(Owner, BuffData->AmplifyAttr);
        if (v != 0) m = v * BuffData->AmplifyRatio + 10000;
    }
    if (g_roleOps == nullptr) return;
    // Flat attributes are applied before percentage ones.
    for (const auto* list : {&haveValueAttrList, &havePlusValueAttrList}) {
        for (cfg::Role::AttrType attr : *list) {
            const std::int64_t s = Attributes->GetValue(attr);
            if (s != 0) g_roleOps->ChangeAttr(Owner, attr, m * s / 10000, CasterRole);
        }
    }
}

// Returns the damage left after the shield. isShield is only ever set to true here, so the caller
// has to start it at false. Removal is merely noted on the way and done at the end, because the
// fields are still needed in between.
std::int64_t Buff::OnHurt(std::int64_t injury, cfg::HurtType injuryType, const Skill* skill, bool& isShield) {
    std::int64_t remaining = injury;
    if (BuffData == nullptr) return remaining;
    bool remove = false;
    const auto shieldType = static_cast<int>(BuffData->ShieldType);
    // A ShieldType of 0 stops every kind of damage; other values stop only the kind with the same
    // number.
    if (shieldType == 0 || shieldType == static_cast<int>(injuryType)) {
        switch (BuffData->ShieldClass) {
            case cfg::ShieldClass::Deathless:
                // Acts only on a hit that would kill, and takes just enough to leave 1 HP. With
                // 100 HP and a hit of 150, b is 51: a Protection of 80 drops to 29 and 99 damage
                // goes on. A Protection of 40 is used up whole, 110 goes on and the buff ends.
                if (Protection > 0 && Owner != nullptr && injury >= Owner->HP) {
                    std::int64_t b = injury - Owner->HP + 1;
                    if (b < Protection) {
                        Protection -= b;
                        Battle::Logic* logic = Owner->Logic;
                        if (logic != nullptr) {
                            logic->RaisePopupTextEvent(cfg::PopupType::Deathless, "", "", Owner, CasterRole,
                                                       false, Vell::FP(logic->LogicFrameCount), nullptr, "0",
                                                       nullptr);
                        }
                    } else {
                        b = Protection;
                        Protection = 0;
                        remove = true;
                    }
                    isShield = true;
                    remaining = injury - b;
                }
                break;
            case cfg::ShieldClass::Rechargeable:
                // Blocks a hit whole, whatever its size, and counts hits instead of damage. With a
                // ShieldRecharge of 3, the fourth hit is still blocked and then ends the buff.
                if (injury > 0) {
                    Recharge += 1;
                    isShield = true;
                    PopDamageText(cfg::ShieldClass::Rechargeable, 0);
                    remaining = 0;
                    if (Recharge > BuffData->ShieldRecharge) remove = true;
                }
                break;
            case cfg::ShieldClass::Measure:
                // Takes damage point for point. With a Protection of 100, a hit of 130 lets 30
                // through and ends the buff, while a hit of exactly 100 lets nothing through and
                // leaves the buff in place with 0.
                if (Protection >= 1) {
                    if (Protection < injury) {
                        remaining = injury - Protection;
                        Protection = 0;
                        remove = true;
                    } else {
                        Protection -= injury;
                        remaining = 0;
                    }
                    isShield = true;
                    if (injury == 0 && skill != nullptr && skill->Cfg != nullptr &&
                        skill->Cfg->NotPopupTextByZero >= 1) {
                        PopDamageText(cfg::ShieldClass::Measure, 0);
                    }
                }
                break;
        }
    }
    // What the shield took from this hit, whichever class it is; 0 when the damage type did not
    // match. The healing goes to the caster, not to the owner.
    const std::int64_t absorbed = injury - remaining;
    if (absorbed > 0 && BuffData->ShieldToHP > 0 && CasterRole != nullptr && g_roleOps != nullptr) {
        g_roleOps->Heal(CasterRole, absorbed * BuffData->ShieldToHP);
    }
    if (const auto* se = RecordAs<cfg::SpecialEffects1002>(SpecialEffects());
        se != nullptr && remaining > 0 && se->Attr != cfg::Role::AttrType::NU) {
        // Damage that got through raises an attribute of the owner: 2000 with a PlusValue of 500
        // and an AddValue of 10 gives 100 + 10 = 110. The sum is kept in SpecialEffectPlusValue so
        // that EndAbsorbedAttr can take the same amount back.
        const std::int64_t delta = remaining * se->PlusValue / 10000 + se->AddValue;
        CountSpecialEffect(1002);
        SpecialEffectPlusValue += delta;
        if (Owner != nullptr && g_roleOps != nullptr)
            g_roleOps->ChangeAttr(Owner, se->Attr, delta, CasterRole);
    }
    // Last on purpose: this can reset the buff, and the healing and attribute steps above read its
    // record and roles.
    if (remove) RemoveSelf();
    return remaining;
}

// A Measure shield with a value other than 0 shows that number. A Rechargeable shield, or Measure
// with 0, shows the immune text without a number, and Deathless shows nothing because OnHurt
// raises its own text.
void Buff::PopDamageText(cfg::ShieldClass shieldClass, std::int64_t value) {
    // Without the owner's battle scene there is nothing to show it on.
    if (Owner == nullptr || Owner->Logic == nullptr || Owner->Logic->BattleInstance == nullptr) return;
    Battle::Logic* logic = Owner->Logic;
    cfg::PopupType type = cfg::PopupType::Immune;
    std::string num;
    if (shieldClass == cfg::ShieldClass::Measure && value != 0) {
        type = cfg::PopupType::Measure;
        num = std::to_string(value);
    } else if (shieldClass != cfg::ShieldClass::Rechargeable && shieldClass != cfg::ShieldClass::Measure) {
        return;
    }
    logic->RaisePopupTextEvent(type, "", num, Owner, CasterRole, false, Vell::FP(logic->LogicFrameCount),
                               nullptr, "0", nullptr);
}

// Counts in the owner's battle if there is one, else in the battle the buff was made in.
void Buff::CountSpecialEffect(int id) const {
    Battle::Logic* logic = Owner != nullptr && Owner->Logic != nullptr ? Owner->Logic : Logic;
    if (logic != nullptr) logic->Coverage.Hit(RuleKind::BuffSpecialEffect, id);
}

namespace {

// What each kind of special effect undoes or sets off when its buff ends;
// false when it had nothing to do.
bool EndRecover(Buff& b, const cfg::SpecialEffects1001& e) {
    IBuffRoleOps* ops = g_roleOps;
    if (b.Protection <= 0) return false;
    // Turns the unused part of the shield into health: a Protection of 3000 with a Recover of 5000
    // gives 15000000 / 10000 = 1500. Below 10000 the division would give 0, so no healing is sent,
    // but the skill further down is still cast.
    std::int64_t r = b.Protection * e.Recover;
    if (r > 9999) {
        r /= 10000;
        Role* owner = b.Owner;
        // Must run before RecoverHP: r + HP is the health after healing only while HP still has
        // its old value.
        if (owner != nullptr && owner->Logic != nullptr && owner->Logic->MainGamePlayer() == owner) {
            owner->Logic->SetTenFightData(b.CasterRole != nullptr ? b.CasterRole->HeroInfo.heroTid : 0,
                                          b.ID(), 2, r, r + owner->HP);
        }
        if (owner != nullptr && ops != nullptr) ops->RecoverHP(owner, r);
    }
    if (e.SkillId > 0 && b.CasterRole != nullptr && ops != nullptr)
        ops->CastTriggered(b.CasterRole, e.SkillId, b.Owner);
    return true;
}

// Takes back the sum that OnHurt added. Setting it to 0 keeps a second run from taking it back
// again.
bool EndAbsorbedAttr(Buff& b, const cfg::SpecialEffects1002& e) {
    if (b.SpecialEffectPlusValue <= 0) return false;
    if (b.Owner != nullptr && g_roleOps != nullptr)
        g_roleOps->ChangeAttr(b.Owner, e.Attr, -b.SpecialEffectPlusValue, b.Owner);
    b.SpecialEffectPlusValue = 0;
    return true;
}

// This handler and the ones after it return true whatever they did, so their rule is counted each
// time such a buff ends.
bool EndSkillCooldowns(Buff& b, const cfg::SpecialEffects1003& e) {
    if (b.Owner != nullptr && g_roleOps != nullptr) {
        for (int id : e.Skills) g_roleOps->ResetDeltaCDTime(b.Owner, id);
    }
    return true;
}

// The caster casts the skill at the owner, while the new buff goes on the owner. The two are
// independent: a missing caster stops only the skill, and an id of 0 skips its own part.
bool EndCastAndBuff(Buff& b, const cfg::SpecialEffects1004& e) {
    if (IBuffRoleOps* ops = g_roleOps) {
        if (e.SkillId > 0 && b.CasterRole != nullptr) ops->CastTriggered(b.CasterRole, e.SkillId, b.Owner);
        if (e.BuffId > 0 && b.Owner != nullptr) ops->AddBuff(b.Owner, e.BuffId, b.CasterRole, true, 0);
    }
    return true;
}

// Tells a used-up shield from one that outlasted its buff: a Protection below 1 gives BuffId2,
// anything more gives BuffId1. It therefore has to run before Recycle sets Protection to 0.
bool EndBuffByShield(Buff& b, const cfg::SpecialEffects1005& e) {
    if (b.Owner != nullptr && g_roleOps != nullptr)
        g_roleOps->AddBuff(b.Owner, b.Protection < 1 ? e.BuffId2 : e.BuffId1, nullptr, true, 0);
    return true;
}

bool EndCircleRadius(Buff& b, const cfg::SpecialEffects1006&) {
    if (b.Owner != nullptr && g_roleOps != nullptr)
        g_roleOps->RestoreCircleRadius(b.Owner, b.beforeCircleRadius, 0);
    return true;
}

// Makes the same choice as EndBuffByShield, but casts a skill from the caster instead of adding a
// buff.
bool EndCastByShield(Buff& b, const cfg::SpecialEffects1007& e) {
    if (b.CasterRole != nullptr && g_roleOps != nullptr)
        g_roleOps->CastTriggered(b.CasterRole, b.Protection < 1 ? e.SkillId2 : e.SkillId1, b.Owner);
    return true;
}

bool EndCollideRadius(Buff& b, const cfg::SpecialEffects1008&) {
    // The role keeps its own radius; the shared hero row is never written.
    if (b.Owner != nullptr && g_roleOps != nullptr) g_roleOps->RestoreCollideRadius(b.Owner, b.CollideRadius);
    return true;
}

// Maps a record's kind to its handler. A new kind of special effect needs an entry here, or
// nothing happens when its buff ends.
constexpr KindTable kSpecialEffectEnds{std::array{
    Kind<&EndRecover>(1001),
    Kind<&EndAbsorbedAttr>(1002),
    Kind<&EndSkillCooldowns>(1003),
    Kind<&EndCastAndBuff>(1004),
    Kind<&EndBuffByShield>(1005),
    Kind<&EndCircleRadius>(1006),
    Kind<&EndCastByShield>(1007),
    Kind<&EndCollideRadius>(1008),
}};

}  // namespace

void Buff::RunSpecialEffectOnEnd() {
    const cfg::SpecialEffects* se = SpecialEffects();
    if (const auto* kind = kSpecialEffectEnds.Find(se); kind != nullptr && kind->handler(*this, *se))
        CountSpecialEffect(kind->code);
}

// ---- the buff's look --------------------------------------------------------

IBuffRoleView* Buff::OwnerView() const {
    // Null without an owner and also when the owner's controller is absent or is no view, as in a
    // battle that is not drawn. Callers have to test it.
    return Owner != nullptr ? dynamic_cast<IBuffRoleView*>(Owner->Controller()) : nullptr;
}

// The suffix follows the caster's weapon skin, not the owner's. Without a caster the plain name is
// used.
std::string Buff::EffectName(const std::string& name) const {
    if (CasterRole == nullptr || g_roleOps == nullptr) return name;
    return name + g_roleOps->WeaponSkinSuffix(CasterRole);
}

// Reads BuffData and Owner without testing them; both callers do that first.
ObjectAgent* Buff::AttachEffect(IBuffRoleView& view) {
    return view.AddEffect(EffectName(BuffData->Effect), BuffData->EffectDummy, {},
                          BattleMapManager::LogicToWorldDir(Owner->FaceDirection()), true);
}

// The owner's model, hero and model scale change drawn or not: a hero's
// skills and attributes may not depend on whether the battle has views.
ObjectAgent* Buff::CreateBuffEffect() {
    if (Owner != nullptr && BuffData != nullptr && !BuffData->GrabPoint.empty()) GrabOwner();
    if (Owner == nullptr || BuffData == nullptr) return nullptr;
    IBuffRoleOps* ops = g_roleOps;
    // Refers to the shared record and not to the buff, so it stays valid even if TransHero resets
    // this buff's BuffData.
    const cfg::Combat::FFBuffCfg& d = *BuffData;
    if (d.AfterimageGap > 0) {
        if (IBuffRoleView* view = OwnerView())
            view->AddDragEffect(static_cast<float>(d.AfterimageGap) / 1000.0f,
                                static_cast<float>(d.AfterimageLength) / 1000.0f);
    }
    if (!d.TransformModel.empty() && ops != nullptr) ops->TransformModel(Owner, d.TransformModel);
    bool reloaded = false;
    if (d.TransformHero > 0 && ops != nullptr) {
        ops->TransHero(Owner, d.TransformHero);
        // The new hero drops its ChangeRemove buffs, which may include this one.
        if (Owner == nullptr) return nullptr;
        // A listed buff has had its look again on the new view: scaling it a
        // second time would draw the hero too big until it returns.
        reloaded = Owner->HeroInfo.heroTid == d.TransformHero &&
                   std::find(Owner->BuffList.begin(), Owner->BuffList.end(), this) != Owner->BuffList.end();
    }
    // A new model is a new view: the look goes on the one the owner has now.
    IBuffRoleView* view = OwnerView();
    ObjectAgent* effect = nullptr;
    if (!d.Effect.empty() && view != nullptr) effect = AttachEffect(*view);
    // The scale is handed over as a change in ten-thousandths: a ModelScaling of 2000 adds 0.2
    // here, and ClearBuffEffect or changeSmall later passes -0.2. Each addition needs exactly one
    // such counterpart.
    if (d.ModelScaling != 0 && ops != nullptr && !reloaded) {
        const bool reset = Owner->BaseData != nullptr && Owner->BaseData->ModelScale == 0.0f;
        ops->ChangeModelScale(Owner, static_cast<float>(d.ModelScaling) / 10000.0f, reset);
    }
    if (view == nullptr) return effect;
    if (!d.GrabPoint.empty()) {
        IBuffRoleView* carrier =
            CasterRole != nullptr ? dynamic_cast<IBuffRoleView*>(CasterRole->Controller()) : nullptr;
        Vell::Vector3 bone{};
        if (carrier != nullptr && carrier->FindBone(d.GrabPoint, bone)) {
            // The scale is read before the model is hung on the bone, so that ClearBuffEffect can
            // set back the one it had when free.
            const Vell::Vector3 scale = view->LocalScale();
            GrabPoint = {scale.x, scale.y, scale.z};
            view->HangOnBone(*carrier, d.GrabPoint);
        }
    }
    if (d.TransformTex) view->ApplySecondaryTex();
    return effect;
}

// Puts the look on the owner's present view once more. The grab and both transforms are left out,
// so a reload neither moves the owner nor starts another change of hero.
void Buff::reloadBuffEff() {
    if (Owner == nullptr || BuffData == nullptr) return;
    const cfg::Combat::FFBuffCfg& d = *BuffData;
    IBuffRoleView* view = OwnerView();
    if (view != nullptr && d.AfterimageGap > 0) {
        view->AddDragEffect(static_cast<float>(d.AfterimageGap) / 1000.0f,
                            static_cast<float>(d.AfterimageLength) / 1000.0f);
    }
    if (view != nullptr && !d.Effect.empty()) AttachEffect(*view);
    if (d.ModelScaling != 0 && g_roleOps != nullptr) {
        const bool reset = Owner->BaseData != nullptr && Owner->BaseData->ModelScale == 0.0f;
        g_roleOps->ChangeModelScale(Owner, static_cast<float>(d.ModelScaling) / 10000.0f, reset);
    }
    if (view != nullptr && d.TransformTex) view->DisableSecondaryTex();
}

void Buff::ChangeBig() {
    if (Owner == nullptr || BuffData == nullptr || g_roleOps == nullptr) return;
    g_roleOps->ChangeModelScale(Owner, static_cast<float>(BuffData->ModelScaling) / 10000.0f, false);
}

// Takes back one buff's share of the scale. OnDestroyed uses it when other buffs with the same id
// remain, whose effect must stay.
void Buff::changeSmall() {
    if (Owner == nullptr || BuffData == nullptr || g_roleOps == nullptr) return;
    g_roleOps->ChangeModelScale(Owner, -static_cast<float>(BuffData->ModelScaling) / 10000.0f, false);
}

// A grab moves the owner by logic positions alone, the carrier's at the grab
// and at the release: a bone's place is the view's, and a battle must run the
// same drawn and headless. The view only carries the model meanwhile.
void Buff::GrabOwner() {
    // A role cannot carry itself. Without a caster there is no place to move to and the owner
    // stays where it is.
    if (CasterRole == nullptr || CasterRole == Owner) return;
    Owner->SetPosition(CasterRole->CurrPosition, true);
}

void Buff::ReleaseOwner() {
    // The owner is set down where the carrier stands now, not where it was grabbed, and at height
    // zero. Without a caster it keeps its own x and y.
    const TSVector at = CasterRole != nullptr ? CasterRole->CurrPosition : Owner->CurrPosition;
    Owner->SetPosition(TSVector{at.x, at.y, FP::Zero}, true);
}

// Undoes CreateBuffEffect. The release comes before any view is looked up, because the position
// has to change in battles without views too.
void Buff::ClearBuffEffect() {
    if (Owner != nullptr && BuffData != nullptr && !BuffData->GrabPoint.empty()) ReleaseOwner();
    if (Owner == nullptr || BuffData == nullptr) return;
    IBuffRoleOps* ops = g_roleOps;
    const cfg::Combat::FFBuffCfg& d = *BuffData;
    if (ops != nullptr) {
        ops->RemoveBuffObjectAgent(Owner, ID());
        ops->ChangeModelScale(Owner, -static_cast<float>(d.ModelScaling) / 10000.0f, false);
        if (!d.TransformModel.empty()) ops->LeaveTransformModel(Owner, d.TransformModel);
        if (d.TransformHero > 0) ops->ReturnBaseHero(Owner);
    }
    // Looked up only now, since leaving the model or the hero above can give the owner another
    // view.
    IBuffRoleView* view = OwnerView();
    if (!d.GrabPoint.empty() && view != nullptr) {
        view->TakeOffBone();
        view->SetLocalScale({GrabPoint[0], GrabPoint[1], GrabPoint[2]});
    }
}

void Buff::RmoveBuffAddParticleSystem() {
    if (Owner == nullptr || BuffData == nullptr || BuffData->RemoveEffect.empty()) return;
    IBuffRoleView* view = OwnerView();
    if (view == nullptr) return;
    view->AddEffect(EffectName(BuffData->RemoveEffect), BuffData->RemoveEffectDummy, {},
                    BattleMapManager::LogicToWorldDir(Owner->FaceDirection()), true);
}

// Ends the buff's effects while its record, roles and Protection are still there, so it has to run
// before Recycle.
void Buff::OnDestroyed() {
    IBuffRoleOps* ops = g_roleOps;
    if (BuffData != nullptr && BuffData->HeroWeapon > 0 && Owner != nullptr && ops != nullptr) {
        ops->ChangeNewWeapon(Owner, Owner->HeroInfo.weaponSkinID);
    }
    if (BuffData != nullptr && BuffData->AfterimageGap > 0) {
        if (IBuffRoleView* view = OwnerView()) view->RemoveDragEffect();
    }
    RmoveBuffAddParticleSystem();
    RunSpecialEffectOnEnd();
    if (Owner != nullptr) {
        // Expects this buff to be out of the owner's list already. If it still counted itself, the
        // last copy would only shrink the model and never clear the effect, the transforms or the
        // grab.
        if (Owner->FindBuffCountWithId(ID()) < 1) {
            ClearBuffEffect();
        } else {
            changeSmall();
        }
    }
    // Only traps of the creator skill's caster are the buff's to stop.
    if (!OverRemovePitfall.empty() && Owner != nullptr && Owner->Logic != nullptr &&
        CreatorSkill != nullptr) {
        const Role* creatorCaster = CreatorSkill->Caster;
        std::vector<Pitfall*>& traps = Owner->Logic->CastTraps;
        // Runs from the back, so a trap that leaves the list in OnStop does not shift the ones
        // still to be visited. With three traps i is 2, 1, 0, and an empty list is skipped without
        // the unsigned index wrapping.
        for (std::size_t i = traps.size(); i-- > 0;) {
            Pitfall* trap = traps[i];
            if (trap == nullptr || trap->CasterRole != creatorCaster) continue;
            if (std::find(OverRemovePitfall.begin(), OverRemovePitfall.end(), trap->trapId) !=
                OverRemovePitfall.end()) {
                trap->OnStop();
            }
        }
    }
}

void Buff::ChangeBuffData(const std::string& field, int changeType, const cfg::List<int>* paramList,
                          const std::string& strParam) {
    if (paramList == nullptr) {
        Vell::Log::Error("No ParamList given to change Buff Data, Field: " + field);
        return;
    }
    // The field name is compared in the form ChangeFieldKey returns, so a new field has to be
    // added below in that form.
    const std::string key = BattleGameUtil::ChangeFieldKey(field);
    if (key == "time") {
        ChangeBuffTime(changeType, *paramList);
    } else if (key == "additionaleffects") {
        ChangeAdditionalEffect(*paramList);
    } else if (key == "buffattr") {
        ChangeBuffAttribute(changeType, strParam, *paramList);
    } else {
        Vell::Log::Error("Unhandled Buff Change Field Name: " + field);
    }
}

// Works on the time left, and toughness is not applied again. An unknown changeType leaves both
// the time and toughEndsIt_ as they are.
void Buff::ChangeBuffTime(int changeType, std::span<const int> paramList) {
    if (paramList.empty()) {
        Vell::Log::Error("No Param to Change Buff Time");
        return;
    }
    const int p = paramList.front();
    // The duration is the change's: a 0 it gives never runs out.
    if (changeType >= 0 && changeType <= 2) toughEndsIt_ = false;
    switch (changeType) {
        case 2:
            // The parameter is the whole factor: 15000 turns 4 seconds into 6, and 10000 changes
            // nothing.
            CDTime = CDTime * (Vell::FP(p) / Vell::FP(10000));
            break;
        case 1:
            CDTime = CDTime + BattleNumber::MsToSeconds(p);
            break;
        case 0:
            CDTime = Vell::FP(p);
            break;
        default:
            break;
    }
}

// Replaces the whole list instead of adding to it. An empty parameter list is refused, so the
// effects cannot be cleared this way.
void Buff::ChangeAdditionalEffect(std::span<const int> paramList) {
    if (paramList.empty()) {
        Vell::Log::Error("No Param to Change Buff Additional Effects");
        return;
    }
    AdditionalEffects.assign(paramList.begin(), paramList.end());
}

// Changes only the buff's own store. The owner's attributes follow when InitBuffAttr applies the
// store, so a change made after that does not reach the owner by itself.
void Buff::ChangeBuffAttribute(int changeType, const std::string& strParam, std::span<const int> paramList) {
    cfg::Role::AttrType attr{};
    if (!ParseAttrType(strParam, attr)) {
        Vell::Log::Error("Could not Parse Attribute from: " + strParam);
        return;
    }
    if (paramList.empty()) {
        Vell::Log::Error("No Param List given to change buff attribute");
        return;
    }
    // A record without base attributes gets a store for the change.
    if (Attributes == nullptr) Attributes = SpawnFromPool<AttributeDataBase>(Logic->Pools());
    if (Attributes == nullptr) return;
    const std::int64_t p = paramList.front();
    const std::int64_t old = Attributes->GetValue(attr);
    std::int64_t value = old;
    switch (changeType) {
        case 2:
            // Here the parameter is an increase on top of the old value, unlike in ChangeBuffTime:
            // 200 with 2500 becomes 250, and 0 changes nothing. Fractions are rounded down.
            value = (Vell::FP(old) * (Vell::FP::One + Vell::FP(p) / Vell::FP(10000))).Floor().AsInt64();
            break;
        case 1:
            value = old + p;
            break;
        case 0:
            value = p;
            break;
        default:
            break;
    }
    Attributes->SetValue(attr, value);
    // InitBuffAttr goes through the lists and not the store, so a type that is new to the buff has
    // to be listed to have any effect.
    if (old == 0) haveValueAttrList.push_back(attr);
}

// Looks in the buff's own copy of the list, not in the record.
bool Buff::HaveControlEffect(cfg::ControlEffect ce) const {
    return Contains(ControlEffects, ce);
}

bool Buff::IsControlBuff() const {
    return std::any_of(ControlEffects.begin(), ControlEffects.end(),
                       [](cfg::ControlEffect ce) { return Const::UnaffectedBuffsDict.contains(ce); });
}

bool Buff::HaveImmuneBuff() const {
    return std::any_of(ControlEffects.begin(), ControlEffects.end(),
                       [](cfg::ControlEffect ce) { return Const::ImmutedBuffsDict.contains(ce); });
}

bool Buff::ForbidMove() const {
    return BuffData != nullptr && AnyIn(ControlEffects, ForbidMoveBuffSet);
}
// Narrower than ForbidMove: it asks for one single effect, not for any of a set.
bool Buff::CannotMove() const {
    return BuffData != nullptr && HaveControlEffect(cfg::ControlEffect::Immoblilize);
}
bool Buff::ForbidCastSkill() const {
    return BuffData != nullptr && AnyIn(ControlEffects, ForbidCastSkillBuffSet);
}

// Puts the buff back to the state InitBuff expects. A new field that InitBuff does not always set
// has to be reset here, or its value leaks into the next buff taken from the pool.
void Buff::Recycle() {
    GrabPoint = {1.f, 1.f, 1.f};
    toughEndsIt_ = false;
    beforeCircleRadius = 0;
    CollideRadius = 0;
    ControlTimesDelete = 0;
    ChangeTargetDelete = false;
    GrowthFields.clear();
    CDReductions.clear();
    ControlEffects.clear();
    AdditionalEffects.clear();
    OverRemovePitfall.clear();
    haveValueAttrList.clear();
    havePlusValueAttrList.clear();
    AppliedEffects.clear();
    // A skill marked delayCollet was waiting for its last child. If this buff was the last one,
    // the skill goes to the pool now.
    if (CreatorSkill != nullptr) {
        CreatorSkill->childNum -= 1;
        if (CreatorSkill->delayCollet && CreatorSkill->childNum < 1) RecycleToPool(CreatorSkill);
    }
    // Mirrors the counting in InitBuff. For a role that is both caster and owner with a childNum
    // of 2, the first pass leaves 1 and the second 0, so it is recycled once.
    for (Role* r : {CasterRole, Owner}) {
        if (r == nullptr) continue;
        r->childNum -= 1;
        if (r->delayCollect && r->childNum < 1 && r->ElemType == cfg::ElementType::Role) RecycleToPool(r);
    }
    // The pointer is cleared after the store is handed back. Otherwise the next InitBuff would
    // keep using a store that the pool may have given to another buff.
    if (Attributes != nullptr) {
        RecycleToPool(Attributes);
        Attributes = nullptr;
    }
    sourceTreasure = 0;
    // The links are dropped only after the counts have been lowered through them.
    Owner = nullptr;
    CreatorSkill = nullptr;
    ExParamO1 = nullptr;
    Protection = 0;
    Recharge = 0;
    ExTimes = 0;
    ExDPS = 0;
    SpecialEffectPlusValue = 0;
    IsRemoveOnDeath = false;
    IsRemoveOnCasterDeath = false;
    ResetSkillBuffBase();
}

// Each count is followed directly by its delay flag, so 2True means two children and a delayed
// collection.
std::string Buff::GetDebugInfo() const {
    auto flag = [](bool b) { return b ? std::string("True") : std::string("False"); };
    std::string s = "DebugInfo..buffid:" + std::to_string(ID());
    if (CreatorSkill != nullptr) {
        s += "this.CreatorSkill.childNum:" + std::to_string(CreatorSkill->childNum) +
             flag(CreatorSkill->delayCollet);
    }
    if (CasterRole != nullptr) {
        s += " this.CasterRole.childNum:" + std::to_string(CasterRole->childNum) +
             flag(CasterRole->delayCollect);
    }
    if (Owner != nullptr)
        s += " this.Owner.childNum:" + std::to_string(Owner->childNum) + flag(Owner->delayCollect);
    return s;
}

}  // namespace App::Runtime::Battle
