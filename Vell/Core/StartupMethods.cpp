/*
 * Collects marked methods in a function-local list, usable from static initialisers in whatever
 * order they run, and calls them once per run.
 */
#include "Vell/Core/StartupMethods.h"

#include <exception>
#include <vector>

#include "Vell/Core/Engine.h"
#include "Vell/Core/Log.h"

namespace Vell {
namespace {

struct Marked {
    std::vector<std::function<void()>> methods;
    bool ran = false;
};

Marked& S() {
    static Marked s;
    // Hooks the reset once; it clears the flag but keeps the methods.
    static const bool hooked = (Engine::AddResetHook([] { s.ran = false; }), true);
    (void)hooked;
    return s;
}

}  // namespace

void StartupMethods::MarkBeforeSceneLoad(std::function<void()> method) {
    S().methods.push_back(std::move(method));
}

void StartupMethods::RunBeforeSceneLoad() {
    Marked& s = S();
    if (s.ran) return;
    // Set before the loop, so a method that calls back in here does not start the list again.
    s.ran = true;
    for (const auto& method : s.methods) {
        try {
            method();
        } catch (const std::exception& e) {
            Log::Exception(e.what());
        }
    }
}

}  // namespace Vell
