#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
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
    const int count = AttackNum() > 1 ? AttackNum() : 1;
    switch (Cfg->AttackType) {
        case cfg::HurtType::None:
        case cfg::HurtType::Heal:
        case cfg::HurtType::Heal_a:
        case cfg::HurtType::Heal_b:
            return;
        default:
            break;
    }
    for (int i = 0; i < count && role->StillAlive(); ++i) {
        bool crit = false;
        Caster->Strike(this, role, crit, i);
    }
}

}  // namespace App::Runtime::Battle
