#pragma once
#include "App/Config/Gen/Records.h"
#include "App/Runtime/Battle/Logic/Pool/IRecycle.h"
#include "Vell/Math/FixedVector.h"

namespace App::Runtime::Battle {

class Role;
class Element;
class Missile;

// A role's skill instance. The battle core reads only these members; the
// skill's casting, timeline and hits fill the rest.
class Skill : public IRecycle {
public:
    int ID = 0;
    const cfg::Combat::FFSkillCfg* Cfg = nullptr;
    const cfg::Combat::FFSkillGroupCfg* GroupData = nullptr;
    Role* Caster = nullptr;
    int childNum = 0;
    bool delayCollet = false;
    // -1 opponents, 1 own side: a missile's side is -(AntiSide).
    int AntiSide = 1;
    Element* TargetElem = nullptr;
    Vell::TSVector TargetPos{};
    Missile* BulletSubsidiary = nullptr;

    // Instant skills have no action timeline.
    bool IsInstant() const { return Cfg == nullptr || Cfg->ActionName.empty(); }
    cfg::SideType AffectedSide() const {
        return Cfg != nullptr ? static_cast<cfg::SideType>(-(AntiSide * Cfg->AffectedSide))
                              : cfg::SideType::Both;
    }
    // Hooks of the hit rules; a skill without them does nothing here.
    virtual void HitAtPos(const Vell::TSVector&, Missile*) {}
    virtual void OnBulletDisappeared(Missile*) {}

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
        delayCollet = false;
        AntiSide = 1;
        TargetElem = nullptr;
        TargetPos = {};
        BulletSubsidiary = nullptr;
    }
};

}  // namespace App::Runtime::Battle
