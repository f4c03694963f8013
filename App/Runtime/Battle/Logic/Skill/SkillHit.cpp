#include <string>

#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/Logic/Skill/SkillHurt.h"
#include "App/Runtime/Battle/Logic/Stats/BattleDataCounter.h"
#include "App/Runtime/Battle/Logic/Utils/BattleLog.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Battle {

void Skill::HitTakeEffect(Element* target, Element* source, bool forDeath, bool fromDelay) {
    if (target == nullptr) {
        Vell::Log::Error("Hit take effect target is null");
        return;
    }
    if (target->ElemType != cfg::ElementType::Role && target->ElemType != cfg::ElementType::PetRole) return;
    auto* role = static_cast<Role*>(target);
    if (!role->StillAlive() && !forDeath) {
        if (!fromDelay) Vell::Log::Error("target is not alived");
        return;
    }
    if (source != nullptr && !source->StillAlive() && !forDeath && !fromDelay) {
        Vell::Log::Error("Hit Ignored");
        return;
    }
    if (Caster == nullptr || Cfg == nullptr) return;
    // A hit that lands at once is recorded for itself unless its cast keeps a
    // record open; a delayed hit goes into the cast's record only.
    const bool opened = !fromDelay && needSkillCol(Caster) && skillProcess == nullptr;
    if (opened) {
        createSkillProcess();
        if (Global::BattleLog) Vell::Log::Info("Hit开始技能： " + std::to_string(ID));
    }
    const int count = AttackNum() > 1 ? AttackNum() : 1;
    switch (Cfg->AttackType) {
        case cfg::HurtType::None:
            break;
        case cfg::HurtType::Heal:
        case cfg::HurtType::Heal_a:
        case cfg::HurtType::Heal_b:
            for (int i = 0; i < count; ++i) {
                const std::int64_t h = SkillHurt::CalculateHeal(
                    *this, Cfg->AttackType, Caster->HitAttributes(this, role), role->MaxHP, nullptr);
                role->Heal(h, cfg::Role::AttrType::HP, Caster, this, 1, forDeath);
            }
            break;
        default:
            if (Cfg->AffectMP) {
                Vell::Log::Error("Skill affect MP");
                role->UpdateMP(-static_cast<std::int64_t>(BasicNum()), Caster, count, true);
                role->OnAttackedTrigger(this, 0, Cfg->AttackType);
                break;
            }
            role->OnAttackedTrigger(this, HitStrikes(role, count), Cfg->AttackType);
            break;
    }
    if (opened && skillProcess != nullptr) {
        recySkillProcess();
        if (Global::BattleLog) Vell::Log::Info("hit结束技能： " + std::to_string(ID));
    }
}

std::int64_t Skill::HitStrikes(Role* role, int count) {
    std::int64_t attackDamage = 0;
    std::int64_t hurt = 0;
    bool anyCrit = false;
    for (int i = 0; i < count && (i == 0 || !role->IsDead()); ++i) {
        bool crit = false;
        hurt = Caster->Strike(this, role, crit, i);
        anyCrit = anyCrit || crit;
        if (hurt > 0) attackDamage += hurt;
        // A kill is recorded at once, and the total once more after the strikes.
        if (role->IsDead() && attackDamage > 0 && skillProcess != nullptr && needSkillCol(Caster)) {
            addFrameDamage(role->TeamIdx, attackDamage, role->HeroInfo.heroTid);
        }
    }
    if (attackDamage > 0 && skillProcess != nullptr && needSkillCol(Caster)) {
        addFrameDamage(role->TeamIdx, attackDamage, role->HeroInfo.heroTid);
    }
    Caster->OnDamage(role, Cfg->AttackType);
    if (anyCrit) Caster->OnCritDamage(role, Cfg->AttackType);
    return hurt;
}

void Skill::addFrameDamage(int teamIndex, std::int64_t attackDamage, int monsterId) {
    if (skillProcess == nullptr) return;
    FrameDamageData* d = LocalFrameManager::Instance().getNewSkillDamage();
    d->monsterID = monsterId;
    d->index = teamIndex;
    d->damage = attackDamage;
    d->frameIndex = Logic != nullptr ? Logic->LogicFrameCount : 0;
    skillProcess->frameDamageDataList.push_back(d);
    if (Global::BattleLog) {
        Vell::Log::Info("frameindex:" + std::to_string(d->frameIndex) +
                        "damage:" + std::to_string(attackDamage) + "this.SkillData.id:" + std::to_string(ID));
    }
}

}  // namespace App::Runtime::Battle
