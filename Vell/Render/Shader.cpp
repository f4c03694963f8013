/*
 * Keeps one shared Shader object per name in a map that an engine reset empties.
 */
#include "Vell/Render/Shader.h"

#include <map>

#include "Vell/Core/Engine.h"

namespace Vell {
namespace {

// The hook is added once, on first use. It calls Known() itself, so it must not run until this
// initializer has finished.
std::map<std::string, Ref<Shader>, std::less<>>& Known() {
    static std::map<std::string, Ref<Shader>, std::less<>> known = [] {
        Engine::AddResetHook([] { Known().clear(); });
        return std::map<std::string, Ref<Shader>, std::less<>>{};
    }();
    return known;
}

}  // namespace

Ref<Shader> Shader::Find(std::string_view name) {
    auto& known = Known();
    auto it = known.find(name);
    return it == known.end() ? Ref<Shader>{} : it->second;
}

Ref<Shader> Shader::Register(std::string_view name) {
    auto& known = Known();
    auto it = known.find(name);
    // Registering a known name returns the existing object, so handles to one name stay equal
    // between resets.
    if (it != known.end()) return it->second;
    Ref<Shader> s = MakeRef<Shader>(Token{}, std::string(name));
    known.emplace(std::string(name), s);
    return s;
}

}  // namespace Vell
