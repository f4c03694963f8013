/*
 * Builds Skill instances from one shared config record and checks what setup derives from the
 * record and the caster. Create yields an instance already set up, InitSkill can set the same one
 * up again, and RecycleToPool ends its use. Derived results such as sides and converted times live
 * in the Skill, so tests are free to edit data between creations. Missing input shows as a null or
 * failed result along with an error in the log.
 */
#include <gtest/gtest.h>

#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Pool/ClassObjectPoolMgr.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "Vell/Core/Log.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Battle {
namespace {

using cfg::Role::AttrType;
using Vell::FP;

class SkillInstanceTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        caster.Side = cfg::SideType::Friend;
        caster.Attributes = &attrs;
        data.ID = 31;
        data.CD = 2000;
        data.InitCD = 1000;
    }
    Logic logic;
    Role caster;
    AttributeDataRoleBase attrs;
    cfg::Combat::FFSkillCfg data;
};

TEST_F(SkillInstanceTest, SetUpCopiesRecordValuesAndLeavesTheSharedRecordAlone) {
    data.TargetSide = 2;
    data.MaxRange = 0;
    data.PrepareTime = 1500;
    data.ContainAttrs.emplace_back();
    Skill* a = Skill::Create(nullptr, &data, &caster, &logic);
    Skill* b = Skill::Create(nullptr, &data, &caster, &logic);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Both must read alike: had the first setup written its result back into data, the second
    // would have started from a changed TargetSide. A MaxRange of 0 becomes 2 to the 31st, in
    // effect no limit, and 1500 ms become 1.5 s.
    for (Skill* s : {a, b}) {
        EXPECT_TRUE(s->ExcludeSelf);
        EXPECT_EQ(s->TargetSide, cfg::SideType::Friend);
        EXPECT_FLOAT_EQ(s->MaxRange, 2147483648.0f);
        EXPECT_EQ(s->PrepareTime, FP(3) / FP(2));
        EXPECT_EQ(s->cooldown.CDTime, FP(1));
        EXPECT_EQ(s->GetDebugInfo(), "skillid:31");
    }
    EXPECT_EQ(data.TargetSide, 2);

    data.TargetType = cfg::TargetType::Target;
    // Setting up the same instance again must recompute both fields. For TargetType Target the
    // record's side 2 no longer selects the caster's own side, and a stale ExcludeSelf would still
    // be true.
    a->InitSkill(nullptr, &data, &caster, nullptr);
    EXPECT_EQ(a->TargetSide, cfg::SideType::Enemy);
    EXPECT_FALSE(a->ExcludeSelf);
    ASSERT_NE(a->TargetSelector, nullptr);
    EXPECT_EQ(a->TargetSelector->Type(), cfg::TargetType::Target);

    EXPECT_TRUE(RecycleToPool(a));
    // a has already gone back, so these reads hold good while nothing else takes it from the pool.
    EXPECT_EQ(a->TargetSelector, nullptr);
    EXPECT_EQ(a->KeepHp, -FP::One);
    EXPECT_TRUE(RecycleToPool(b));
}

// The record's sides are the caster's: a monster's "enemy" is the player's
// side, and its "own side without itself" is the monsters'.
TEST_F(SkillInstanceTest, TargetSidesAreTakenFromTheCastersSide) {
    struct Case {
        cfg::TargetType type;
        int recordSide;
        cfg::SideType caster, want;
        bool excludeSelf;
    };
    using S = cfg::SideType;
    using T = cfg::TargetType;
    // A side of -1 means the opponents for Nearest but both sides for All.
    const Case cases[] = {
        {T::Target, 1, S::Friend, S::Enemy, false},   {T::Target, 1, S::Enemy, S::Friend, false},
        {T::Nearest, 2, S::Friend, S::Friend, true},  {T::Nearest, 2, S::Enemy, S::Enemy, true},
        {T::Nearest, -1, S::Enemy, S::Friend, false}, {T::All, -1, S::Enemy, S::Both, false},
    };
    for (const Case& c : cases) {
        caster.Side = c.caster;
        data.TargetType = c.type;
        data.TargetSide = c.recordSide;
        Skill* s = Skill::Create(nullptr, &data, &caster, &logic);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->TargetSide, c.want)
            << static_cast<int>(c.type) << " " << c.recordSide << " " << static_cast<int>(c.caster);
        EXPECT_EQ(s->ExcludeSelf, c.excludeSelf) << c.recordSide;
        EXPECT_TRUE(RecycleToPool(s));
    }
}

TEST_F(SkillInstanceTest, CooldownUsesTheCastersAttributes) {
    attrs.SetValue(AttrType::HeroSkillCastRate, 2500);
    Skill* s = Skill::Create(nullptr, &data, &caster, &logic);
    // 2000 x (1 - 0.25) = 1500, the same time the cast below loads as 1.5 s.
    EXPECT_EQ(s->CD(), 1500);
    SkillCasterState state;
    EXPECT_EQ(s->CanUse(state, nullptr), ResultCode::Cooldown);
    s->cooldown.UpdateCDTime(FP(1), true);
    EXPECT_EQ(s->CanUse(state, nullptr), ResultCode::Success);
    s->cooldown.ResetCDTime(false, &attrs);
    EXPECT_EQ(s->cooldown.CDTime, FP(3) / FP(2));
    RecycleToPool(s);

    // A skill without a caster is still created; CanUse then answers Failed rather than Cooldown,
    // although the record has an initial wait.
    Skill* orphan = Skill::Create(nullptr, &data, nullptr, &logic);
    EXPECT_EQ(orphan->CanUse(state, nullptr), ResultCode::Failed);
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "CasterRole == null"));
    RecycleToPool(orphan);
}

TEST_F(SkillInstanceTest, MissingRecordsAreLoggedAndYieldNoSkill) {
    EXPECT_EQ(Skill::GetSkillData(0, nullptr), nullptr);
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "Skill Id Is Zero"));
    // Both lookups return null, so a caller has to test the result before using it; the log texts
    // tell a zero id from an unknown one.
    EXPECT_EQ(Skill::Create(77, nullptr), nullptr);
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "No Skill Data found by SkillID: 77"));
}

TEST_F(SkillInstanceTest, TriggerConditionsNeedEveryBitAndOpenPassives) {
    data.TriggerType = static_cast<cfg::TriggerType>(static_cast<int>(cfg::TriggerType::Damage) |
                                                     static_cast<int>(cfg::TriggerType::isCrit));
    data.ActiveType = cfg::SkillType::Passive;
    Skill* s = Skill::Create(nullptr, &data, &caster, &logic);
    // The asked type needs all its bits in the record, so Damage matches Damage | isCrit and the
    // extra bit does no harm. Dodge is absent and fails.
    EXPECT_TRUE(s->MatchTriggerCond(cfg::TriggerType::Damage, false));
    EXPECT_FALSE(s->MatchTriggerCond(cfg::TriggerType::Damage, true));
    EXPECT_FALSE(s->MatchTriggerCond(cfg::TriggerType::Dodge, false));
    // Set after Create and still seen, so the skill reads this through the shared record rather
    // than a copy. Reaching the limit counts as limited: 1 of 1.
    data.TriggerCountLimit = 1;
    s->_triggerCount = 1;
    EXPECT_TRUE(s->TriggerCountLimited());
    RecycleToPool(s);
}

}  // namespace
}  // namespace App::Runtime::Battle
