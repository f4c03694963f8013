/*
 * Keeps one settings object and one environment object for the whole process, created on first use
 * and handed out by reference, so a change is seen by every caller.
 */
#include "Oru/App/Stats/StatsSettings.h"

#include "Vell/Core/Engine.h"

namespace Oru::App::Stats {

namespace {
struct State {
    StatsSettings settings;
    StatsEnvironment environment;
};
State& Get() {
    static State state = [] {
        // The hook assigns into the same object, so references handed out earlier stay valid and
        // read the defaults after a reset.
        Vell::Engine::AddResetHook([] { Get() = State{}; });
        return State{};
    }();
    return state;
}
}  // namespace

StatsSettings& Settings() {
    return Get().settings;
}
StatsEnvironment& Environment() {
    return Get().environment;
}

}  // namespace Oru::App::Stats
