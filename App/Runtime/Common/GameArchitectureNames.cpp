/*
 * Keeps a log of noted names in call order, and shortens mangled type names for display.
 */
#include "App/Runtime/Common/GameArchitecture.h"

#include <cxxabi.h>

#include <cstdlib>

#include "Vell/Core/Engine.h"

namespace App::Runtime {
namespace {

std::vector<std::string>& Log() {
    // Allocated once and not deleted, so the pointer held by the reset hook stays valid.
    static std::vector<std::string>* log = [] {
        auto* p = new std::vector<std::string>();
        Vell::Engine::AddResetHook([p] { p->clear(); });
        return p;
    }();
    return *log;
}

}  // namespace

const std::vector<std::string>& GameArchitecture::Registered() {
    return Log();
}

std::string GameArchitecture::Demangled(const char* name) {
    int status = 0;
    char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string full = status == 0 && out ? out : name;
    std::free(out);
    // "A::B::C" gives "C"; a name without "::" comes back whole.
    const auto colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

void GameArchitecture::Note(std::string name) {
    Log().push_back(std::move(name));
}

}  // namespace App::Runtime
