/*
 * Ties routines to a component: its address is the owner key, so StopAllRoutines finds what
 * StartRoutine registered under the same pointer.
 */
#include "Vell/Async/Routine.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Log.h"

namespace Vell {

RoutineHandle Component::StartRoutine(Routine body) {
    CheckAlive();
    if (!owner_->activeInHierarchy())
        Log::Error("Coroutine couldn't be started because the the game object '" + owner_->name() +
                   "' is inactive!");
    std::weak_ptr<Object> weak = weak_from_this();
    // The check holds a weak pointer, so a running routine doesn't keep its component alive; an
    // expired, destroyed, detached or inactive owner reads as false.
    Owner owner{this, [weak] {
                    const std::shared_ptr<Object> self = weak.lock();
                    if (!self || !self->IsAlive()) return false;
                    const GameObject* g = static_cast<const Component*>(self.get())->owner_;
                    return g && g->activeInHierarchy();
                }};
    return ::Vell::StartRoutine(std::move(owner), std::move(body));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    ::Vell::StopRoutine(handle);
}

void Component::StopAllRoutines() {
    ::Vell::StopAllRoutines(this);
}

}  // namespace Vell
