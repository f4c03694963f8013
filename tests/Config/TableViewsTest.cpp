#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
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

// An owned list keeps its capacity beside its elements; growing, shrinking
// and clearing must keep every element and free the old room.
TEST(TableViews, OwnedListGrowsShrinksAndClearsWithoutLosingElements) {
    cfg::List<cfg::Text> names;
    std::vector<std::string> expected;
    for (int i = 0; i < 40; ++i) {
        names.push_back(cfg::Text("name " + std::to_string(i)));
        expected.push_back("name " + std::to_string(i));
    }
    EXPECT_EQ(names, expected);
    names.pop_back();
    names.resize(3);
    EXPECT_EQ(names, (std::vector<std::string>{"name 0", "name 1", "name 2"}));
    names.clear();
    EXPECT_TRUE(names.empty());
    names.emplace_back("again");
    EXPECT_EQ(names.front(), "again");

    // A view copied and then shrunk owns its copy; the storage stays whole.
    std::int64_t storage[] = {7, 8, 9};
    cfg::List<std::int64_t> copy = cfg::List<std::int64_t>::View(storage, 3);
    copy.pop_back();
    copy[0] = 1;
    EXPECT_EQ(copy, (std::vector<std::int64_t>{1, 8}));
    EXPECT_EQ(storage[0], 7);
    EXPECT_EQ(storage[2], 9);
}

struct Shape {
    virtual ~Shape() = default;
    int sides = 0;
};

// A family value frees only what it was given to own.
TEST(TableViews, FamilyValueReleasesOnlyWhatItOwns) {
    Shape inStorage;
    inStorage.sides = 4;
    cfg::FamilyPtr<Shape> view = cfg::FamilyPtr<Shape>::View(&inStorage);
    EXPECT_EQ(view->sides, 4);
    EXPECT_EQ(view.Release(), nullptr);
    EXPECT_EQ(view.get(), &inStorage);

    auto made = std::make_unique<Shape>();
    made->sides = 3;
    Shape* const raw = made.get();
    cfg::FamilyPtr<Shape> owned(std::move(made));
    EXPECT_EQ(owned.get(), raw);
    cfg::FamilyPtr<Shape> moved = std::move(owned);
    EXPECT_FALSE(owned);
    const std::unique_ptr<Shape> back = moved.Release();
    EXPECT_EQ(back.get(), raw);
    EXPECT_EQ(back->sides, 3);
    EXPECT_FALSE(moved);
}

struct Spot {
    int x = 0;
};

// An optional record frees only what it was given to own: a copy of a viewed
// one shares the storage, a copy of an owned one is its own.
TEST(TableViews, OptionalRecordReleasesOnlyWhatItOwns) {
    Spot inStorage{4};
    cfg::Optional<Spot> view = cfg::Optional<Spot>::View(&inStorage);
    const cfg::Optional<Spot> shared = view;
    EXPECT_EQ(&*shared, &inStorage);
    view.reset();
    EXPECT_FALSE(view.has_value());
    EXPECT_THROW(view.value(), std::bad_optional_access);
    EXPECT_EQ(inStorage.x, 4);

    cfg::Optional<Spot> owned = Spot{5};
    cfg::Optional<Spot> copy = owned;
    copy->x = 6;
    EXPECT_EQ(owned->x, 5);
    copy = std::move(owned);
    EXPECT_FALSE(owned);
    EXPECT_EQ(copy.value().x, 5);
    copy.emplace(Spot{7});
    EXPECT_EQ(copy->x, 7);
    copy = std::nullopt;
    EXPECT_TRUE(copy == std::nullopt);
}

}  // namespace
