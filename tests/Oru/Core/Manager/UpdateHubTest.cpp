/*
 * Checks how per-frame callbacks and keyed routines are run by their two manager singletons.
 * Listeners are added either through the extension, which takes the caller as first argument, or
 * directly on the hub, and Frames then drives the engine so that counters and traces show who was
 * called and in what order. Callbacks capture locals by reference, so those locals have to outlive
 * the frames that are run.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Oru/Core/Manager/CoroutineManager.h"
#include "Oru/Core/Manager/UpdateManager.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Log.h"
#include "tests/Support/EngineTest.h"

namespace {

using Oru::Core::Action;
using Oru::Core::Manager::CoroutineManager;
using Oru::Core::Manager::MonoUpdateProviderExtension;
using Oru::Core::Manager::UpdateManager;

class UpdateHub : public Vell::Test::EngineTest {};

TEST_F(UpdateHub, FansOutFixedStepsThenUpdateThenLateUpdate) {
    std::vector<std::string> trace;
    // Registered in the reverse of the expected order, so the trace cannot come out right by
    // registration order alone.
    MonoUpdateProviderExtension::AddLateUpdateListener(this, [&] { trace.push_back("late"); });
    MonoUpdateProviderExtension::AddUpdateListener(this, [&] { trace.push_back("update"); });
    MonoUpdateProviderExtension::AddFixedUpdateListener(this, [&] { trace.push_back("fixed"); });
    Frames(1, 0.05f);  // two fixed steps of 0.02
    EXPECT_EQ(trace, (std::vector<std::string>{"fixed", "fixed", "update", "late"}));
    EXPECT_EQ(UpdateManager::Instance()->gameObject()->name(), "UpdateManager");
}

TEST_F(UpdateHub, DuplicatesRunTwiceAndOneRemovalLeavesOne) {
    int calls = 0;
    // Kept in a variable because removal has to be given the same action that was added.
    const Action<> tick = [&] { ++calls; };
    UpdateManager& hub = *UpdateManager::Instance();
    hub.AddUpdateListener(tick);
    hub.AddUpdateListener(tick);
    Frames(1);
    EXPECT_EQ(calls, 2);
    hub.RemoveUpdateListener(tick);
    Frames(1);
    EXPECT_EQ(calls, 3);
}

TEST_F(UpdateHub, ListenerRemovingItselfIsNotCalledNextFrame) {
    UpdateManager& hub = *UpdateManager::Instance();
    int calls = 0;
    Action<> once;
    // Declared first and assigned afterwards so that the callback can name itself when it asks for
    // its removal.
    once = [&] {
        ++calls;
        hub.RemoveUpdateListener(once);
    };
    hub.AddUpdateListener(once);
    Frames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(UpdateHub, FailureEndsTheListForThisFrameOnly) {
    UpdateManager& hub = *UpdateManager::Instance();
    int after = 0;
    // The thrower is not removed, so it runs ahead of the counter in both frames and keeps it at
    // 0. The exception ends as a log entry and does not leave Frames.
    hub.AddUpdateListener([] { throw std::runtime_error("tick failed"); });
    hub.AddUpdateListener([&] { ++after; });
    Frames(2);
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Exception, "tick failed"));
}

TEST_F(UpdateHub, AfterQuitTheExtensionBuildsAndRegistersNothing) {
    // The hub has to exist before quitting, so that the check below shows it is not built again.
    UpdateManager::Instance();
    Vell::Application::Quit();
    Frames(1);
    Oru::Singleton::SingletonCreator::IsUnitTestMode(true);
    int calls = 0;
    MonoUpdateProviderExtension::AddUpdateListener(this, [&] { ++calls; });
    Frames(1);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(Vell::GameObject::Find("UpdateManager").IsSet());
}

// Endless, so it ends only by being stopped. The name is taken by value because the routine
// outlives the call; the trace is a pointer and must outlive the routine.
Vell::Routine Ticker(std::vector<std::string>* trace, std::string name) {
    for (;;) {
        trace->push_back(name);
        co_await Vell::NextFrame();
    }
}

TEST_F(UpdateHub, RoutineUnderAnIdInUseReplacesTheRunningOne) {
    CoroutineManager& runner = *CoroutineManager::Instance();
    std::vector<std::string> trace;
    Vell::RoutineHandle first = runner.StartCoroutineById(Ticker(&trace, "a"), "job");
    Vell::RoutineHandle second = runner.StartCoroutineById(Ticker(&trace, "b"), "job");
    // Both names are there before any frame has run: a routine runs up to its first wait inside
    // the start call.
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(first.IsRunning());
    Frames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b", "b", "b"}));

    runner.StopCoroutineById("job");
    EXPECT_FALSE(second.IsRunning());
    EXPECT_FALSE(Vell::Log::Contains(Vell::LogLevel::Warning, "未找到协程"));
    // The id is free by now, so a second stop changes nothing and logs a warning that names it.
    runner.StopCoroutineById("job");
    ASSERT_FALSE(Vell::Log::Entries().empty());
    EXPECT_EQ(Vell::Log::Entries().back().level, Vell::LogLevel::Warning);
    EXPECT_EQ(Vell::Log::Entries().back().text, "未找到协程: 'job'");
}

}  // namespace
