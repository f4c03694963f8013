/*
 * Checks the component that reports the destruction of its object. The tests attach a tracker, add
 * callbacks, destroy an object and step a frame before looking at what was called.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Oru/Core/Utils/Tracker/MonoTracker.h"
#include "Vell/Core/GameObject.h"
#include "tests/Support/EngineTest.h"

namespace {

using Oru::Utils::Tracker::MonoTracker;

class Tracker : public Vell::Test::EngineTest {};

TEST_F(Tracker, ReportsDestructionToEachCallbackInOrderWithItsKey) {
    Vell::Ref<Vell::GameObject> item = Vell::GameObject::Create("Item");
    Vell::Ref<MonoTracker> tracker = item->AddComponent<MonoTracker>();
    // The key can hold a value of any type, so a callback has to cast it back to the exact type
    // stored, here std::string.
    tracker->Key = std::string("hero/01");
    std::vector<std::string> seen;
    tracker->OnDestroyed.Add(
        [&](MonoTracker& t) { seen.push_back("a:" + std::any_cast<std::string>(t.Key)); });
    // Compares addresses to show that the callback receives the tracker itself and not a copy.
    tracker->OnDestroyed.Add(
        [&](MonoTracker& t) { seen.push_back(&t == tracker.get() ? "b:self" : "b:other"); });
    Vell::Object::Destroy(item);
    Frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"a:hero/01", "b:self"}));
}

TEST_F(Tracker, CopiedObjectTracksNothingOfTheOriginal) {
    Vell::Ref<Vell::GameObject> item = Vell::GameObject::Create("Item");
    Vell::Ref<MonoTracker> tracker = item->AddComponent<MonoTracker>();
    int calls = 0;
    tracker->OnDestroyed.Add([&](MonoTracker&) { ++calls; });
    Vell::Ref<Vell::GameObject> copy = Vell::Instantiate(item);
    // Only the copy is destroyed and the original stays alive, so a callback carried over by
    // Instantiate would raise calls to 1.
    Vell::Object::Destroy(copy);
    Frames(1);
    EXPECT_EQ(calls, 0);
}

}  // namespace
