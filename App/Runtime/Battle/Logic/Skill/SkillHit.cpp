/*
 * Carries one skill hit from the chosen target to its consequences. HitTarget decides whether the
 * hit connects, then either queues it with a delay or passes it to HitTakeEffect, which heals,
 * drains MP or strikes through HitStrikes and afterwards applies knockback, buffs, camera shake
 * and hit mode. Additive effects from the skill, the caster and the target can change values at
 * fixed points on the way. The temporary attribute additions and the open skillProcess record are
 * shared by these steps, so their order matters.
 */
#include <string>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Battle/Logic/Buff/Buff.h"
#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Map/BattleMapManager.h"
#include "App/Runtime/Battle/Logic/Missile/Missile.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Role/RoleDamage.h"
#include "App/Runtime/Battle/Logic/Scene/IBattleScene.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/Logic/Skill/SkillHurt.h"
#include "App/Runtime/Battle/Logic/Stats/BattleDataCounter.h"
#include "App/Runtime/Battle/Logic/Utils/BattleLog.h"
#include "App/Runtime/Battle/Logic/Utils/MathUtil.h"
#include "App/Runtime/Battle/Logic/Views/BattleViews.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Battle {

using Vell::FP;

namespace {

bool IsHeal(cfg::HurtType t) {
    return t == cfg::HurtType::Heal || t == cfg::HurtType::Heal_a || t == cfg::HurtType::Heal_b;
}

// A skill without caster reads no caster attributes.
SkillHitAttributes AttrsOf(const Skill& s, const Role* target) {
    if (s.Caster != nullptr) return s.Caster->HitAttributes(&s, target);
    // Only the target's side and the skill's own state are filled in; fields about the caster keep
    // their defaults.
    SkillHitAttributes attrs;
    attrs.target = target != nullptr ? target->Attributes : nullptr;
    attrs.targetAddAttrs = &s.targetAddAttrs;
    attrs.targetSkillAddAttr = &s.targetSkillAddAttr;
    attrs.haveTargetAdditiveEffect = s.haveTargetAdditiveEffect;
    attrs.casting = s.Casting;
    attrs.random = s.Logic != nullptr ? &s.Logic->Random() : nullptr;
    return attrs;
}

void Popup(Skill& s, cfg::PopupType type, Role* actor, const char* text, const char* buffNum) {
    if (s.Logic == nullptr) return;
    s.Logic->RaisePopupTextEvent(type, "", text, actor, s.Caster, false, FP(s.Logic->LogicFrameCount),
                                 nullptr, buffNum, &s);
}

// TargetInvincible looks for this buff id on the main player in FFBattle mode and then blocks the
// hit without showing the Immune popup.
constexpr int kFFBattleInvincibleBuff = 11003300;

}  // namespace

// Returns 0 on every path, so a caller cannot tell a miss from a hit by the result. The checks run
// in a fixed order: invincible, banished, immune, dodge, blind. The first that applies ends the
// hit, so an immune target uses up no dodge check.
float Skill::HitTarget(Element* target, Element* from) {
    if (Cfg == nullptr) return 0;
    if (target == nullptr) {
        Vell::Log::Error("No Target");
        return 0;
    }
    if (Global::BattleLog) {
        Vell::Log::Info("Skill: " + std::to_string(ID) + " Hit Target: " + target->ToString());
    }
    // forDeath marks a hit meant for a dead role. It skips the dead-target test and the whole
    // block of dispel and avoidance checks, and travels on to HitTakeEffect so that the later
    // liveness tests let it through.
    bool forDeath = TargetSelector != nullptr && TargetSelector->Type() == cfg::TargetType::DeadBody;
    // A caster that has died still triggers its Death skills on itself: TriggerType is a bit set,
    // and whatever target was passed in is replaced by the caster.
    if (Caster != nullptr && Caster->HP < 1 &&
        (static_cast<std::int32_t>(Cfg->TriggerType) & static_cast<std::int32_t>(cfg::TriggerType::Death)) !=
            0 &&
        Cfg->TargetType == cfg::TargetType::Self) {
        target = Caster;
        forDeath = true;
    }
    // Announced before the avoidance checks, so a changed target is reported even if this hit is
    // then dodged. LastAttackTarget itself moves only further down, once the hit has got through.
    if (Caster != nullptr && Caster->LastAttackTarget != nullptr && Caster->LastAttackTarget != target) {
        Caster->OnAttachTargetChanged(Caster->LastAttackTarget, target);
    }
    if (forDeath && RoleOfElement(target) == nullptr) {
        Vell::Log::Error("Apply To Death, Target Is Not Role");
        return 0;
    }
    // With a Logic present, FirstSkillFaultReport decides whether the error is logged, which keeps
    // a skill that repeats the fault from filling the log. The hit is dropped either way.
    if (!forDeath && target->ElemType == cfg::ElementType::Role && static_cast<Role*>(target)->IsDead()) {
        if (Logic == nullptr || Logic->FirstSkillFaultReport(ID, Battle::Logic::SkillDataFault::DeadTarget))
            Vell::Log::Error("Target Role is Dead");
        return 0;
    }
    // The source is what physically strikes, and it falls back to the caster. Side, position and
    // DamageFactor are later read from it, while attributes come from the caster.
    Element* source = from != nullptr ? from : Caster;
    Role* role = RoleOfElement(target);
    if (!forDeath) {
        // Cleans the caster, not the target, of buffs given by roles of another side. It happens
        // before the avoidance checks, so a hit that is dodged still dispels.
        if (Cfg->Dispel && Caster != nullptr) {
            dispelScratch_.clear();
            // The buffs are gathered first and removed in one call, so BuffList is not altered
            // while this loop walks it.
            for (Buff* b : Caster->BuffList) {
                if (b != nullptr && b->CasterRole != nullptr && b->CasterRole->Side != Caster->Side)
                    dispelScratch_.push_back(b);
            }
            if (!dispelScratch_.empty()) Caster->RemoveBuffs(dispelScratch_);
            dispelScratch_.clear();
        }
        if (role != nullptr) {
            const cfg::HurtType type = Cfg->AttackType;
            // Few roles are invincible: the flag first, without the call.
            if (role->buffEffectData.IsInvincible() && TargetInvincible(role, source)) return 0;
            if (TargetBanished(role)) {
                if (Global::BattleLog)
                    Vell::Log::Info("Target Role: " + std::to_string(role->ID) + " Banished");
                Popup(*this, cfg::PopupType::Immune, role, "", "");
                return 0;
            }
            const bool pImmune = type == cfg::HurtType::PAtt && role->IsPAttImmued();
            // Each immunity covers its own attack type only, so a PAtt-immune role still takes
            // MAtt hits. Unlike the other refusals, this one still plays the hit effect.
            if (pImmune || (type == cfg::HurtType::MAtt && role->IsMAttImmued())) {
                if (Global::BattleLog) {
                    Vell::Log::Info("Target Role: " + std::to_string(role->ID) +
                                    (pImmune ? " PAtt Immued" : " MAtt Immued"));
                }
                Popup(*this, pImmune ? cfg::PopupType::PAttImmue : cfg::PopupType::MAttImmue, role, "", "");
                PlayHitEffect(role);
                return 0;
            }
            // The test has a side effect: on success it also calls the target's OnDodge. It must
            // run once per hit.
            if (TargetDodge(role)) {
                if (Global::BattleLog)
                    Vell::Log::Info("Target Role: " + std::to_string(role->ID) + " Dodged");
                CalculateAdditiveEffect(SkillEffectPoint::ADDITIVE_DODGE, role, 0);
                if (Caster != nullptr) Caster->CheckOnDodgeDeleteBuff();
                Popup(*this, cfg::PopupType::Dodge, role, "闪避", "");
                return 0;
            }
            // Blindness misses only after the dodge draw has failed.
            if (Caster != nullptr && Caster->IsBlinded() && Cfg->NormalAttack && role->Side != Caster->Side) {
                // Shows the same popup as a dodge, but runs neither OnDodge nor the ADDITIVE_DODGE
                // effects, since the target did nothing to avoid the hit.
                Popup(*this, cfg::PopupType::Dodge, role, "闪避", "");
                return 0;
            }
        }
    }
    // A hit that lands at once is recorded for itself unless its cast keeps a
    // record open; a delayed hit goes into the record open when it lands.
    const bool opened = needSkillCol(Caster) && skillProcess == nullptr;
    if (opened) {
        createSkillProcess();
        if (Global::BattleLog) Vell::Log::Info("Hit开始技能： " + std::to_string(ID));
    }
    // Only a battle scene shows hit effects.
    if (Logic != nullptr && Logic->BattleInstance != nullptr) PlayHitEffect(role);
    // A delayed hit has already passed the avoidance checks here, so a target cannot dodge it
    // again when it lands. What can change meanwhile, such as the target dying, is tested in
    // HitTakeEffect.
    if (Cfg->InjuryDelays != 0) {
        AddDelayHitEffect(Cfg->InjuryDelays, target, source, forDeath);
    } else {
        HitTakeEffect(target, source, forDeath, false);
    }
    // Set after the hit has been applied or queued, and only for a target of another side, so
    // healing an ally does not replace the remembered enemy.
    if (Caster != nullptr && target->Side != Caster->Side) Caster->LastAttackTarget = target;
    // Closes only a record opened by this call; one kept open by the cast stays. The pointer is
    // tested again because the hit has run in between.
    if (opened && skillProcess != nullptr) {
        recySkillProcess();
        if (Global::BattleLog) Vell::Log::Info("hit结束技能： " + std::to_string(ID));
    }
    return 0;
}

bool Skill::TargetInvincible(Role* target, Element* source) {
    // Heals are never blocked, so an invincible ally can still be healed.
    if (target == nullptr || Cfg == nullptr || IsHeal(Cfg->AttackType)) return false;
    if (!target->buffEffectData.IsInvincible()) return false;
    // Hits from the target's own side, or without any source, also pass through invincibility.
    if (source == nullptr || source->Side == target->Side) return false;
    if (Global::BattleLog)
        Vell::Log::Info("Target Role: " + std::to_string(target->ID) + ", target Invincible");
    // Still returns true, so the hit is blocked; only the popup is left out.
    if (Logic != nullptr && target == Logic->MainGamePlayer() && Logic->BattleMode == BattleMode::FFBattle) {
        for (const Buff* b : target->BuffList) {
            if (b != nullptr && b->ID() == kFFBattleInvincibleBuff) return true;
        }
    }
    Popup(*this, cfg::PopupType::Immune, target, "", "");
    return true;
}

bool Skill::TargetBanished(Role* target) const {
    // Banishment stops PAtt skills only; other attack types go on to the remaining checks.
    return target != nullptr && Cfg != nullptr && target->IsBanished() &&
           Cfg->AttackType == cfg::HurtType::PAtt;
}

bool Skill::TargetDodge(Role* target) {
    if (Cfg == nullptr || target == nullptr) return false;
    if (!SkillHurt::TargetDodge(*Cfg, AttrsOf(*this, target))) return false;
    // The target's reaction runs before HitTarget applies the skill's own dodge effects.
    target->OnDodge(this);
    return true;
}

void Skill::PlayHitEffect(Role* target) {
    // Callers may pass the result of RoleOfElement directly: a target that is no role simply shows
    // nothing.
    if (target == nullptr || Cfg == nullptr || Logic == nullptr) return;
    IBattleScene* scene = Logic->BattleInstance;
    if (scene == nullptr) return;
    const Vell::Vector3 pos = BattleMapManager::LogicToWorldPos(target->CurrPosition);
    // With a caster, the effect is turned by the target's facing, not the caster's; without one it
    // uses the fixed direction (1, 0, 0).
    const Vell::Vector3 dir = Caster != nullptr ? BattleMapManager::LogicToWorldDir(target->FaceDirection())
                                                : Vell::Vector3{1, 0, 0};
    scene->RaisePlayEffectEvent(target, hitEffect_skin, Cfg->HitEffectDummy, pos, dir, RealHitTimeRate,
                                Cfg->HitRandomDelay, false);
}

// Applies a hit that got past HitTarget, either at once or when its delay runs out. fromDelay
// relaxes the tests that time can invalidate: a target that died meanwhile is skipped without an
// error, and a source that died no longer cancels the hit.
void Skill::HitTakeEffect(Element* target, Element* source, bool forDeath, bool fromDelay) {
    if (target == nullptr) {
        Vell::Log::Error("Hit take effect target is null");
        return;
    }
    if (Cfg == nullptr) return;
    if (target->ElemType == cfg::ElementType::Role && !target->StillAlive() && !forDeath) {
        if (!fromDelay) Vell::Log::Error("target is not alived");
        return;
    }
    bool anyCrit = false;
    bool lastCrit = false;
    Role* role = RoleOfElement(target);
    if (role != nullptr) {
        if (role->IsAllImmune()) {
            Vell::Log::Error("target is All Immuned or hiden");
            return;
        }
        if (role->IsInvisible() || role->IsHiden()) {
            // An invisible or hidden role can be reached only from its own side, and only while
            // its FriendCanHit is above 0.
            if (source == nullptr || role->FriendCanHit <= 0 || source->Side != role->Side) {
                Vell::Log::Error("Friend Could not Hit");
                return;
            }
        }
        if (source != nullptr && !source->StillAlive() && !forDeath && !fromDelay) {
            Vell::Log::Error("Hit Ignored");
            return;
        }
        // Only effects act at this point; most hits have none.
        if (!CastAddEffectList.empty() || !role->SkillEffectList.empty() ||
            (Caster != nullptr && !Caster->SkillEffectList.empty())) {
            // Runs before any heal or damage is calculated, because the attribute additions made
            // at this point feed those calculations. ClearSkillAdditionAttr drops them afterwards.
            // The returned value is not needed.
            CalculateAdditiveEffect(SkillEffectPoint::ADDITIVE_ATTR, role, 0);
        }
        // An AttackNum of 0 or below still gives one strike.
        const int count = AttackNum() > 1 ? AttackNum() : 1;
        std::int64_t lastHurt = 0;
        bool shield = false;
        switch (Cfg->AttackType) {
            case cfg::HurtType::None:
                break;
            case cfg::HurtType::Heal:
            case cfg::HurtType::Heal_a:
            case cfg::HurtType::Heal_b:
                // Each round builds the attributes and calculates the heal afresh, so a change
                // caused by one heal counts in the next. forDeath is passed along for heals aimed
                // at a dead role.
                for (int i = 0; i < count; ++i) {
                    SkillTargetEffects effects(*this, role);
                    const std::int64_t h = SkillHurt::CalculateHeal(
                        *this, Cfg->AttackType, AttrsOf(*this, role), role->MaxHP, &effects);
                    role->Heal(h, cfg::Role::AttrType::HP, Caster, this, 1, forDeath);
                }
                break;
            default:
                // Such a skill takes BasicNum from the target's MP and deals no HP damage. The
                // target still counts as attacked, with a hurt of 0.
                if (Cfg->AffectMP) {
                    Vell::Log::Error("Skill affect MP");
                    role->UpdateMP(-static_cast<std::int64_t>(BasicNum()), Caster, count, true);
                    role->OnAttackedTrigger(this, 0, Cfg->AttackType);
                    break;
                }
                // A skill without caster (a trap's) has nobody to strike from, but the
                // target is still attacked: its passives answer and it has no attacker.
                if (Caster != nullptr) lastHurt = HitStrikes(role, source, count, anyCrit, lastCrit, shield);
                role->OnAttackedTrigger(this, lastHurt, Cfg->AttackType);
                break;
        }
        // Must follow the strikes and come before the next target, or additions made for this role
        // would leak into that one's damage.
        ClearSkillAdditionAttr();
        // The record's own knockback applies only with HitMode 0, as does the camera shake below;
        // other modes can bring knockback through ApplyHitMode. Either an upward time, or a
        // distance with a time of at least 1, is enough.
        if (!role->IsUnaffected() && Cfg->HitMode == 0 && role->canMove() &&
            (Cfg->RepelUpTime > 0 || (Cfg->RepelBackDist != 0 && Cfg->RepelBackTime >= 1))) {
            ApplyHitRepel(role, source, Cfg->RepelBackDist, Cfg->RepelBackTime, Cfg->RepelUpTime, false);
        }
        // A strike a shield swallowed whole gives the HitOn buffs, not the Hit
        // ones. A record without buffs has neither.
        bool haveTrigger = !Cfg->BuffIDs_Ref.empty();
        cfg::BuffTriggerCond trigger = cfg::BuffTriggerCond::Hit;
        // Hit buffs need a strike that was not fully absorbed; otherwise HitOn buffs are tried. A
        // last hurt of 0 with shield set moves on to HitOn, while a hurt of 0 without a shield
        // keeps Hit. One hit gives one kind, never both, and for several strikes the last one
        // decides.
        if (haveTrigger && !(HasBuff(cfg::BuffTriggerCond::Hit) && !(lastHurt < 1 && shield))) {
            if (HasBuff(cfg::BuffTriggerCond::HitOn)) {
                trigger = cfg::BuffTriggerCond::HitOn;
            } else {
                haveTrigger = false;
            }
        }
        // True means the target itself received no buff, even if the caster did.
        if (haveTrigger && CreateSkillBuffs(role, trigger))
            Popup(*this, cfg::PopupType::Ignore, role, "", "0");
        if (!Cfg->CameraShake.empty() && Logic->Views().camera != nullptr && Cfg->HitMode == 0) {
            float v[3];
            if (SkillHurt::ParseShake(Cfg->CameraShake, v)) {
                // Judged by the last strike alone: a critical first strike followed by a normal
                // one does not strengthen the shake.
                if (lastCrit) {
                    v[1] *= 2.0f;
                    v[2] *= 2.0f;
                }
                Logic->Views().camera->ShakeCamera(v[0], v[1], v[2]);
            } else if (Global::BattleLog) {
                Vell::Log::Error("Skill " + std::to_string(ID) + ": CameraShake is not three numbers");
            }
        }
    }
    if (target->ElemType == cfg::ElementType::Bullet) {
        auto* bullet = static_cast<Missile*>(target);
        if (!bullet->CanBeKilled())
            Vell::Log::Error("Target Bullet can not be killed, but still be selected as target: ");
        if (!Cfg->KillBullet) {
            Vell::Log::Error("Skill can not kill bullet, but still selected one bullet as target:" +
                             std::to_string(ID));
        }
        // A plain stop: the shot-down missile's disappearance effects stay unrun
        // and it leaves the battle at the end of this pass.
        bullet->Element::Stop();
    }
    PlaySound(Cfg->HitSound);
    // Hit modes belong to hits by the game player. They come last because the choice of detail
    // depends on whether the target survived and whether any strike was critical.
    if (Caster != nullptr && Caster->IsGamePlayer && target->ElemType == cfg::ElementType::Role &&
        role->CanMove()) {
        const auto* tables = ::Oru::App::Config::ConfigManager::Tables();
        const cfg::Combat::FFHitMode* modes = tables != nullptr ? tables->FFHitMode() : nullptr;
        const cfg::Combat::FFHitModeCfg* mode =
            modes != nullptr ? modes->GetOrDefault(Cfg->HitMode) : nullptr;
        if (mode != nullptr) ApplyHitMode(*mode, anyCrit, !role->StillAlive(), role, source);
    }
}

// Lands up to count strikes and stops once the target is dead. Returns the hurt of the last
// strike, not the sum: strikes of 100 and 40 return 40. crit and shield also describe the last
// strike, whereas anyCrit gathers over all of them.
std::int64_t Skill::HitStrikes(Role* role, Element* source, int count, bool& anyCrit, bool& lastCrit,
                               bool& shield) {
    std::int64_t attackDamage = 0;
    std::int64_t hurt = 0;
    Role* player = Logic != nullptr ? Logic->MainGamePlayer() : nullptr;
    // The first strike runs even against a dead role, so that a hit meant for the dead has an
    // effect.
    for (int i = 0; i < count && (i == 0 || !role->IsDead()); ++i) {
        bool crit = false;
        bool element = false;
        // Reset per strike, or an earlier shield would be mistaken for one that absorbed the last
        // strike.
        shield = false;
        const SkillHurtResult r =
            Caster->CalculateHurt(role, this, Cfg->AttackType, i, crit, shield, element);
        hurt = r.hurt;
        anyCrit = anyCrit || crit;
        lastCrit = crit;
        // The factor belongs to the striking element, so a source other than the caster can scale
        // the damage by its own amount.
        if (source != nullptr && source->DamageFactor != FP::One) {
            hurt = SkillHurt::ApplyDamageFactor(hurt, source->DamageFactor);
        }
        if (hurt < 0) {
            if (Caster->IsGamePlayer) Vell::Log::Error("Hit Hurt is 0");
            // A negative hurt skips the HP change, the total and the drain of this strike, but the
            // next strike still runs. A hurt of 0 is not skipped.
            continue;
        }
        // Comes before UpdateHP, because role->HP - hurt is worked out from the HP the player has
        // before the strike.
        if (role == player) Logic->SetTenFightData(Caster->ID, ID, 1, -hurt, role->HP - hurt);
        role->UpdateHP(-hurt, Caster, this, crit, true, true, false, element);
        if (Logic != nullptr && Logic->BattleInstance != nullptr) {
            Logic->BattleInstance->RaiseRoleHurtEvent(role, Caster, RealHitTimeRate, hurt, this);
        }
        attackDamage += hurt;
        if (role->IsDead()) {
            // A kill is recorded at once, and the total once more after the strikes.
            if (attackDamage > 0 && skillProcess != nullptr && needSkillCol(Caster)) {
                addFrameDamage(role->TeamIdx, attackDamage, role->HeroInfo.heroTid);
            }
            // Break ends the skill here, yet the rest of this strike still runs: the drain below
            // and the closing damage triggers are not skipped.
            if (Cfg->KillThenStop) {
                Break();
                if (Global::BattleLog) {
                    Vell::Log::Info("Caster: " + std::to_string(Caster->ID) +
                                    ", Target Killed, Change to Idle");
                }
                // A caster that fell meanwhile (a delayed hit, a reflect) stays dead.
                if (!Caster->IsDead()) Caster->ChangeState(RoleState::Idle, 0, true);
            }
        }
        // The drain also counts for a killing strike. It passes no skill to UpdateHP, so the gain
        // is not attributed to this one.
        if (r.suck > 0) {
            if (role == player) Logic->SetTenFightData(Caster->ID, ID, 1, r.suck, role->HP + r.suck);
            Caster->UpdateHP(r.suck, Caster, nullptr, false, true, true, false, false);
        }
    }
    if (attackDamage > 0 && skillProcess != nullptr && needSkillCol(Caster)) {
        addFrameDamage(role->TeamIdx, attackDamage, role->HeroInfo.heroTid);
    }
    // Raised once per hit, not per strike, whatever the number of strikes; the critical trigger
    // follows if at least one was critical.
    Caster->OnDamage(role, Cfg->AttackType);
    if (anyCrit) Caster->OnCritDamage(role, Cfg->AttackType);
    return hurt;
}

std::int64_t SkillTargetEffects::CalculateAdditiveEffect(SkillEffectPoint point, std::int64_t origValue) {
    // Lets the damage and heal formulas in SkillHurt ask for additive effects without knowing the
    // target, which is fixed when the object is built.
    return skill_.CalculateAdditiveEffect(point, target_, origValue);
}

// Passes a value through the skill's added effects, then the caster's, then the target's. Points
// that only trigger something pass 0 and ignore the result.
std::int64_t Skill::CalculateAdditiveEffect(SkillEffectPoint et, Role* target, std::int64_t origValue) {
    // A triggered skill takes no additive effects at all, so its values stay as calculated.
    if (IsTriggered) return origValue;
    std::int64_t value = origValue;
    if (Caster != nullptr) {
        // Each matching effect gets the original value; the last one's result is kept.
        for (const cfg::Combat::FFSkillEffectCfg* e : CastAddEffectList) {
            // Results do not build on each other here: if two matching effects turn 100 into 120
            // and 130, the value is 130. The caster's and target's effects then do build on it.
            if (e != nullptr && e->OccursNode == static_cast<int>(et))
                value = Caster->ApplyAdditiveEffect(this, e, Caster, target, origValue);
        }
        // A role without effects leaves the value as it is.
        if (!Caster->SkillEffectList.empty())
            value = Caster->ApplyCasterAdditiveEffect(this, et, target, value);
    }
    if (target != nullptr && !target->SkillEffectList.empty())
        value = target->ApplyTargetAdditiveEffect(this, et, Caster, value);
    return value;
}

void Skill::ClearSkillAdditionAttr() {
    casterSkillAddAttr.Clear();
    targetSkillAddAttr.Clear();
}

// Buffs come from the records resolved at load; ids added at run time only
// count as the skill having buffs.
bool Skill::HasBuff(cfg::BuffTriggerCond cond) const {
    // The first test includes ids added at run time, the loop only the record's, so a skill with
    // nothing but added ids still gets false.
    if (Cfg == nullptr || BuffIDs().empty()) return false;
    for (const cfg::Combat::FFBuffCfg* b : Cfg->BuffIDs_Ref) {
        if (b != nullptr && b->BuffTriggerCond == cond) return true;
    }
    return false;
}

// Gives the record's buffs for one trigger condition to the target, the caster or both. Returns
// true when the target got none, which HitTakeEffect shows as an Ignore popup.
bool Skill::CreateSkillBuffs(Role* target, cfg::BuffTriggerCond cond) {
    bool none = true;
    const bool onHit = cond == cfg::BuffTriggerCond::Hit || cond == cfg::BuffTriggerCond::HitOn;
    if (Cfg == nullptr) return none;
    for (const cfg::Combat::FFBuffCfg* b : Cfg->BuffIDs_Ref) {
        if (b == nullptr || b->BuffTriggerCond != cond) continue;
        // A target killed by this very hit gets no buff, while the caster's branch below still
        // runs.
        if ((b->TargetType == cfg::TargetType::All || b->TargetType == cfg::TargetType::Target) &&
            target != nullptr && target->StillAlive()) {
            bool give = true;
            if (onHit) {
                const bool sameSide = Caster != nullptr && Caster->Side == target->Side;
                if ((b->TargetSide == cfg::SideType::Friend && !sameSide) ||
                    (b->TargetSide == cfg::SideType::Enemy && sameSide)) {
                    // A buff for the wrong side is left out entirely, including the caster's copy
                    // of a TargetType::All buff. A refusal through give below withholds only the
                    // target's copy.
                    continue;
                }
                bool mind = false;
                for (cfg::ControlEffect ce : b->ControlEffects)
                    mind = mind || ce == cfg::ControlEffect::MindEnhance;
                // A role for which BeMindEnhanced already holds does not get another MindEnhance
                // buff, unless that buff is irresistible.
                give = !(mind && !b->Irresistible && target->buffEffectData.BeMindEnhanced());
            }
            if (give) {
                target->AddBuff(b, Caster, this, true);
                none = false;
            }
        }
        if ((b->TargetType == cfg::TargetType::All || b->TargetType == cfg::TargetType::Self) &&
            Caster != nullptr) {
            Caster->AddBuff(b, Caster, this, true);
        }
    }
    return none;
}

void Skill::ApplyHitRepel(Role* target, Element* source, int repelBackDist, int repelBackTime,
                          int repelUpTime, bool) {
    if (target == nullptr) return;
    // Copies positions, facings and radii into a plain struct, so ComputeHitRepel needs no live
    // roles. Without a source, the source fields keep their defaults.
    HitRepelInput in;
    in.targetPos = target->CurrPosition;
    in.targetFace = target->FaceDirection();
    if (source != nullptr) {
        in.hasSource = true;
        in.sourcePos = source->CurrPosition;
        in.sourceFace = source->FaceDirection();
        in.sourceCollideRadius = source->GetCollideRadius();
    }
    in.backDist = repelBackDist;
    in.backTimeMs = repelBackTime;
    in.upTimeMs = repelUpTime;
    in.crossCenter = Cfg != nullptr && Cfg->RepelCrossCenter;
    in.targetCollideRadius = target->GetCollideRadius();
    HitRepel out;
    // A false result means there is no knockback to apply, and the target keeps its current
    // movement.
    if (!RoleDamage::ComputeHitRepel(in, out)) return;
    if (Global::BattleLog) {
        Vell::Log::Info("Target Role: " + std::to_string(target->ID) + ", upTime: " + out.up.ToString() +
                        ", back Time: " + out.back.ToString() + ", Back Dist: " + out.distance.ToString() +
                        ", Direction: " + out.direction.ToString());
    }
    target->Repel(out.up, out.back, out.move);
}

void Skill::ApplyHitMode(const cfg::Combat::FFHitModeCfg& modeData, bool crit, bool isKill, Role* target,
                         Element* source) {
    if (target == nullptr) {
        Vell::Log::Error("No target to apply hit mode");
        return;
    }
    const int size = target->BaseData != nullptr ? target->BaseData->Size : 0;
    // Size selects among the detail ids of the mode, so a role without BaseData, which counts as
    // size 0, gets no hit mode.
    if (size < 1 || size > 3) {
        Vell::Log::Error("Target Size not configured, no hit mode applied");
        return;
    }
    const int id = SkillHurt::GetHitDetailId(modeData, size, crit, isKill);
    // An id below 1 means the mode has no reaction for this case. That is valid data, so nothing
    // is logged, unlike an id missing from the table.
    if (id < 1) return;
    const auto* tables = ::Oru::App::Config::ConfigManager::Tables();
    const cfg::Combat::FFHitDetail* details = tables != nullptr ? tables->FFHitDetail() : nullptr;
    const cfg::Combat::FFHitDetailCfg* detail = details != nullptr ? details->GetOrDefault(id) : nullptr;
    if (detail == nullptr) {
        Vell::Log::Error("No Hit Detail Data Found by Hit Mode: " + std::to_string(id));
        return;
    }
    // Integer division: a Time of 100 freezes for 2 frames, and anything below 34 for 0.
    target->FreezeFrame(detail->Time / 34);
    if (Logic != nullptr && Logic->BattleInstance != nullptr) {
        Logic->BattleInstance->FreezeFrameShow(detail->TimeSpeed);
    }
    // Uses the knockback of the detail record, not of the skill, so size, critical hits and kills
    // can each change how far the target is thrown.
    ApplyHitRepel(target, source, detail->RepelBackDist, detail->RepelBackTime, detail->RepelUpTime, false);
}

void Skill::addFrameDamage(int teamIndex, std::int64_t attackDamage, int monsterId) {
    // Damage is filed only while a record is open, under the current logic frame. A delayed hit
    // therefore counts for the frame in which it lands, not the one in which it was cast.
    if (skillProcess == nullptr) return;
    const int frame = Logic != nullptr ? Logic->LogicFrameCount : 0;
    Logic->Frames().addFrameDamage(skillProcess, teamIndex, attackDamage, monsterId, frame);
    if (Global::BattleLog) {
        Vell::Log::Info("frameindex:" + std::to_string(frame) + "damage:" + std::to_string(attackDamage) +
                        "this.SkillData.id:" + std::to_string(ID));
    }
}

}  // namespace App::Runtime::Battle
