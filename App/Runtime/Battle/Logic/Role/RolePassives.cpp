/*
 * Starts a role's passive skills in response to battle events such as attacking, being hit,
 * dodging, losing or gaining HP, and deaths. The event handlers walk PassiveSkills, filter by
 * trigger type, parameter, chance and usability, and pass the survivors to StartTriggeredSkill.
 * Several of them also share triggeredPassiveSkill, which keeps a skill recorded there from
 * triggering again. The order of the filters is part of the behaviour, because a roll consumes a
 * random number even when a later check rejects the skill.
 */
#include <string>

#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Records/AttributeData.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Role/RolePassiveRules.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Battle {

using TT = cfg::TriggerType;

namespace {

// A trigger with a target asks for the caster's range to it too. The
// HP-change triggers fire on every loss or heal, so their own cooldown does
// not hold them back.
bool Usable(const Role& role, const Skill* skill, bool ignoreCooldown = false,
            const Element* target = nullptr) {
    return skill != nullptr && role.SkillCanUse(skill, target, ignoreCooldown) == ResultCode::Success;
}

// PassiveSkillClosed goes into the match, so the skill itself decides what closed passives still
// answer to.
bool Matches(const Role& role, const Skill* skill, TT bit) {
    return skill != nullptr && skill->MatchTriggerCond(bit, role.PassiveSkillClosed);
}

// A skill without Cfg reads as 0, which means no type filter for attack and damage triggers, but
// excludes the skill from the HP triggers, which need at least 1.
int Param(const Skill* s) {
    return s->Cfg != nullptr ? s->Cfg->TriggerParam : 0;
}
// A missing Cfg gives 0, which the rolls treat as certain.
int Prob(const Skill* s) {
    return s->Cfg != nullptr ? s->Cfg->TriggerProb : 0;
}

TSVector PosOf(const Element* e) {
    return e != nullptr ? e->CurrPosition : TSVector{};
}

}  // namespace

bool Role::PassiveSkillTriggered(int skillId) const {
    for (int id : triggeredPassiveSkill) {
        if (id == skillId) return true;
    }
    return false;
}

void Role::RecordTriggeredPassiveSkill(int skillId) {
    // Keeps each id in the list once, however often it is recorded.
    if (!PassiveSkillTriggered(skillId)) triggeredPassiveSkill.push_back(skillId);
}

void Role::RecordSkillTriggerCount(int skillId, int triggerCount) {
    for (auto& [id, n] : SkillTriggerCountDict) {
        if (id == skillId) {
            n = triggerCount;
            return;
        }
    }
    SkillTriggerCountDict.emplace_back(skillId, triggerCount);
}

int Role::SkillTriggerCount(int skillId) const {
    for (const auto& [id, n] : SkillTriggerCountDict) {
        if (id == skillId) return n;
    }
    // A skill that was never recorded counts as zero triggers.
    return 0;
}

// Looks in the role's regular lookup first, then in the active and the passive lists, so an id
// present in several places resolves in that order.
Skill* Role::FindOwnSkill(int skillId) const {
    if (Skill* s = GetSkillById(skillId, false)) return s;
    for (Skill* s : ActiveSkills) {
        if (s != nullptr && s->ID == skillId) return s;
    }
    for (Skill* s : PassiveSkills) {
        if (s != nullptr && s->ID == skillId) return s;
    }
    return nullptr;
}

// Common last step of the handlers: caster and target are set before the cast starts, since an
// instant skill may use them at once. The result tells only whether depth was within the limit,
// not whether the skill had an effect.
bool Role::StartTriggeredSkill(Skill* skill, Element* target, const TSVector& pos, bool found, int depth) {
    if (skill == nullptr) return false;
    skill->SetParentCaster(this);
    skill->SetTargetInfo(target, pos, found);
    // The cast refuses a chain deeper than kMaxCastDepth itself, with its log.
    static_assert(kMaxCastDepth == Skill::kMaxCastDepth);
    skill->StartCast(depth);
    return depth <= kMaxCastDepth;
}

bool Role::CastTriggeredSkill(int skillId, Role* target, Element* subsidiary) {
    // A subsidiary that is null or not a Missile is passed on as null.
    return CastSkill(skillId, target, true, dynamic_cast<Missile*>(subsidiary));
}

// Triggers attack passives for a skill that is not an attack passive itself; without that test
// such passives could set each other off.
void Role::CheckOnAttackTrigger(Skill* sourceSkill, Element* target, int depth) {
    if (sourceSkill == nullptr || sourceSkill->MatchTriggerCond(TT::Attack)) return;
    const std::size_t n = PassiveSkills.size();
    // The count is fixed before the loop, so passives added by a cast wait for the next event, and
    // the second test protects against a list that has become shorter. The other handlers loop the
    // same way.
    for (std::size_t i = 0; i < n && i < PassiveSkills.size(); ++i) {
        Skill* s = PassiveSkills[i];
        if (s == nullptr || s->cooldown.CDTime > FP::Zero || PassiveSkillTriggered(s->ID)) continue;
        if (BasicSkill == nullptr) {
            Vell::Log::Error(std::string("这个宠物没有基础技能") + std::to_string(HeroInfo.heroTid));
        }
        if (!Matches(*this, s, TT::Attack)) continue;
        const int param = Param(s);
        const int sourceType = sourceSkill->Cfg != nullptr ? sourceSkill->Cfg->SkillType : 0;
        // A parameter of 0 accepts any source; otherwise it must equal the source skill's
        // SkillType.
        if (param != 0 && param != sourceType) continue;
        // The roll comes after the type filter and before the usability check. Moving it would
        // change how many numbers are drawn, and with that the later results of the battle.
        if (!RolePassiveRules::AttackRoll(Logic->Random(), Prob(s))) continue;
        if (!Usable(*this, s, false, target) || !s->IsInstant()) continue;
        // Recorded before the cast, so a cast that leads back here does not start the same skill
        // again.
        RecordTriggeredPassiveSkill(s->ID);
        // One level deeper than the source, so a chain of attack triggers runs into the depth
        // limit.
        StartTriggeredSkill(s, target, PosOf(target), true, depth + 1);
    }
}

namespace {

// Shared by normal and critical damage, which differ only in the trigger bit. The target may be
// null; the cast then starts with found set to false.
void DamageTrigger(Role& self, Role* target, cfg::HurtType injuryType, TT bit) {
    const std::size_t n = self.PassiveSkills.size();
    for (std::size_t i = 0; i < n && i < self.PassiveSkills.size(); ++i) {
        Skill* s = self.PassiveSkills[i];
        if (!Matches(self, s, bit) || self.PassiveSkillTriggered(s->ID)) continue;
        // Unlike in CheckOnAttackTrigger, the roll precedes the type filter, so a hit of the wrong
        // HurtType still uses up a random number when the skill has a chance set.
        if (!RolePassiveRules::HitRoll(self.Logic->Random(), Prob(s))) continue;
        if (Param(s) >= 1 && Param(s) != static_cast<int>(injuryType)) continue;
        if (!s->IsInstant() || !Usable(self, s, false, target)) continue;
        self.RecordTriggeredPassiveSkill(s->ID);
        self.StartTriggeredSkill(s, target, PosOf(target), target != nullptr, 0);
    }
}

}  // namespace

void Role::OnDamage(Role* target, cfg::HurtType injuryType) {
    DamageTrigger(*this, target, injuryType, TT::Damage);
}

void Role::OnCritDamage(Role* target, cfg::HurtType injuryType) {
    DamageTrigger(*this, target, injuryType, TT::isCrit);
}

void Role::OnAttackedTrigger(Skill* sourceSkill, std::int64_t hurtValue, cfg::HurtType hurtType) {
    Role* attacker = sourceSkill != nullptr ? sourceSkill->Caster : nullptr;
    // Stored before the death check, so a dead role's last attacker is updated too. Damage without
    // a source skill clears it.
    LastAttacker = attacker;
    // Damage from a passive that itself answers to being attacked starts nothing, which stops two
    // roles from triggering each other without end.
    if (IsDead() || (sourceSkill != nullptr && sourceSkill->MatchTriggerCond(TT::IsAttacked))) return;
    const std::size_t n = PassiveSkills.size();
    for (std::size_t i = 0; i < n && i < PassiveSkills.size(); ++i) {
        Skill* s = PassiveSkills[i];
        if (s == nullptr || PassiveSkillTriggered(s->ID) || !Matches(*this, s, TT::IsAttacked)) continue;
        if (s->cooldown.CDTime > FP::Zero) continue;
        if (Param(s) != 0 && Param(s) != static_cast<int>(hurtType)) continue;
        if (!s->IsInstant()) {
            // A skill with a timeline is cast through the role's own casting.
            bool have = false;
            // Appended only if absent, so repeated hits do not pile up copies in ActiveSkills.
            for (const Skill* a : ActiveSkills) have = have || a == s;
            if (!have) ActiveSkills.push_back(s);
            CastSkill(s);
            continue;
        }
        if (!Usable(*this, s, false, attacker)) continue;
        RecordTriggeredPassiveSkill(s->ID);
        StartTriggeredSkill(s, attacker, PosOf(attacker), attacker != nullptr, 0);
    }
    // A hit for zero damage can trigger passives but leaves the buffs that end on injury in place.
    if (hurtValue != 0) CheckOnInjuredDeleteBuff();
}

void Role::OnDodge(Skill*) {
    const std::size_t n = PassiveSkills.size();
    for (std::size_t i = 0; i < n && i < PassiveSkills.size(); ++i) {
        Skill* s = PassiveSkills[i];
        if (!Matches(*this, s, TT::Dodge) || PassiveSkillTriggered(s->ID)) continue;
        if (!RolePassiveRules::HitRoll(Logic->Random(), Prob(s))) continue;
        if (!s->IsInstant() || !Usable(*this, s)) continue;
        RecordTriggeredPassiveSkill(s->ID);
        // A dodge passive is cast without target or position; the dodged skill is not used.
        StartTriggeredSkill(s, nullptr, TSVector{}, false, 0);
    }
}

// Adds a loss to each matching passive's own sum and casts once per full step of its parameter.
// The skill that caused the loss is left out, so it cannot feed itself.
void Role::CheckOnLoseHpTrigger(std::int64_t lost, Role*, Skill* fromSkill) {
    const std::size_t n = PassiveSkills.size();
    for (std::size_t i = 0; i < n && i < PassiveSkills.size(); ++i) {
        Skill* s = PassiveSkills[i];
        if (s == nullptr || s == fromSkill || !Matches(*this, s, TT::HPLost) || Param(s) < 1) continue;
        // While a skill is recorded as triggered, losses are not even added to its sum.
        if (PassiveSkillTriggered(s->ID)) continue;
        std::int64_t* sum = &s->HPLostSum;
        // Counting without casting keeps the sum; the casts then take it.
        std::int64_t probe = *sum;
        // Worked out on a copy: with 80 in the sum, a loss of 50 and a step of 100, the copy ends
        // at 30 with one cast due.
        const std::int64_t count = RolePassiveRules::AddHPLoss(probe, lost, Param(s));
        if (count < 1 || !Usable(*this, s, true) || !s->IsInstant()) {
            // The cast is not due or not possible, so the whole loss is kept. In the example the
            // sum becomes 130, and a later loss can still bring the cast.
            const Vell::Int128 t = static_cast<Vell::Int128>(*sum) + lost;
            *sum = t > INT64_MAX ? INT64_MAX : static_cast<std::int64_t>(t);
            continue;
        }
        *sum = probe;
        RecordTriggeredPassiveSkill(s->ID);
        // One large loss may complete several steps, and each gets its own cast; the record made
        // just before does not limit them.
        for (std::int64_t k = 0; k < count; ++k) StartTriggeredSkill(s, nullptr, TSVector{}, false, 0);
    }
}

void Role::CheckOnHPIncreaseTrigger(std::int64_t delta, Role*, Skill* fromSkill) {
    if (delta <= 0) return;
    const std::size_t n = PassiveSkills.size();
    for (std::size_t i = 0; i < n && i < PassiveSkills.size(); ++i) {
        Skill* s = PassiveSkills[i];
        if (s == nullptr || s == fromSkill || !Matches(*this, s, TT::HPIncr) || Param(s) < 1) continue;
        if (!s->IsInstant() || !Usable(*this, s, true)) continue;
        // Expects HP from before the heal, so the check has to run before delta is added. The
        // skill is not recorded as triggered and can fire again at a later crossing.
        if (RolePassiveRules::CrossesHPIncrease(HP, delta, MaxHP, Param(s))) {
            StartTriggeredSkill(s, nullptr, TSVector{}, false, 0);
        }
    }
}

// Runs the death passives while the role does not yet count as dead, and returns true if one that
// revives was started. A role already dead gets nothing, and a source skill with
// IgnoreSkillOnDeath suppresses them.
bool Role::TriggerSkillOnDeath(Role*, Skill* sourceSkill) {
    if (sourceSkill != nullptr && sourceSkill->Cfg != nullptr && sourceSkill->Cfg->IgnoreSkillOnDeath)
        return false;
    if (IsDead()) return false;
    // Drops the delayed hits still pending in these skills before the death passives start.
    for (Skill* s : AlternativeActiveSkills) {
        if (s != nullptr) s->ClearDelayHitEffect();
    }
    bool revived = false;
    const std::size_t n = PassiveSkills.size();
    for (std::size_t i = 0; i < n && i < PassiveSkills.size(); ++i) {
        Skill* s = PassiveSkills[i];
        if (s == nullptr || s->cooldown.CDTime > FP::Zero) continue;
        if (!Matches(*this, s, TT::Death) || s->TriggerCountLimited()) continue;
        if (!RolePassiveRules::DeathRoll(Logic->Random(), Prob(s))) continue;
        const bool revives = s->Cfg != nullptr && s->Cfg->Revive;
        // One revival per death is enough; further reviving passives are passed over, though their
        // roll has already been made.
        if (revives && revived) continue;
        // FindTarget must succeed first, because the cast below takes its target and position from
        // the skill.
        if (!s->FindTarget() || !s->IsInstant()) continue;
        // The instant cast is over when StartTriggeredSkill returns, and its
        // missiles, traps and buffs hold counts of their own: a count kept past
        // it would never be given back, and the dead role never collected.
        if (s->Caster != nullptr) s->Caster->childNum += 1;
        StartTriggeredSkill(s, s->TargetElem, s->TargetPos, true, 0);
        if (s->Caster != nullptr) s->Caster->childNum -= 1;
        revived = revived || revives;
    }
    return revived;
}

// Lets this role's passives react to another role's death: a unit's, a friend's or one it caused
// itself.
void Role::OnRoleDeath(Role* role, Role* attacker) {
    if (role == nullptr) return;
    const std::size_t n = PassiveSkills.size();
    for (std::size_t i = 0; i < n && i < PassiveSkills.size(); ++i) {
        Skill* s = PassiveSkills[i];
        if (s == nullptr) continue;
        const bool unit = Matches(*this, s, TT::UnitDeath);
        // Summons and monsters do not count as units here. The skip drops the skill for this death
        // even if it also matches another trigger.
        if (unit && (role->RoleConfig.IsSummon || role->RoleConfig.IsMonster)) continue;
        const bool friendDeath = Matches(*this, s, TT::FriendDeath);
        // A victim of side Both counts as a friend to either side.
        if (friendDeath && role->Side != cfg::SideType::Both && role->Side != Side) continue;
        bool qualifies = false;
        if (Matches(*this, s, TT::KillTarget)) {
            // For a skill with KillTarget the kill alone decides, even if it matches a unit or
            // friend death too. Summoned victims do not count.
            qualifies = attacker == this && !role->RoleConfig.IsSummon;
        } else {
            qualifies = unit || friendDeath;
        }
        if (!qualifies || !s->IsInstant() || !Usable(*this, s)) continue;
        StartTriggeredSkill(s, nullptr, TSVector{}, false, 0);
    }
}

}  // namespace App::Runtime::Battle
