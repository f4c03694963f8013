/*
 * Checks the callback list behind the events: when two callbacks count as the same, what order
 * they run in, and what happens when the list changes or a callback throws while a trigger is
 * running. Callbacks append text to one shared log, which the fixture clears before each test, and
 * the tests compare that log with the expected sequence. Removal depends on callback equality, so
 * the equality table is the base for the other tests.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Oru/Core/EventSystems/EasyEvent.h"

namespace {

using Oru::Core::Action;
using Oru::Core::EventSystems::EasyEvent;
using Oru::Core::EventSystems::UnregisterHandle;

// Global because the free function has no object or capture through which it could reach a local
// log.
std::vector<std::string> g_calls;

void Free(int) {
    g_calls.push_back("free");
}

struct Listener {
    std::string name;
    void On(int v) { g_calls.push_back(name + std::to_string(v)); }
    void Other(int) { g_calls.push_back(name + "other"); }
};

class CallbackList : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
};

TEST_F(CallbackList, SameCallbackIsTheSameFunctionOnTheSameObject) {
    Listener a{"a"}, b{"b"};
    const Action<int> lambda = [](int) {};
    // Equality takes both the object and the function. A pointer pair and the Bind form must
    // agree, or a callback registered one way could not be removed the other way.
    struct Case {
        const char* what;
        Action<int> x, y;
        bool same;
    } cases[] = {
        {"member, same object", {&a, &Listener::On}, Action<int>::Bind<&Listener::On>(&a), true},
        {"member, other object", {&a, &Listener::On}, {&b, &Listener::On}, false},
        {"other member, same object", {&a, &Listener::On}, {&a, &Listener::Other}, false},
        {"free function twice", &Free, Action<int>(&Free), true},
        {"copies of one lambda", lambda, lambda, true},
        {"two lambdas alike", [](int) {}, [](int) {}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.x == c.y, c.same) << c.what;
}

TEST_F(CallbackList, DuplicatesRunPerRegistrationAndRemovalDropsTheLastOccurrence) {
    EasyEvent<int> e;
    Listener a{"a"}, b{"b"};
    e.Register({&a, &Listener::On});
    e.Register({&b, &Listener::On});
    e.Register({&a, &Listener::On});
    e.Trigger(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a1", "b1", "a1"}));

    g_calls.clear();
    // The list is a, b, a. Dropping the last match leaves a, b; dropping the first would leave b,
    // a and change the call order.
    e.Unregister({&a, &Listener::On});
    e.Unregister({&a, &Listener::Other});  // not registered: nothing happens
    e.Trigger(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a2", "b2"}));
}

TEST_F(CallbackList, TriggerCallsTheListAsItWasWhenItBegan) {
    EasyEvent<int> e;
    Listener late{"late"}, added{"added"};
    // Changes the list from inside a running trigger. The first trigger still calls late and not
    // added. During the second, added is registered once more, but that trigger began with one
    // entry for it, so "added2" is logged once.
    e.Register([&](int v) {
        g_calls.push_back("first" + std::to_string(v));
        e.Unregister({&late, &Listener::On});
        e.Register({&added, &Listener::On});
    });
    e.Register({&late, &Listener::On});
    e.Trigger(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first1", "late1"}));

    g_calls.clear();
    e.Trigger(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first2", "added2"}));
}

TEST_F(CallbackList, AFailureEndsTheTriggerAndReachesTheSender) {
    EasyEvent<int> e;
    e.Register([](int) { g_calls.push_back("before"); });
    e.Register([](int) { throw std::runtime_error("boom"); });
    e.Register([](int) { g_calls.push_back("after"); });
    EXPECT_THROW(e.Trigger(1), std::runtime_error);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"before"}));
    // The exception ends the run but not the registrations: all three callbacks are still in the
    // list afterwards.
    EXPECT_EQ(e.Count(), 3u);
}

TEST_F(CallbackList, HandleRemovesItsCallbackOnceAndOutlivesItsEvent) {
    // Declared outside the block so that it is still held after the event has been destroyed.
    UnregisterHandle stale;
    {
        EasyEvent<int> e;
        const Action<int> cb = [](int) { g_calls.push_back("cb"); };
        const UnregisterHandle h = e.Register(cb);
        e.Register(cb);
        h->Unregister();
        // The same callback is registered twice. If a second release searched the list again, it
        // would remove the other registration and the trigger would log nothing instead of one
        // entry.
        h->Unregister();
        e.Trigger(0);
        EXPECT_EQ(g_calls.size(), 1u);
        stale = e.Register(cb);
    }
    stale->Unregister();  // the event is gone: nothing to do, nothing touched
}

TEST_F(CallbackList, ArgumentlessRegistrationOnATypedEventIgnoresTheArguments) {
    EasyEvent<int, std::string> e;
    Oru::Core::EventSystems::IEasyEvent& plain = e;
    // The handle from an argumentless registration must find the wrapped callback again, so the
    // second trigger logs nothing.
    const UnregisterHandle h = plain.Register([] { g_calls.push_back("plain"); });
    e.Trigger(3, "x");
    h->Unregister();
    e.Trigger(4, "y");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"plain"}));
}

}  // namespace
