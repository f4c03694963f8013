/*
 * Checks when a main view entry opens and which locked entry is teased next. Entry builds the
 * rows; the first test passes them to the rule directly, and the second goes through a table to
 * cover lookup by id and the choice of teaser.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "App/Config/Rules/UnlockRules.h"
#include "tests/Config/Rules/RulesFixture.h"

namespace {

using cfg::LotteryType;
using cfg::Chapter::MainViewLockBtnCfg;
using cfg::Rules::UnlockState;

MainViewLockBtnCfg Entry(std::int32_t id, std::int32_t year, std::int32_t day, bool tease = false,
                         bool ios = false) {
    MainViewLockBtnCfg e;
    e.ID = id;
    e.UnlockYear = year;
    e.UnlockDay = day;
    e.IsPrepareShow = tease;
    e.IsIOSCheck = ios;
    return e;
}

// Either condition is enough: HighestChapter at or above UnlockYear, or LoginCount at or above an
// UnlockDay that isn't 0. An entry with IsIOSCheck also needs the state's last flag, so chapter 10
// against a required 0 stays locked without it.
TEST(Unlock, ChapterOrLoginDay) {
    const struct {
        MainViewLockBtnCfg e;
        UnlockState s;
        bool open;
    } cases[] = {
        {Entry(1, 5, 0), {4, 100, true}, false},  // chapter only, however many logins
        {Entry(1, 5, 0), {5, 0, true}, true},
        {Entry(1, 20, 3), {1, 2, true}, false},
        {Entry(1, 20, 3), {1, 3, true}, true},
        {Entry(1, 999, 0), {998, 50, true}, false},  // not available yet
        {Entry(1, 999, 3), {998, 2, true}, false},
        {Entry(1, 999, 3), {0, 3, true}, true},                 // a login day still opens it
        {Entry(1, 0, 0, false, true), {10, 10, false}, false},  // store not checked
        {Entry(1, 0, 0, false, true), {10, 10, true}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cfg::Rules::EntryUnlocked(c.e, c.s), c.open)
            << c.e.UnlockYear << "/" << c.e.UnlockDay << " at " << c.s.HighestChapter << "/"
            << c.s.LoginCount;
}

TEST(Unlock, TableLookupAndTeaser) {
    std::vector<MainViewLockBtnCfg> rows;
    rows.push_back(Entry(1, 3, 0, true));
    rows.push_back(Entry(2, 8, 0, true));
    rows.push_back(Entry(3, 6, 0, true));
    rows.push_back(Entry(4, 6, 0, true));
    rows.push_back(Entry(5, 4, 0, false));
    const auto table = RulesTest::TableOf<cfg::Chapter::MainViewLockBtn>(rows);
    EXPECT_FALSE(cfg::Rules::EntryUnlocked(*table, 77, {1000, 1000, true}));  // not governed: locked
    EXPECT_TRUE(cfg::Rules::EntryUnlocked(*table, 1, {3, 0, true}));
    // The teaser is the locked entry with the lowest UnlockYear among those marked for it. At
    // chapter 3 that is 6: entry 5 needs only 4 but isn't marked, entry 2 stands earlier in the
    // table but needs 8, and the tie between 3 and 4 goes to 3. At chapter 8 nothing marked is
    // still locked.
    const struct {
        std::int32_t chapter;
        std::int32_t teased;  // 0: none
    } cases[] = {{0, 1}, {3, 3}, {6, 2}, {8, 0}};
    for (const auto& c : cases) {
        const auto* e = cfg::Rules::TeaserEntry(*table, {c.chapter, 0, true});
        EXPECT_EQ(e ? e->ID : 0, c.teased) << c.chapter;
    }
}

}  // namespace
