/*
 * Writes a log line with a fixed number when one of three application events arrives on the global
 * event bus. OnRegisterAllEvent has to run before those events are sent for them to be reported.
 */
#include "App/Runtime/Common/WXReport.h"

#include <fmt/format.h>

#include <vector>

#include "Oru/App/Events/AppEvents.h"
#include "Oru/App/Startup/StartupEvents.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Common {
namespace {

// The list is built on the first call and never deleted, so the pointer held by the reset hook
// stays valid.
std::vector<Oru::Core::EventSystems::UnregisterHandle>& Handles() {
    static auto* handles = [] {
        auto* p = new std::vector<Oru::Core::EventSystems::UnregisterHandle>();
        // The global bus is cleared by the same reset.
        Vell::Engine::AddResetHook([p] { p->clear(); });
        return p;
    }();
    return *handles;
}

}  // namespace

void WXReport::ReportedSceneDataById(std::int32_t sceneid) {
    Vell::Log::Info(fmt::format("上报场景事件： {0}", sceneid));
}

// Each call adds three more registrations, so one call per reset is enough.
void WXReport::OnRegisterAllEvent() {
    Vell::Log::Info("====================WXReport======================");
    auto& bus = Oru::Core::EventSystems::TypeEventSystem::Global();
    auto& handles = Handles();
    handles.push_back(bus.Register<Oru::App::GameStartEvent>(
        [](const Oru::App::GameStartEvent&) { ReportedSceneDataById(1001); }));
    handles.push_back(
        bus.Register<ShowNoticeEvent>([](const ShowNoticeEvent&) { ReportedSceneDataById(1002); }));
    handles.push_back(bus.Register<Oru::App::Events::StartLoginEvent>(
        [](const Oru::App::Events::StartLoginEvent&) { ReportedSceneDataById(1003); }));
}

}  // namespace App::Runtime::Common
