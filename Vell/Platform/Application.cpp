/*
 * Keeps the application's identity and life-cycle flags in one process-wide state and passes
 * changes on. Quit, SetFocus and SetPaused share an order: store the new flag, tell the world's
 * behaviours, then raise the event. Handlers therefore already read the new value through the
 * getters.
 */
#include "Vell/Platform/Application.h"

#include "Vell/Core/Engine.h"
#include "Vell/Core/World.h"
#include "Vell/Platform/Files.h"
#include "Vell/Platform/Prefs.h"

namespace Vell {
namespace {

struct AppState {
    std::string version = "1.0.0";
    std::string identifier = "com.oru.game";
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    bool focused = true;
    bool paused = false;
    bool quitting = false;
    bool playing = true;
    Event<> quittingEvent;
    Event<bool> focusEvent;
    Event<bool> pauseEvent;
};

AppState& S() {
    // Built on first use, which is also when the reset hook is registered, once. The hook restores
    // fields in place, so references handed out by quitting(), focusChanged() and pauseChanged()
    // still refer to the same events after a reset. It calls S() itself, so it must not run while
    // this initialiser is in progress.
    static AppState* s = [] {
        static AppState state;
        Engine::AddResetHook([] {
            AppState& a = S();
            a.version = "1.0.0";
            a.identifier = "com.oru.game";
            a.platform = RuntimePlatform::LinuxPlayer;
            a.focused = true;
            a.paused = false;
            a.quitting = false;
            a.playing = true;
            a.quittingEvent.Clear();
            a.focusEvent.Clear();
            a.pauseEvent.Clear();
        });
        return &state;
    }();
    return *s;
}

}  // namespace

std::string Application::version() {
    return S().version;
}
void Application::version(std::string value) {
    S().version = std::move(value);
}
std::string Application::identifier() {
    return S().identifier;
}
void Application::identifier(std::string value) {
    S().identifier = std::move(value);
}
RuntimePlatform Application::platform() {
    return S().platform;
}
void Application::platform(RuntimePlatform value) {
    S().platform = value;
}
bool Application::isMobilePlatform() {
    return S().platform == RuntimePlatform::Android || S().platform == RuntimePlatform::IPhonePlayer;
}
bool Application::isPlaying() {
    return S().playing;
}
bool Application::isFocused() {
    return S().focused;
}
bool Application::isPaused() {
    return S().paused;
}
std::filesystem::path Application::persistentDataPath() {
    return Files::persistentDataPath();
}

void Application::Quit() {
    AppState& s = S();
    if (s.quitting) return;
    // Set before any callback, so a handler that calls Quit again returns at once instead of
    // recursing.
    s.quitting = true;
    World::Get().BroadcastQuit();
    s.quittingEvent.Invoke();
    // Saving comes after the handlers so that preferences they write while quitting are included.
    Prefs::Instance().Save();
    // Cleared late: during the handlers both isQuitting and isPlaying are true.
    s.playing = false;
    Engine::RequestQuit();
}

bool Application::isQuitting() {
    return S().quitting;
}
Event<>& Application::quitting() {
    return S().quittingEvent;
}

void Application::SetFocus(bool hasFocus) {
    AppState& s = S();
    // The state starts focused, so a first SetFocus(true) notifies nobody.
    if (s.focused == hasFocus) return;
    s.focused = hasFocus;
    World::Get().BroadcastFocus(hasFocus);
    s.focusEvent.Invoke(hasFocus);
}

void Application::SetPaused(bool paused) {
    AppState& s = S();
    if (s.paused == paused) return;
    // Stored before the broadcast; a handler that sets the same value again is stopped by the test
    // above.
    s.paused = paused;
    World::Get().BroadcastPause(paused);
    s.pauseEvent.Invoke(paused);
}

Event<bool>& Application::focusChanged() {
    return S().focusEvent;
}
Event<bool>& Application::pauseChanged() {
    return S().pauseEvent;
}

}  // namespace Vell
