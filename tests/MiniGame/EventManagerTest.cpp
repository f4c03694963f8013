/*
 * Checks the event manager through its static calls: listeners are registered under an event and
 * an owner component, and a post runs those of that event in order. The fixture's listeners append
 * a tag to a shared list, so one comparison shows who was called, how often and in what order.
 * Other tests look at the stored lists to tell an entry that is skipped from one that is removed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/MiniGame/EventManager.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Scene.h"
#include "tests/Support/EngineTest.h"

namespace Pinewick::Game::Test {
namespace {

using Vell::GameObject;
using Vell::Ref;

enum class Signal { A, B };

class Owner : public Vell::Behaviour {};

class EventManagerTest : public Vell::Test::EngineTest {
protected:
    using Events = EventManager<Signal>;

    static Ref<Owner> MakeOwner(const std::string& name) {
        return GameObject::Create(name)->AddComponent<Owner>();
    }
    // The callback keeps a pointer to the fixture and drops the sender, so it may only run while
    // the test is alive.
    void Listen(Signal s, const Ref<Owner>& owner, const std::string& tag) {
        Events::AddListener(s, owner, [this, tag](const Ref<Vell::Component>&) { heard.push_back(tag); });
    }

    std::vector<std::string> heard;
};

TEST_F(EventManagerTest, DeliversInRegistrationOrderAndNothingWithoutListeners) {
    Ref<Owner> a = MakeOwner("a");
    Ref<Owner> b = MakeOwner("b");
    // A post to an event nobody listens to must not create an empty list for it.
    Events::PostNotification(Signal::A, a);
    EXPECT_TRUE(Events::Listeners().empty());
    Listen(Signal::A, b, "b1");
    Listen(Signal::A, a, "a1");
    Listen(Signal::A, b, "b2");
    Listen(Signal::B, a, "other");
    Events::PostNotification(Signal::A, a);
    EXPECT_EQ(heard, (std::vector<std::string>{"b1", "a1", "b2"}));
}

TEST_F(EventManagerTest, DestroyedOwnersAreSkippedThenPurgedWhenASceneUnloads) {
    Ref<Owner> gone = MakeOwner("gone");
    Ref<Owner> kept = MakeOwner("kept");
    Listen(Signal::A, gone, "gone");
    Listen(Signal::A, kept, "kept");
    Listen(Signal::B, gone, "goneB");
    Vell::Object::Destroy(gone->gameObject());
    Frames(1);
    Events::PostNotification(Signal::A, kept);
    Events::PostNotification(Signal::B, kept);
    EXPECT_EQ(heard, (std::vector<std::string>{"kept"}));
    // The dead owner's entry was skipped but is still stored, so two remain here. Unloading a
    // scene purges it and leaves one.
    EXPECT_EQ(Events::Listeners().at(Signal::A).size(), 2u);

    Vell::SceneManager::AddScene("Other", [] {});
    Vell::SceneManager::LoadScene("Other", Vell::LoadSceneMode::Additive);
    Vell::SceneManager::UnloadScene("Other");
    EXPECT_EQ(Events::Listeners().at(Signal::A).size(), 1u);
    EXPECT_EQ(Events::Listeners().count(Signal::B), 0u) << "an emptied list is dropped";
}

TEST_F(EventManagerTest, RemovesByOwnerEverywhereOrForOneEvent) {
    Ref<Owner> a = MakeOwner("a");
    Ref<Owner> b = MakeOwner("b");
    Listen(Signal::A, a, "a");
    Listen(Signal::B, a, "aB");
    Listen(Signal::A, b, "b");
    Events::RemoveCallback(Signal::B, b);  // b has none there: nothing changes
    Events::RemoveCallback(Signal::A, a);
    Events::PostNotification(Signal::A, a);
    Events::PostNotification(Signal::B, a);
    // What is left is b under A and a under B, so the two posts give "b" and then "aB".
    EXPECT_EQ(heard, (std::vector<std::string>{"b", "aB"}));
    heard.clear();
    // Takes the owner out of every event, where RemoveCallback above touched just the one named.
    Events::RemoveListener(b);
    Events::RemoveListener(a);
    Events::PostNotification(Signal::A, a);
    Events::PostNotification(Signal::B, a);
    EXPECT_TRUE(heard.empty());
}

TEST_F(EventManagerTest, ADeliveryMayPostAnotherEventAndPassesSenderAndArgument) {
    using WithArg = EventManager<Signal, int>;
    Ref<Owner> a = MakeOwner("a");
    Ref<Owner> sender = MakeOwner("sender");
    std::vector<std::string> log;
    WithArg::AddListener(Signal::A, a, [&](const Ref<Vell::Component>& from, int n) {
        log.push_back("A" + std::to_string(n) + from->name());
        // Posts B while A is still being delivered. The first post carries 1 and logs "A1sender";
        // this one carries 1 + 1 = 2 with a as the sender and logs "B2a".
        WithArg::PostNotification(Signal::B, a, n + 1);
    });
    WithArg::AddListener(Signal::B, a, [&](const Ref<Vell::Component>& from, int n) {
        log.push_back("B" + std::to_string(n) + from->name());
    });
    WithArg::PostNotification(Signal::A, sender, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"A1sender", "B2a"}));
}

}  // namespace
}  // namespace Pinewick::Game::Test
