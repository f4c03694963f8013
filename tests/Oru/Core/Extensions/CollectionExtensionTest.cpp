/*
 * Checks the helpers for arrays, lists and sequences: index tests, adding and removing, cleaning
 * out empty entries, rotating, swapping, popping and shuffling. Most helpers change the passed
 * container in place, while the duplicate filter and the lazy shuffle deliver a new sequence.
 * Random results are tested by sorting them or by repeating them from the same seed, never against
 * a fixed order. The lazy shuffle does its work when it is walked, so its tests depend on when the
 * source is read and when errors appear.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Oru/Core/Extensions/ArrayExtension.h"
#include "Oru/Core/Extensions/ICollectionExtension.h"
#include "Oru/Core/Extensions/IEnumerableExtension.h"
#include "Oru/Core/Extensions/IListExtension.h"
#include "Oru/Core/Extensions/ListExtension.h"
#include "Vell/Math/Random.h"
#include "tests/Support/EngineTest.h"

namespace {

using namespace Oru::Core::Extensions;
using Ints = std::vector<int>;

TEST(CollectionExtension, IndexesAndMembership) {
    const std::array<int, 0> none{};
    const Ints three{1, 2, 3};
    // An empty container has no valid index, not even 0. With three elements, 0 and 2 are the
    // outermost valid ones.
    EXPECT_FALSE(ArrayExtension::HasIndex(none, 0));
    for (int i : {-1, 3}) EXPECT_FALSE(IListExtension::HasIndex(three, i)) << i;
    for (int i : {0, 2}) EXPECT_TRUE(ArrayExtension::HasIndex(three, i)) << i;

    Ints list{1, 2};
    EXPECT_FALSE(ICollectionExtension::AddUnique(list, 2));
    EXPECT_TRUE(ICollectionExtension::AddUnique(list, 3));
    EXPECT_EQ(list, (Ints{1, 2, 3}));
    EXPECT_FALSE(ICollectionExtension::TryRemove(list, 9));
    EXPECT_TRUE(ICollectionExtension::TryRemove(list, 1));
    // The same two helpers must also work on a set, which has no positions and refuses duplicates
    // by itself.
    std::set<std::string> names{"a"};
    EXPECT_FALSE(ICollectionExtension::AddUnique(names, std::string("a")));
    EXPECT_TRUE(ICollectionExtension::TryRemove(names, std::string("a")));
}

TEST(CollectionExtension, NullAndIncompleteCollections) {
    const Ints* missing = nullptr;
    const Ints empty;
    const Ints numbers{0, 1};
    // A null entry makes a collection incomplete, but a plain 0 does not: the numbers list holds a
    // 0 and still passes.
    const std::vector<std::shared_ptr<int>> withHole{std::make_shared<int>(1), nullptr};
    EXPECT_TRUE(ICollectionExtension::IsNullOrIncomplete(missing));
    EXPECT_TRUE(ICollectionExtension::IsNullOrIncomplete(&empty));
    EXPECT_TRUE(ICollectionExtension::IsNullOrIncomplete(&withHole));
    EXPECT_FALSE(ICollectionExtension::IsNullOrIncomplete(&numbers));

    // This test asks just whether there is an element, so a list whose one entry is null is not
    // empty.
    const std::vector<const char*> onlyNull{nullptr};
    EXPECT_TRUE(IEnumerableExtension::IsNullOrEmpty(missing));
    EXPECT_TRUE(IEnumerableExtension::IsNullOrEmpty(&empty));
    EXPECT_FALSE(IEnumerableExtension::IsNullOrEmpty(&onlyNull));
}

TEST(CollectionExtension, RemovalsWalkFromTheEnd) {
    // The first occurrence of each value keeps its place: 3, 1, 3, 2, 1 becomes 3, 1, 2.
    EXPECT_EQ(IEnumerableExtension::RemoveDuplicates(Ints{3, 1, 3, 2, 1}), (Ints{3, 1, 2}));

    // Holds neighbouring zeros and zeros at both ends. A forward walk that erased an entry and
    // then stepped on would skip the second of two neighbours.
    Ints zeros{0, 1, 0, 0, 2, 0};
    IListExtension::RemoveDefaultValues(zeros);
    EXPECT_EQ(zeros, (Ints{1, 2}));
    std::vector<std::optional<std::string>> texts{"", std::nullopt, "a", std::nullopt};
    IListExtension::RemoveDefaultValues(texts);
    EXPECT_EQ(texts, (std::vector<std::optional<std::string>>{"", "a"}));  // empty texts stay

    int a = 1, b = 2;
    std::vector<int*> refs{nullptr, &a, nullptr, nullptr, &b};
    IListExtension::RemoveNullEntries(refs);
    EXPECT_EQ(refs, (std::vector<int*>{&a, &b}));
}

// A count beyond the length wraps round: four passes over three elements equal one pass. Zero and
// negative counts change nothing, and lists of one or no element stay as they are.
TEST(CollectionExtension, RotationsRunCountPasses) {
    struct Case {
        Ints list;
        int count;
        Ints left;
        Ints right;
    };
    const Case cases[] = {
        {{1, 2, 3}, 1, {2, 3, 1}, {3, 1, 2}},
        {{1, 2, 3}, 4, {2, 3, 1}, {3, 1, 2}},
        {{1, 2, 3}, 0, {1, 2, 3}, {1, 2, 3}},
        {{1, 2, 3}, -2, {1, 2, 3}, {1, 2, 3}},
        {{7}, 3, {7}, {7}},
        {{}, 3, {}, {}},
    };
    for (const Case& c : cases) {
        Ints left = c.list, right = c.list;
        IListExtension::RotateLeft(left, c.count);
        IListExtension::RotateRight(right, c.count);
        EXPECT_EQ(left, c.left) << c.count;
        EXPECT_EQ(right, c.right) << c.count;
    }
}

TEST(CollectionExtension, SwapNeedsTwoElements) {
    Ints one{5};
    // The size check comes before any swap, even when both indexes are valid and equal. A try
    // block is used because the message text is tested as well.
    try {
        IListExtension::Swap(one, 0, 0);
        ADD_FAILURE();
    } catch (const Vell::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "List count should be at least 2 for a swap.");
    }
    Ints two{1, 2};
    IListExtension::Swap(two, 0, 1);
    EXPECT_EQ(two, (Ints{2, 1}));
    // With enough elements, an index equal to the count is reported as out of range instead.
    EXPECT_THROW(IListExtension::Swap(two, 0, 2), Vell::ArgumentOutOfRangeError);
}

TEST(CollectionExtension, PopGivesTheDefaultOnEmpty) {
    Ints list{1, 2};
    EXPECT_EQ(ListExtension::Pop(list), 2);
    EXPECT_EQ(list, Ints{1});
    Ints empty;
    // An empty list does not throw. The result is the default of the element type, 0 or null, so a
    // caller can't tell it from a stored 0 or null.
    EXPECT_EQ(ListExtension::Pop(empty), 0);
    std::vector<std::shared_ptr<int>> refs;
    EXPECT_EQ(ListExtension::Pop(refs), nullptr);
}

class CollectionShuffle : public Vell::Test::EngineTest {};

TEST_F(CollectionShuffle, InPlaceShuffleKeepsElementsAndSeededOneRestoresTheSharedGenerator) {
    Ints list{1, 2, 3, 4, 5, 6, 7, 8};
    IListExtension::Shuffle(list);
    // The order is random, so the sorted copy shows just that no element was lost or doubled.
    Ints sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (Ints{1, 2, 3, 4, 5, 6, 7, 8}));

    Vell::Random::InitState(99);
    // Peeks at the number the shared generator will give next, then puts its state back so that
    // the peek itself uses nothing up.
    const int expectedNext = [] {
        const Vell::Random::State s = Vell::Random::state();
        const int v = Vell::Random::Range(0, 1000000);
        Vell::Random::SetState(s);
        return v;
    }();
    Ints a{1, 2, 3, 4, 5, 6, 7, 8}, b = a;
    IListExtension::Shuffle(a, 1234);
    IListExtension::Shuffle(b, 1234);
    EXPECT_EQ(a, b);
    // Two seeded shuffles have run since the peek. If either had left its seed in the shared
    // generator, this number would in general differ.
    EXPECT_EQ(Vell::Random::Range(0, 1000000), expectedNext);

    Ints single{4};
    IListExtension::Shuffle(single);
    EXPECT_EQ(single, Ints{4});
}

TEST(CollectionExtension, LazyShuffleCopiesOnEachWalkAndFailsOnlyWhenWalked) {
    std::list<int> source{1, 2, 3, 4, 5};
    // Source and generator are passed by pointer, so both have to live until the sequence has been
    // walked.
    Vell::RandomGenerator rng(5);
    const auto shuffled = IEnumerableExtension::Shuffle(&source, &rng);
    source.push_back(6);  // read at the walk, not at the call
    Ints first(shuffled.begin(), shuffled.end());
    Ints sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (Ints{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(source, (std::list<int>{1, 2, 3, 4, 5, 6}));

    // Seeded like rng was before its first walk, and the source now holds the same six elements,
    // so the order must repeat.
    Vell::RandomGenerator same(5);
    const auto again = IEnumerableExtension::Shuffle(&source, &same);
    EXPECT_EQ(Ints(again.begin(), again.end()), first);  // same generator state, same order

    const std::list<int>* missing = nullptr;
    // Creating the sequence from a null source succeeds; the error comes from begin().
    const auto lazy = IEnumerableExtension::Shuffle(missing, &rng);
    EXPECT_THROW((void)lazy.begin(), Vell::ArgumentNullError);
    const Ints empty;
    const auto none = IEnumerableExtension::Shuffle(&empty);
    EXPECT_EQ(none.begin(), none.end());

    // A walk of a shuffle that made its own generator outlives the sequence object.
    const Ints three{7, 8, 9};
    // The temporary sequence is gone after this statement, so the iterator must carry all the
    // state it needs. A default-made iterator marks the end of the walk.
    auto it = IEnumerableExtension::Shuffle(&three).begin();
    Ints walked{*it};
    for (++it; it != decltype(it)(); ++it) walked.push_back(*it);
    std::sort(walked.begin(), walked.end());
    EXPECT_EQ(walked, three);
}

}  // namespace
