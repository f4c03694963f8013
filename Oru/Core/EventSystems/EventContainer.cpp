#include "Oru/Core/EventSystems/EventContainer.h"

#include "Oru/Core/EventSystems/EnumEventSystem.h"
#include "Oru/Core/EventSystems/StringEventSystem.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Vell/Core/Engine.h"

namespace Oru::Core::EventSystems {

namespace {

// Process-wide buses live until exit (never destroyed, so that nothing that
// outlives them at shutdown finds them gone) and are emptied for each test.
template <class Bus>
Bus& GlobalBus() {
    static Bus* const bus = [] {
        Bus* b = new Bus();
        Vell::Engine::AddResetHook([b] { b->Clear(); });
        return b;
    }();
    return *bus;
}

}  // namespace

EventContainer& EventContainer::Global() {
    return GlobalBus<EventContainer>();
}
TypeEventSystem& TypeEventSystem::Global() {
    return GlobalBus<TypeEventSystem>();
}
StringEventSystem& StringEventSystem::Global() {
    return GlobalBus<StringEventSystem>();
}
EnumEventSystem& EnumEventSystem::Global() {
    return GlobalBus<EnumEventSystem>();
}

}  // namespace Oru::Core::EventSystems
