/*
 * Applies changes to a role's HP and MP and carries them through to popups, the damaged state,
 * death and revival. CalculateHurt returns damage as a number, while HP itself moves through
 * UpdateHP, which takes a signed delta and also serves Heal and ReviveHP. When HP runs out,
 * UpdateHP goes on to SendToDie; otherwise a skill hit may reach Fatal, which interrupts the role.
 * MP takes a shorter path of its own, without triggers or state checks.
 */
#include <string>

#include "App/Runtime/Battle/Logic/Buff/Buff.h"
#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Records/AttributeData.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Role/RoleDamage.h"
#include "App/Runtime/Battle/Logic/Role/RoleSkillCalls.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/Logic/Skill/SkillHurt.h"
#include "App/Runtime/Battle/Logic/Views/BattleViews.h"

namespace App::Runtime::Battle {

namespace {

bool InBattle(const Battle::Logic* logic) {
    return logic != nullptr && logic->GetBattleState() == BattleState::InBattle;
}

// HP + delta without wrapping; SetHP clamps the rest.
std::int64_t AddSaturated(std::int64_t a, std::int64_t b) {
    // The 128-bit sum holds INT64_MAX + 5 exactly, and the tests below cut it back to INT64_MAX.
    const Vell::Int128 r = static_cast<Vell::Int128>(a) + b;
    if (r > INT64_MAX) return INT64_MAX;
    if (r < INT64_MIN) return INT64_MIN;
    return static_cast<std::int64_t>(r);
}

// Whether a hurt's additive effects may change a value: not when the cast
// adds none and neither role has any (as the skill reads them).
bool HurtEffectsMayAct(const Skill& s, const Role& target) {
    if (s.IsTriggered) return false;
    return !s.CastAddEffectList.empty() || !target.SkillEffectList.empty() ||
           (s.Caster != nullptr && !s.Caster->SkillEffectList.empty());
}

}  // namespace

// A positive delta heals; zero or less takes the damage path. Records, triggers and popups come
// before SetHP, so triggers see the HP from before this change. HP is read again at the write, so
// whatever a trigger did to it is kept.
void Role::UpdateHP(std::int64_t delta, Role* caster, Skill* skill, bool isCrit, bool showPopup,
                    bool checkState, bool checkIdPosion, bool isElement) {
    if (CurrState == RoleState::Weak) return;
    // Freezing stops losses only, while Weak above stops heals as well.
    if (delta < 0 && IsFreezed) return;
    Battle::Logic* logic = Logic;
    if (delta > 0) {
        if (logic != nullptr) logic->battleDataCounter.RecordHeal(caster, delta);
        CheckOnHPIncreaseTrigger(delta, caster, skill);
    } else {
        // checkState guards the damage path alone; a heal goes through outside battle too.
        if (checkState && !InBattle(logic)) return;
        if (logic != nullptr && logic->PlayingWeak) return;
        // Damage without a skill leaves the earlier LastAttacker in place.
        if (skill != nullptr) LastAttacker = skill->Caster;
        if (logic != nullptr) logic->battleDataCounter.RecordHurt(caster, this, -delta);
        CheckOnLoseHpTrigger(-delta, caster, skill);
    }
    HPChangeInput in;
    in.delta = delta;
    in.isCrit = isCrit;
    in.showPopup = showPopup;
    in.checkIdPosion = checkIdPosion;
    in.isElement = isElement;
    in.hasSkill = skill != nullptr && skill->Cfg != nullptr;
    in.notPopupTextByZero = in.hasSkill ? skill->Cfg->NotPopupTextByZero : 0;
    in.hasCaster = caster != nullptr;
    in.casterOnOtherSide = caster != nullptr && caster->Side != Side;
    const HPChangeFeedback fb = RoleDamage::Feedback(in);
    if (fb.popup && logic != nullptr) {
        const bool heal = fb.popupType == cfg::PopupType::Heal;
        logic->RaisePopupTextEvent(fb.popupType, "", std::to_string(fb.number), this, caster, false,
                                   FP::One / FP(2), nullptr, heal ? "0" : "", skill);
    }
    if (fb.flash) {
        if (IRoleView* view = View()) view->OnDamagedShaderChange(fb.flashCrit);
    }
    SetHP(AddSaturated(HP, delta));
    if (HP <= 0) {
        // In Idle mode such a friendly role is refilled and returns before the death triggers, so
        // it does not die here.
        if (logic != nullptr && logic->BattleMode == BattleMode::Idle && Side == cfg::SideType::Friend &&
            roleCreatType == 1) {
            SetHP(MaxHP);
            return;
        }
        // Death triggers run before the HP test because a skill they fire may lift HP above zero,
        // which cancels the death. An immortal role also stops here, after its triggers have run.
        const bool mayRevive = TriggerSkillOnDeath(caster, skill);
        if (RoleConfig.immortal || HP > 0) return;
        SendToDie(caster, mayRevive);
        if (skill != nullptr) skill->CalculateAdditiveEffect(SkillEffectPoint::ADDITIVE_KILL, this, delta);
        return;
    }
    if (skill != nullptr && skill->Cfg != nullptr && !skill->Cfg->NoDamaged && CanDamageState() &&
        (logic == nullptr || logic->BattleMode != BattleMode::MMBattle)) {
        Fatal(caster);
    }
}

// With force 50 and healTimes 3, a living role gets three separate UpdateHP calls of 50. For a
// dead one, ReviveRole stands for the first heal and the second loop starts at 1, adding two more,
// provided the role is alive by then.
void Role::Heal(std::int64_t force, cfg::Role::AttrType type, Role* from, Skill* fromSkill, int healTimes,
                bool revive) {
    if (type != cfg::Role::AttrType::HP) return;
    Battle::Logic* logic = Logic;
    auto tenFight = [&](int skillId, int kind) {
        if (logic != nullptr && logic->MainGamePlayer() == this) {
            // The last value is current HP plus force, not yet clamped by SetHP, so this has to
            // run before the matching UpdateHP.
            logic->SetTenFightData(from != nullptr ? from->ID : 0, skillId, kind, force,
                                   AddSaturated(HP, force));
        }
    };
    if (!IsDead()) {
        for (int i = 0; i < healTimes; ++i) {
            tenFight(0, 8);
            UpdateHP(force, from, fromSkill, false, true, true, false, false);
        }
        return;
    }
    if (!revive || logic == nullptr) return;
    logic->ReviveRole(this, force, from);
    const int skillId = fromSkill != nullptr ? fromSkill->ID : 0;
    for (int i = 1; i < healTimes && !IsDead(); ++i) {
        tenFight(skillId, 1);
        UpdateHP(force, from, fromSkill, false, true, true, false, false);
    }
}

void Role::ReviveHP(std::int64_t hp, Role* saver) {
    dead = false;
    isDisapear = false;
    // The revival counts as a normal heal, so it is recorded for the saver and fires the HP
    // increase triggers.
    UpdateHP(hp, saver, nullptr, false, true, true, false, false);
    if (Controller() == nullptr) {
        if (Logic->Views().createManager != nullptr) Logic->Views().createManager->CreateRoleController(this);
    } else if (IRoleView* view = View()) {
        view->ShowThisPlayer();
        view->ShowFloatingBar();
        view->ResetControlState();
    }
}

void Role::UpdateMP(std::int64_t delta, Role* caster, int times, bool showPopup) {
    for (int i = 0; i < times; ++i) {
        SetMP(AddSaturated(MP, delta));
        if (!showPopup) continue;
        // A zero delta stops after one pass without a popup.
        if (delta == 0) return;
        if (Logic != nullptr) {
            Logic->RaisePopupTextEvent(delta >= 0 ? cfg::PopupType::MpPlus : cfg::PopupType::MpMinus, "",
                                       std::to_string(delta), this, caster, false, FP(Logic->LogicFrameCount),
                                       nullptr, "", caster != nullptr ? caster->CurrentSkill : nullptr);
        }
    }
}

SkillHurtResult Role::CalculateHurt(Role* target, Skill* skill, cfg::HurtType type, int attackIdx,
                                    bool& isCrit, bool& isShield, bool& isElement) {
    // The damage formula names no element hits yet; the flag passes as it came.
    static_cast<void>(isElement);
    if (target == nullptr || skill == nullptr || skill->Cfg == nullptr || target->IsDead() ||
        !InBattle(Logic)) {
        return {};
    }
    SkillHurtInput in;
    in.data = skill->Cfg;
    in.BaseRatio = skill->BaseRatio;
    in.hurtType = type;
    in.attackIdx = attackIdx;
    in.targetIsBoss = target->IsBoss();
    in.casterIsBoss = IsBoss();
    in.casterMaxHP = MaxHP;
    SkillTargetEffects effects(*skill, target);
    // The effects are passed only if HurtEffectsMayAct finds some that could count; otherwise the
    // formula gets null.
    SkillHurtResult r = SkillHurt::CalculateHurt(in, HitAttributes(skill, target), isCrit,
                                                 HurtEffectsMayAct(*skill, *target) ? &effects : nullptr);
    // This popup comes before the buffs act on the hurt: if they turn 100 into 60, it still shows
    // 100 and the caller receives 60.
    if (isCrit && Logic != nullptr) {
        Logic->RaisePopupTextEvent(cfg::PopupType::Crit, "爆", std::to_string(r.hurt), target, skill->Caster,
                                   true, FP(Logic->LogicFrameCount), nullptr, "0", skill);
    }
    // A shield may end and leave the list while it absorbs.
    for (std::size_t i = target->BuffList.size(); i-- > 0;) {
        // If four buffs are listed and the last one's call removes two, the size is 2 and index 2
        // must be skipped. Each buff receives the hurt left by the one before it.
        if (i >= target->BuffList.size()) continue;
        if (Buff* b = target->BuffList[i]) r.hurt = b->OnHurt(r.hurt, type, skill, isShield);
    }
    return r;
}

bool Role::CanDamageState() const {
    const bool preparedDue = PreparingSkill != nullptr && PreparingSkill->PrepareTime <= FP::Zero;
    return RoleDamage::CanDamageState(CurrState, preparedDue);
}

void Role::Fatal(Role* attacker) {
    if (IsDead() || IsHiden()) return;
    // An invisible or static role can be interrupted only by an attacker of its own side, and only
    // while FriendCanHit is above zero.
    if (IsInvisible() || IsStatic) {
        const bool friendHit = attacker != nullptr && FriendCanHit > 0 && attacker->Side == Side;
        if (!friendHit) return;
    }
    // The skill is broken and cleared first, so the Damaged state starts with no current skill.
    if (CurrentSkill != nullptr) RoleSkillCalls::Break(*this, CurrentSkill);
    CurrentSkill = nullptr;
    ChangeState(RoleState::Damaged, 0, true);
}

// If the dying role is the main player and a battle pet, the first other living friendly pet takes
// over before Finish runs. With none left, the main player stays as it is.
void Role::SendToDie(Role* attacker, bool mayRevive) {
    if (Side != cfg::SideType::Enemy && RoleConfig.IsBattlePet && Logic != nullptr &&
        Logic->MainGamePlayer() == this) {
        for (Role* r : Logic->AliveRoles(cfg::SideType::Friend)) {
            if (r != this && r != nullptr && r->RoleConfig.IsBattlePet) {
                Logic->SetMainGamePlayer(r);
                break;
            }
        }
    }
    Finish(attacker, mayRevive);
}

void Role::OnGoldDrop() {
    // The flag limits the gold popup to one while it stays set; a role with no money returns
    // without setting it.
    if (RoleConfig.Money < 1 || GoldDroped) return;
    GoldDroped = true;
    if (Logic != nullptr) {
        Logic->RaisePopupTextEvent(cfg::PopupType::Gold, "", std::to_string(RoleConfig.Money), this, nullptr,
                                   false, FP(Logic->LogicFrameCount), nullptr, "0", nullptr);
    }
}

}  // namespace App::Runtime::Battle
