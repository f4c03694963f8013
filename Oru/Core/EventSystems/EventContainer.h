/*
 * Owns at most one event object per event type, found through the type's key. AddEvent insists on
 * a new type, GetEvent only looks, and GetOrAddEvent creates on demand; the static pair does the
 * first two on the global container.
 */
#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "Oru/Core/EventSystems/EasyEvent.h"
#include "Oru/Core/Types/TypeIdentity.h"
#include "Vell/Core/Exception.h"

namespace Oru::Core::EventSystems {

// Event objects by their type.
class EventContainer {
public:
    EventContainer() = default;
    EventContainer(const EventContainer&) = delete;
    EventContainer& operator=(const EventContainer&) = delete;

    static EventContainer& Global();

    template <class T>
    void AddEvent() {
        auto [it, added] = typeEvents_.try_emplace(TypeKey<T>());
        if (!added)
            throw Vell::ArgumentError("An item with the same key has already been added. Key: " +
                                      FullTypeName<T>());
        it->second = std::make_unique<T>();
    }
    template <class T>
    T* GetEvent() const {
        const auto it = typeEvents_.find(TypeKey<T>());
        // The cast needs no check: a slot under TypeKey<T>() is only ever filled with a T.
        return it == typeEvents_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T>
    T& GetOrAddEvent() {
        // A type not seen before gets a null slot here, which the next line fills.
        std::unique_ptr<IEasyEvent>& slot = typeEvents_[TypeKey<T>()];
        if (!slot) slot = std::make_unique<T>();
        return static_cast<T&>(*slot);
    }

    template <class T>
    static T* Get() {
        return Global().GetEvent<T>();
    }
    template <class T>
    static void Register() {
        Global().AddEvent<T>();
    }

    // Destroys the events, so pointers and references obtained from the getters dangle afterwards.
    void Clear() { typeEvents_.clear(); }

private:
    std::unordered_map<const void*, std::unique_ptr<IEasyEvent>> typeEvents_;
};

}  // namespace Oru::Core::EventSystems
