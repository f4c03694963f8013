#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Oru/App/Events/AppEvents.h"
#include "Oru/App/Events/Monitor.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Oru/Core/Singleton/SingletonCreator.h"
#include "Vell/Platform/Application.h"
#include "tests/Support/EngineTest.h"

namespace Oru::App::Events {
namespace {

class MonitorTest : public Vell::Test::EngineTest {
protected:
    template <class E>
    void Record(const char* name) {
        Core::EventSystems::TypeEventSystem::Global().Register<E>(
            [this, name](const E&) { seen.push_back(name); });
    }
    std::vector<std::string> seen;
};

TEST_F(MonitorTest, ThePlatformsFocusPauseAndQuitReachTheGlobalBusInTheirOrder) {
    Singleton::SingletonCreator::IsUnitTestMode(true);
    Record<ApplicationFocusEvent>("focus");
    Record<ApplicationBlurEvent>("blur");
    Record<EnterBackgroundEvent>("background");
    Record<EnterForegroundEvent>("foreground");
    Record<ApplicationQuitEvent>("quit");
    Vell::Application::SetPaused(true);  // before the monitor: nobody hears it
    Vell::Application::SetPaused(false);
    Monitor::AutoInit();
    Monitor::AutoInit();  // still one monitor, so each change is heard once

    Vell::Application::SetFocus(false);
    Vell::Application::SetPaused(true);
    Vell::Application::SetPaused(false);
    Vell::Application::SetFocus(true);
    Vell::Application::Quit();
    EXPECT_EQ(seen, (std::vector<std::string>{"blur", "background", "foreground", "focus", "quit"}));
}

}  // namespace
}  // namespace Oru::App::Events
