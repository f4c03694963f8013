/*
 * Checks the event buses keyed by type, text and enum, together with the helpers that join events
 * and release registrations in groups. Most tests follow one path: register a callback, send, then
 * look at what was recorded, and often unregister and send again. Some buses and the event
 * container are reached through static access and keep their state beyond a single object, so the
 * fixture builds on the engine test base. Several tests pin down order and timing, such as release
 * at the end of a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Oru/Core/EventSystems/EnumEventSystem.h"
#include "Oru/Core/EventSystems/ITypeEvent.h"
#include "Oru/Core/EventSystems/OrEvent.h"
#include "Oru/Core/EventSystems/StringEventSystem.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Oru/Core/EventSystems/UnregisterOnDestroyTrigger.h"
#include "Vell/Core/GameObject.h"
#include "tests/Support/EngineTest.h"

namespace {

using namespace Oru::Core::EventSystems;
using Oru::Core::Action;

// Counts constructions of the type below, which shows whether a send built an event at all.
int g_built = 0;
struct Counted {
    Counted() { ++g_built; }
    int value = 7;
};
struct Payload {
    int n = 0;
};
struct OtherPayload {
    std::string s;
};

class EventBus : public Vell::Test::EngineTest {
protected:
    // The override hides the base SetUp, so it has to be called explicitly. The counter is a
    // global and would otherwise carry over from an earlier test.
    void SetUp() override {
        EngineTest::SetUp();
        g_built = 0;
    }
};

TEST_F(EventBus, TypeSendBuildsTheEventOnlyWhenTheTypeHasAnEventObject) {
    TypeEventSystem bus;
    // Nothing was ever registered for the type, so the send returns without constructing an event.
    bus.Send<Counted>();
    EXPECT_EQ(g_built, 0);

    int seen = 0;
    const Action<const Counted&> cb = [&](const Counted& e) { seen = e.value; };
    bus.Register<Counted>(cb);
    bus.Send<Counted>();
    EXPECT_EQ(seen, 7);

    bus.Unregister<Counted>(cb);
    bus.Send<Counted>();  // an empty list still gets its event
    // Two builds: one for the send with a listener, one for the send after its removal.
    // Unregistering empties the list but keeps the event object for the type.
    EXPECT_EQ(g_built, 2);
}

TEST_F(EventBus, GlobalBusIsEmptiedBetweenTests) {
    int calls = 0;
    TypeEventSystem::Global().Register<Payload>([&](const Payload&) { ++calls; });
    TypeEventSystem::Global().Send<Payload>(Payload{});
    EXPECT_EQ(calls, 1);
    Vell::Engine::ResetForTest();
    TypeEventSystem::Global().Send<Payload>(Payload{});
    EXPECT_EQ(calls, 1);
}

TEST_F(EventBus, FirstRegistrationUnderATextKeyFixesItsPayloadType) {
    StringEventSystem& bus = StringEventSystem::Global();
    std::vector<std::string> calls;
    // The first registration ties "K" to Payload. Later ones with another payload type, or with
    // none, get a null handle and are not added, so callers must check the handle before using it.
    EXPECT_NE(
        bus.Register<Payload>("K", [&](const Payload& p) { calls.push_back("A" + std::to_string(p.n)); }),
        nullptr);
    EXPECT_EQ(bus.Register<OtherPayload>("K", [&](const OtherPayload&) { calls.push_back("B"); }), nullptr);
    EXPECT_EQ(bus.Register("K", [&] { calls.push_back("plain"); }), nullptr);

    // Sends whose payload type does not fit the key are dropped silently. Of the four sends, the
    // last one alone reaches the callback.
    bus.Send<OtherPayload>("K", OtherPayload{"x"});
    bus.Send("K");
    bus.Send<Payload>("k", Payload{1});  // keys compare exactly
    bus.Send<Payload>("K", Payload{2});
    EXPECT_EQ(calls, (std::vector<std::string>{"A2"}));
}

enum class Signal { Ping = 3, Pong = 4 };

TEST_F(EventBus, EnumKeysCarryTheirValueAndCanBeDroppedDuringASend) {
    EnumEventSystem bus;
    std::vector<int> seen;
    bus.Register(Signal::Ping, [&](int key, const EnumEventSystem::Args& args) {
        seen.push_back(key);
        seen.push_back(std::any_cast<int>(args.at(0)));
        // Drops the whole key while its own send is running. The second callback still runs and
        // adds -1, but the send of 43 finds nobody.
        bus.Unregister(Signal::Ping);
    });
    bus.Register(Signal::Ping, [&](int, const EnumEventSystem::Args&) { seen.push_back(-1); });
    // The argument has to hold exactly an int, since any_cast throws on a different stored type.
    bus.Send(Signal::Ping, {std::any(42)});
    bus.Send(Signal::Ping, {std::any(43)});
    bus.Send(Signal::Pong, {});
    EXPECT_EQ(seen, (std::vector<int>{3, 42, -1}));
}

TEST_F(EventBus, ContainerRefusesASecondEventOfOneType) {
    EventContainer::Register<EasyEvent<int>>();
    EXPECT_NE(EventContainer::Get<EasyEvent<int>>(), nullptr);
    // A duplicate is reported by an exception, while asking for a type that was never registered
    // gives null.
    EXPECT_THROW(EventContainer::Register<EasyEvent<int>>(), Vell::ArgumentError);
    EXPECT_EQ(EventContainer::Get<EasyEvent<float>>(), nullptr);
}

TEST_F(EventBus, OrEventFiresForEitherSourceUntilOneCallbackIsRemoved) {
    EasyEvent<> e1;
    EasyEvent<int> e2;
    int fired = 0;
    const Action<> cb = [&] { ++fired; };
    // The joined event listens to both sources and drops the int that the second one carries.
    auto either = OrEventExtension::Or(e1, e2);
    either->Register(cb);
    e1.Trigger();
    e2.Trigger(5);
    EXPECT_EQ(fired, 2);

    // Removing one callback detaches the joined event from its sources altogether. Registering
    // again does not attach it again, so the count stays at 2 and the first source has no
    // callbacks left.
    either->Unregister(cb);
    either->Register(cb);
    e1.Trigger();
    e2.Trigger(5);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(e1.Count(), 0u);
}

TEST_F(EventBus, DestroyingAnOrEventDetachesItFromItsSources) {
    EasyEvent<> source;
    {
        OrEvent joined;
        joined.Or(source);
        EXPECT_EQ(source.Count(), 1u);
    }
    // The destructor must take the callback out of the source; otherwise the trigger below would
    // call into a destroyed object.
    EXPECT_EQ(source.Count(), 0u);
    source.Trigger();
}

TEST_F(EventBus, HandlesTiedToAnObjectAreReleasedInOrderWhenItIsDestroyed) {
    std::vector<int> order;
    // Each handle logs its number when released, which makes the release order visible.
    auto handle = [&](int n) -> UnregisterHandle {
        return std::make_shared<CustomUnregister>([&order, n] { order.push_back(n); });
    };
    Vell::Ref<Vell::GameObject> screen = Vell::GameObject::Create("Screen");
    const UnregisterHandle h1 = handle(1), h2 = handle(2), h3 = handle(3);
    IUnregisterExtension::UnregisterWhenGameObjectDestroyed(h2, screen);
    // Passing the transform or the object itself leads to the same trigger component, so one
    // component holds all three handles.
    IUnregisterExtension::UnregisterWhenGameObjectDestroyed(h1, screen->transform());
    IUnregisterExtension::UnregisterWhenGameObjectDestroyed(h3, screen);
    IUnregisterExtension::UnregisterWhenGameObjectDestroyed(h2, screen);  // already there
    EXPECT_EQ(screen->GetComponents<UnregisterOnDestroyTrigger>().size(), 1u);

    Vell::Object::Destroy(screen);
    // Destruction is deferred, so nothing is released until a frame has run. The order is that of
    // attachment, 2, 1, 3, and the repeated h2 is released once.
    EXPECT_TRUE(order.empty());
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
}

struct Receiver final : ITypeEvent<Payload> {
    int last = 0;
    void TypeEvent(const Payload& e) override { last = e.n; }
};

TEST_F(EventBus, TypeEventReceiversRegisterAndUnregisterThemselves) {
    Receiver r;
    // Registration goes to the global type bus, which is why the plain sends below reach the
    // receiver.
    ITypeEventExtension::RegisterEvent<Payload>(r);
    TypeEventSystem::Global().Send(Payload{4});
    ITypeEventExtension::UnregisterEvent<Payload>(r);
    TypeEventSystem::Global().Send(Payload{5});
    EXPECT_EQ(r.last, 4);
}

TEST_F(EventBus, UnregisterListReleasesEveryHandleInOrder) {
    // An OrEvent serves here simply as an owner of a handle list. Releasing all handles also
    // empties that list.
    OrEvent list;
    EasyEvent<> e;
    int calls = 0;
    IUnregisterListExtension::AddToUnregisterList(e.Register([&] { ++calls; }), list);
    IUnregisterListExtension::AddToUnregisterList(e.Register([&] { ++calls; }), list);
    IUnregisterListExtension::UnregisterAll(list);
    e.Trigger();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(list.UnregisterList().empty());
}

}  // namespace
