/*
 * Starts and stops routines by id, keeping the latest handle for each id in one map.
 */
#include "Oru/Core/Manager/CoroutineManager.h"

#include "Vell/Core/Log.h"

namespace Oru::Core::Manager {

Vell::RoutineHandle CoroutineManager::StartCoroutineById(Vell::Routine routine, const std::string& id) {
    Vell::RoutineHandle started = StartRoutine(std::move(routine));
    // When the id is taken, try_emplace leaves the old handle in place, so it can still be stopped
    // before being overwritten.
    auto [it, added] = routines_.try_emplace(id, started);
    if (!added) {
        Vell::StopRoutine(it->second);
        it->second = started;
    }
    return started;
}

void CoroutineManager::StopCoroutineById(const std::string& id) {
    const auto it = routines_.find(id);
    if (it == routines_.end()) {
        Vell::Log::Warning("未找到协程: '" + id + "'");
        return;
    }
    Vell::StopRoutine(it->second);
    routines_.erase(it);
}

}  // namespace Oru::Core::Manager
