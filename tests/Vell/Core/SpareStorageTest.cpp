/*
 * Checks a small store that hands the heap buffers of used strings back for reuse. It's kept per
 * thread and holds at most two values in this instance.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Vell/Core/SpareStorage.h"

namespace Vell {
namespace {

// Its own instance, so that no other user's values are in it.
using Spare = SpareStorage<std::string, 2>;

// A hundred characters don't fit the inline buffer of common std::string implementations, so the
// text lives on the heap.
std::string Long(char c) {
    return std::string(100, c);
}

TEST(SpareStorageTest, AGivenValueComesBackEmptyWithItsStorageOnItsThreadOnly) {
    std::string a = Long('a');
    const char* storage = a.data();
    Spare::Give(std::move(a));

    std::string elsewhere = "unset";
    std::thread([&] { elsewhere = Spare::Take(); }).join();
    EXPECT_TRUE(elsewhere.empty());
    EXPECT_LT(elsewhere.capacity(), 100u);

    std::string taken = Spare::Take();
    EXPECT_TRUE(taken.empty());
    // The same address proves that the buffer itself came back and not an equal copy.
    EXPECT_EQ(taken.data(), storage);
    EXPECT_GE(taken.capacity(), 100u);
    EXPECT_LT(Spare::Take().capacity(), 100u);
}

TEST(SpareStorageTest, KeepsNoMoreThanItsLimitAndNoValueWithoutHeapStorage) {
    // If this string took a slot, just one long string would fit beside it and the count would be
    // 1.
    Spare::Give(std::string("short"));
    for (char c : {'a', 'b', 'c'}) Spare::Give(Long(c));
    int kept = 0;
    while (Spare::Take().capacity() >= 100u && kept < 10) ++kept;
    EXPECT_EQ(kept, 2);
}

}  // namespace
}  // namespace Vell
