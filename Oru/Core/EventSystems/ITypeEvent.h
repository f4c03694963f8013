/*
 * Lets an object subscribe its own TypeEvent method to the global type bus and leave it again
 * without keeping a handle.
 */
#pragma once
#include "Oru/Core/EventSystems/TypeEventSystem.h"

namespace Oru::Core::EventSystems {

// An object that receives one event type from the global bus.
template <class T>
class ITypeEvent {
public:
    virtual ~ITypeEvent() = default;
    virtual void TypeEvent(const T& e) = 0;
};

struct ITypeEventExtension {
    template <class T>
    static UnregisterHandle RegisterEvent(ITypeEvent<T>& self) {
        return TypeEventSystem::Global().Register<T>(Callback(self));
    }
    template <class T>
    static void UnregisterEvent(ITypeEvent<T>& self) {
        TypeEventSystem::Global().Unregister<T>(Callback(self));
    }

private:
    // The delegate's identity is the object and method, so one built afresh for unregistering
    // matches the registered one. It holds a plain pointer: unregister before the object dies.
    template <class T>
    static Action<const T&> Callback(ITypeEvent<T>& self) {
        return Action<const T&>::template Bind<&ITypeEvent<T>::TypeEvent>(&self);
    }
};

}  // namespace Oru::Core::EventSystems
