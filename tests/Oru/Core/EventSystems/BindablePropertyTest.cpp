/*
 * Checks the observable value wrapper: which writes count as a change, who is then called, and how
 * the value turns into text. The first test goes through a helper that makes one property, writes
 * once and reports whether a single call came back; the others drive a property directly. Equality
 * is decided per value type by a comparer that all properties of that type share, so a test that
 * replaces it affects other objects too. The fixture and the engine reset bring the standard
 * comparers back.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Oru/Core/EventSystems/BindableProperty.h"
#include "Oru/Core/EventSystems/ComparerAutoRegister.h"
#include "tests/Support/EngineTest.h"

namespace {

using Oru::Core::Action;
using Oru::Core::DataBind::BindableProperty;
using Oru::Core::DataBind::ComparerAutoRegister;

class Bindable : public Vell::Test::EngineTest {};

// True when the write caused exactly one call. Two calls for a single write would also give false,
// so the rows expecting true catch double notification as well.
template <class T>
bool Notifies(T start, T written) {
    BindableProperty<T> p(start);
    int calls = 0;
    p.Register([&](const T&) { ++calls; });
    p.Value(written);
    return calls == 1;
}

TEST_F(Bindable, EachValueTypeHasItsOwnEqualityTest) {
    using Vell::Quaternion;
    using Vell::Vector3;
    // Rows: a write that stays within the type's test notifies nobody.
    EXPECT_FALSE(Notifies(1.0, 1.0000000001));
    EXPECT_TRUE(Notifies(1.0, 1.001));
    EXPECT_FALSE(Notifies(0.0, 1e-45));  // below 8 x the smallest float
    EXPECT_TRUE(Notifies(0.0, 1e-40));
    // The float limit grows with the value: at 100 a gap of 0.00005 (5e-7 of the value) passes as
    // equal, while 0.001 (1e-5) does not.
    EXPECT_FALSE(Notifies(100.0f, 100.00005f));
    EXPECT_TRUE(Notifies(100.0f, 100.001f));
    // For vectors the limit on a single component lies between 0.000005 and 0.00002.
    EXPECT_FALSE(Notifies(Vector3{1, 2, 3}, Vector3{1.000005f, 2, 3}));
    EXPECT_TRUE(Notifies(Vector3{1, 2, 3}, Vector3{1.00002f, 2, 3}));
    EXPECT_FALSE(Notifies(Vell::Color(1, 0, 0, 1), Vell::Color(1, 0.000005f, 0, 1)));
    EXPECT_TRUE(Notifies(Vell::Color32{1, 2, 3, 4}, Vell::Color32{1, 2, 3, 5}));
    EXPECT_FALSE(Notifies(Quaternion::identity(), Quaternion::Euler(0.1f, 0, 0)));
    EXPECT_TRUE(Notifies(Quaternion::identity(), Quaternion::Euler(1, 0, 0)));
    EXPECT_FALSE(Notifies(5, 5));
    EXPECT_TRUE(Notifies<std::string>("a", "b"));
    // A plain value type without an equality of its own compares field for field.
    struct Cell {
        int row, column;
    };
    EXPECT_FALSE(Notifies(Cell{1, 2}, Cell{1, 2}));
    EXPECT_TRUE(Notifies(Cell{1, 2}, Cell{1, 3}));
}

TEST_F(Bindable, WritingTheStoredValueIsSilentAndANewOneCallsEachCallbackOnce) {
    BindableProperty<int> p(3);
    std::vector<int> seen;
    // Kept in a named variable because Unregister finds a callback by equality, and a lambda
    // written a second time would not match.
    const Action<const int&> cb = [&](const int& v) { seen.push_back(v); };
    p.Register(cb);
    p.Register([&](const int& v) { seen.push_back(-v); });
    p.Value(3);
    p.Value(4);
    // Stores 9 without calling anyone, which is why neither 9 nor -9 shows up in the list.
    p.SetValueWithoutEvent(9);
    EXPECT_EQ(p.Value(), 9);
    p.Unregister(cb);
    p.Value(5);
    EXPECT_EQ(seen, (std::vector<int>{4, -4, -5}));
}

TEST_F(Bindable, RegisterWithInitValueCallsAtOnceAndTheHandleReleasesOnce) {
    BindableProperty<std::string> p("hi");
    std::vector<std::string> seen;
    const Action<const std::string&> cb = [&](const std::string& v) { seen.push_back(v); };
    p.Register(cb);
    // The callback is now registered twice, and this second registration calls it at once with
    // "hi". Releasing the handle leaves one registration, so "ho" arrives once.
    const auto handle = p.RegisterWithInitValue(cb);
    handle->Unregister();
    handle->Unregister();  // inert: the first registration stays
    p.Value("ho");
    EXPECT_EQ(seen, (std::vector<std::string>{"hi", "ho"}));
}

TEST_F(Bindable, ComparerIsSharedByEveryPropertyOfTheTypeAndRestoredForEachTest) {
    BindableProperty<int> a(1), b(1);
    // Set through a but used by b: 1 / 10 and 5 / 10 are both 0, so writing 5 to b is silent.
    a.WithComparer([](const int& x, const int& y) { return x / 10 == y / 10; });
    int calls = 0;
    b.Register([&](const int&) { ++calls; });
    b.Value(5);
    EXPECT_EQ(calls, 0);
    // Puts the standard int comparison back, so 6 counts as a change again.
    ComparerAutoRegister::AutoRegister();
    b.Value(6);
    EXPECT_EQ(calls, 1);

    // Under this comparer no int write would notify. The call for 7 therefore proves that the
    // engine reset restored the standard one.
    a.WithComparer([](const int&, const int&) { return true; });
    Vell::Engine::ResetForTest();
    b.Value(7);
    EXPECT_EQ(calls, 2);
}

TEST_F(Bindable, AbsentValuesCompareEqualToEachOther) {
    BindableProperty<std::optional<int>> p;
    int calls = 0;
    p.Register([&](const std::optional<int>&) { ++calls; });
    // The property starts out absent, so this write is silent. The two counted calls are absent to
    // 1 and 1 back to absent.
    p.Value(std::nullopt);
    p.Value(1);
    p.Value(std::nullopt);
    EXPECT_EQ(calls, 2);
}

TEST_F(Bindable, ArgumentlessRegistrationJoinsOtherEvents) {
    BindableProperty<int> p;
    // Access through the base interface selects the registration without arguments; the written
    // value is dropped before the callback runs.
    Oru::Core::EventSystems::IEasyEvent& e = p;
    int calls = 0;
    e.Register([&] { ++calls; });
    p.Value(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(Bindable, TextFormIsTheTextOfTheValue) {
    EXPECT_EQ(BindableProperty<float>(0.1f).ToString(), "0.1");
    // Large doubles switch to an exponent with a capital E and a sign, and booleans are
    // capitalised.
    EXPECT_EQ(BindableProperty<double>(1e20).ToString(), "1E+20");
    EXPECT_EQ(BindableProperty<bool>(true).ToString(), "True");
    EXPECT_EQ(BindableProperty<std::string>("x").ToString(), "x");
}

}  // namespace
