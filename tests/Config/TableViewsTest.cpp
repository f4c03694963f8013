#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "App/Config/TableViews.h"

// Rows made by hand own their texts and lists; loaded rows view storage they
// must never write to or free.
namespace {

TEST(TableViews, HandMadeTextOwnsItsBytesAndViewsShareThem) {
    std::string source = "sword";
    cfg::Text owned(source);
    source[0] = 'S';
    EXPECT_EQ(owned, "sword");
    const cfg::Text copy = owned;
    EXPECT_NE(copy.data(), owned.data());

    // As a block holds it: the length, then the bytes.
    static const char kBlock[] = "\x06shield";
    const cfg::Text view = cfg::Text::View(kBlock);
    const cfg::Text shared = view;
    EXPECT_EQ(shared.data(), kBlock + 1);

    // It reads as the std::string it replaces.
    const std::string joined = "a " + view + "!";
    std::map<std::string, int> byName{{view, 1}};
    std::ostringstream out;
    out << view;
    EXPECT_EQ(joined, "a shield!");
    EXPECT_EQ(byName.count("shield"), 1u);
    EXPECT_EQ(out.str(), "shield");
    EXPECT_TRUE(view == std::string("shield"));
    EXPECT_LT(view, cfg::Text("sword"));
}

TEST(TableViews, ChangingACopyOfAViewedListLeavesTheStorageAlone) {
    int storage[] = {1, 2, 3};
    const cfg::List<int> view = cfg::List<int>::View(storage, 3);
    cfg::List<int> copy = view;
    copy.push_back(4);
    copy[0] = 9;
    EXPECT_EQ(storage[0], 1);
    EXPECT_EQ(view.size(), 3u);
    EXPECT_EQ(copy, (std::vector<int>{9, 2, 3, 4}));
    const std::vector<int> asVector = view;
    EXPECT_EQ(asVector, (std::vector<int>{1, 2, 3}));

    cfg::List<cfg::Text> names{"a", "b"};
    names.emplace_back("c");
    cfg::List<cfg::Text> moved = std::move(names);
    EXPECT_EQ(moved.size(), 3u);
    EXPECT_EQ(moved.back(), "c");
}

}  // namespace
