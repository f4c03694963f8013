/*
 * Checks the order in which SkillUsability::CanUse tests its conditions, since the first failing
 * one decides the result. A table of cases changes default inputs and names the expected code,
 * while a stub range check supplies a fixed answer and counts its calls. The stub answers TooFar
 * in the table, so that code means every earlier check passed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "App/Runtime/Battle/Logic/Skill/SkillUsability.h"

namespace App::Runtime::Battle {
namespace {

using Vell::FP;

// Gives the same answer each time. The counter is mutable because the interface method is const.
class FixedRange : public ISkillRangeCheck {
public:
    explicit FixedRange(ResultCode code) : code_(code) {}
    ResultCode WithInAttackRange() const override {
        ++calls;
        return code_;
    }
    mutable int calls = 0;

private:
    ResultCode code_;
};

// The setter receives the skill data, the caster state, the remaining cooldown, the trigger count
// and the ignore-cooldown flag, in that order, and changes only what its case needs.
struct Case {
    std::string name;
    std::function<void(cfg::Combat::FFSkillCfg&, SkillCasterState&, FP&, int&, bool&)> set;
    ResultCode expected;
};

// Several cases break two conditions at once, so the expected code shows which is tested first. A
// new check in CanUse needs a case that pairs it with its neighbours.
TEST(SkillUsabilityTest, FirstFailingCheckDecidesInOrder) {
    const std::vector<Case> cases = {
        {"ready", [](auto&, auto&, auto&, auto&, auto&) {}, ResultCode::TooFar},
        {"cooldown", [](auto&, auto&, FP& cd, auto&, auto&) { cd = FP(1); }, ResultCode::Cooldown},
        {"ignore passes the skill's cooldown",
         [](auto&, auto&, FP& cd, auto&, bool& ignore) {
             cd = FP(1);
             ignore = true;
         },
         ResultCode::TooFar},
        {"ignore never passes the common cooldown",
         [](auto&, SkillCasterState& c, auto&, auto&, bool& ignore) {
             c.CommonCooldown = FP(1);
             ignore = true;
         },
         ResultCode::Cooldown},
        {"trigger count before unconditional",
         [](cfg::Combat::FFSkillCfg& d, auto&, auto&, int& n, auto&) {
             // A count equal to the limit is already refused: 2 uses with a limit of 2.
             // Unconditional use does not lift this.
             d.TriggerCountLimit = 2;
             d.UnconditionalUse = true;
             n = 2;
         },
         ResultCode::TriggerCountLimit},
        {"unconditional skips MP, control and range",
         [](cfg::Combat::FFSkillCfg& d, SkillCasterState& c, auto&, auto&, auto&) {
             // Cost and sleep would each refuse the skill, and the stub would say TooFar. Success
             // therefore shows that all three are skipped.
             d.UnconditionalUse = true;
             d.CostMP = 100;
             c.BeSlept = true;
         },
         ResultCode::Success},
        {"mp", [](cfg::Combat::FFSkillCfg& d, auto&, auto&, auto&, auto&) { d.CostMP = 1; },
         ResultCode::MPNotEnough},
        {"only normal attack",
         [](auto&, SkillCasterState& c, auto&, auto&, auto&) {
             // Sleep is set too, yet the normal-attack rule answers first.
             c.CanOnlyNormalAttack = true;
             c.BeSlept = true;
         },
         ResultCode::OnlyNormalAttack},
        {"banished physical",
         [](cfg::Combat::FFSkillCfg& d, SkillCasterState& c, auto&, auto&, auto&) {
             d.AttackType = cfg::HurtType::PAtt;
             c.BeBanished = true;
             c.BeSlept = true;
         },
         ResultCode::PAttForbidden},
        {"banished magic is only asleep",
         [](cfg::Combat::FFSkillCfg& d, SkillCasterState& c, auto&, auto&, auto&) {
             // Differs from the case above only in the attack type: banishment does not stop
             // magic, so the sleep check decides.
             d.AttackType = cfg::HurtType::MAtt;
             c.BeBanished = true;
             c.BeSlept = true;
         },
         ResultCode::Stun},
        {"disabled physical",
         [](cfg::Combat::FFSkillCfg& d, SkillCasterState& c, auto&, auto&, auto&) {
             // Both flags are set here and in the next case; the attack type picks the one that
             // applies, Disable for physical and Silence for magic.
             d.AttackType = cfg::HurtType::PAtt;
             c.Disabled = true;
             c.Inhibited = true;
         },
         ResultCode::Disable},
        {"inhibited magic",
         [](cfg::Combat::FFSkillCfg& d, SkillCasterState& c, auto&, auto&, auto&) {
             d.AttackType = cfg::HurtType::MAtt;
             c.Disabled = true;
             c.Inhibited = true;
         },
         ResultCode::Silence},
        {"mind control spares the basic skill",
         [](auto&, SkillCasterState& c, auto&, auto&, auto&) {
             c.MindControlled = true;
             c.IsBasicSkill = true;
         },
         ResultCode::TooFar},
        {"mind control", [](auto&, SkillCasterState& c, auto&, auto&, auto&) { c.MindControlled = true; },
         ResultCode::MindChain},
        {"charmed manual skill",
         [](auto&, SkillCasterState& c, auto&, auto&, auto&) {
             // Being the basic skill, which spares a mind-controlled caster, does not help a
             // charmed one when the skill is manual.
             c.Charmed = true;
             c.IsManualSkill = true;
             c.IsBasicSkill = true;
         },
         ResultCode::Disable},
    };
    for (const Case& c : cases) {
        cfg::Combat::FFSkillCfg data;
        // Magic is the default and is set before the setter runs, so a case can still override it.
        data.AttackType = cfg::HurtType::MAtt;
        SkillCasterState caster;
        FP cd;
        int count = 0;
        bool ignore = false;
        c.set(data, caster, cd, count, ignore);
        FixedRange range(ResultCode::TooFar);
        EXPECT_EQ(SkillUsability::CanUse(data, cd, count, ignore, caster, &range), c.expected) << c.name;
        // The range check must not run once an earlier check has decided, nor for unconditional
        // use.
        if (c.expected != ResultCode::TooFar) {
            EXPECT_EQ(range.calls, 0) << c.name;
        }
    }
}

// A null range check means there is no target to measure, and the default data and caster pass
// everything else.
TEST(SkillUsabilityTest, WithoutTargetNoRangeIsChecked) {
    cfg::Combat::FFSkillCfg data;
    EXPECT_EQ(SkillUsability::CanUse(data, FP::Zero, 0, false, SkillCasterState{}, nullptr),
              ResultCode::Success);
    FixedRange inRange(ResultCode::Success);
    EXPECT_EQ(SkillUsability::CanUse(data, FP::Zero, 0, false, SkillCasterState{}, &inRange),
              ResultCode::Success);
    // With a check supplied, it is asked exactly once.
    EXPECT_EQ(inRange.calls, 1);
}

}  // namespace
}  // namespace App::Runtime::Battle
