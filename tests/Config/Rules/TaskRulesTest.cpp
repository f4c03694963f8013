/*
 * Checks the task rules: the target number taken from a condition, the stage in play for a claim
 * count, the text with its number filled in, and the tasks listed at a chapter. Cond builds a
 * condition on the heap, and ThreeStages builds whole rows that the stage and list tests share.
 * The list test also passes its rows through RulesTest::TableOf, so the rules run on a table as
 * well as on plain structs.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "App/Config/Rules/TaskRules.h"
#include "tests/Config/Rules/RulesFixture.h"

namespace {

using cfg::Rules::TaskTarget;
namespace T = cfg::Task;

// The setter is a plain function pointer, so only lambdas without captures convert to it, and C
// must be named at the call because it can't be deduced from a lambda.
template <class C>
std::unique_ptr<T::TaskConType> Cond(void (*set)(C&)) {
    auto c = std::make_unique<C>();
    set(*c);
    return c;
}

TEST(TaskTarget, TheTargetFieldOfEachKind) {
    const struct {
        const char* kind;
        std::unique_ptr<T::TaskConType> cond;
        std::int64_t target;
    } cases[] = {
        {"PassDungeonDiff", Cond<T::PassDungeonDiff>([](auto& c) { c.DungeonId = 3, c.Difficult = 2; }), 2},
        {"DressTargetQualityEquip",
         Cond<T::DressTargetQualityEquip>([](auto& c) { c.Quality = cfg::TypeQuality::UR, c.Num = 3; }), 3},
        {"WingLevelUp", Cond<T::WingLevelUp>([](auto& c) { c.WingID = 7; }), 7},
        {"PassChapter", Cond<T::PassChapter>([](auto& c) { c.Num = 12; }), 12},
        {"WatchAd", Cond<T::WatchAd>([](auto& c) { c.Num = 1; }), 1},
    };
    for (const auto& c : cases) EXPECT_EQ(TaskTarget(c.cond.get()), c.target) << c.kind;
    EXPECT_EQ(TaskTarget(nullptr), 0);
}

// Builds a task whose stages need 5, 10 and 20, in that order; the tests rely on these numbers.
T::TasksCfg ThreeStages(std::int32_t id, cfg::TaskType type, std::int32_t unlockChapter) {
    T::TasksCfg t;
    t.Id = id;
    t.Type = type;
    t.UnlockChapter = unlockChapter;
    for (const std::int32_t n : {5, 10, 20}) {
        T::ConditionAndReward s;
        s.Condition = Cond<T::Login>([](auto&) {});
        // Num is set here because the setter can't capture n. The cast holds only while the line
        // above creates a Login.
        static_cast<T::Login&>(*s.Condition).Num = n;
        s.Reward = RulesTest::Cost(n, 1);
        t.ConditionAndReward.push_back(std::move(s));
    }
    return t;
}

TEST(TaskStage, StageAtTheClaimCountOrTheLastOnceAllAreClaimed) {
    const T::TasksCfg task = ThreeStages(1, cfg::TaskType{}, 0);
    // The claim count is the index of the stage, held within the list: 2 claimed gives the third
    // stage, target 20, while 3 or 9 stay on it and report it finished. Reached depends on
    // progress alone, so 9 claimed with progress 0 is finished but not reached.
    const struct {
        std::int32_t claimed;
        std::int64_t progress;
        std::int64_t target;
        bool reached;
        bool finished;
    } cases[] =
        {
            {0, 4, 5, false, false},  {0, 5, 5, true, false},  {1, 9, 10, false, false},
            {2, 25, 20, true, false}, {3, 25, 20, true, true}, {9, 0, 20, false, true},
            {-1, 0, 5, false, false},  // a bad count from the server reads as none claimed
        };
    for (const auto& c : cases) {
        const auto s = cfg::Rules::CurrentStage(task, c.claimed, c.progress);
        ASSERT_NE(s.Stage, nullptr);
        EXPECT_EQ(s.Target, c.target) << c.claimed;
        EXPECT_EQ(s.Reached, c.reached) << c.claimed;
        EXPECT_EQ(s.Finished, c.finished) << c.claimed;
    }
    EXPECT_EQ(cfg::Rules::CurrentStage(T::TasksCfg{}, 0, 0).Stage, nullptr);
}

// Doubled braces are no escape: in "{{0}}" the inner "{0}" is replaced and the outer pair stays.
TEST(TaskText, EveryPlaceholderZeroAndNoOther) {
    const struct {
        std::string desc;
        std::string shown;
    } cases[] = {
        {"", ""}, {"no target", "no target"}, {"{0}/{0} {1}", "5/5 {1}"}, {"{0", "{0"}, {"{{0}}", "{5}"}};
    for (const auto& c : cases) EXPECT_EQ(cfg::Rules::TaskText(c.desc, 5), c.shown) << c.desc;
}

TEST(TaskList, ByTypeAndUnlockChapter) {
    std::vector<T::TasksCfg> rows;
    rows.push_back(ThreeStages(1, cfg::TaskType::MainLine, 10));
    rows.push_back(ThreeStages(2, cfg::TaskType::MainLine, 0));
    rows.push_back(ThreeStages(3, cfg::TaskType::Daily, 0));
    const auto table = RulesTest::TableOf<T::Tasks>(rows);
    auto ids = [&](std::int32_t chapter) {
        std::vector<std::int32_t> out;
        for (const auto* t : cfg::Rules::ListedTasks(*table, cfg::TaskType::MainLine, chapter))
            out.push_back(t->Id);
        return out;
    };
    // The unlock chapter is inclusive: task 1 needs chapter 10, so it is absent at 9 and listed at
    // 10. Task 3 is Daily and stays out of both lists.
    EXPECT_EQ(ids(9), (std::vector<std::int32_t>{2}));
    EXPECT_EQ(ids(10), (std::vector<std::int32_t>{1, 2}));
    // The stages survive the table's own reading.
    EXPECT_EQ(cfg::Rules::CurrentStage(*table->GetOrDefault(1), 1, 0).Target, 10);
}

}  // namespace
