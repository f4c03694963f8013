#pragma once
#include <utility>
#include <vector>

#include "Oru/Core/EventSystems/IUnregister.h"

namespace App::Runtime::Common {

// The registrations of one object, released together: on ClearData and when
// a fresh architecture replaces the object.
class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;
    ~Subscriptions() { Clear(); }

    void Add(Oru::Core::EventSystems::UnregisterHandle handle) { handles_.push_back(std::move(handle)); }
    void Clear() {
        std::vector<Oru::Core::EventSystems::UnregisterHandle> handles = std::move(handles_);
        handles_.clear();
        for (const auto& h : handles)
            if (h) h->Unregister();
    }

private:
    std::vector<Oru::Core::EventSystems::UnregisterHandle> handles_;
};

}  // namespace App::Runtime::Common
