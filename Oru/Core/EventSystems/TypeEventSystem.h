#pragma once
#include "Oru/Core/EventSystems/EventContainer.h"

namespace Oru::Core::EventSystems {

// Events keyed by their type. Callbacks take the event by const reference.
class TypeEventSystem {
public:
    TypeEventSystem() = default;
    TypeEventSystem(const TypeEventSystem&) = delete;
    TypeEventSystem& operator=(const TypeEventSystem&) = delete;

    // The framework-wide bus; every architecture has its own besides.
    static TypeEventSystem& Global();

    template <class T>
    UnregisterHandle Register(Action<const T&> onEvent) {
        return eventContainer_.GetOrAddEvent<EasyEvent<const T&>>().Register(std::move(onEvent));
    }
    template <class T>
    void Unregister(const Action<const T&>& onEvent) {
        if (auto* e = eventContainer_.GetEvent<EasyEvent<const T&>>()) e->Unregister(onEvent);
    }
    // Builds a T only when the type has an event object, even an empty one.
    template <class T>
    void Send() {
        if (auto* e = eventContainer_.GetEvent<EasyEvent<const T&>>()) {
            const T event{};
            e->Trigger(event);
        }
    }
    template <class T>
    void Send(const T& e) {
        if (auto* event = eventContainer_.GetEvent<EasyEvent<const T&>>()) event->Trigger(e);
    }

    void Clear() { eventContainer_.Clear(); }

private:
    EventContainer eventContainer_;
};

}  // namespace Oru::Core::EventSystems
