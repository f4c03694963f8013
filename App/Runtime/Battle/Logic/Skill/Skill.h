#pragma once
#include "App/Config/Gen/Records.h"
#include "App/Runtime/Battle/Logic/Pool/IRecycle.h"

namespace App::Runtime::Battle {

class Role;

// A role's skill instance. The battle core reads only these members; the
// skill's casting, timeline and hits fill the rest.
class Skill : public IRecycle {
public:
    int ID = 0;
    const cfg::Combat::FFSkillCfg* Cfg = nullptr;
    const cfg::Combat::FFSkillGroupCfg* GroupData = nullptr;
    Role* Caster = nullptr;
    int childNum = 0;

    bool IsNormalAttack() const { return Cfg != nullptr && Cfg->NormalAttack; }
    cfg::SkillCategory Category() const {
        return Cfg != nullptr ? Cfg->SkillCategory : cfg::SkillCategory::NORMAL_SKILL;
    }
    void Recycle() override {
        ID = 0;
        Cfg = nullptr;
        GroupData = nullptr;
        Caster = nullptr;
        childNum = 0;
    }
};

}  // namespace App::Runtime::Battle
