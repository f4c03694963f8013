/*
 * Pins down which candidate each target selector picks from a given list, including ties, start
 * values and empty input. The fixture makes roles with stable addresses, and most tests hand them
 * to one selector directly, in a chosen order, because order settles ties. One test compares the
 * nearest searches with a plain loop over pseudo-random crowds. The last two cover
 * SkillSelectorCache, which keeps one object per kind and aims it anew on each request.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Records/AttributeData.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Selector/TargetSelectors.h"
#include "App/Runtime/Battle/Logic/Utils/RandomUtil.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Battle {
namespace {

using Vell::FP;

class TargetSelectorTest : public Vell::Test::EngineTest {
protected:
    // Every role, the caster included, starts as an enemy of height 100, with its own config
    // record. Selectors get their lists ready made here, so side matters only to rules that read
    // it.
    Role* MakeRole(int x, int y = 0, int z = 0, int radius = 0, int id = 1) {
        auto& rec = records.emplace_back();
        rec.ID = id;
        rec.RoleHeight = 100;
        roles.push_back(std::make_unique<Role>());
        Role* r = roles.back().get();
        r->BaseData = &rec;
        r->CurrPosition = TSVector{x, y, z};
        r->Radius = radius;
        r->Side = cfg::SideType::Enemy;
        return r;
    }
    std::vector<Element*> List(std::initializer_list<Element*> l) { return l; }

    // Roles point into these records. Adding to the back of a deque leaves existing elements in
    // place, where a vector could move them and leave BaseData dangling.
    std::deque<cfg::Combat::FFHeroCfg> records;
    std::vector<std::unique_ptr<Role>> roles;
};

TEST_F(TargetSelectorTest, TargetScoresCappedDistanceLessRadiusEarlierWinsTies) {
    Role* caster = MakeRole(0);
    TargetSelector s(caster, false);
    Role* insideA = MakeRole(50, 0, 0, 100);
    Role* insideB = MakeRole(10, 0, 0, 100);
    // Distance less radius gives -50 and -90, and both are raised to 0. The earlier one wins
    // although the other is nearer.
    EXPECT_EQ(s.FindTarget(List({insideA, insideB})), insideA);  // both score 0

    // Beyond the threshold the distance is capped: 20000 and 15000 score alike.
    Role* far20 = MakeRole(20000, 0, 0, 10);
    Role* far15 = MakeRole(15000, 0, 0, 10);
    EXPECT_EQ(s.FindTarget(List({far20, far15})), far20);
    EXPECT_EQ(s.FindTarget(List({far15, far20})), far15);
    EXPECT_EQ(s.FindTarget({}), nullptr);

    // Out of the caster's height range unless the skill attacks in the air.
    Role* flying = MakeRole(5, 0, 500);
    // The caster spans heights 0 to 100 and the flying role 500 to 600, so the much farther
    // candidate wins.
    EXPECT_EQ(s.FindTarget(List({flying, far15})), far15);
    s.setTargetSelector(caster, true);
    EXPECT_EQ(s.FindTarget(List({flying, far15})), flying);
    // Touching spans count as in range.
    Role* touching = MakeRole(5, 0, 100);
    s.setTargetSelector(caster, false);
    EXPECT_EQ(s.FindTarget(List({touching, far15})), touching);
}

TEST_F(TargetSelectorTest, NearestSkipsScaledComponentsBeyondAThousandAndBackNearestOnlyBehind) {
    Role* caster = MakeRole(0);
    caster->FaceDirection(TSVector{1, 0, 0});
    NearestSelector n(caster, false);
    // Offsets are divided by 100 before the limit of 1000 is applied: 100001 scales to 1000.01 and
    // is skipped, while 100000 scales to exactly 1000 and stays.
    EXPECT_EQ(n.FindTarget(List({MakeRole(100001)})), nullptr);
    Role* edge = MakeRole(100000);
    EXPECT_EQ(n.FindTarget(List({edge})), edge);
    // The nearest of several, and of equally near ones the earlier, wherever
    // the nearest stands in the list.
    Role* far = MakeRole(300);
    Role* up = MakeRole(0, 120);
    Role* back = MakeRole(-120);
    // Up and back are both 120 away, so their order in the list decides, even with the farther
    // role standing between or before them.
    EXPECT_EQ(n.FindTarget(List({far, up, back})), up);
    EXPECT_EQ(n.FindTarget(List({back, far, up})), back);
    EXPECT_EQ(n.FindTarget(List({up, far})), up);

    BackNearestSelector b(caster, false);
    Role* front = MakeRole(50);
    Role* beside = MakeRole(0, 50);
    Role* behind = MakeRole(-300);
    // The caster faces positive x. The role beside it is at a right angle, which does not count as
    // behind, so nothing is found although both candidates are close.
    EXPECT_EQ(b.FindTarget(List({front, beside})), nullptr);
    EXPECT_EQ(b.FindTarget(List({front, beside, behind})), behind);
}

// Crowds on a lattice of hundreds, a few raw steps off it, so scaled lengths
// tie or all but tie, some beyond the size limit: the choice is the first
// candidate of least scaled length, as a plain search of every one gives it.
TEST_F(TargetSelectorTest, NearestInACrowdIsTheFirstOfTheLeastScaledLength) {
    Role* caster = MakeRole(0);
    // The caster itself stands 37 raw steps off the lattice, which keeps distances to mirrored
    // points from matching exactly.
    caster->CurrPosition = TSVector{FP::FromRaw(37), FP(-200), FP::Zero};
    caster->FaceDirection(TSVector{-1, 0, 0});
    NearestSelector nearest(caster, false);
    BackNearestSelector back(caster, false);
    // The reference answer. The strict comparison keeps the first of equal lengths, so a selector
    // that replaces on a tie would differ from it.
    const auto plain = [&](const std::vector<Element*>& list, bool behindOnly) {
        Element* result = nullptr;
        FP best = FP::MaxValue;
        for (Element* e : list) {
            const TSVector d = (caster->CurrPosition - e->CurrPosition) / FP(100);
            if (FP::Abs(d.x) > FP(1000) || FP::Abs(d.y) > FP(1000) || FP::Abs(d.z) > FP(1000)) continue;
            // The offset runs from the candidate to the caster, so a positive dot product with the
            // facing means the candidate is behind. Facing negative x, a candidate at larger x
            // gives a negative offset and hence a positive product.
            if (behindOnly && !(TSVector::Dot(caster->FaceDirection(), d) > FP::Zero)) continue;
            if (d.magnitude() < best) {
                best = d.magnitude();
                result = e;
            }
        }
        return result;
    };
    // A fixed seed makes each run build the same crowds, so a failing trial number can be
    // repeated.
    std::uint64_t seed = 12345;
    const auto next = [&](int n) {
        // Unsigned arithmetic wraps by definition. The shift leaves 31 bits, and the remainder
        // gives 0 to n - 1, so n must be positive.
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<int>((seed >> 33) % static_cast<std::uint64_t>(n));
    };
    const auto near = [&](int hundreds) {
        // Moves a multiple of 100 by -80 to 80 raw steps, enough to make lengths differ by almost
        // nothing.
        return FP::FromRaw(FP(100 * hundreds).RawValue() + next(161) - 80);
    };
    for (int trial = 0; trial < 200; ++trial) {
        std::vector<Element*> list;
        // Every fourth trial reaches out to 1100 hundreds, which scales to 1100 and passes the
        // limit of 1000. The others stay within 12 hundreds, where ties and near ties are
        // frequent.
        const int spread = trial % 4 == 0 ? 1100 : 12;
        for (int i = 0, n = 2 + next(60); i < n; ++i) {
            Role* r = MakeRole(0);
            r->CurrPosition =
                TSVector{near(next(2 * spread) - spread), near(next(2 * spread) - spread), FP::Zero};
            list.push_back(r);
        }
        ASSERT_EQ(nearest.FindTarget(list), plain(list, false)) << trial;
        ASSERT_EQ(back.FindTarget(list), plain(list, true)) << trial;
    }
}

TEST_F(TargetSelectorTest, HpAndMpRulesUseIntegerQuotientsAndStartValues) {
    auto withHp = [&](std::int64_t hp, std::int64_t maxHp, std::int64_t mp = 0) {
        Role* r = MakeRole(0);
        r->HP = hp;
        r->MaxHP = maxHp;
        r->MP = mp;
        return r;
    };
    Role* full = withHp(100, 100);
    Role* hurtA = withHp(99, 100);
    Role* hurtB = withHp(1, 100);
    Role* doubled = withHp(200, 100);
    WeakestSelector weakest;
    // The score is HP divided by MaxHP in whole numbers: 99/100 and 1/100 both give 0, and 100/100
    // gives 1. The barely hurt role wins because it comes first.
    EXPECT_EQ(weakest.FindTarget(List({full, hurtA, hurtB})), hurtA);  // both damaged score 0
    EXPECT_EQ(weakest.FindTarget(List({full, withHp(100, 100)})), full);
    // A quotient of 2 does not beat the start value, so even a lone candidate can be refused.
    EXPECT_EQ(weakest.FindTarget(List({doubled})), nullptr);

    MaxHPSelector maxHp;
    // Here the quotient has to rise above 0, so a list of damaged roles yields nothing.
    EXPECT_EQ(maxHp.FindTarget(List({hurtA, hurtB})), nullptr);
    EXPECT_EQ(maxHp.FindTarget(List({hurtA, full, withHp(100, 100)})), full);

    MinHPSelector minHp;
    Role* lowA = withHp(5, 100);
    Role* lowB = withHp(5, 100);
    EXPECT_EQ(minHp.FindTarget(List({full, lowA, lowB})), lowA);

    MaxMPSelector maxMp;
    MinMPSelector minMp;
    // Neither 0 nor -5 beats the start value of the largest-MP rule.
    EXPECT_EQ(maxMp.FindTarget(List({withHp(1, 1, 0), withHp(1, 1, -5)})), nullptr);
    Role* mp2000 = withHp(1, 1, 2000);
    // 2000 is not below the start value of the smallest-MP rule, so this list gives null while 10
    // below is accepted.
    EXPECT_EQ(minMp.FindTarget(List({mp2000})), nullptr);
    Role* mp10 = withHp(1, 1, 10);
    EXPECT_EQ(maxMp.FindTarget(List({mp10, mp2000})), mp2000);
    EXPECT_EQ(minMp.FindTarget(List({mp2000, mp10})), mp10);
}

// The pet is nearly out of HP and dead, so it would win both role rules if its element type were
// not checked. The position rules compare y alone: 900 for the pet, 10 for the role and -900 for
// the missile.
TEST_F(TargetSelectorTest, RoleRulesSkipPetsAndMissilesWhilePositionRulesTakeThem) {
    Role* pet = MakeRole(0, 900);
    pet->ElemType = cfg::ElementType::PetRole;
    pet->HP = 1;
    pet->MaxHP = 100;
    pet->dead = true;
    Element missile;
    missile.ElemType = cfg::ElementType::Bullet;
    missile.CurrPosition = TSVector{0, -900, 0};
    Role* role = MakeRole(0, 10);
    role->HP = role->MaxHP = 100;

    EXPECT_EQ(WeakestSelector().FindTarget(List({pet, &missile, role})), role);
    EXPECT_EQ(DeadBodySelector().FindTarget(List({pet, &missile})), nullptr);
    EXPECT_EQ(TopMostSelector().FindTarget(List({role, pet, &missile})), pet);
    EXPECT_EQ(DownMostSelector().FindTarget(List({role, pet, &missile})), &missile);

    role->dead = true;
    Role* laterDead = MakeRole(0);
    laterDead->dead = true;
    EXPECT_EQ(DeadBodySelector().FindTarget(List({pet, role, laterDead})), role);

    // A matching pet is a fighter with a record; the later match wins.
    pet->BaseData = &records.emplace_back();
    // The cast is valid because the records themselves are not const; only the pointer in the role
    // is.
    const_cast<cfg::Combat::FFHeroCfg*>(pet->BaseData)->ID = 7;
    Role* seven = MakeRole(0, 0, 0, 0, 7);
    ApointIDSelector byId(7);
    // The pet stands last and wins, unlike the rules where the earlier of equals is kept. The
    // missile between them is passed over.
    EXPECT_EQ(byId.FindTarget(List({seven, &missile, pet})), pet);
    byId.setTargetSelector(8);
    EXPECT_EQ(byId.FindTarget(List({seven, pet})), nullptr);
}

TEST_F(TargetSelectorTest, AttackRulesCompareFullValuesAndSkipRolesWithoutStores) {
    AttributeDataRoleBase strong, weak, none;
    // The two values differ by 1 at about 5.5 trillion. Narrowed to a float they would be equal,
    // so the comparison has to keep all 64 bits.
    strong.PAtt(std::int64_t{5} << 40);
    weak.PAtt((std::int64_t{5} << 40) - 1);
    none.PAtt(0);
    Role* noStore = MakeRole(0);
    Role* a = MakeRole(0);
    a->Attributes = &weak;
    Role* b = MakeRole(0);
    b->Attributes = &strong;
    Role* zero = MakeRole(0);
    zero->Attributes = &none;
    EXPECT_EQ(MaxPAttSelector().FindTarget(List({noStore, a, b})), b);
    // A role without a store is skipped, and a store that was given no magic attack does not win
    // either.
    EXPECT_EQ(MaxMAttSelector().FindTarget(List({zero, noStore})), nullptr);
}

TEST_F(TargetSelectorTest, FrontAndBackMostKeepAnExtremePerSide) {
    Role* f1 = MakeRole(100);
    Role* f2 = MakeRole(300);
    f1->Side = f2->Side = cfg::SideType::Friend;
    Role* e1 = MakeRole(500);
    Role* e2 = MakeRole(200);
    // For friends the front is the larger x, 300 over 100; for enemies it is the smaller, 200 over
    // 500. The back rule turns both around.
    EXPECT_EQ(FrontMostSelector().FindTarget(List({f1, f2})), f2);
    EXPECT_EQ(FrontMostSelector().FindTarget(List({e1, e2})), e2);
    EXPECT_EQ(BackMostSelector().FindTarget(List({f2, f1})), f1);
    EXPECT_EQ(BackMostSelector().FindTarget(List({e2, e1})), e1);
    // Mixed: the last candidate that improved its own side's extreme.
    EXPECT_EQ(FrontMostSelector().FindTarget(List({f2, e1, e2, f1})), e2);
}

TEST_F(TargetSelectorTest, LastAttackerAndLastTargetComeFromTheCaster) {
    Role* caster = MakeRole(0);
    Role* attacker = MakeRole(50);
    Role* high = MakeRole(0, 0, 1000);
    Role* candidate = MakeRole(10);
    EXPECT_EQ(LastAttackerSelector(nullptr, false).FindTarget({}), nullptr);
    caster->LastAttacker = attacker;
    // The answer comes from the caster and not from the list, so an empty list still finds the
    // attacker. Height range applies as elsewhere: the role at 1000 needs the air attack flag.
    EXPECT_EQ(LastAttackerSelector(caster, false).FindTarget({}), attacker);
    caster->LastAttacker = high;
    EXPECT_EQ(LastAttackerSelector(caster, false).FindTarget({}), nullptr);
    EXPECT_EQ(LastAttackerSelector(caster, true).FindTarget({}), high);

    LastTargetSelector last(caster, false);
    EXPECT_EQ(last.FindTarget(List({candidate})), candidate);  // no last target: nearest by plain length
    caster->LastAttackTarget = attacker;
    EXPECT_EQ(last.FindTarget({}), attacker);
    caster->LastAttackTarget = high;
    // The fallback to the list is only for a caster without a last target. One that is out of
    // height range gives null, although a reachable candidate is listed.
    EXPECT_EQ(last.FindTarget(List({candidate})), nullptr);
}

TEST_F(TargetSelectorTest, RandomDrawsOncePerCandidateAndRepeatsWithTheSeed) {
    std::vector<Element*> five;
    for (int i = 0; i < 5; ++i) five.push_back(MakeRole(i));
    // Each candidate draws from its battle's generator.
    Logic logic;
    for (Element* e : five) e->Logic = &logic;
    RandomSelector s;
    logic.Random().SetTSRandomSeed(3);
    Element* first = s.FindTarget(five);
    // One draw per candidate is part of the contract: another number would shift every later draw
    // from the same battle generator and break replay from a seed.
    EXPECT_EQ(logic.Random().TSDrawCount(), 5u);
    logic.Random().SetTSRandomSeed(3);
    EXPECT_EQ(s.FindTarget(five), first);
    EXPECT_EQ(s.FindTarget({}), nullptr);
    // The battle is local to this test, but the fixture's roles outlive it, so they let go of it
    // first.
    for (Element* e : five) e->Logic = nullptr;
}

TEST_F(TargetSelectorTest, SkillCacheKeepsOneObjectPerKindAndReAimsIt) {
    SkillSelectorCache cache;
    cfg::Combat::FFSkillCfg data;
    Role* c1 = MakeRole(0);
    Role* c2 = MakeRole(0);
    data.TargetType = cfg::TargetType::Nearest;
    ITargetSelector* first = cache.CreateTargetSelector(data, c1, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Type(), cfg::TargetType::Nearest);
    data.AttackInAir = true;
    // The same object comes back with a new caster and flag. A pointer kept from an earlier
    // request is therefore re-aimed by the next request for that kind.
    EXPECT_EQ(cache.CreateTargetSelector(data, c2, nullptr), first);
    EXPECT_EQ(cache.nearestSelector->Caster, c2);
    EXPECT_TRUE(cache.nearestSelector->AttackInAir);

    data.TargetType = cfg::TargetType::AppointID;
    data.TargetID = 44;
    EXPECT_EQ(cache.CreateTargetSelector(data, c1, nullptr)->Type(), cfg::TargetType::AppointID);
    EXPECT_EQ(cache.apointIDSelector->TragetID, 44);

    // These kinds, and a number the enum does not name, have no selector, so callers must be ready
    // for null.
    for (cfg::TargetType none :
         {cfg::TargetType::None, cfg::TargetType::Self, cfg::TargetType::All, cfg::TargetType::Position,
          cfg::TargetType::MaxPDef, cfg::TargetType::ParentCaster, cfg::TargetType::SendSkillToMaster,
          static_cast<cfg::TargetType>(999)}) {
        data.TargetType = none;
        EXPECT_EQ(cache.CreateTargetSelector(data, c1, nullptr), nullptr);
    }
    const std::vector<std::pair<cfg::TargetType, cfg::TargetType>> kinds = {
        {cfg::TargetType::Target, cfg::TargetType::Target},
        {cfg::TargetType::Farthest, cfg::TargetType::Farthest},
        {cfg::TargetType::DeadBody, cfg::TargetType::DeadBody},
        {cfg::TargetType::LastTarget, cfg::TargetType::LastTarget},
        {cfg::TargetType::BackMost, cfg::TargetType::BackMost},
        {cfg::TargetType::MinMP, cfg::TargetType::MinMP}};
    for (const auto& [kind, type] : kinds) {
        data.TargetType = kind;
        ITargetSelector* s = cache.CreateTargetSelector(data, c1, nullptr);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->Type(), type);
    }
}

TEST_F(TargetSelectorTest, EveryKindMadeUpFrontIsTheObjectLaterReAimed) {
    SkillSelectorCache cache;
    cache.MakeEveryKind();
    using T = cfg::TargetType;
    // Each slot holds a different selector type; this reads its pointer as the common interface so
    // that one table can hold them all.
    const auto of = [](auto& slot) -> ITargetSelector* { return slot.get(); };
    const std::vector<std::pair<T, ITargetSelector*>> made = {
        {T::Target, of(cache.normalTargetSelector)},
        {T::Random, of(cache.randomSelector)},
        {T::DeadBody, of(cache.deadBodySelector)},
        {T::Nearest, of(cache.nearestSelector)},
        {T::Farthest, of(cache.farthestSelector)},
        {T::Weakest, of(cache.weakestSelector)},
        {T::MaxHP, of(cache.maxHPSelector)},
        {T::MinHP, of(cache.minHPSelector)},
        {T::MaxMP, of(cache.maxMPSelector)},
        {T::MinMP, of(cache.minMPSelector)},
        {T::MaxPAtt, of(cache.maxPAttSelector)},
        {T::MaxMAtt, of(cache.maxMAttSelector)},
        {T::TopMost, of(cache.topMostSelector)},
        {T::DownMost, of(cache.downMostSelector)},
        {T::FrontMost, of(cache.frontMostSelector)},
        {T::BackMost, of(cache.backMostSelector)},
        {T::AppointID, of(cache.apointIDSelector)},
        {T::BackNearest, of(cache.backNearestSelector)},
        {T::LastAttacker, of(cache.lastAttackerSelector)},
        {T::LastTarget, of(cache.lastTargetSelector)}};
    // Objects made up front have no caster and no ID yet. They become usable once
    // CreateTargetSelector has aimed them.
    EXPECT_EQ(cache.nearestSelector->Caster, nullptr);
    EXPECT_EQ(cache.apointIDSelector->TragetID, 0);
    Role* caster = MakeRole(0);
    cfg::Combat::FFSkillCfg data;
    data.TargetID = 7;
    for (const auto& [kind, object] : made) {
        SCOPED_TRACE(static_cast<int>(kind));
        ASSERT_NE(object, nullptr);
        data.TargetType = kind;
        // The addresses were taken before any request, so equality shows that the object was
        // reused and not replaced.
        EXPECT_EQ(cache.CreateTargetSelector(data, caster, nullptr), object);
    }
    EXPECT_EQ(cache.lastTargetSelector->Caster, caster);
    EXPECT_EQ(cache.apointIDSelector->TragetID, 7);
}

}  // namespace
}  // namespace App::Runtime::Battle
