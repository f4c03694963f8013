/*
 * Tests that OrderedMap and OrderedSet iterate in insertion order and still do so after removals,
 * re-insertion and many changes. The checks compare whole key or item sequences, so a wrong order
 * fails as surely as a missing entry. Further tests fix the error texts and the rule for changes
 * during a loop: removing is allowed, while adding makes the iteration throw.
 */
#include "Vell/Lang/OrderedMap.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Vell/Core/Exception.h"
#include "Vell/Lang/OrderedSet.h"

namespace Vell::Lang {
namespace {

using Pair = std::pair<int, std::string>;

// Copies the entries out in iteration order, so that one vector comparison covers keys, values and
// order.
std::vector<Pair> Pairs(const OrderedMap<int, std::string>& map) {
    std::vector<Pair> out;
    for (const auto& [key, value] : map) out.emplace_back(key, value);
    return out;
}

TEST(OrderedMap, IteratesInInsertionOrderAcrossRemoval) {
    // The order goes 5,1,9, then 1,9 after the removal, then 1,9,5 and finally 1,9,5,7. Setting
    // key 1 changes its value without moving it.
    OrderedMap<int, std::string> map{{5, "a"}, {1, "b"}, {9, "c"}};
    map.Set(1, "B");  // an existing key keeps its place
    EXPECT_TRUE(map.Remove(5));
    EXPECT_FALSE(map.Remove(5));
    map.Add(5, "again");  // a removed key comes back at the end
    // Indexing with a missing key inserts it at the end.
    map[7] = "d";
    EXPECT_EQ(Pairs(map), (std::vector<Pair>{{1, "B"}, {9, "c"}, {5, "again"}, {7, "d"}}));
    EXPECT_EQ(map.Keys(), (std::vector<int>{1, 9, 5, 7}));
    EXPECT_EQ(map.Count(), 4u);
    std::string value;
    EXPECT_TRUE(map.TryGetValue(9, value));
    EXPECT_EQ(value, "c");
    EXPECT_FALSE(map.TryGetValue(2, value));
    EXPECT_TRUE(map.ContainsValue("d"));
    EXPECT_FALSE(map.TryAdd(9, "x"));
    map.Clear();
    EXPECT_TRUE(map.Empty());
    EXPECT_EQ(map.begin(), map.end());
}

TEST(OrderedMap, CompactionKeepsOrderAndLookup) {
    OrderedMap<int, int> map;
    for (int i = 0; i < 100; ++i) map.Add(i, i * 10);
    // Drops 75 of the 100 keys and keeps 3, 7, up to 99. The 40 keys added next bring the map to
    // 65 entries; if the storage closes its gaps on the way, the lookups must follow the entries
    // to their new places.
    for (int i = 0; i < 100; ++i)
        if (i % 4 != 3) map.Remove(i);
    for (int i = 100; i < 140; ++i) map.Add(i, i * 10);
    std::vector<int> expected;
    for (int i = 3; i < 100; i += 4) expected.push_back(i);
    for (int i = 100; i < 140; ++i) expected.push_back(i);
    EXPECT_EQ(map.Keys(), expected);
    // Asserts before the next loop dereferences the pointers, so a lost key ends the test instead
    // of crashing it.
    for (const int key : expected) ASSERT_NE(map.Find(key), nullptr) << key;
    for (const int key : expected) EXPECT_EQ(*map.Find(key), key * 10);
    EXPECT_EQ(map.Find(0), nullptr);
}

TEST(OrderedMap, FailuresCarryTheRuntimeTexts) {
    OrderedMap<std::string, int> names{{"hp", 1}};
    try {
        names.Add("hp", 2);
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_STREQ(e.what(), "An item with the same key has already been added. Key: hp");
    }
    // The refused Add must leave the old value in place.
    EXPECT_EQ(names.Get("hp"), 1);
    try {
        names.Get("mp");
        FAIL();
    } catch (const KeyNotFoundError& e) {
        EXPECT_STREQ(e.what(), "The given key 'mp' was not present in the dictionary.");
    }
    // An integer key checks that the message also renders keys that are not strings, sign
    // included.
    OrderedMap<long, int> ids{{-3, 0}};
    try {
        ids.Add(-3, 1);
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_STREQ(e.what(), "An item with the same key has already been added. Key: -3");
    }
}

TEST(OrderedMap, RemovingWhileIteratingIsAllowedButAddingIsNot) {
    OrderedMap<int, int> map{{1, 1}, {2, 2}, {3, 3}, {4, 4}};
    std::vector<int> visited;
    for (const auto& [key, value] : map) {
        visited.push_back(key);
        // Key 1 removes 2 and key 3 removes 4, each the entry just ahead. The loop must step over
        // the removed entries and go on, so it visits 1 and 3.
        if (key % 2 == 1) map.Remove(key + 1);
    }
    EXPECT_EQ(visited, (std::vector<int>{1, 3}));
    // Keys 1 and 3 are left, so key + 10 is new and Set inserts rather than overwrites.
    EXPECT_THROW(
        {
            for (const auto& [key, value] : map) map.Set(key + 10, value);
        },
        InvalidOperationError);
}

TEST(OrderedSet, KeepsInsertionOrder) {
    OrderedSet<std::string> set{"b", "a", "c"};
    EXPECT_FALSE(set.Add("a"));
    EXPECT_TRUE(set.Remove("b"));
    EXPECT_TRUE(set.Add("b"));
    EXPECT_TRUE(set.Contains("c"));
    EXPECT_FALSE(set.Contains("z"));
    const std::vector<std::string> order(set.begin(), set.end());
    EXPECT_EQ(order, (std::vector<std::string>{"a", "c", "b"}));
    // Adds 50 items and removes 49 of them, so "7" must keep its place between the older items and
    // "last".
    for (int i = 0; i < 50; ++i) set.Add(std::to_string(i));
    for (int i = 0; i < 50; ++i)
        if (i != 7) set.Remove(std::to_string(i));
    set.Add("last");
    EXPECT_EQ(std::vector<std::string>(set.begin(), set.end()),
              (std::vector<std::string>{"a", "c", "b", "7", "last"}));
    EXPECT_THROW(
        {
            for (const auto& item : set) set.Add(item + "!");
        },
        InvalidOperationError);
}

}  // namespace
}  // namespace Vell::Lang
