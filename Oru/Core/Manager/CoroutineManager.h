#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

#include "Oru/Core/Singleton/MonoSingleton.h"
#include "Vell/Async/Routine.h"

namespace Oru::Core::Manager {

// Frame routines under a text id: starting under an id in use replaces the
// routine running there.
class CoroutineManager final : public Singleton::MonoSingleton<CoroutineManager> {
public:
    // The new routine starts (to its first await) before the old one stops.
    Vell::RoutineHandle StartCoroutineById(Vell::Routine routine, const std::string& id);
    // Warns when nothing was started under the id.
    void StopCoroutineById(const std::string& id);

private:
    // A routine that finished by itself keeps its entry until stopped or replaced.
    std::unordered_map<std::string, Vell::RoutineHandle> routines_;
};

}  // namespace Oru::Core::Manager
