/*
 * Pins the number rules and walks behind skills: target side, range, cooldown, chance draws,
 * weighted picks and chains of follow-up effects. Draws are passed in as arguments, so each
 * outcome is fixed and no random source is involved. The chain tests build a table with Effects,
 * start at row 1 and let a callback decide whether a row passes; a walk can therefore end through
 * the data, the callback or the limit on its length.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "App/Config/Rules/SkillRules.h"
#include "Vell/Core/Log.h"
#include "tests/Config/Rules/RulesFixture.h"

namespace {

using cfg::TargetType;
namespace C = cfg::Combat;

TEST(SkillSide, DerivedWithoutTouchingTheSharedRow) {
    // Target turns side 1 into -1 and All turns side 2 into 0. Nearest with side 2 becomes side 1
    // with the caster excluded, while the last two cases keep their side.
    const struct {
        TargetType type;
        std::int32_t side;
        std::int32_t wantSide;
        bool excludeCaster;
    } cases[] = {{TargetType::Target, 1, -1, false},
                 {TargetType::All, 2, 0, false},
                 {TargetType::Nearest, 2, 1, true},
                 {TargetType::Nearest, -1, -1, false},
                 {TargetType::Random, 1, 1, false}};
    for (const auto& c : cases) {
        C::FFSkillCfg row;
        row.TargetType = c.type;
        row.TargetSide = c.side;
        // If the derived side were written back, the Nearest row would hold 1 instead of 2 on the
        // second pass, and the reason to exclude the caster would be lost.
        for (int setUp = 0; setUp < 2; ++setUp) {  // a second role setting up the same row sees the same
            const auto s = cfg::Rules::SkillTargetSide(row);
            EXPECT_EQ(s.Side, c.wantSide) << static_cast<int>(c.type) << " " << c.side;
            EXPECT_EQ(s.ExcludeCaster, c.excludeCaster) << static_cast<int>(c.type) << " " << c.side;
        }
        EXPECT_EQ(row.TargetSide, c.side);
    }
}

TEST(SkillNumbers, RangeCooldownAndChances) {
    C::FFSkillCfg row;
    // A row without a range set gives 2^31, one past the largest signed 32-bit value, so the
    // result has to be 64 bits wide.
    EXPECT_EQ(cfg::Rules::SkillRange(row), 2147483648LL);
    row.MaxRange = 350;
    EXPECT_EQ(cfg::Rules::SkillRange(row), 350);

    const struct {
        std::int32_t gcd;
        std::int64_t ms;
    } cooldowns[] = {{1250, 1200}, {99, 0}, {100, 100}, {0, 0}, {-500, 0}};
    // The cooldown is cut down to whole hundreds, 1250 to 1200 and 99 to 0, and a negative one
    // becomes 0.
    for (const auto& c : cooldowns) EXPECT_EQ(cfg::Rules::CommonCooldownMs(c.gcd), c.ms) << c.gcd;

    // Effects fire on a draw at most the value, so 1 fires on draws 0 and 1.
    const struct {
        std::int32_t value;
        std::int32_t draw;
        bool effect;
        bool buff;
    } chances[] = {{0, 9999, true, true},     {-3, 9999, true, true}, {10000, 9999, true, true},
                   {1, 1, true, true},        {1, 2, false, false},   {5000, 5000, true, true},
                   {5000, 5001, false, false}};
    // Values of 0 and -3 hit even on a draw of 9999, so they are an exception to the comparison.
    // Otherwise 5000 hits on 5000 and misses on 5001.
    for (const auto& c : chances) {
        EXPECT_EQ(cfg::Rules::EffectChanceHits(c.value, c.draw), c.effect) << c.value << " vs " << c.draw;
        EXPECT_EQ(cfg::Rules::BuffAddHits(c.value, c.draw), c.buff) << c.value << " vs " << c.draw;
    }
}

TEST(WeightedPick, RunningSumReachesTheDraw) {
    const std::vector<std::int32_t> w{1, 0, 3};
    const struct {
        double r;
        int pick;
    } cases[] = {{0.0, 0}, {1.0, 0}, {1.5, 2}, {3.99, 2}};
    // The running sums are 1, 1, 4. A draw of 1.0 is reached at index 0 and 1.5 only at index 2,
    // so the zero weight at index 1 is not picked.
    for (const auto& c : cases) EXPECT_EQ(cfg::Rules::WeightedPick(w, c.r), c.pick) << c.r;
    Vell::Log::ClearEntries();
    // With no weight at all a draw of 0 would equal the very first sum, so this case must be told
    // apart and give -1.
    EXPECT_EQ(cfg::Rules::WeightedPick(std::vector<std::int32_t>{0, 0}, 0.0), -1);
    EXPECT_EQ(cfg::Rules::WeightedPick({}, 0.0), -1);
    EXPECT_EQ(Vell::Log::Entries().size(), 2u);
}

std::unique_ptr<C::FFSkillEffect> Effects(std::vector<std::pair<std::int32_t, std::int32_t>> idFollow) {
    std::vector<C::FFSkillEffectCfg> rows(idFollow.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].ID = idFollow[i].first;
        rows[i].FollowSkillEffect = idFollow[i].second;
        // Rows own these objects through unique_ptr, so each row needs its own pair and cannot be
        // copied from a shared sample.
        rows[i].EffectType = std::make_unique<cfg::EffectType101>();
        rows[i].DecisionType = std::make_unique<cfg::DecisionTypeNone>();
    }
    return RulesTest::TableOf<C::FFSkillEffect>(rows);
}

TEST(EffectChain, EndsAtItselfAMissingRowAFailureOrACycle) {
    const struct {
        const char* what;
        std::vector<std::pair<std::int32_t, std::int32_t>> rows;
        std::int32_t failAt;  // the row whose chance misses; 0: none
        std::vector<std::int32_t> walked;
        bool logs;
    } cases[] = {
        {"own id ends", {{1, 2}, {2, 3}, {3, 3}}, 0, {2, 3}, false},
        {"none", {{1, 0}}, 0, {}, false},
        {"missing", {{1, 2}, {2, 9}}, 0, {2}, false},
        {"failure", {{1, 2}, {2, 3}, {3, 0}}, 2, {2}, false},
        {"cycle", {{1, 2}, {2, 1}}, 0, {2}, true},
        {"longer cycle", {{1, 2}, {2, 3}, {3, 2}}, 0, {2, 3}, true},
    };
    for (const auto& c : cases) {
        const auto table = Effects(c.rows);
        std::vector<std::int32_t> walked;
        Vell::Log::ClearEntries();
        // The starting row is not handed to the callback, so the walked lists begin at 2. Each
        // case includes row 1, which is looked up here.
        const int passed =
            cfg::Rules::WalkEffectChain(*table, *table->GetOrDefault(1), [&](const C::FFSkillEffectCfg& r) {
                // The id is recorded before the verdict, so a failing row shows up in walked but
                // not in passed.
                walked.push_back(r.ID);
                return r.ID != c.failAt;
            });
        if (c.failAt == 0) {
            EXPECT_EQ(walked, c.walked) << c.what;
            EXPECT_EQ(passed, static_cast<int>(c.walked.size())) << c.what;
        } else {
            EXPECT_EQ(walked, c.walked) << c.what;
            EXPECT_EQ(passed, 0) << c.what;
        }
        EXPECT_EQ(!Vell::Log::Entries().empty(), c.logs) << c.what;
    }
}

TEST(EffectChain, AChainLongerThanItsRoomEndsAndLogs) {
    std::vector<std::pair<std::int32_t, std::int32_t>> rows;
    // Row 100 leads to a missing row 101. Without the limit the walk would end there after 99
    // rows, so the count below shows that the limit stopped it.
    for (std::int32_t i = 1; i <= 100; ++i) rows.emplace_back(i, i + 1);
    const auto table = Effects(rows);
    Vell::Log::ClearEntries();
    const int passed = cfg::Rules::WalkEffectChain(*table, *table->GetOrDefault(1),
                                                   [](const C::FFSkillEffectCfg&) { return true; });
    // 63 follow-up rows and the starting row together make the 64.
    EXPECT_EQ(passed, 63);
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Warning, "longer than 64"));
}

}  // namespace
