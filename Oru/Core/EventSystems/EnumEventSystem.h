/*
 * Maps an enum value, reduced to an int, to one shared event object whose callbacks receive that
 * int and a vector of untyped arguments. Register creates the event on first use; Send looks it up
 * and triggers it, doing nothing for an unknown key. The enum's type is not part of the key, so
 * equal values of two enum types reach the same callbacks.
 */
#pragma once
#include <any>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "Oru/Core/EventSystems/StringEventSystem.h"

namespace Oru::Core::EventSystems {

// Events keyed by an enumeration value (its integer value); callbacks get the
// key's value and the sender's arguments.
class EnumEventSystem {
public:
    using Args = std::vector<std::any>;
    using Callback = Action<int, const Args&>;
    using Event = EasyEvent<int, const Args&>;

    EnumEventSystem() = default;
    EnumEventSystem(const EnumEventSystem&) = delete;
    EnumEventSystem& operator=(const EnumEventSystem&) = delete;

    static EnumEventSystem& Global();

    template <class T>
    requires std::is_enum_v<T> UnregisterHandle Register(T key, Callback onEvent) {
        // The map is filled here alone and with one kind of event, so the key rule never refuses
        // and the handle is not null.
        return Detail::RegisterKeyed<Event>(events_, Key(key), std::move(onEvent));
    }
    template <class T>
    requires std::is_enum_v<T>
    void Unregister(T key, const Callback& onEvent) {
        if (auto* e = Find(Key(key))) e->Unregister(onEvent);
    }
    // Drops the key's event with all its callbacks.
    template <class T>
    requires std::is_enum_v<T>
    void Unregister(T key) { events_.erase(Key(key)); }
    // Handles given out earlier may still be released: they hold the callback list weakly and do
    // nothing once it is gone.
    void UnregisterAll() { events_.clear(); }

    template <class T>
    requires std::is_enum_v<T>
    void Send(T key, const Args& args) {
        const auto it = events_.find(Key(key));
        if (it == events_.end()) return;
        // Held here: a callback may drop this very key.
        const std::shared_ptr<IEasyEvent> keep = it->second.event;
        if (auto* e = it->second.template As<Event>()) e->Trigger(Key(key), args);
    }

    void Clear() { events_.clear(); }

private:
    template <class T>
    static int Key(T key) {
        return static_cast<int>(static_cast<std::underlying_type_t<T>>(key));
    }
    Event* Find(int key) const {
        const auto it = events_.find(key);
        return it == events_.end() ? nullptr : it->second.As<Event>();
    }

    std::unordered_map<int, Detail::KeyedEvent> events_;
};

}  // namespace Oru::Core::EventSystems
