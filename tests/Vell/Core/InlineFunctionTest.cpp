#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <utility>

#include "Vell/Core/InlineFunction.h"

namespace Vell {
namespace {

using Handler = InlineFunction<int(int)>;

// The capture travels with each move and is let go once, by the last holder.
TEST(InlineFunctionTest, MovesCarryTheCaptureAndReleaseItOnce) {
    auto held = std::make_shared<int>(5);
    Handler first = [held](int x) { return *held + x; };
    EXPECT_EQ(held.use_count(), 2);

    Handler second = std::move(first);
    EXPECT_FALSE(first);
    EXPECT_EQ(second(2), 7);
    Handler third;
    third = std::move(second);
    EXPECT_EQ(third(1), 6);
    EXPECT_EQ(held.use_count(), 2);

    third = [](int x) { return -x; };
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_EQ(third(3), -3);
}

// An empty source stays empty, and calling it fails as std::function does.
TEST(InlineFunctionTest, EmptySourcesStayEmpty) {
    int (*none)(int) = nullptr;
    const Handler cases[] = {Handler{}, Handler{nullptr}, Handler{std::function<int(int)>{}}, Handler{none}};
    for (const Handler& h : cases) {
        EXPECT_FALSE(h);
        EXPECT_THROW(h(1), std::bad_function_call);
    }
}

// Callables too big for the place go through a std::function and still run;
// small ones run in place and may change their own state.
TEST(InlineFunctionTest, FromKeepsSmallCallablesAndBoxesLargeOnes) {
    std::array<int, 32> big{};
    big[31] = 40;
    const Handler boxed = Handler::From([big](int x) { return big[31] + x; });
    EXPECT_EQ(boxed(2), 42);

    const Handler counter = Handler::From([n = 0](int x) mutable { return n += x; });
    EXPECT_EQ(counter(2), 2);
    EXPECT_EQ(counter(3), 5);
}

}  // namespace
}  // namespace Vell
