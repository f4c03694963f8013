#pragma once
#include <memory>
#include <utility>

#include "Oru/Core/EventSystems/CallbackList.h"
#include "Oru/Core/EventSystems/IUnregister.h"

namespace Oru::Core::EventSystems {

// Any event that can take a callback without arguments (so that an OrEvent
// can join it).
class IEasyEvent {
public:
    virtual ~IEasyEvent() = default;
    virtual UnregisterHandle Register(Action<> onEvent) = 0;
};

namespace Detail {

// Removes one callback from its list; keeps only the callback's identity, so a
// registration costs a single block beside the list's own copy.
template <class... A>
class EventUnregister final : public IUnregister {
public:
    EventUnregister(std::weak_ptr<CallbackList<A...>> list, Action<A...> identity)
        : list_(std::move(list)), identity_(std::move(identity)) {}

    void Unregister() override {
        const auto list = list_.lock();
        list_.reset();
        if (list) list->Remove(identity_);
    }

private:
    std::weak_ptr<CallbackList<A...>> list_;
    Action<A...> identity_;
};

// The list lives in a shared block so that a handle outliving its event
// finds it gone instead of touching freed memory.
template <class... A>
class EventCore {
public:
    EventCore() = default;
    EventCore(const EventCore&) = delete;
    EventCore& operator=(const EventCore&) = delete;

    void Unregister(const Action<A...>& onEvent) { list_->Remove(onEvent); }
    void Trigger(A... args) const {
        const std::shared_ptr<CallbackList<A...>> list = list_;
        list->Invoke(args...);
    }
    std::size_t Count() const { return list_->Count(); }

protected:
    UnregisterHandle Add(Action<A...> onEvent) {
        auto handle = std::make_shared<EventUnregister<A...>>(list_, onEvent.Identity());
        list_->Add(std::move(onEvent));
        return handle;
    }

private:
    std::shared_ptr<CallbackList<A...>> list_ = std::make_shared<CallbackList<A...>>();
};

}  // namespace Detail

// One event object with an ordered callback list taking the event's arguments.
template <class... A>
class EasyEvent final : public IEasyEvent, public Detail::EventCore<A...> {
public:
    UnregisterHandle Register(Action<A...> onEvent) { return this->Add(std::move(onEvent)); }
    // The callback ignores the arguments; the handle removes its wrapper.
    UnregisterHandle Register(Action<> onEvent) override {
        return this->Add(Action<A...>([onEvent = std::move(onEvent)](A...) { onEvent(); }));
    }
};

template <>
class EasyEvent<> final : public IEasyEvent, public Detail::EventCore<> {
public:
    UnregisterHandle Register(Action<> onEvent) override { return Add(std::move(onEvent)); }
};

}  // namespace Oru::Core::EventSystems
