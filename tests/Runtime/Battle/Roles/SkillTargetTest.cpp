/*
 * Searches for a skill's target and lands its delayed hits in a small battle built by hand. The
 * fixture wires four roles into one Logic, and Make creates a pooled Skill that reads the shared
 * data and caster. The search tests change roles between calls and search again at once; a changed
 * target type is followed by InitSkill on the same skill. The last test needs no fixture roles: it
 * steps UpdateDelayHitEffect by hand and watches the per-side count of pending revivals.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Missile/Missile.h"
#include "App/Runtime/Battle/Logic/Pool/ClassObjectPoolMgr.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/Logic/Utils/Const.h"
#include "Vell/Core/Log.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Battle {
namespace {

using Vell::FP;

// The far foe stands before the near one in AllRoleList, so a nearest result cannot come from list
// order. The caster and ally are friends, foe is at x 300 and farFoe at x 5000.
class SkillTargetTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        for (Role* r : {&caster, &ally, &foe, &farFoe}) {
            r->Logic = &logic;
            r->CurrState = RoleState::Idle;
            r->Side = cfg::SideType::Friend;
        }
        foe.Side = farFoe.Side = cfg::SideType::Enemy;
        foe.CurrPosition = {300, 0, 0};
        farFoe.CurrPosition = {5000, 0, 0};
        logic.AllRoleList = {&caster, &farFoe, &ally, &foe};
        data.ID = 5;
        data.TargetType = cfg::TargetType::Target;
    }
    // The skill goes back to the pool while its battle and caster still exist. The lists hold raw
    // pointers to roles and missiles, so they are emptied before the base teardown.
    void TearDown() override {
        if (skill != nullptr) RecycleToPool(skill);
        logic.AllRoleList.clear();
        logic.CastEffects.clear();
        EngineTest::TearDown();
    }
    // Call it once per test: TearDown recycles just the last skill stored here.
    Skill* Make() {
        skill = Skill::Create(nullptr, &data, &caster, &logic);
        return skill;
    }

    Logic logic;
    Role caster, ally, foe, farFoe;
    cfg::Combat::FFSkillCfg data;
    Skill* skill = nullptr;
};

TEST_F(SkillTargetTest, NearestFoeFoundAndRangeRadiusDropsFarOnes) {
    Make();
    ASSERT_TRUE(skill->FindTarget());
    EXPECT_EQ(skill->TargetElem, &foe);
    EXPECT_EQ(skill->TargetPos, foe.CurrPosition);
    foe.dead = true;
    ASSERT_TRUE(skill->FindTarget());
    EXPECT_EQ(skill->TargetElem, &farFoe);
    // With foe dead and farFoe at 5000, a radius of 1000 leaves no candidate. The failed search
    // must also clear the element the previous one left behind.
    caster.RangeRadius = 1000;
    EXPECT_FALSE(skill->FindTarget());
    EXPECT_EQ(skill->TargetElem, nullptr);
    EXPECT_FALSE(skill->FoundTarget);
    // At (600, 800) the length is the radius; a raw step more on x keeps its
    // floor there, two steps pass it.
    const std::pair<int, bool> steps[] = {{0, true}, {1, true}, {2, false}};
    for (const auto& [extra, found] : steps) {
        // Foe is still dead, so the outcome rests on this one distance.
        farFoe.CurrPosition = {FP::FromRaw(FP(600).RawValue() + extra), FP(800), FP::Zero};
        EXPECT_EQ(skill->FindTarget(), found) << extra;
    }
    caster.IsGamePlayer = true;  // the player's own skills ignore the radius
    EXPECT_TRUE(skill->FindTarget());
}

TEST_F(SkillTargetTest, FilterSkipsHiddenBanishedAndSelfAndAddsKillableMissiles) {
    data.AttackType = cfg::HurtType::PAtt;
    data.TargetSide = 2;  // friends except the caster
    data.TargetType = cfg::TargetType::Nearest;
    Make();
    // The caster is a friend too, but side value 2 leaves it out, so only the ally remains.
    EXPECT_EQ(skill->FilterElements(&caster, skill->TargetSide, false, false),
              (std::vector<Element*>{&ally}));
    ally.buffEffectData.Set(cfg::ControlEffect{24}, 1);  // banished: out of reach of physical skills
    EXPECT_TRUE(skill->FilterElements(&caster, skill->TargetSide, false, false).empty());
    ally.buffEffectData = BuffEffectData{};
    ally.buffEffectData.Add(cfg::ControlEffect::Invisible, 1);
    EXPECT_TRUE(skill->FilterElements(&caster, skill->TargetSide, false, false).empty());
    // The ally is still invisible here; FriendCanHit alone brings it back for its own side.
    ally.FriendCanHit = 1;
    EXPECT_EQ(skill->FilterElements(&caster, skill->TargetSide, false, false).size(), 1u);

    Missile killable, sturdy;
    killable.Side = sturdy.Side = cfg::SideType::Enemy;
    killable.canBeKilled = true;
    // The sturdy missile comes first yet is left out. The killable one follows the roles, which
    // keep their AllRoleList order, farFoe before foe.
    logic.CastEffects = {&sturdy, &killable};
    EXPECT_EQ(skill->FilterElements(&caster, cfg::SideType::Enemy, false, true),
              (std::vector<Element*>{&farFoe, &foe, &killable}));
    // Both missiles are locals of this test while logic belongs to the fixture, so the list must
    // not keep their addresses.
    logic.CastEffects.clear();

    // A pressed direction keeps only the roles it points at.
    caster.IsGamePlayer = caster.IsPlayerControlled = true;
    // Both foes lie on the positive x side of the caster, so pressing left leaves none and
    // pressing right leaves two.
    skill->PressOrient = {-1, 0, 0};
    EXPECT_TRUE(skill->FilterElements(&caster, cfg::SideType::Enemy, false, false).empty());
    skill->PressOrient = {1, 0, 0};
    EXPECT_EQ(skill->FilterElements(&caster, cfg::SideType::Enemy, false, false).size(), 2u);
}

// In a crowd the search around the caster comes from the ground grid; it
// must give the whole list's candidates within the reach, in the same order,
// as the crowd moves and changes sides.
TEST_F(SkillTargetTest, TheGridAroundTheCasterGivesTheWholeListsCandidatesInACrowd) {
    data.TargetType = cfg::TargetType::Nearest;
    Make();
    // Sized once and never resized, because AllRoleList keeps the address of each element.
    std::vector<Role> crowd(80);
    for (std::size_t i = 0; i < crowd.size(); ++i) {
        Role& r = crowd[i];
        r.Logic = &logic;
        r.CurrState = RoleState::Idle;
        r.Side = i % 3 == 0 ? cfg::SideType::Friend : cfg::SideType::Enemy;
        // The multipliers scatter the roles over x from -600 to 599 and y from -400 to 399; role 5
        // lands at (485 - 600, 305 - 400) = (-115, -95). The spread puts roles inside and outside
        // the reaches tested below.
        r.SetPosition({static_cast<int>(i * 97 % 1200) - 600, static_cast<int>(i * 61 % 800) - 400, 0},
                      false);
        logic.AllRoleList.push_back(&r);
    }
    crowd[5].dead = true;
    const auto check = [&](const char* when) {
        for (const FP reach : {FP(50), FP(201), FP(700)}) {
            for (const cfg::SideType side :
                 {cfg::SideType::Enemy, cfg::SideType::Friend, cfg::SideType::Both}) {
                const std::vector<Element*> near = skill->FilterElements(&caster, side, false, false, reach);
                std::vector<Element*> full;
                for (Element* e : skill->FilterElements(&caster, side, false, false)) {
                    // The reach is a square with its edges included, not a circle: at reach 50 an
                    // offset of (50, 50) counts although its length is about 71. Comparing the
                    // vectors checks the order as well as the members.
                    if (FP::Abs(e->CurrPosition.x - caster.CurrPosition.x) <= reach &&
                        FP::Abs(e->CurrPosition.y - caster.CurrPosition.y) <= reach) {
                        full.push_back(e);
                    }
                }
                EXPECT_EQ(near, full)
                    << when << " reach " << reach.AsInt() << " side " << static_cast<int>(side);
            }
        }
    };
    check("placed");
    caster.SetPosition({100, 50, 0}, false);
    // Every fourth role moves close to the caster at (100, 50). Role 40 lands at x 150, exactly on
    // the edge of reach 50, and role 44 at x 154 is just past it.
    for (std::size_t i = 0; i < crowd.size(); i += 4)
        crowd[i].SetPosition({110 + static_cast<int>(i), 40, 0}, false);
    check("moved");
    // Role 8 was an enemy and role 9 a friend. Their sides change without a new SetPosition, and
    // the search must still see the change.
    crowd[8].Side = cfg::SideType::Friend;
    crowd[9].Side = cfg::SideType::Enemy;
    check("sides changed");
    // The crowd is destroyed when this test ends, before TearDown runs, so its pointers leave the
    // list here.
    logic.AllRoleList.clear();
}

TEST_F(SkillTargetTest, KindsWithoutSelector) {
    data.TargetType = cfg::TargetType::Self;
    Make();
    ASSERT_TRUE(skill->FindTarget());
    EXPECT_EQ(skill->TargetElem, &caster);

    data.TargetType = cfg::TargetType::SendSkillToMaster;
    skill->InitSkill(nullptr, &data, &caster, &logic);
    EXPECT_FALSE(skill->FindTarget());  // no master: nothing to send to
    caster.MasterRole = &ally;
    EXPECT_TRUE(skill->FindTarget());
    EXPECT_EQ(skill->TargetElem, &ally);

    data.TargetType = cfg::TargetType::Position;
    // Facing positive y, a shift of 100 on y puts the target point at y 100. The search succeeds
    // without an element, so success does not imply a non-null TargetElem.
    data.AreaShift = {0, 100, 0};
    caster.FaceDirection({0, 1, 0});
    skill->InitSkill(nullptr, &data, &caster, &logic);
    ASSERT_TRUE(skill->FindTarget());
    EXPECT_EQ(skill->TargetElem, nullptr);
    EXPECT_NEAR(skill->TargetPos.y.AsDouble(), 100.0, 1e-3);

    data.TargetType = cfg::TargetType::MaxPDef;
    skill->InitSkill(nullptr, &data, &caster, &logic);
    EXPECT_FALSE(skill->FindTarget());
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "No Target Selector Create for type: MaxPDef"));
    // A type the enum does not name (other design data) is logged by its number.
    data.TargetType = static_cast<cfg::TargetType>(77);
    skill->InitSkill(nullptr, &data, &caster, &logic);
    EXPECT_FALSE(skill->FindTarget());
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "No Target Selector Create for type: 77"));
}

}  // namespace
}  // namespace App::Runtime::Battle

namespace App::Runtime::Battle {
namespace {

// Records the hits that land.
class RecordingSkill : public Skill {
public:
    // Replaces the real effect, so a landing hit only leaves a record. Both vectors grow together
    // and share an index.
    void HitTakeEffect(Element* target, Element*, bool forDeath, bool fromDelay) override {
        landed.push_back(target);
        EXPECT_TRUE(fromDelay);
        deathFlags.push_back(forDeath);
    }
    std::vector<Element*> landed;
    std::vector<bool> deathFlags;
};

class DelayHitTest : public Vell::Test::EngineTest {};

// The hit parked second has the shorter delay and lands first, so landing follows the delay and
// not the order of parking. Only the hit flagged as a death hit raises the side's count, and
// landing lowers it again.
TEST_F(DelayHitTest, ParkedHitsLandWhenTheirDelayRunsOutAndHoldPendingRevivals) {
    Logic logic;
    Role a, b;
    a.Side = b.Side = cfg::SideType::Friend;
    RecordingSkill s;
    s.Logic = &logic;
    s.AddDelayHitEffect(50, &a, nullptr, false);
    s.AddDelayHitEffect(20, &b, nullptr, true);
    EXPECT_EQ(logic.WaitReviveCount[cfg::SideType::Friend], 1);

    s.UpdateDelayHitEffect(Const::FixedDeltaTime);
    EXPECT_EQ(s.landed, (std::vector<Element*>{&b}));
    EXPECT_EQ(logic.WaitReviveCount[cfg::SideType::Friend], 0);
    s.UpdateDelayHitEffect(Const::FixedDeltaTime);
    EXPECT_EQ(s.landed, (std::vector<Element*>{&b, &a}));
    EXPECT_TRUE(s.delayHitDataList.empty());

    // Dropping a parked revival hit releases its side.
    s.AddDelayHitEffect(500, &b, nullptr, true);
    EXPECT_EQ(logic.WaitReviveCount[cfg::SideType::Friend], 1);
    // Recycling drops the parked hit without landing it, so landed stays at two. The count must
    // fall here, since no hit is left to lower it later.
    s.Recycle();
    EXPECT_EQ(logic.WaitReviveCount[cfg::SideType::Friend], 0);
    EXPECT_EQ(s.landed.size(), 2u);
}

}  // namespace
}  // namespace App::Runtime::Battle
