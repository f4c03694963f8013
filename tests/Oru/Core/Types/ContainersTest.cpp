/*
 * Covers three small containers: a grid over one flat list of cells, dictionaries that build their
 * values on first access, and an action that runs once. The grid tests compare the flat list,
 * because it shows the storage order and any stray write. The lazy and single-run tests count
 * callback calls, which tells a kept result from one that was built again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Oru/Core/Types/GridBase.h"
#include "Oru/Core/Types/LazyDictionary.h"
#include "Oru/Core/Types/SingleAction.h"

namespace {

using namespace Oru::Core::Types;

// The grid's header cannot know this type, so SwapValues and the indexer have to accept a caller's
// own coordinate type.
struct Cell {
    int x, y;
};

std::vector<int> Flat(const GridBase<int>& g) {
    return {g.Values().begin(), g.Values().end()};
}

TEST(Grid, CellsAreStoredRowAfterRowAndOutsideCellsAreInert) {
    GridBase<int> g(3, 2);
    g.SetValue(2, 1, 7);
    g.SetValue(-1, 0, 9);
    // Without a column check this would land at index 0 * 3 + 3, which is the valid cell (0, 1).
    g.SetValue(3, 0, 9);
    EXPECT_EQ(Flat(g), (std::vector<int>{0, 0, 0, 0, 0, 7}));
    EXPECT_EQ(g(2, 1), 7);
    EXPECT_EQ(g.GetValue(3, 0), 0);

    g.SwapValues(Cell{2, 1}, Cell{0, 0});
    EXPECT_EQ((g[Cell{0, 0}]), 7);
    // Cell (0, 0) takes the default 0 and its 7 is lost, since the other half of the swap falls
    // outside.
    g.SwapValues(0, 0, 5, 5);  // reads the default, ignores the write outside
    EXPECT_EQ(Flat(g), (std::vector<int>{0, 0, 0, 0, 0, 0}));
}

TEST(Grid, SizeChecksAndResizeRewrapsTheCells) {
    EXPECT_THROW(GridBase<int>(1, 2), Vell::ArgumentOutOfRangeError);
    EXPECT_THROW(GridBase<int>(2, 1), Vell::ArgumentOutOfRangeError);

    const int values[] = {1, 2, 3, 4, 5, 6};
    GridBase<int> g(3, 2, values);
    EXPECT_THROW(g.Columns(1), Vell::ArgumentOutOfRangeError);
    EXPECT_EQ(g.Columns(), 3);
    // The flat order is kept and the row count follows: six cells in four columns need two rows,
    // padded with two zeros. The 5 at index 4 thereby moves from (1, 1) to (0, 1).
    g.Columns(4);
    EXPECT_EQ(Flat(g), (std::vector<int>{1, 2, 3, 4, 5, 6, 0, 0}));
    EXPECT_EQ(g(0, 1), 5);

    g.Resize(1, 1);  // below the minimum, yet accepted
    EXPECT_EQ(Flat(g), (std::vector<int>{1}));

    const int tooMany[] = {1, 2};
    EXPECT_THROW(g.Populate(tooMany), Vell::ArgumentError);
}

// The outer length 2 becomes the columns and the inner length 3 the rows, yet the values are
// stored in reading order. So {1, 2, 3} does not end up as one column: 3 is at index 2, which is
// cell (0, 1). Inner lists of unequal length are refused.
TEST(Grid, NestedArrayGivesColumnsByItsFirstLength) {
    GridBase<int> g(std::vector<std::vector<int>>{{1, 2, 3}, {4, 5, 6}});
    EXPECT_EQ(g.Columns(), 2);
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(Flat(g), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_THROW(GridBase<int>(std::vector<std::vector<int>>{{1, 2}, {3}}), Vell::ArgumentError);
}

TEST(LazyDictionaries, ObjectValueIsKeptOnlyOncePresent) {
    LazyDictionary<std::string, std::shared_ptr<int>> d;
    int calls = 0;
    // The first call yields null, which is handed out but not kept, so the next access calls again
    // and keeps the 2.
    d.Add("one", [&] { return ++calls < 2 ? nullptr : std::make_shared<int>(calls); });
    EXPECT_EQ(d.GetValue("one"), nullptr);
    EXPECT_EQ(*d["one"], 2);
    EXPECT_EQ(*d["one"], 2);
    EXPECT_EQ(calls, 2);
    EXPECT_THROW(d.Add("one", [] { return nullptr; }), Vell::ArgumentError);
    EXPECT_THROW(d.Add("two", nullptr), Vell::ArgumentNullError);
}

TEST(LazyDictionaries, PlainValueIsBuiltExactlyOnce) {
    LazyValueDictionary<std::string, int> d;
    int calls = 0;
    // Zero equals an int's default, so the dictionary must not take it as a sign that the value is
    // still to be built.
    d.Add("zero", [&] {
        ++calls;
        return 0;
    });
    EXPECT_EQ(d["zero"], 0);
    EXPECT_EQ(d["zero"], 0);
    EXPECT_EQ(calls, 1);
    try {
        d.Add("none", nullptr);
        FAIL();
    } catch (const Vell::ArgumentNullError& e) {
        EXPECT_STREQ(e.what(), "Constructor of none is null.");
    }
}

TEST(LazyDictionaries, IndexerWrapsFailuresNamingTheKey) {
    LazyValueDictionary<int, int> d;
    d.Add(5, []() -> int { throw std::runtime_error("inner"); });
    struct Case {
        int key;
        const char* inner;
    } cases[] = {{7, "The given key '7' was not present in the dictionary."}, {5, "inner"}};
    // A missing key and a throwing constructor look alike from outside. The cause travels as the
    // nested exception, so both layers are checked.
    for (const Case& c : cases) {
        try {
            d[c.key];
            FAIL() << c.key;
        } catch (const Vell::Exception& e) {
            EXPECT_EQ(e.Message(), "Failed returning item for key " + std::to_string(c.key) + ".");
            try {
                std::rethrow_if_nested(e);
                FAIL() << "no inner failure";
            } catch (const std::exception& inner) {
                EXPECT_STREQ(inner.what(), c.inner);
            }
        }
    }
}

TEST(SingleActions, RunOnceUnlessTheCallbackFailed) {
    int calls = 0;
    SingleAction<> once([&] { ++calls; });
    once.Invoke();
    once.Invoke();
    once.Invoke();
    EXPECT_EQ(calls, 1);

    int tries = 0;
    SingleAction<int> flaky([&](int v) {
        if (++tries == 1) throw std::runtime_error("first");
        // One call from the first action plus 10 makes 11; a third run of this callback would make
        // it 21.
        calls += v;
    });
    EXPECT_THROW(flaky.Invoke(10), std::runtime_error);
    flaky.Invoke(10);
    flaky.Invoke(10);
    EXPECT_EQ(calls, 11);

    // A null callback is accepted here and fails at Invoke.
    SingleAction<> empty(nullptr);
    EXPECT_THROW(empty.Invoke(), Vell::NullReferenceError);
}

}  // namespace
