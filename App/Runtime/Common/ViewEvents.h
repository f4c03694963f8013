#pragma once
#include <utility>

#include "App/Runtime/Common/GameArchitecture.h"
#include "Oru/Core/EventSystems/UnregisterOnDestroyTrigger.h"
#include "Vell/Core/GameObject.h"

namespace App::Runtime::Common {

// A screen's event handler on the game's bus, ended when `owner` is destroyed,
// so a cached or closed screen never hears an event after it has gone. The
// handler is also silent once the destroy is asked: a closed screen's object
// is freed at once while its scene object lives to the end of the frame.
template <class E, class F>
void RegisterUntilDestroyed(const Vell::Ref<Vell::GameObject>& owner, F handler) {
    Oru::Core::EventSystems::IUnregisterExtension::UnregisterWhenGameObjectDestroyed(
        GameArchitecture::Interface().RegisterEvent<E>(
            [owner, handler = std::move(handler)](const E& e) mutable {
                if (owner.IsAlive() && !owner->IsDestroyPending()) handler(e);
            }),
        owner);
}

}  // namespace App::Runtime::Common
