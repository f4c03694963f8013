/*
 * Joins events by registering Trigger on each source and keeping the handles, which the destructor
 * releases while the members still exist.
 */
#include "Oru/Core/EventSystems/OrEvent.h"

namespace Oru::Core::EventSystems {

OrEvent::~OrEvent() {
    IUnregisterListExtension::UnregisterAll(*this);
}

OrEvent& OrEvent::Or(IEasyEvent& e) {
    IUnregisterListExtension::AddToUnregisterList(e.Register(Action<>::Bind<&OrEvent::Trigger>(this)), *this);
    return *this;
}

UnregisterHandle OrEvent::Register(Action<> onEvent) {
    return onTrigger_.Register(std::move(onEvent));
}

// Unlike this call, releasing the handle from Register removes one callback and keeps the sources
// joined.
void OrEvent::Unregister(const Action<>& onEvent) {
    onTrigger_.Unregister(onEvent);
    IUnregisterListExtension::UnregisterAll(*this);
}

std::unique_ptr<OrEvent> OrEventExtension::Or(IEasyEvent& self, IEasyEvent& e) {
    auto orEvent = std::make_unique<OrEvent>();
    orEvent->Or(self).Or(e);
    return orEvent;
}

}  // namespace Oru::Core::EventSystems
