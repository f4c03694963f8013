/*
 * Checks that a failing callable is logged and contained, both by Guard alone and inside an
 * Event's list of listeners, and that exceptions carry fixed default texts. The log is the witness
 * for contained failures, so the first test counts its entries exactly.
 */
#include <gtest/gtest.h>

#include "Vell/Core/Event.h"
#include "Vell/Core/Exception.h"
#include "Vell/Core/Guard.h"
#include "Vell/Core/Log.h"
#include "tests/Support/EngineTest.h"

namespace Vell {
namespace {

class GuardTest : public Test::EngineTest {};

TEST_F(GuardTest, AFailureIsLoggedWithItsTextAndTheCallerGoesOn) {
    EXPECT_TRUE(Guard([] {}));
    EXPECT_FALSE(Guard([] { throw InvalidOperationError("state broke"); }));
    // A thrown value that is no std::exception has no text of its own, so a stock text is logged
    // in its place.
    EXPECT_FALSE(Guard([] { throw 7; }));
    // Two entries for three calls: the successful one logs nothing. The check must stop the test
    // on failure, as the next lines index the entries.
    ASSERT_EQ(Log::Entries().size(), 2u);
    EXPECT_EQ(Log::Entries()[0].level, LogLevel::Exception);
    EXPECT_EQ(Log::Entries()[0].text, "state broke");
    EXPECT_EQ(Log::Entries()[1].text, "Exception of unknown type");

    // A listener list runs the list as it was, past a failing listener.
    Event<int> e;
    std::vector<int> seen;
    // Declared ahead of the first listener, which captures it by reference; its id is filled in
    // when the second one is added.
    int second = 0;
    e.Add([&](int v) {
        seen.push_back(v);
        e.Remove(second);  // takes effect from the next call
    });
    second = e.Add([&](int) { throw std::runtime_error("listener broke"); });
    e.Add([&](int v) { seen.push_back(v * 10); });
    e.Invoke(1);
    e.Invoke(2);
    // The first call pushes 1, the removed listener still runs and throws, and the third pushes
    // 10. The second call runs without it and gives 2 and 20, so its failure is logged once.
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 2, 20}));
    EXPECT_EQ(std::count_if(Log::Entries().begin(), Log::Entries().end(),
                            [](const LogEntry& l) { return l.text == "listener broke"; }),
              1);

    // Listeners run in the order they were added, whichever were removed between.
    Event<int> order;
    std::vector<int> ran;
    const int first = order.Add([&](int) { ran.push_back(1); });
    order.Add([&](int) { ran.push_back(2); });
    EXPECT_TRUE(order.Remove(first));
    // Removing an id a second time reports false and changes nothing.
    EXPECT_FALSE(order.Remove(first));
    order.Add([&](int) { ran.push_back(3); });
    order.Invoke(0);
    order.Clear();
    order.Add([&](int) { ran.push_back(4); });
    order.Invoke(0);
    // The listener added after the removal runs last, as 3, and does not take the freed first
    // place.
    EXPECT_EQ(ran, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(order.size(), 1u);
}

TEST(ExceptionTextTest, DefaultsAreTheRuntimeTexts) {
    // The pairs copy each text into a string because the exceptions are temporaries, gone with
    // their what() pointers once this declaration ends.
    const std::pair<std::string, std::string> cases[] = {
        {ArgumentError().what(), "Value does not fall within the expected range."},
        {ArgumentNullError().what(), "Value cannot be null."},
        {ArgumentNullError::ForParameter("name").what(), "Value cannot be null. (Parameter 'name')"},
        {ArgumentOutOfRangeError::ForParameter("index").what(),
         "Specified argument was out of the range of valid values. (Parameter 'index')"},
        {ArgumentError("Bad.", "x").what(), "Bad. (Parameter 'x')"},
        {InvalidOperationError().what(), "Operation is not valid due to the current state of the object."},
        {FormatError().what(), "One of the identified items was in an invalid format."},
        {KeyNotFoundError::ForKey("k").what(), "The given key 'k' was not present in the dictionary."},
        {NullReferenceError().what(), "Object reference not set to an instance of an object."},
        {OperationCanceled().what(), "The operation was canceled."},
    };
    for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
}

}  // namespace
}  // namespace Vell
