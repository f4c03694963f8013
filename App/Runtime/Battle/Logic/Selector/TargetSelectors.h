#pragma once
#include <memory>
#include <vector>

#include "App/Runtime/Battle/Logic/Selector/ITargetSelector.h"

namespace App::Runtime::Battle {

class Role;
class Skill;

// The rules measured from a caster: a role candidate out of the caster's
// height range is skipped unless the skill attacks in the air.
#define ORU_CASTER_SELECTOR(Name, Kind)                                                    \
    class Name : public ITargetSelector {                                                  \
    public:                                                                                \
        Name(Role* caster, bool attackInAir) : Caster(caster), AttackInAir(attackInAir) {} \
        void setTargetSelector(Role* caster, bool attackInAir) {                           \
            Caster = caster;                                                               \
            AttackInAir = attackInAir;                                                     \
        }                                                                                  \
        cfg::TargetType Type() const override { return cfg::TargetType::Kind; }            \
        Element* FindTarget(const std::vector<Element*>& roles) override;                  \
        Role* Caster;                                                                      \
        bool AttackInAir;                                                                  \
    };
ORU_CASTER_SELECTOR(TargetSelector, Target)
ORU_CASTER_SELECTOR(NearestSelector, Nearest)
ORU_CASTER_SELECTOR(BackNearestSelector, BackNearest)
ORU_CASTER_SELECTOR(LastAttackerSelector, LastAttacker)
ORU_CASTER_SELECTOR(LastTargetSelector, LastTarget)
#undef ORU_CASTER_SELECTOR

class FarthestSelector : public ITargetSelector {
public:
    FarthestSelector(Role* caster, const Battle::Skill* skill, bool attackInAir)
        : Caster(caster), AttackInAir(attackInAir), Skill(skill) {}
    void setTargetSelector(Role* caster, const Battle::Skill* skill, bool attackInAir) {
        Caster = caster;
        Skill = skill;
        AttackInAir = attackInAir;
    }
    cfg::TargetType Type() const override { return cfg::TargetType::Farthest; }
    Element* FindTarget(const std::vector<Element*>& roles) override;
    Role* Caster;
    bool AttackInAir;
    const Battle::Skill* Skill;  // kept for the owner, not read by the search
};

class ApointIDSelector : public ITargetSelector {
public:
    explicit ApointIDSelector(int targetId) : TragetID(targetId) {}
    void setTargetSelector(int targetId) { TragetID = targetId; }
    cfg::TargetType Type() const override { return cfg::TargetType::AppointID; }
    Element* FindTarget(const std::vector<Element*>& roles) override;
    int TragetID;
};

#define ORU_PLAIN_SELECTOR(Name, Kind)                                          \
    class Name : public ITargetSelector {                                       \
    public:                                                                     \
        cfg::TargetType Type() const override { return cfg::TargetType::Kind; } \
        Element* FindTarget(const std::vector<Element*>& roles) override;       \
    };
ORU_PLAIN_SELECTOR(RandomSelector, Random)
ORU_PLAIN_SELECTOR(DeadBodySelector, DeadBody)
ORU_PLAIN_SELECTOR(WeakestSelector, Weakest)
ORU_PLAIN_SELECTOR(MaxHPSelector, MaxHP)
ORU_PLAIN_SELECTOR(MinHPSelector, MinHP)
ORU_PLAIN_SELECTOR(MaxMPSelector, MaxMP)
ORU_PLAIN_SELECTOR(MinMPSelector, MinMP)
ORU_PLAIN_SELECTOR(MaxPAttSelector, MaxPAtt)
ORU_PLAIN_SELECTOR(MaxMAttSelector, MaxMAtt)
ORU_PLAIN_SELECTOR(TopMostSelector, TopMost)
ORU_PLAIN_SELECTOR(DownMostSelector, DownMost)
ORU_PLAIN_SELECTOR(FrontMostSelector, FrontMost)
ORU_PLAIN_SELECTOR(BackMostSelector, BackMost)
#undef ORU_PLAIN_SELECTOR

// A skill's selectors, one cached object per kind for the skill object's whole
// life, so re-initialising a pooled skill creates nothing once each kind it
// uses has been made.
class SkillSelectorCache {
public:
    // The selector of the record's target kind, re-aimed; null for kinds the
    // skill's own target search handles or that have no selector.
    ITargetSelector* CreateTargetSelector(const cfg::Combat::FFSkillCfg& data, Role* caster,
                                          const Battle::Skill* skill);
    // Makes the selector of every kind up front, unaimed: a pooled skill that
    // takes a kind it never had then makes none mid-battle.
    void MakeEveryKind();

    std::unique_ptr<TargetSelector> normalTargetSelector;
    std::unique_ptr<RandomSelector> randomSelector;
    std::unique_ptr<WeakestSelector> weakestSelector;
    std::unique_ptr<MaxHPSelector> maxHPSelector;
    std::unique_ptr<MinHPSelector> minHPSelector;
    std::unique_ptr<NearestSelector> nearestSelector;
    std::unique_ptr<BackNearestSelector> backNearestSelector;
    std::unique_ptr<FarthestSelector> farthestSelector;
    std::unique_ptr<MaxMPSelector> maxMPSelector;
    std::unique_ptr<MinMPSelector> minMPSelector;
    std::unique_ptr<MaxPAttSelector> maxPAttSelector;
    std::unique_ptr<MaxMAttSelector> maxMAttSelector;
    std::unique_ptr<DeadBodySelector> deadBodySelector;
    std::unique_ptr<TopMostSelector> topMostSelector;
    std::unique_ptr<DownMostSelector> downMostSelector;
    std::unique_ptr<FrontMostSelector> frontMostSelector;
    std::unique_ptr<BackMostSelector> backMostSelector;
    std::unique_ptr<ApointIDSelector> apointIDSelector;
    std::unique_ptr<LastAttackerSelector> lastAttackerSelector;
    std::unique_ptr<LastTargetSelector> lastTargetSelector;

private:
    ITargetSelector* Select(cfg::TargetType kind, Role* caster, const Battle::Skill* skill, bool attackInAir,
                            int targetId);
};

}  // namespace App::Runtime::Battle
