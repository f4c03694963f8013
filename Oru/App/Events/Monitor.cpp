#include "Oru/App/Events/Monitor.h"

#include "Oru/App/Events/AppEvents.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"

namespace Oru::App::Events {
namespace {

template <class E>
void Send() {
    Core::EventSystems::TypeEventSystem::Global().Send(E{});
}

}  // namespace

void Monitor::AutoInit() {
    Instance();
}

void Monitor::OnApplicationFocus(bool hasFocus) {
    if (hasFocus)
        Send<ApplicationFocusEvent>();
    else
        Send<ApplicationBlurEvent>();
}

void Monitor::OnApplicationPause(bool paused) {
    if (paused)
        Send<EnterBackgroundEvent>();
    else
        Send<EnterForegroundEvent>();
}

void Monitor::OnApplicationQuit() {
    Send<ApplicationQuitEvent>();
    MonoSingleton::OnApplicationQuit();
}

}  // namespace Oru::App::Events
