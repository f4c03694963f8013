/*
 * Checks what a treasure changes and how held traits raise the cheat limit and attribute bonuses.
 * The treasure tests record each callback of ApplyTreasure through Apply and compare the whole
 * sequence, so order counts as much as content. The trait tests build traits with Trait and a
 * parameter helper, keep them in an owning vector, and hand the rules a second vector of raw
 * pointers. CheatWorld supplies the small set of tables from which copies, stars and fetters are
 * worked out.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "App/Config/Rules/TreasureRules.h"
#include "tests/Config/Rules/RulesFixture.h"

namespace {

using cfg::Combat::FFTraitCfg;
using cfg::Rules::TreasureChange;
using RulesTest::TableOf;

// One recorded callback. The defaulted comparison lets whole vectors of these be compared in a
// single expectation.
struct Applied {
    TreasureChange change;
    std::int32_t id;
    std::int32_t layers;
    bool operator==(const Applied&) const = default;
};

// Collects the callbacks in the order they arrive; the result of ApplyTreasure is passed out only
// when the caller gives a pointer for it.
std::vector<Applied> Apply(const cfg::Combat::FFTreasureCfg& t, bool* applied = nullptr) {
    std::vector<Applied> out;
    const bool r = cfg::Rules::ApplyTreasure(t, [&](TreasureChange c, std::int32_t id, std::int32_t layers) {
        out.push_back({c, id, layers});
    });
    if (applied) *applied = r;
    return out;
}

TEST(Treasure, ChangesApplyInTheirFixedOrder) {
    cfg::Combat::FFTreasureCfg t;
    // Filled in reverse of the order they must come out in.
    t.RemoveTrait = {10};
    t.Trait = {9};
    t.RemoveBUFF = {8};
    t.InterceptSkill = {7};
    t.RemovePitfall = {6};
    t.CastSkills = {5};
    t.AddSkills = {4};
    t.RemoveSkills = {3};
    t.Buff = {2};
    t.ChangeSkill = {1};
    // The ids run from 1 to 10 in the expected order, so a misplaced step shows up as a number out
    // of sequence. Only Buff carries a layer count, 1 by default; the others report 0.
    const std::vector<Applied> expected{
        {TreasureChange::ChangeSkill, 1, 0},    {TreasureChange::Buff, 2, 1},
        {TreasureChange::RemoveSkill, 3, 0},    {TreasureChange::AddSkill, 4, 0},
        {TreasureChange::CastSkill, 5, 0},      {TreasureChange::RemovePitfall, 6, 0},
        {TreasureChange::InterceptSkill, 7, 0}, {TreasureChange::RemoveBuff, 8, 0},
        {TreasureChange::AddTrait, 9, 0},       {TreasureChange::RemoveTrait, 10, 0}};
    EXPECT_EQ(Apply(t), expected);

    // A treasure marked EnemyAcquire applies nothing, even with every list still filled. The flag
    // starts as true so that the false below must come from the call.
    t.EnemyAcquire = true;
    bool applied = true;
    EXPECT_TRUE(Apply(t, &applied).empty());
    EXPECT_FALSE(applied);
}

// With two buffs, {2, 0} matches in length: buff 100 gets 2 layers and buff 200, with 0, is left
// out. Lists of length 0, 1 or 3 are ignored as a whole, and both buffs get 1 layer.
TEST(Treasure, BuffLayersByPositionOnlyWhenTheListsMatch) {
    const struct {
        std::vector<std::int32_t> num;
        std::vector<Applied> given;
    } cases[] = {
        {{}, {{TreasureChange::Buff, 100, 1}, {TreasureChange::Buff, 200, 1}}},
        {{2}, {{TreasureChange::Buff, 100, 1}, {TreasureChange::Buff, 200, 1}}},
        {{2, 0}, {{TreasureChange::Buff, 100, 2}}},
        {{3, 4, 5}, {{TreasureChange::Buff, 100, 1}, {TreasureChange::Buff, 200, 1}}},
    };
    for (const auto& c : cases) {
        cfg::Combat::FFTreasureCfg t;
        t.Buff = {100, 200};
        t.BuffNum = c.num;
        EXPECT_EQ(Apply(t), c.given) << c.num.size();
    }
}

// Type and parameter are chosen separately, which lets the tests build pairs that don't belong
// together. The parameter moves into the trait, which then owns it.
template <class P>
std::unique_ptr<FFTraitCfg> Trait(cfg::TraitType type, std::unique_ptr<P> param) {
    auto t = std::make_unique<FFTraitCfg>();
    t->TraitType = type;
    t->TraitParam = std::move(param);
    return t;
}

std::unique_ptr<cfg::AddCheatsCount> Extra(std::int32_t n) {
    auto p = std::make_unique<cfg::AddCheatsCount>();
    p->Count = n;
    return p;
}

// A bonus of v for each copy of the cheats that list the given fetter.
std::unique_ptr<cfg::LearnCheatsEhance> PerCopy(std::int32_t fetter, cfg::Role::AttrType attr,
                                                std::int64_t v) {
    auto p = std::make_unique<cfg::LearnCheatsEhance>();
    p->FetterId = fetter;
    p->Type = attr;
    p->Value = v;
    return p;
}

// A bonus of v for each active fetter of the given type; type 0 matches a fetter of whatever type.
std::unique_ptr<cfg::CheatsActivePartEhance> PerFetter(std::int32_t type, cfg::Role::AttrType attr,
                                                       std::int64_t v) {
    auto p = std::make_unique<cfg::CheatsActivePartEhance>();
    p->FetterType = type;
    p->Type = attr;
    p->Value = v;
    return p;
}

// The base limit of 6 grows by 2 for each of the two matching traits, giving 10. Neither the 50
// nor the 9 is added, because there the trait type and the parameter class disagree, and the null
// entry is skipped.
TEST(CheatTraits, LimitCountsOnlyMatchingPairs) {
    std::vector<std::unique_ptr<FFTraitCfg>> held;
    held.push_back(Trait(cfg::TraitType::InLevelCheatsCountLimit, Extra(2)));
    held.push_back(Trait(cfg::TraitType::InLevelCheatsCountLimit, Extra(2)));  // counts each time held
    held.push_back(Trait(cfg::TraitType::LearnCheatsEnhance, Extra(50)));      // wrong pair
    held.push_back(Trait(cfg::TraitType::InLevelCheatsCountLimit, PerCopy(1, cfg::Role::AttrType{}, 9)));
    // Raw pointers into held, which must stay alive and unchanged while the view is in use.
    std::vector<const FFTraitCfg*> view;
    for (const auto& t : held) view.push_back(t.get());
    view.push_back(nullptr);
    EXPECT_EQ(cfg::Rules::CheatsLimit(6, view), 10);
}

// Cheats 1 and 2 in fetter 7 (type 3), cheat 3 lists 7 only third; items
// 11..13 are SR, whose stars cost 1, 2 and 4 copies.
struct CheatWorld {
    std::unique_ptr<cfg::Cheatsment::Cheats> cheats;
    std::unique_ptr<cfg::Cheatsment::CheatsQuality> qualities;
    std::unique_ptr<cfg::Cheatsment::CheatsFetter> fetters;
    std::unique_ptr<cfg::Items::Item> items;

    CheatWorld() {
        // The position of 7 in each Fetter list matters: first for cheat 1, second for cheat 2,
        // third for cheat 3. Activation looks at the first two places only, while the bonus per
        // copy accepts the third as well.
        std::vector<cfg::Cheatsment::CheatsCfg> c(3);
        c[0].ID = 1, c[0].ItemID = 11, c[0].Fetter = {7};
        c[1].ID = 2, c[1].ItemID = 12, c[1].Fetter = {8, 7};
        c[2].ID = 3, c[2].ItemID = 13, c[2].Fetter = {8, 9, 7};
        cheats = TableOf<cfg::Cheatsment::Cheats>(c);
        std::vector<cfg::Cheatsment::CheatsQualityCfg> q(1);
        q[0].Quality = cfg::TypeQuality::SR;
        // The cost of each star step, summed up to the star reached: two stars stand for 1 + 2 = 3
        // copies.
        q[0].StarRiseCost = {1, 2, 4};
        qualities = TableOf<cfg::Cheatsment::CheatsQuality>(q);
        std::vector<cfg::Cheatsment::CheatsFetterCfg> f(2);
        // A fetter becomes active at the first number in FettersNum: 2 cheats for fetter 7, 3 for
        // fetter 8.
        f[0].Id = 7, f[0].FetterType = 3, f[0].FettersNum = {2, 3};
        f[1].Id = 8, f[1].FetterType = 4, f[1].FettersNum = {3};
        fetters = TableOf<cfg::Cheatsment::CheatsFetter>(f);
        std::vector<cfg::Items::ItemCfg> it(3);
        for (int i = 0; i < 3; ++i)
            it[static_cast<std::size_t>(i)].ID = 11 + i,
            it[static_cast<std::size_t>(i)].Quality = cfg::TypeQuality::SR;
        items = TableOf<cfg::Items::Item>(it);
    }
    cfg::Rules::CheatTables Tables() const { return {*cheats, *qualities, *fetters, *items}; }
};

TEST(CheatTraits, AttributeBonusPerCopyAndPerActiveFetter) {
    const CheatWorld world;
    // Two distinct attributes keep the sums apart: the traits per copy raise atk and those per
    // fetter raise def, so neither may leak into the other's total.
    const auto atk = static_cast<cfg::Role::AttrType>(1);
    const auto def = static_cast<cfg::Role::AttrType>(2);
    std::vector<std::unique_ptr<FFTraitCfg>> held;
    held.push_back(Trait(cfg::TraitType::LearnCheatsEnhance, PerCopy(7, atk, 10)));
    held.push_back(Trait(cfg::TraitType::LearnCheatsEnhance, PerFetter(3, def, 100)));
    held.push_back(Trait(cfg::TraitType::LearnCheatsEnhance, PerFetter(0, def, 1)));
    held.push_back(Trait(cfg::TraitType::InLevelCheatsCountLimit, PerCopy(7, atk, 1000)));  // wrong pair
    std::vector<const FFTraitCfg*> view;
    for (const auto& t : held) view.push_back(t.get());

    // Copies: cheat 1 holds 2; cheat 2 holds 1 plus 1 + 2 spent on two stars;
    // cheat 3 lists fetter 7 too, so its 4 copies and star (1) count as well.
    const std::vector<cfg::Rules::BattleCheat> mine{{1, 2, 0}, {2, 1, 2}, {3, 4, 1}, {99, 50, 3}};
    // The total is 10 × 11 = 110. Cheat 99 has no row in the tables, so its 50 copies add nothing,
    // and the trait worth 1000 is left out for its wrong type.
    EXPECT_EQ(cfg::Rules::CheatsAttrBonus(atk, view, mine, world.Tables()), 10 * (2 + 1 + 3 + 4 + 1));
    // Fetter 7 has cheats 1 and 2 within their first two fetters (3 lists it
    // third): active at 2. Fetter 8 has 2 and 3, below its 3.
    EXPECT_EQ(cfg::Rules::CheatsAttrBonus(def, view, mine, world.Tables()), 100 + 1);

    // Activation counts different cheats, not copies: five copies of cheat 1 are still one member,
    // and cheat 3 has fetter 7 only in third place, so fetter 7 stays at 1 of 2.
    const std::vector<cfg::Rules::BattleCheat> one{{1, 5, 0}, {3, 1, 0}};
    EXPECT_EQ(cfg::Rules::CheatsAttrBonus(def, view, one, world.Tables()), 0);
}

}  // namespace
