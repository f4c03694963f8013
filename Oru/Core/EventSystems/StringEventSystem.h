#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Oru/Core/EventSystems/EasyEvent.h"
#include "Oru/Core/Types/TypeIdentity.h"

namespace Oru::Core::EventSystems {

namespace Detail {

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept {
        return std::hash<std::string_view>{}(text);
    }
};

// A keyed event object and the kind of event it is: the first registration
// under a key fixes the key's payload type.
struct KeyedEvent {
    const void* kind = nullptr;
    std::shared_ptr<IEasyEvent> event;

    template <class E>
    E* As() const {
        return kind == TypeKey<E>() ? static_cast<E*>(event.get()) : nullptr;
    }
};

// The key rule: register on the key's event when it is of the requested kind,
// create it when the key is free, refuse (null) when it holds another kind.
template <class E, class Map, class Key, class Callback>
UnregisterHandle RegisterKeyed(Map& events, const Key& key, Callback&& onEvent) {
    auto it = events.find(key);
    if (it == events.end()) it = events.emplace(key, KeyedEvent{TypeKey<E>(), std::make_shared<E>()}).first;
    E* event = it->second.template As<E>();
    return event ? event->Register(std::forward<Callback>(onEvent)) : nullptr;
}

}  // namespace Detail

// Events keyed by exact text. The transport publishes each reply field under
// its message type's full name; subscribers use the same name.
class StringEventSystem {
public:
    StringEventSystem() = default;
    StringEventSystem(const StringEventSystem&) = delete;
    StringEventSystem& operator=(const StringEventSystem&) = delete;

    static StringEventSystem& Global();

    // Null when the key already carries another payload type.
    UnregisterHandle Register(std::string_view key, Action<> onEvent) {
        return Detail::RegisterKeyed<EasyEvent<>>(events_, key, std::move(onEvent));
    }
    template <class T>
    UnregisterHandle Register(std::string_view key, Action<const T&> onEvent) {
        return Detail::RegisterKeyed<EasyEvent<const T&>>(events_, key, std::move(onEvent));
    }

    void Unregister(std::string_view key, const Action<>& onEvent) {
        if (auto* e = Find<EasyEvent<>>(key)) e->Unregister(onEvent);
    }
    template <class T>
    void Unregister(std::string_view key, const Action<const T&>& onEvent) {
        if (auto* e = Find<EasyEvent<const T&>>(key)) e->Unregister(onEvent);
    }

    void Send(std::string_view key) {
        if (auto* e = Find<EasyEvent<>>(key)) e->Trigger();
    }
    template <class T>
    void Send(std::string_view key, const T& data) {
        if (auto* e = Find<EasyEvent<const T&>>(key)) e->Trigger(data);
    }

    void Clear() { events_.clear(); }

private:
    template <class E>
    E* Find(std::string_view key) const {
        const auto it = events_.find(key);
        return it == events_.end() ? nullptr : it->second.template As<E>();
    }

    std::unordered_map<std::string, Detail::KeyedEvent, Detail::TextHash, std::equal_to<>> events_;
};

}  // namespace Oru::Core::EventSystems
