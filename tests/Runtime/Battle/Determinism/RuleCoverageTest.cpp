// Every data-driven rule kind the schema knows has a handler that a battle
// over in-code data reaches.
#include <gtest/gtest.h>

#include <iostream>
#include <set>
#include <string>
#include <utility>

#include "tests/Runtime/Battle/Determinism/Scenario/BattleScenario.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Battle {
namespace {

using Scenario::KindId;

// Kinds whose handlers the battle does not reach yet, by the schema's
// subclass name: a handler still to be built, one that does not count its runs
// yet, or one the battles' data does not bring about. Remove an entry as its
// handler is reached.
const std::set<std::string> kNotYetBuilt = {};

class RuleCoverageTest : public Vell::Test::EngineTest {};

TEST_F(RuleCoverageTest, EverySchemaKindHasAnId) {
    const std::vector<KindId> kinds = Scenario::SchemaRuleKinds();
    std::set<std::pair<int, int>> seen;
    for (const KindId& k : kinds) {
        EXPECT_GE(k.id, 0) << k.name << " has no rule id";
        EXPECT_TRUE(seen.insert({static_cast<int>(k.kind), k.id}).second) << k.name << " repeats an id";
    }
    // Six families: 19 action kinds, 18 effect types, 4 decisions, 8 special
    // effects, 6 fly modes, 7 follow types.
    EXPECT_EQ(kinds.size(), 62u);
}

TEST_F(RuleCoverageTest, TheCoverageBattlesReachEveryRuleHandler) {
    RuleCoverage total;
    for (const Scenario::BattleSetup& b : Scenario::CoverageBattles()) {
        const Scenario::Outcome o = Scenario::Run(b);
        ASSERT_NE(o.coverage, nullptr);
        for (const KindId& k : Scenario::SchemaRuleKinds())
            if (o.coverage->Count(k.kind, k.id) > 0) total.Hit(k.kind, k.id);
    }
    std::string missing, stale;
    for (const KindId& k : Scenario::SchemaRuleKinds()) {
        const bool reached = total.Count(k.kind, k.id) > 0;
        const bool expectedMissing = kNotYetBuilt.count(k.name) > 0;
        const std::string line =
            std::string(Scenario::NameOf(k.kind)) + " " + std::to_string(k.id) + " (" + k.name + ")\n";
        if (!reached && !expectedMissing) missing += line;
        if (reached && expectedMissing) stale += line;
    }
    // Entries of the table that are reached now: the table is to be pruned.
    if (!stale.empty()) std::cout << "reached, but still listed in kNotYetBuilt:\n" << stale;
    EXPECT_EQ(missing, "") << "rule handlers no coverage battle reached";
}

}  // namespace
}  // namespace App::Runtime::Battle
